#include "tools/Tools.h"

#include "tools/FileDiskTools.h"
#include "tools/StrTools.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

// Deflate never expands more than about 1032 to 1, so an estimate above that
// cannot be the truth; and no estimate is trusted beyond this much memory up front.
constexpr int64_t MaxDeflateRatio = 1032;
constexpr int64_t FirstBufferCap = int64_t{64} << 20;

std::string ReadExecutablePath() {
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(length));
    return path;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

constexpr uint32_t LcgMultiplier = 22695477u;
constexpr uint32_t LcgIncrement = 1u;

uint32_t LcgStep(uint32_t state) {
    return state * LcgMultiplier + LcgIncrement;
}

// `Steps` steps of the generator as one: state * Multiplier + Increment.
template <int Steps> struct TLcgJump {
    static constexpr uint32_t Multiplier = LcgMultiplier * TLcgJump<Steps - 1>::Multiplier;
    static constexpr uint32_t Increment =
        LcgMultiplier * TLcgJump<Steps - 1>::Increment + LcgIncrement;
};
template <> struct TLcgJump<0> {
    static constexpr uint32_t Multiplier = 1u;
    static constexpr uint32_t Increment = 0u;
};

unsigned char Draw(uint32_t state) {
    return static_cast<unsigned char>((state >> 16) % 16);
}

void ShiftByte(char& byte, uint32_t state, bool up) {
    auto& value = reinterpret_cast<unsigned char&>(byte);
    value = static_cast<unsigned char>(up ? value + Draw(state) : value - Draw(state));
}

// Odd positions (counted from 1) were shifted up by the draw, even ones down. The draws
// are the generator's after it was seeded with DictionarySeed, one per byte, each taken
// from the state's top 16 bits modulo 16. The state is local: nothing is left behind for
// another reader, on this thread or another. Sixteen lanes, each sixteen
// steps apart, make them independently of each other, so that a round of sixteen draws
// and byte shifts runs in vector registers instead of one dependent step after another.
void ShiftByDraws(std::string& data, bool undo, const TBetweenSteps& betweenSteps = {}) {
    constexpr std::size_t BytesBetweenSteps = std::size_t{4} << 20;
    constexpr std::size_t Lanes = 16;
    using TJump = TLcgJump<Lanes>;
    const std::size_t size = data.size();
    auto* bytes = reinterpret_cast<unsigned char*>(data.data());
    uint32_t state = DictionarySeed; // the state after the draws made so far
    std::size_t i = 0;
    if (size >= Lanes) {
        uint32_t lanes[Lanes];
        for (uint32_t& lane : lanes)
            lane = state = LcgStep(state);
        // Reading adds the draw where writing subtracted it, and the other way round.
        unsigned char flip[Lanes];
        for (std::size_t j = 0; j < Lanes; ++j)
            flip[j] = ((j % 2 == 0) != undo) ? 0 : 0xFF;
        for (; i + Lanes <= size; i += Lanes) {
            if (i % BytesBetweenSteps == BytesBetweenSteps - Lanes) RunBetweenSteps(betweenSteps);
            for (std::size_t j = 0; j < Lanes; ++j) {
                // (draw ^ 0xFF) + 1 is -draw modulo 256.
                const auto delta =
                    static_cast<unsigned char>((Draw(lanes[j]) ^ flip[j]) + (flip[j] & 1));
                bytes[i + j] = static_cast<unsigned char>(bytes[i + j] + delta);
            }
            state = lanes[Lanes - 1];
            for (uint32_t& lane : lanes)
                lane = lane * TJump::Multiplier + TJump::Increment;
        }
    }
    for (; i < size; ++i) {
        state = LcgStep(state);
        ShiftByte(data[i], state, (i % 2 == 0) != undo);
    }
}

int32_t ReadEstimate(const std::string& data) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(data[i]);
    return static_cast<int32_t>(value);
}

void WriteEstimate(std::string& data, int32_t estimate) {
    const auto value = static_cast<uint32_t>(estimate);
    for (int i = 0; i < 4; ++i)
        data[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

int64_t RoundUpTo256(int64_t value) {
    return (value + 255) / 256 * 256;
}

// The most output an estimate is trusted with before any of it has been seen.
int64_t BelievableSize(int64_t compressedLength) {
    return std::min(compressedLength * MaxDeflateRatio + RoundUpTo256(compressedLength),
                    FirstBufferCap);
}

// The first output buffer: the estimate where it is believable, else one step.
int64_t FirstBufferSize(int32_t estimate, int64_t compressedLength) {
    if (estimate <= 0) return RoundUpTo256(compressedLength);
    return std::min<int64_t>(estimate, BelievableSize(compressedLength));
}

// Owns a zlib inflate stream; inflateEnd runs on every way out.
class TInflater {
public:
    TInflater(const char* input, int64_t length) {
        FStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input));
        FStream.avail_in = static_cast<uInt>(length);
        const int rc = inflateInit(&FStream);
        if (rc < 0) throw EZDecompressionError(rc, "inflateInit failed");
        FOpen = true;
    }
    ~TInflater() {
        if (FOpen) inflateEnd(&FStream);
    }
    TInflater(const TInflater&) = delete;
    TInflater& operator=(const TInflater&) = delete;

    int Inflate(char* output, int64_t room) {
        FStream.next_out = reinterpret_cast<Bytef*>(output);
        FStream.avail_out = static_cast<uInt>(room);
        return inflate(&FStream, Z_NO_FLUSH);
    }
    int64_t Produced() const { return static_cast<int64_t>(FStream.total_out); }
    bool OutputFull() const { return FStream.avail_out == 0; }

    void End() {
        FOpen = false;
        const int rc = inflateEnd(&FStream);
        if (rc < 0) throw EZDecompressionError(rc, "inflateEnd failed");
    }

private:
    z_stream FStream{};
    bool FOpen = false;
};

// Output that outgrows the first buffer goes on in pieces of its own. Growing then never
// copies what is already there and never holds an old and a new buffer at once, so a
// stream that inflates far past the limit costs no more than the limit before it is
// refused; the pieces are joined only once the stream has ended.
class TInflatedText {
public:
    TInflatedText(int64_t firstSize, int64_t capacityLimit)
        : FText(static_cast<std::size_t>(std::min(firstSize, capacityLimit))),
          FCapacity(static_cast<int64_t>(FText.Capacity())), FCapacityLimit(capacityLimit) {}

    char* Room() { return FPieces.empty() ? FText.Data() : FPieces.back().Bytes.get(); }
    int64_t RoomSize() const {
        return FPieces.empty() ? static_cast<int64_t>(FText.Capacity()) : FPieces.back().Size;
    }

    // Another piece about as large as everything so far, at least `step`, never past the
    // capacity limit. False when the limit is reached.
    bool Grow(int64_t step) {
        constexpr int64_t LargestPiece = int64_t{64} << 20;
        const int64_t wanted = std::clamp(FCapacity, step, std::max(step, LargestPiece));
        const int64_t size = std::min(wanted, FCapacityLimit - FCapacity);
        if (size <= 0) return false;
        FPieces.push_back(
            {std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size)), size});
        FCapacity += size;
        return true;
    }

    // The first `produced` bytes as one text; each piece is freed once it has been copied.
    TTextBuffer Take(int64_t produced) {
        if (FPieces.empty()) {
            FText.SetSize(static_cast<std::size_t>(produced));
            return std::move(FText);
        }
        TTextBuffer joined(static_cast<std::size_t>(produced));
        int64_t at = static_cast<int64_t>(FText.Capacity());
        std::memcpy(joined.Data(), FText.Data(), static_cast<std::size_t>(at));
        FText = TTextBuffer();
        for (TPiece& piece : FPieces) {
            const int64_t used = std::min(piece.Size, produced - at);
            std::memcpy(joined.Data() + at, piece.Bytes.get(), static_cast<std::size_t>(used));
            at += used;
            piece.Bytes.reset();
        }
        FPieces.clear();
        joined.SetSize(static_cast<std::size_t>(produced));
        return joined;
    }

private:
    struct TPiece {
        std::unique_ptr<char[]> Bytes;
        int64_t Size;
    };
    TTextBuffer FText;
    std::vector<TPiece> FPieces;
    int64_t FCapacity;
    int64_t FCapacityLimit;
};

// Output is inflated this much at a time, with the caller's call in between.
constexpr int64_t InflateSlice = int64_t{4} << 20;

// zlib alone decides what a stream holds and whether it is sound; the estimate only sizes
// the first buffer, so the outcome never depends on it.
TTextBuffer InflateSized(const std::string& data, int64_t outputLimit,
                         const TBetweenSteps& betweenSteps) {
    const int64_t compressedLength = static_cast<int64_t>(data.size()) - 4;
    const int64_t step = RoundUpTo256(compressedLength);
    // One byte past the limit is room enough to notice output that is too long.
    TInflatedText output(FirstBufferSize(ReadEstimate(data), compressedLength), outputLimit + 1);
    TInflater inflater(data.data() + 4, compressedLength);
    int64_t filled = 0; // of the room being filled
    for (;;) {
        const int64_t slice = std::min(InflateSlice, output.RoomSize() - filled);
        const int rc = inflater.Inflate(output.Room() + filled, slice);
        if (inflater.Produced() > outputLimit) throw EZOutputTooLong();
        if (rc == Z_STREAM_END) break;
        if (rc == Z_NEED_DICT) throw EZDecompressionError(rc, "preset dictionary wanted");
        if (rc < 0 && rc != Z_BUF_ERROR) throw EZDecompressionError(rc, "inflate failed");
        if (!inflater.OutputFull())
            throw EZDecompressionError(Z_BUF_ERROR, "stream ends before its end mark");
        RunBetweenSteps(betweenSteps);
        filled += slice;
        if (filled < output.RoomSize()) continue;
        if (!output.Grow(step)) throw EZOutputTooLong();
        filled = 0;
    }
    const int64_t produced = inflater.Produced();
    inflater.End();
    return output.Take(produced);
}

} // namespace

EZLibError::EZLibError(int errorCode, std::string message)
    : Exception(std::move(message)), FErrorCode(errorCode) {}

EZOutputTooLong::EZOutputTooLong() : EZDecompressionError(Z_MEM_ERROR, "output too long") {}

std::string AppFileName() {
    static const std::string path = ReadExecutablePath();
    return path;
}

std::string ExpandAppPath(const std::string& name) {
    if (IsAbsolutePath(name)) return name;
    return FolderOf(AppFileName()) + name;
}

std::string UnscrambleData(std::string data, const TBetweenSteps& betweenSteps) {
    ShiftByDraws(data, true, betweenSteps);
    PartialReverse(data, betweenSteps);
    return data;
}

std::string ScrambleData(std::string data) {
    PartialReverse(data);
    ShiftByDraws(data, false);
    return data;
}

std::string DecompressSized(const std::string& data, int64_t outputLimit) {
    return std::string(DecompressSizedText(data, outputLimit).View());
}

TTextBuffer DecompressSizedText(const std::string& data, int64_t outputLimit,
                                const TBetweenSteps& betweenSteps) {
    if (data.size() <= 4) return {};
    outputLimit = std::clamp<int64_t>(outputLimit, 0, MaxByteStringLength);
    try {
        return InflateSized(data, outputLimit, betweenSteps);
    } catch (EZLibError& error) {
        // Only the inflater's own errors: what betweenSteps throws goes on as it is.
        error.SetMessage(DecompressionErrorMessage);
        throw;
    } catch (const std::bad_alloc&) {
        throw EZDecompressionError(Z_MEM_ERROR, DecompressionErrorMessage);
    }
}

std::string CompressSized(const std::string& text, int32_t sizeEstimate) {
    uLongf packedLength = compressBound(static_cast<uLong>(text.size()));
    std::string packed(4 + packedLength, '\0');
    WriteEstimate(packed, sizeEstimate);
    const int rc = compress2(reinterpret_cast<Bytef*>(packed.data() + 4), &packedLength,
                             reinterpret_cast<const Bytef*>(text.data()),
                             static_cast<uLong>(text.size()), Z_BEST_COMPRESSION);
    if (rc != Z_OK) throw EZLibError(rc, "zlib could not compress the text");
    packed.resize(4 + packedLength);
    return packed;
}
