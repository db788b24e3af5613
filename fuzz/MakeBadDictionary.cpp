// Writes hostile dictionary files for measuring the loader's memory:
//   make_bad_dictionary KIND BYTES OUT [ESTIMATE]
// KIND is the text the stream inflates to, BYTES bytes of it (any size; the stream is
// written in pieces, so a 3 GiB text costs no memory here):
//   zeros    NUL bytes (a zip bomb whose text ends at once)
//   letters  the letter a, one single line
//   lines    "ab" and a line break, again and again (as many list items as possible)
//   tiny     the line "ab*tiny" (BYTES is ignored); give it a lying ESTIMATE
// ESTIMATE is the size estimate written in front of the stream (default 0).

#include "tools/Tools.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <zlib.h>

namespace {

std::string PieceOf(const std::string& kind) {
    constexpr std::size_t PieceSize = 1 << 20;
    if (kind == "zeros") return std::string(PieceSize, '\0');
    if (kind == "letters") return std::string(PieceSize, 'a');
    if (kind == "lines") {
        std::string piece;
        while (piece.size() < PieceSize)
            piece += "ab\n";
        return piece;
    }
    throw std::runtime_error("unknown kind '" + kind + "'");
}

// Deflates `total` bytes of the repeated piece into one zlib stream.
class TStreamWriter {
public:
    TStreamWriter() {
        if (deflateInit(&FStream, Z_BEST_COMPRESSION) != Z_OK)
            throw std::runtime_error("deflateInit failed");
    }
    ~TStreamWriter() { deflateEnd(&FStream); }
    TStreamWriter(const TStreamWriter&) = delete;
    TStreamWriter& operator=(const TStreamWriter&) = delete;

    void Write(const char* data, std::size_t length, bool last) {
        FStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        FStream.avail_in = static_cast<uInt>(length);
        char out[1 << 16];
        int rc;
        do {
            FStream.next_out = reinterpret_cast<Bytef*>(out);
            FStream.avail_out = sizeof out;
            rc = deflate(&FStream, last ? Z_FINISH : Z_NO_FLUSH);
            if (rc == Z_STREAM_ERROR) throw std::runtime_error("deflate failed");
            FPacked.append(out, sizeof out - FStream.avail_out);
        } while (FStream.avail_out == 0 || (last && rc != Z_STREAM_END));
    }
    const std::string& Packed() const { return FPacked; }

private:
    z_stream FStream{};
    std::string FPacked;
};

std::string StreamOf(const std::string& kind, uint64_t total) {
    if (kind == "tiny") return CompressSized("ab*tiny", 0).substr(4);
    const std::string piece = PieceOf(kind);
    TStreamWriter writer;
    uint64_t written = 0;
    do {
        const std::size_t length =
            static_cast<std::size_t>(std::min<uint64_t>(piece.size(), total - written));
        written += length;
        writer.Write(piece.data(), length, written == total);
    } while (written < total);
    return writer.Packed();
}

std::string EstimateBytes(int32_t estimate) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((static_cast<uint32_t>(estimate) >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: make_bad_dictionary zeros|letters|lines|tiny BYTES OUT "
                             "[ESTIMATE]\n");
        return 2;
    }
    try {
        const uint64_t total = std::stoull(argv[2]);
        const auto estimate = static_cast<int32_t>(argc == 5 ? std::stoll(argv[4]) : 0);
        const std::string file = ScrambleData(EstimateBytes(estimate) + StreamOf(argv[1], total));
        std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[3]);
        std::printf("%s: %zu bytes\n", argv[3], file.size());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_bad_dictionary: %s\n", error.what());
        return 1;
    }
    return 0;
}
