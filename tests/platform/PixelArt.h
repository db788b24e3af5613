#pragma once

// Pixel pictures for tests: a bitmap drawn as text, one character per pixel, rows joined
// by '\n', so a failing test shows where the pixels went.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <map>
#include <memory>
#include <string>

// A bitmap of the given size filled with one colour.
inline std::unique_ptr<TBitmap> FilledBitmap(int width, int height, TColor color) {
    auto bitmap = std::make_unique<TBitmap>(width, height);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(color);
    canvas->FillRect(Rect(0, 0, width, height));
    canvas->Brush()->SetColor(clWhite);
    return bitmap;
}

// Each pixel as the character its colour maps to; colours not in the map show as '?'.
inline std::string PixelArt(const TBitmap& bitmap, const std::map<TColor, char>& legend) {
    std::string art;
    for (int y = 0; y < bitmap.Height(); ++y) {
        if (y > 0) art += '\n';
        for (int x = 0; x < bitmap.Width(); ++x) {
            const auto it = legend.find(bitmap.PixelAt(x, y));
            art += it == legend.end() ? '?' : it->second;
        }
    }
    return art;
}

// Joins rows given one string per row.
inline std::string Rows(std::initializer_list<const char*> rows) {
    std::string art;
    for (const char* row : rows) {
        if (!art.empty()) art += '\n';
        art += row;
    }
    return art;
}

// Number of pixels inside rect whose colour differs from background.
inline int CountInk(const TBitmap& bitmap, const TRect& rect, TColor background) {
    int n = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            if (bitmap.PixelAt(x, y) != background) ++n;
    return n;
}
