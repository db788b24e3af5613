#include "tools/Tools.h"

#include "tools/FileDiskTools.h"
#include "tools/StrTools.h"

#include <algorithm>
#include <new>
#include <unistd.h>
#include <zlib.h>

namespace {

uint32_t LcgState = 0;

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

// Drive letters and network shares do not exist here: every path starts at one root.
std::string DriveOf(const std::string&) {
    return {};
}

// Odd positions (counted from 1) were shifted up by the draw, even ones down.
std::string ShiftByDraws(const std::string& data, bool undo) {
    std::string result(data);
    LcgSeed(DictionarySeed);
    for (std::size_t i = 0; i < result.size(); ++i) {
        const auto draw = static_cast<unsigned char>(LcgNext(16));
        const bool oddPosition = i % 2 == 0;
        const bool up = oddPosition != undo;
        auto& byte = reinterpret_cast<unsigned char&>(result[i]);
        byte = static_cast<unsigned char>(up ? byte + draw : byte - draw);
    }
    return result;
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

// The first output buffer: the estimate where it is believable, else one step.
int64_t FirstBufferSize(int32_t estimate, int64_t compressedLength, int64_t step) {
    if (estimate <= 0) return step;
    const int64_t believable = std::min(compressedLength * MaxDeflateRatio + step, FirstBufferCap);
    return std::min<int64_t>(estimate, believable);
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

    int Inflate(std::string& output, int64_t produced) {
        FStream.next_out = reinterpret_cast<Bytef*>(output.data() + produced);
        FStream.avail_out = static_cast<uInt>(static_cast<int64_t>(output.size()) - produced);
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

std::string InflateSized(const std::string& data, int64_t outputLimit) {
    outputLimit = std::clamp<int64_t>(outputLimit, 0, MaxByteStringLength);
    const int64_t compressedLength = static_cast<int64_t>(data.size()) - 4;
    const int64_t step = RoundUpTo256(compressedLength);
    // One byte past the limit is room enough to notice output that is too long.
    const int64_t largestBuffer = outputLimit + 1;
    const int64_t first = FirstBufferSize(ReadEstimate(data), compressedLength, step);

    std::string output(static_cast<std::size_t>(std::min(first, largestBuffer)), '\0');
    TInflater inflater(data.data() + 4, compressedLength);
    for (;;) {
        const int rc = inflater.Inflate(output, inflater.Produced());
        if (inflater.Produced() > outputLimit)
            throw EZDecompressionError(Z_MEM_ERROR, "output too long");
        if (rc == Z_STREAM_END) break;
        if (rc == Z_NEED_DICT) throw EZDecompressionError(rc, "preset dictionary wanted");
        if (rc < 0 && rc != Z_BUF_ERROR) throw EZDecompressionError(rc, "inflate failed");
        if (!inflater.OutputFull())
            throw EZDecompressionError(Z_BUF_ERROR, "stream ends before its end mark");
        const int64_t grown = std::min<int64_t>(output.size() + step, largestBuffer);
        output.resize(static_cast<std::size_t>(grown));
    }
    const int64_t produced = inflater.Produced();
    inflater.End();
    output.resize(static_cast<std::size_t>(produced));
    return output;
}

} // namespace

EZLibError::EZLibError(int errorCode, std::string message)
    : Exception(std::move(message)), FErrorCode(errorCode) {}

std::string AppFileName() {
    static const std::string path = ReadExecutablePath();
    return path;
}

std::string ExpandAppPath(const std::string& name) {
    if (IsAbsolutePath(name)) return name;
    if (!name.empty() && name[0] == '\\') return DriveOf(AppFileName()) + name;
    return FolderOf(AppFileName()) + name;
}

void LcgSeed(uint32_t value) {
    LcgState = value;
}

uint32_t LcgNext(uint32_t n) {
    LcgState = LcgState * 22695477u + 1u;
    if (n == 0) return 0;
    return (LcgState >> 16) % n;
}

std::string UnscrambleData(const std::string& data) {
    std::string result = ShiftByDraws(data, true);
    PartialReverse(result);
    return result;
}

std::string ScrambleData(const std::string& data) {
    std::string permuted(data);
    PartialReverse(permuted);
    return ShiftByDraws(permuted, false);
}

std::string DecompressSized(const std::string& data, int64_t outputLimit) {
    if (data.size() <= 4) return {};
    try {
        return InflateSized(data, outputLimit);
    } catch (Exception& error) {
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
