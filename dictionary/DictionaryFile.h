#pragma once

// Folder dictionary/: the words in memory: the tagged string list, the dictionary file that
// fills it, and the word search and lookup over it; over tools/ and platform's base types.

#include "dictionary/StrList.h"
#include "platform/core/Exception.h"

#include <cstdint>
#include <string>

// The dictionary file: dictionary lines (word, '*', meaning) ordered by word length,
// packed as a size estimate and a zlib stream, permuted and scrambled.

// The longest text a dictionary file may hold: some thirty times the shipped one. A file
// that inflates beyond it is refused as soon as the inflater gets there.
inline constexpr int64_t MaxDictionaryTextLength = int64_t{256} << 20;

// The file is there but cannot be read whole (no permission, too large); the message
// names the file and the reason.
class EDictionaryReadError : public Exception {
public:
    EDictionaryReadError(const std::string& path, const std::string& reason);
};

// Reads, unscrambles and inflates the file at `path`, then fills `words` with its lines
// in file order, each tagged with the length of its word. A file that exists but cannot
// be opened for reading, or is larger than 2 GiB, raises EDictionaryReadError; one whose
// size cannot be told (a FIFO, a device) gives an empty list. A damaged file, one whose
// text is longer than MaxDictionaryTextLength, or one whose lines would need more memory
// than a dictionary can (millions of tiny lines), raises EZDecompressionError ("SDecomp:
// Data Error!"). Either error leaves `words` untouched; running out of memory while
// filling the list raises the data error and leaves it empty.
void LoadDictionaryFile(const std::string& path, TStrBasic& words);

// The stages after inflating, in order.
// Replaces the content of `words` by the lines of `text`, in text order.
void SplitDictionaryText(const std::string& text, TStrBasic& words);
// Tags every line with the number of bytes before its first '*', and marks the list sorted.
void TagDictionaryLines(TStrBasic& words);

// A dictionary file holding `text`, with the text's length as size estimate.
// Raises Exception for a text the reader could not give back whole: one holding a NUL
// byte or longer than the longest byte string.
std::string PackDictionaryText(const std::string& text);
std::string PackDictionaryText(const std::string& text, int32_t sizeEstimate);
