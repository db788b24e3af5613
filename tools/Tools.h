#pragma once

#include "platform/core/Exception.h"
#include "tools/BetweenSteps.h"
#include "tools/TextBuffer.h"

#include <cstdint>
#include <limits>
#include <string>

// The seed of the dictionary file's scramble. Every reader and writer of dictionary
// files takes it from here.
inline constexpr uint32_t DictionarySeed = 0x2F6B9D41u;

// The longest byte string the program handles.
inline constexpr int64_t MaxByteStringLength = std::numeric_limits<int32_t>::max();

// Full path of the running executable; empty if the system cannot tell.
std::string AppFileName();
// `name` resolved against the executable's folder; absolute names stay as they are.
// An empty name gives the folder itself, ending in '/'.
std::string ExpandAppPath(const std::string& name);

// Undoes the dictionary file's byte scramble and permutation.
// `betweenSteps` runs after every 4 MiB of each of its two passes.
std::string UnscrambleData(std::string data, const TBetweenSteps& betweenSteps = {});
// The writer's side: permutes, then scrambles, so that UnscrambleData restores `data`.
std::string ScrambleData(std::string data);

// Inflates a size-prefixed zlib stream: 4 bytes of size estimate (signed, little-endian),
// then the stream. Input of 4 bytes or less gives an empty text. A damaged or truncated
// stream, a stream that wants a preset dictionary, or output longer than `outputLimit`
// raises EZDecompressionError with the message "SDecomp: Data Error!" as soon as the
// inflater gets there; for output too long it is an EZOutputTooLong. The estimate sizes
// the first buffer and changes nothing else.
std::string DecompressSized(const std::string& data, int64_t outputLimit = MaxByteStringLength);
// The same text in a buffer that is never filled before the inflater writes it;
// `betweenSteps` runs after every 4 MiB of output.
TTextBuffer DecompressSizedText(const std::string& data, int64_t outputLimit = MaxByteStringLength,
                                const TBetweenSteps& betweenSteps = {});
// The matching writer: the estimate, then `text` as one zlib stream.
std::string CompressSized(const std::string& text, int32_t sizeEstimate);

class EZLibError : public Exception {
public:
    EZLibError(int errorCode, std::string message);
    // The zlib return code that stopped the work.
    int ErrorCode() const { return FErrorCode; }

private:
    int FErrorCode;
};

class EZDecompressionError : public EZLibError {
public:
    using EZLibError::EZLibError;
};

// The stream gave more than the caller's limit: it may be sound, only too large to take.
class EZOutputTooLong : public EZDecompressionError {
public:
    EZOutputTooLong();
};

// The message every decompression failure carries to the user.
inline constexpr const char* DecompressionErrorMessage = "SDecomp: Data Error!";
