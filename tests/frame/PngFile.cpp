/*
 * Writes a bitmap as a minimal PNG file, with one header, one data and one end chunk, and reads
 * such a file back through the bitmap's loader. Failures differ by direction: writing throws,
 * reading gives nullptr.
 */
#include "tests/frame/PngFile.h"

#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Highest byte first, as PNG demands: 599 becomes 00 00 02 57.
void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(value >> shift));
}

// The length counts the data alone, while the checksum covers the type as well.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    PutBigEndian(out, static_cast<std::uint32_t>(
                          crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

std::string Compress(const std::string& raw) {
    // Goes in as the room available and comes back as the bytes used, hence the resize afterwards.
    uLongf size = compressBound(raw.size());
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                  reinterpret_cast<const Bytef*>(raw.data()), raw.size(), 9) != Z_OK)
        throw std::runtime_error("PNG compression failed");
    packed.resize(size);
    return packed;
}

} // namespace

void WritePng(const std::string& path, TBitmap& bitmap) {
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    std::string raw;
    // One filter byte for each row: a width of 10 takes 31 bytes.
    raw.reserve(static_cast<size_t>(h) * (w * 3 + 1));
    for (int y = 0; y < h; ++y) {
        raw.push_back('\0'); // no filter
        const std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            // The bitmap's rows hold blue first, PNG wants red first.
            raw.push_back(static_cast<char>(row[x * 3 + 2]));
            raw.push_back(static_cast<char>(row[x * 3 + 1]));
            raw.push_back(static_cast<char>(row[x * 3]));
        }
    }
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(w));
    PutBigEndian(header, static_cast<std::uint32_t>(h));
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace

    std::string file("\x89PNG\r\n\x1a\n", 8);
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", Compress(raw));
    PutChunk(file, "IEND", "");
    std::ofstream out(path, std::ios::binary);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::unique_ptr<TBitmap> ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TMemoryStream stream(std::move(bytes));
    auto bitmap = std::make_unique<TBitmap>();
    try {
        bitmap->LoadFromStream(&stream);
    } catch (const std::exception&) {
        return nullptr;
    }
    return bitmap;
}
