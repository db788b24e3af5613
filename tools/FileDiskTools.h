#pragma once

// Folder tools/: file, text, generator and codec helpers, the dictionary loading pipeline and
// the web-link launcher; no window, over platform's base types and system services.

#include "tools/BetweenSteps.h"

#include <cstdint>
#include <string>

// File helpers that never report errors: failures read as an empty text or size -1.

// Amounts above this are read through a 64 KiB buffer instead of one read call.
inline constexpr int64_t SingleReadLimit = 52428800;
inline constexpr int64_t ChunkSize = 65536;

// The whole file, its first `limit` bytes, or with `fromEnd` its last `limit` bytes.
// A limit of 0 or less, or above the size, reads the whole file. A missing, empty or
// unreadable file, or one whose size cannot be determined, reads as empty.
// With `betweenSteps`, the file is read in chunks and it runs after every 4 MiB.
std::string ReadFileToStr(const std::string& name, bool fromEnd = false, int64_t limit = -1,
                          const TBetweenSteps& betweenSteps = {});

// Why `name` cannot be read whole, in words for the user: the system's reason when it
// cannot be opened for reading, or that a regular file is longer than the longest byte
// string. Empty when neither stands in the way.
std::string FileReadProblem(const std::string& name);

// Size of a regular file, or -1 when it cannot be opened or is not a regular file.
int64_t DiskFileSize(const std::string& name);
// Size of the regular file open under `handle` (a file descriptor), or -1.
int64_t OpenFileSize(int handle);

// True when something other than a folder exists under `name`.
bool FileExists(const std::string& name);

// Absolute: a leading '/'. There are no drive letters or network shares: every path
// starts at one root.
bool IsAbsolutePath(const std::string& path);
