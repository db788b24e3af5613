#pragma once

// Folder graphics/: colour arithmetic, canvas helpers, scan-line bitmap effects and the idle
// hover tracker, used by the frame and the main window; over platform/ only.

#include <cstdint>

class TBitmap;

// Bitmap effects that work on scan lines and whole-row copies instead of per-pixel
// canvas calls; the skinned frame composes its background with them on every resize.
// Every effect treats its bitmaps as 24-bit (3 bytes per pixel: blue, green, red).

// Lightens rows FromRow..ToRow (inclusive) toward white by (Base + level) / 255, where the
// level starts at Level when Descending (else 0) and moves by Level / band height per row
// when Gradient. A Level above 255 is reduced mod 255. Rows outside the bitmap are skipped,
// but the step is taken from the band as passed.
void LightenRows(TBitmap* Bitmap, std::int32_t FromRow, std::int32_t ToRow, std::int32_t Level,
                 std::int32_t Base, bool Gradient, bool Descending);
// LightenRows fading from Base + Level at FromRow down toward Base at ToRow.
void FadeRows(TBitmap* Bitmap, std::int32_t FromRow, std::int32_t ToRow, std::int32_t Level,
              std::int32_t Base);
// FadeRows from the top row.
void FadeTopRows(TBitmap* Bitmap, std::int32_t ToRow, std::int32_t Level, std::int32_t Base);

// Flips the bitmap left to right in place.
void MirrorBitmap(TBitmap* Bitmap);
// Fills Dest (already sized) by repeating Tile from its top-left corner.
void TileBitmap(TBitmap* Dest, TBitmap* Tile);
// Fills Dest (already sized) with Tile and its mirror images, so that neighbouring copies
// meet edge to edge. When Tile covers Dest, Dest becomes a copy of Tile, size included.
void MirrorTileBitmap(TBitmap* Dest, TBitmap* Tile);
// Maps every channel through a gamma curve; Gamma is kept within 0.2..5, above 1 brightens.
void GammaBitmap(TBitmap* Bitmap, float Gamma);
