#pragma once

// Folder dictionary/: the words in memory: the tagged string list, the dictionary file that
// fills it, and the word search and lookup over it; over tools/ and platform's base types.

#include "dictionary/StrList.h"
#include "platform/core/Exception.h"
#include "tools/BetweenSteps.h"

#include <cstdint>
#include <stop_token>
#include <string>

// The dictionary file: dictionary lines (word, '*', meaning) ordered by word length,
// packed as a size estimate and a zlib stream, permuted and scrambled.

// The bounds of a dictionary file. The loader refuses a file beyond either as too large,
// and the writer refuses to pack a text that would give one.
// The longest text: some thirty times the shipped one. A file that inflates beyond it is
// refused as soon as the inflater gets there.
inline constexpr int64_t MaxDictionaryTextLength = int64_t{256} << 20;
// The most entries (non-empty lines): every entry costs the list and its index some forty
// bytes whatever its length, so a small file of millions of tiny lines could ask for many
// times its text in memory. The shipped dictionary has fewer than 200,000.
inline constexpr int64_t MaxDictionaryLines = 4'194'304;

// The file is there but cannot be read whole (no permission, too large); the message
// names the file and the reason.
class EDictionaryReadError : public Exception {
public:
    EDictionaryReadError(const std::string& path, const std::string& reason);
};

// The file holds more text or more entries than a dictionary file may (the bounds above).
class EDictionaryTooLarge : public EDictionaryReadError {
public:
    using EDictionaryReadError::EDictionaryReadError;
};

// A text that would give a dictionary file beyond the bounds above; the message names the
// bound with the text's number and the most allowed ("4,194,305 entries, more than the
// 4,194,304 a dictionary file may hold").
class EDictionaryTextTooLarge : public Exception {
public:
    EDictionaryTextTooLarge(const std::string& what, int64_t count, int64_t most);
};

// Nothing at all is there under the path. The message is the one the user reads: "Data
// file not found!" and, on a second line, the file that was looked for.
class EDictionaryMissing : public Exception {
public:
    explicit EDictionaryMissing(const std::string& path);
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

// The file was read whole but gave not a single dictionary line (0 to 4 bytes, or a text
// of empty lines): every Find and Dict would come back empty.
class EDictionaryEmpty : public Exception {
public:
    explicit EDictionaryEmpty(const std::string& path);
};

// A read that was asked to stop before its end; nothing it read is kept.
class EReadStopped : public Exception {
public:
    EReadStopped() : Exception("The read was stopped.") {}
};

// Throws EReadStopped once `stop` has been asked for.
void ThrowIfStopped(const std::stop_token& stop);

// Reads, unscrambles and inflates the file at `path`, then fills `words` with its lines
// in file order, each tagged with the length of its word. A file that exists but cannot
// be opened for reading, or is larger than 2 GiB, raises EDictionaryReadError; one whose
// size cannot be told (a FIFO, a device) gives an empty list. One whose text is longer
// than MaxDictionaryTextLength or has more than MaxDictionaryLines entries raises
// EDictionaryTooLarge, naming the bound. A damaged file raises EZDecompressionError
// ("SDecomp: Data Error!"). These errors leave `words` untouched; running out of memory
// while filling the list raises the data error and leaves it empty.
// `betweenSteps` runs between the steps (reading the file, unscrambling, inflating,
// splitting the text into lines) and within the long ones; a read beside the window stops
// there by throwing EReadStopped.
void LoadDictionaryFile(const std::string& path, TStrBasic& words,
                        const TBetweenSteps& betweenSteps = {});

// True when nothing at all is under `path` (a link to nothing included): the case that
// "Data file not found!" reports. A folder or an unreadable file is there, and reading it
// says why it cannot be used.
bool DictionaryMissing(const std::string& path);

// The dictionary as the program and the command line use it: LoadDictionaryFile, with every
// way a file can fail to give words reported by name. Raises EDictionaryMissing when nothing
// is there, EDictionaryReadError for a folder, for a file that cannot be read and (as
// EDictionaryTooLarge) for one beyond the bounds, EZDecompressionError for a damaged file
// ("SDecomp: Data Error!", and on a second line in plain words: "\"PATH\" is damaged or is not a
// dictionary file.") and EDictionaryEmpty for a file without a line. The first three leave `words`
// untouched, the last leaves it empty.
void LoadWordList(const std::string& path, TStrBasic& words,
                  const TBetweenSteps& betweenSteps = {});

// The stages after inflating, in order.
// Replaces the content of `words` by the lines of `text`, in text order.
void SplitDictionaryText(const std::string& text, TStrBasic& words);
// Tags every line with the number of bytes before its first '*', and marks the list sorted.
void TagDictionaryLines(TStrBasic& words);

// What pack stores for the dictionary lines of `text`: each word trimmed (blanks and control
// bytes before its '*' or, without one, around the line), the lines ordered by the length
// of their word, shortest first, lines of one length in the order they came, each ended by
// a line feed; empty lines are left out. Raises Exception for a text holding a NUL byte.
std::string OrderedDictionaryText(const std::string& text);

// A dictionary file holding `text`, with the text's length as size estimate.
// Raises EDictionaryTextTooLarge for a text the loader would refuse (longer than
// MaxDictionaryTextLength, or more than MaxDictionaryLines entries counted as the loader
// splits lines), and Exception for one it could not give back whole (a NUL byte).
std::string PackDictionaryText(const std::string& text);
std::string PackDictionaryText(const std::string& text, int32_t sizeEstimate);
