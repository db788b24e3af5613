#pragma once

// Row work shared by bitmaps and canvases (platform/ only). A pixel is 3 bytes (blue,
// green, red) or 4 (blue, green, red, 255); both layouts hold the same colours.

#include "platform/graphics/Color.h"

#include <cstdint>

// Copies `count` pixels from one row to another, converting between the two layouts.
void CopyPixels(const std::uint8_t* source, int sourceBytes, std::uint8_t* dest, int destBytes,
                int count);

// Writes `count` pixels of one colour ($00BBGGRR) into a row: one pixel, then copies of
// what is already written, each twice as long as the one before.
void FillPixels(std::uint8_t* row, int pixelBytes, TColor rgb, int count);

// True when the pixel at `p` holds the colour ($00BBGGRR), whatever the layout.
inline bool PixelIs(const std::uint8_t* p, TColor rgb) {
    return p[0] == GetBValue(rgb) && p[1] == GetGValue(rgb) && p[2] == GetRValue(rgb);
}
