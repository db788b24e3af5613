#pragma once

// Folder cli/: wordkite-dict, the command-line companion (find, lookup, pack, unpack); no
// window: it uses dictionary/, tools/ and platform's base types only.

#include "platform/core/Exception.h"

#include <string>

// A file that could not be written; the message names it and says why.
class EFileWriteError : public Exception {
public:
    EFileWriteError(const std::string& path, const std::string& reason);
};

// Puts `content` in the file at `path` so that a reader, a crash or a kill at any moment
// finds there either the old file, byte for byte, or the whole new content: the content is
// written to a temporary file in the same folder, flushed to the disk and renamed over
// `path`. A new file gets the permissions the user's umask gives; a replaced one keeps its
// own. A symbolic link is followed and its target replaced. Something other than a regular
// file at `path` (a folder, a device, a FIFO) is refused and left alone. On any failure
// only the temporary file is removed, and EFileWriteError is raised.
void ReplaceFileContent(const std::string& path, const std::string& content);
