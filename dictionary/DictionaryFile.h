#pragma once

#include "dictionary/StrList.h"

#include <cstdint>
#include <string>

// The dictionary file: dictionary lines (word, '*', meaning) ordered by word length,
// packed as a size estimate and a zlib stream, permuted and scrambled.

// Reads, unscrambles and inflates the file at `path`, then fills `words` with its lines
// in file order, each tagged with the length of its word. A file that cannot be read
// gives an empty list. A damaged file, or one whose lines would need more memory than a
// dictionary can (millions of tiny lines), raises EZDecompressionError ("SDecomp: Data
// Error!") and leaves `words` untouched; running out of memory while filling the list
// raises the same error and leaves it empty.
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
