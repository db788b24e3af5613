#include "platform/graphics/PixelRows.h"

#include <algorithm>
#include <cstring>

namespace {

// Whole 4-byte words where the row allows them: blue, green, red and the next pixel's blue
// are read at once, and the fourth byte becomes 255.
void WidenPixels(const std::uint8_t* source, std::uint8_t* dest, int count) {
    int i = 0;
    for (; i + 1 < count; ++i, source += 3, dest += 4) {
        std::uint32_t pixel;
        std::memcpy(&pixel, source, 4);
        pixel |= 0xFF000000u;
        std::memcpy(dest, &pixel, 4);
    }
    dest[0] = source[0];
    dest[1] = source[1];
    dest[2] = source[2];
    dest[3] = 0xFF;
}

void NarrowPixels(const std::uint8_t* source, std::uint8_t* dest, int count) {
    int i = 0;
    for (; i + 1 < count; ++i, source += 4, dest += 3)
        std::memcpy(dest, source, 4); // the fourth byte is overwritten by the next pixel
    std::memcpy(dest, source, 3);
}

} // namespace

void CopyPixels(const std::uint8_t* source, int sourceBytes, std::uint8_t* dest, int destBytes,
                int count) {
    if (count <= 0) return;
    if (sourceBytes == destBytes)
        std::memmove(dest, source, static_cast<std::size_t>(count) * sourceBytes);
    else if (destBytes == 4)
        WidenPixels(source, dest, count);
    else
        NarrowPixels(source, dest, count);
}

void FillPixels(std::uint8_t* row, int pixelBytes, TColor rgb, int count) {
    if (count <= 0) return;
    row[0] = GetBValue(rgb);
    row[1] = GetGValue(rgb);
    row[2] = GetRValue(rgb);
    if (pixelBytes == 4) row[3] = 0xFF;
    const std::size_t total = static_cast<std::size_t>(count) * pixelBytes;
    std::size_t written = pixelBytes;
    while (written < total) {
        const std::size_t step = std::min(written, total - written);
        std::memcpy(row + written, row, step);
        written += step;
    }
}
