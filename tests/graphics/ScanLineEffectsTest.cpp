/*
 * Runs the row-lightening, mirroring, tiling and gamma effects on small bitmaps held in memory and
 * compares the resulting pixels with worked-out values. A test first paints its input, either in
 * one flat colour or in marker colours that encode the position, then calls an effect and reads
 * the result back. Both directions go through raw scan lines at three bytes per pixel, so the
 * bitmaps must have that layout. The two tiling effects are checked against one shared table of
 * sizes, which is why its rows must suit both.
 */
#include "graphics/FastGraphTools.h"
#include "platform/graphics/Bitmap.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Pixels are read and written through scan lines so that the tests see the bytes the
// effects see: blue, green, red.
TColor PixelOf(const TBitmap& Bitmap, int x, int y) {
    // The offset is in bytes while x counts pixels, so x = 4 starts at byte 12. Nothing checks the
    // range: x and y must lie inside the bitmap.
    const std::uint8_t* P = Bitmap.ScanLine(y) + 3 * x;
    return RGB(P[2], P[1], P[0]);
}

void SetPixelOf(TBitmap& Bitmap, int x, int y, TColor Color) {
    std::uint8_t* P = Bitmap.ScanLine(y) + 3 * x;
    P[0] = GetBValue(Color);
    P[1] = GetGValue(Color);
    P[2] = GetRValue(Color);
}

void Fill(TBitmap& Bitmap, TColor Color) {
    for (int y = 0; y < Bitmap.Height(); ++y)
        for (int x = 0; x < Bitmap.Width(); ++x)
            SetPixelOf(Bitmap, x, y, Color);
}

TColor Grey(int Value) {
    // The cast keeps the low eight bits, so a value outside 0 to 255 would wrap instead of
    // failing.
    const auto V = static_cast<std::uint8_t>(Value);
    return RGB(V, V, V);
}

// A distinct colour for every position, so that any misplaced pixel shows.
TColor Marker(int x, int y) {
    // Red carries the column and green the row, so pixel (2, 1) is RGB(12, 101, 7). The bytes
    // wrap, which keeps colours distinct for up to 256 columns and 256 rows.
    return RGB(static_cast<std::uint8_t>(10 + x), static_cast<std::uint8_t>(100 + y), 7);
}

void FillWithMarkers(TBitmap& Bitmap) {
    for (int y = 0; y < Bitmap.Height(); ++y)
        for (int x = 0; x < Bitmap.Width(); ++x)
            SetPixelOf(Bitmap, x, y, Marker(x, y));
}

std::vector<TColor> RowOf(const TBitmap& Bitmap, int y) {
    // Collecting the row lets a single comparison cover it, and a failure then prints both rows in
    // full.
    std::vector<TColor> Row;
    for (int x = 0; x < Bitmap.Width(); ++x)
        Row.push_back(PixelOf(Bitmap, x, y));
    return Row;
}

void ExpectRow(const TBitmap& Bitmap, int y, TColor Color) {
    // ASSERT_EQ leaves only this helper at the first wrong pixel. The calling test goes on with
    // its next row, so a broken band gives one failure for each wrong row.
    for (int x = 0; x < Bitmap.Width(); ++x)
        ASSERT_EQ(PixelOf(Bitmap, x, y), Color) << "x " << x << " y " << y;
}

void ExpectRowGrey(const TBitmap& Bitmap, int y, int Value) {
    ExpectRow(Bitmap, y, Grey(Value));
}

// ---- LightenRows and its fixed forms ----

TEST(LightenRows, FadeTopRowsFallsByTenPerRowAndStopsAtToRow) {
    // Ten rows share the level of 100, so the step is 10, and the fixed 10 is added on top: row 0
    // gets 100 + 10 = 110 and row 9 gets 10 + 10 = 20. Row 10 then drops straight to 0 because the
    // band ends before it.
    TBitmap Bitmap(4, 14);
    Fill(Bitmap, clBlack);
    FadeTopRows(&Bitmap, 9, 100, 10);
    for (int y = 0; y <= 9; ++y)
        ExpectRowGrey(Bitmap, y, 110 - 10 * y);
    for (int y = 10; y < 14; ++y)
        ExpectRowGrey(Bitmap, y, 0);
}

TEST(LightenRows, FadeRowsStartsAtFromRow) {
    TBitmap Bitmap(2, 8);
    Fill(Bitmap, clBlack);
    FadeRows(&Bitmap, 3, 6, 40, 0);
    // Four rows, 3 to 6, share the 40, so each step is 10. The fall begins at the full 40 and its
    // last row still gets one step, not 0.
    const int Expected[] = {0, 0, 0, 40, 30, 20, 10, 0};
    for (int y = 0; y < 8; ++y)
        ExpectRowGrey(Bitmap, y, Expected[y]);
}

struct LevelCase {
    const char* Name;
    int Level;
    int Span;
};

using TestSupport::PrintTo;

// GoogleTest finds PrintTo by argument-dependent lookup in the parameter type's own namespace, so
// the using-declaration above has to stand in the same namespace as the case structs.
class LightenRowsLevel : public testing::TestWithParam<LevelCase> {};

// A flat band at the full level turns black into the grey of the span that remains.
TEST_P(LightenRowsLevel, AboveFullIsReducedMod255) {
    TBitmap Bitmap(3, 1);
    Fill(Bitmap, clBlack);
    LightenRows(&Bitmap, 0, 0, GetParam().Level, 0, false, true);
    ExpectRowGrey(Bitmap, 0, GetParam().Span);
}

// A level of 255 is kept although 255 mod 255 is 0; the reduction applies only above it. So 256
// leaves 1, 300 leaves 45 and 510 leaves nothing.
INSTANTIATE_TEST_SUITE_P(Levels, LightenRowsLevel,
                         testing::Values(LevelCase{"Level255Stays", 255, 255},
                                         LevelCase{"Level256IsOne", 256, 1},
                                         LevelCase{"Level300Is45", 300, 45},
                                         LevelCase{"Level510IsNone", 510, 0},
                                         LevelCase{"Level100", 100, 100}),
                         TestSupport::RowName());

TEST(LightenRows, Level300BehavesAsLevel45InAGradient) {
    // Over nine rows the reduced level gives 45 / 9 = 5 per row. A step taken from 300 before the
    // reduction would be about 33 and the rows would differ.
    TBitmap Reduced(2, 9), Plain(2, 9);
    FillWithMarkers(Reduced);
    FillWithMarkers(Plain);
    LightenRows(&Reduced, 0, 8, 300, 5, true, true);
    LightenRows(&Plain, 0, 8, 45, 5, true, true);
    for (int y = 0; y < 9; ++y)
        EXPECT_EQ(RowOf(Reduced, y), RowOf(Plain, y)) << "row " << y;
}

TEST(LightenRows, StepComesFromTheBandAsPassed) {
    // Row 0 is expected at 0, not at 10, so the rise is counted from the first painted row and not
    // from row -5; only the size of the step depends on the rows cut off.
    TBitmap Bitmap(2, 12);
    Fill(Bitmap, clBlack);
    // 30 over rows -5..9 is 2 per row, although only rows 0..9 are painted.
    LightenRows(&Bitmap, -5, 9, 30, 0, true, false);
    for (int y = 0; y <= 9; ++y)
        ExpectRowGrey(Bitmap, y, 2 * y);
    ExpectRowGrey(Bitmap, 10, 0);
    ExpectRowGrey(Bitmap, 11, 0);
}

TEST(LightenRows, BandBelowTheBitmapIsCutAtTheLastRow) {
    TBitmap Bitmap(2, 4);
    Fill(Bitmap, clBlack);
    // With both flags false only the fixed 50 counts and the level of 20 has no effect. The end
    // row of 100 is cut to row 3.
    LightenRows(&Bitmap, 2, 100, 20, 50, false, false);
    for (int y = 0; y < 4; ++y)
        ExpectRowGrey(Bitmap, y, y >= 2 ? 50 : 0);
}

TEST(LightenRows, LightensEachChannelTowardWhite) {
    TBitmap Bitmap(1, 1);
    SetPixelOf(Bitmap, 0, 0, RGB(100, 0, 255));
    // f = 51 / 255 = 0.2: red 100 + 155 * 0.2, green 0 + 51, blue stays 255.
    LightenRows(&Bitmap, 0, 0, 0, 51, false, false);
    EXPECT_EQ(PixelOf(Bitmap, 0, 0), RGB(131, 51, 255));
}

TEST(LightenRows, NegativeResultsBecomeZero) {
    TBitmap Bitmap(1, 1);
    // Red comes to 200 - 255 = -55 and is held at 0 instead of wrapping to a large byte. Green
    // gives 400 - 255 = 145 and blue 256 - 255 = 1.
    SetPixelOf(Bitmap, 0, 0, RGB(100, 200, 128));
    // f = -1: c - (255 - c) = 2c - 255.
    LightenRows(&Bitmap, 0, 0, 0, -255, false, false);
    EXPECT_EQ(PixelOf(Bitmap, 0, 0), RGB(0, 145, 1));
}

struct EmptyBand {
    const char* Name;
    int FromRow, ToRow;
};

class LightenRowsEmptyBand : public testing::TestWithParam<EmptyBand> {};

TEST_P(LightenRowsEmptyBand, ChangesNoPixel) {
    // A level of 100 plus a fixed 50 would visibly lighten the markers, so rows equal to the
    // earlier copy show that nothing was painted.
    TBitmap Bitmap(3, 6);
    FillWithMarkers(Bitmap);
    TBitmap Before;
    Before.Assign(&Bitmap);
    LightenRows(&Bitmap, GetParam().FromRow, GetParam().ToRow, 100, 50, true, true);
    for (int y = 0; y < 6; ++y)
        EXPECT_EQ(RowOf(Bitmap, y), RowOf(Before, y)) << "row " << y;
}

// From 4 to 3 the row count is 3 - 4 + 1 = 0, which cannot serve as the divisor of a step. In the
// last case the difference of the two limits does not even fit an int.
INSTANTIATE_TEST_SUITE_P(Bands, LightenRowsEmptyBand,
                         testing::Values(EmptyBand{"Inverted", 5, 3},
                                         EmptyBand{"OneBelowItsStart", 4, 3},
                                         EmptyBand{"BelowTheBitmap", 6, 9},
                                         EmptyBand{"AboveTheBitmap", -9, -2},
                                         EmptyBand{"Extremes", std::numeric_limits<int>::max(),
                                                   std::numeric_limits<int>::min()}),
                         TestSupport::RowName());

TEST(LightenRows, BitmapWithoutRowsIsLeftAlone) {
    // With a height of 0 the last row would be -1, so a band starting at row 0 has nothing left
    // after the cut.
    TBitmap Bitmap(5, 0);
    LightenRows(&Bitmap, 0, 10, 100, 10, true, true);
    EXPECT_EQ(Bitmap.Height(), 0);
}

// ---- MirrorBitmap ----

class MirrorBitmapWidth : public testing::TestWithParam<int> {};

TEST_P(MirrorBitmapWidth, ReversesEveryRow) {
    const int Width = GetParam();
    TBitmap Bitmap(Width, 3);
    FillWithMarkers(Bitmap);
    MirrorBitmap(&Bitmap);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < Width; ++x)
            ASSERT_EQ(PixelOf(Bitmap, x, y), Marker(Width - 1 - x, y)) << "x " << x << " y " << y;
}

// Odd widths have a middle pixel that stays in place, for width 5 column 5 - 1 - 2 = 2, while even
// widths have none. Widths 5 and 17 also give 15 and 51 bytes of pixels, not multiples of four, so
// padding after the pixels must stay out of the swap.
INSTANTIATE_TEST_SUITE_P(Widths, MirrorBitmapWidth, testing::Values(1, 2, 4, 5, 17));

TEST(MirrorBitmap, EmptyBitmapIsLeftAlone) {
    TBitmap Bitmap(0, 4);
    MirrorBitmap(&Bitmap);
    EXPECT_TRUE(Bitmap.Empty());
}

// ---- TileBitmap and MirrorTileBitmap ----

struct TileCase {
    const char* Name;
    int TileWidth, TileHeight, DestWidth, DestHeight;
};

// The tile's size comes first, then the destination's. With a tile 5 wide, 38 columns hold seven
// copies and 3 columns more. No row may have a tile that covers the destination in both
// directions, because MirrorTileBitmap then resizes Dest and the checks of its sides would fail.
const TileCase TileCases[] = {
    {"ThreeWideIntoTen", 3, 2, 10, 5},
    {"WholeTilesOnly", 4, 3, 12, 6},
    {"OnePixelTileManyCopies", 1, 1, 37, 3},
    {"SevenCopiesAndRest", 5, 4, 38, 9},
    {"NarrowerThanTile", 5, 3, 3, 7},
    {"SameWidthAsTile", 6, 2, 6, 5},
    {"ShorterThanTile", 3, 8, 11, 4},
    // A destination without rows or columns stays as it is, its sides included.
    {"DestWithoutRows", 3, 2, 16, 0},
    {"DestWithoutColumns", 3, 2, 0, 5},
};

class TileBitmapSizes : public testing::TestWithParam<TileCase> {};

TEST_P(TileBitmapSizes, RepeatsTheTileFromTheTopLeft) {
    const TileCase& C = GetParam();
    TBitmap Tile(C.TileWidth, C.TileHeight), Dest(C.DestWidth, C.DestHeight);
    FillWithMarkers(Tile);
    TileBitmap(&Dest, &Tile);
    // The sides are checked before the pixels, so the loops below cannot read past a bitmap that
    // was given another size.
    ASSERT_EQ(Dest.Width(), C.DestWidth);
    ASSERT_EQ(Dest.Height(), C.DestHeight);
    for (int y = 0; y < C.DestHeight; ++y)
        for (int x = 0; x < C.DestWidth; ++x)
            ASSERT_EQ(PixelOf(Dest, x, y), Marker(x % C.TileWidth, y % C.TileHeight))
                << "x " << x << " y " << y;
}

INSTANTIATE_TEST_SUITE_P(Sizes, TileBitmapSizes, testing::ValuesIn(TileCases),
                         TestSupport::RowName());

TEST(TileBitmap, BitmapTiledWithItselfStaysAsItWas) {
    // Source and destination are the same object here, so the effect reads pixels from the memory
    // it writes.
    TBitmap Bitmap(5, 3);
    FillWithMarkers(Bitmap);
    TileBitmap(&Bitmap, &Bitmap);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(PixelOf(Bitmap, x, y), Marker(x, y));
}

// Block of the tile, its mirror to the right, and both upside down below.
TColor MirrorTiled(int x, int y, int TileWidth, int TileHeight) {
    // The pattern repeats after two tile widths, and the second half counts backwards. For a tile
    // 3 wide, columns 0 to 5 give 0, 1, 2, 2, 1, 0: x = 4 becomes 6 - 1 - 4 = 1. The edge column
    // therefore appears twice where copies meet.
    int Bx = x % (2 * TileWidth), By = y % (2 * TileHeight);
    if (Bx >= TileWidth) Bx = 2 * TileWidth - 1 - Bx;
    if (By >= TileHeight) By = 2 * TileHeight - 1 - By;
    return Marker(Bx, By);
}

class MirrorTileBitmapSizes : public testing::TestWithParam<TileCase> {};

TEST_P(MirrorTileBitmapSizes, NeighbouringCopiesMeetAsMirrorImages) {
    const TileCase& C = GetParam();
    TBitmap Tile(C.TileWidth, C.TileHeight), Dest(C.DestWidth, C.DestHeight);
    FillWithMarkers(Tile);
    MirrorTileBitmap(&Dest, &Tile);
    ASSERT_EQ(Dest.Width(), C.DestWidth);
    ASSERT_EQ(Dest.Height(), C.DestHeight);
    for (int y = 0; y < C.DestHeight; ++y)
        for (int x = 0; x < C.DestWidth; ++x)
            ASSERT_EQ(PixelOf(Dest, x, y), MirrorTiled(x, y, C.TileWidth, C.TileHeight))
                << "x " << x << " y " << y;
    // The mirror image is made from a private copy: the tile itself is unchanged.
    for (int y = 0; y < C.TileHeight; ++y)
        for (int x = 0; x < C.TileWidth; ++x)
            ASSERT_EQ(PixelOf(Tile, x, y), Marker(x, y));
}

INSTANTIATE_TEST_SUITE_P(Sizes, MirrorTileBitmapSizes, testing::ValuesIn(TileCases),
                         TestSupport::RowName());

TEST(MirrorTileBitmap, TileCoveringDestMakesDestACopyOfTheTile) {
    // The tile reaches the destination's size on both sides, 4 against 2 and 5 against 5; equal
    // counts as covering. Dest then grows to the tile's size instead of keeping its own.
    TBitmap Tile(4, 5), Dest(2, 5);
    FillWithMarkers(Tile);
    MirrorTileBitmap(&Dest, &Tile);
    ASSERT_EQ(Dest.Width(), 4);
    ASSERT_EQ(Dest.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(PixelOf(Dest, x, y), Marker(x, y));
}

TEST(MirrorTileBitmap, EmptyTileLeavesDestUnchanged) {
    // One side is zero at a time, since either alone leaves no pixels to repeat and no usable
    // step.
    for (const TSize TileSize : {TSize{0, 3}, TSize{3, 0}}) {
        TBitmap Tile(TileSize.cx, TileSize.cy), Dest(6, 4), TileDest(6, 4);
        Fill(Dest, clRed);
        Fill(TileDest, clRed);
        MirrorTileBitmap(&Dest, &Tile);
        TileBitmap(&TileDest, &Tile);
        for (const TBitmap* B : {&Dest, &TileDest}) {
            ASSERT_EQ(B->Width(), 6);
            ASSERT_EQ(B->Height(), 4);
            for (int y = 0; y < 4; ++y)
                ExpectRow(*B, y, clRed);
        }
    }
}

// ---- GammaBitmap ----

// One row holding every byte value in each channel, so the row is the whole table.
void FillRamp(TBitmap& Bitmap) {
    // Tests pass in a bitmap without a size, so it gets one here. Column x holds grey x, which
    // makes column x after the call the table's entry for x.
    Bitmap.SetSize(256, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 256; ++x)
            SetPixelOf(Bitmap, x, y, Grey(x));
}

struct GammaCase {
    const char* Name;
    float Gamma;
    int At0, At1, At64, At128, At192, At255;
};

class GammaBitmapTable : public testing::TestWithParam<GammaCase> {};

TEST_P(GammaBitmapTable, MapsEveryChannelThroughTheTable) {
    const GammaCase& C = GetParam();
    TBitmap Bitmap;
    FillRamp(Bitmap);
    GammaBitmap(&Bitmap, C.Gamma);
    const std::pair<int, int> Entries[] = {{0, C.At0},     {1, C.At1},     {64, C.At64},
                                           {128, C.At128}, {192, C.At192}, {255, C.At255}};
    for (const auto& [Index, Value] : Entries)
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(PixelOf(Bitmap, Index, y), Grey(Value)) << "entry " << Index;
}

// The figures fit 256 * ((x + 0.5) / 256) ^ (1 / Gamma) with the fraction dropped. For x = 0 and
// gamma 2 that is 256 * sqrt(0.5 / 256) = 11.3, so black becomes 11; for x = 192 and gamma 0.5 it
// is 144.75, so 144. Every comparison with a NaN is false, so that row pins down which limit it
// ends at.
INSTANTIATE_TEST_SUITE_P(
    Gammas, GammaBitmapTable,
    testing::Values(GammaCase{"Brightening2", 2.0f, 11, 19, 128, 181, 221, 255},
                    GammaCase{"Darkening05", 0.5f, 0, 0, 16, 64, 144, 255},
                    GammaCase{"Above5CountsAs5", 10.0f, 73, 91, 194, 223, 241, 255},
                    GammaCase{"Exactly5", 5.0f, 73, 91, 194, 223, 241, 255},
                    GammaCase{"Below02CountsAs02", 0.1f, 0, 0, 0, 8, 61, 253},
                    GammaCase{"NotANumberCountsAs02", std::nanf(""), 0, 0, 0, 8, 61, 253}),
    TestSupport::RowName());

TEST(GammaBitmap, GammaOneIsTheIdentity) {
    TBitmap Bitmap;
    FillRamp(Bitmap);
    // A pixel with three different channels shows a mix-up of channels, which the greys of the
    // ramp cannot.
    SetPixelOf(Bitmap, 3, 1, RGB(1, 2, 3));
    GammaBitmap(&Bitmap, 1.0f);
    for (int x = 0; x < 256; ++x) {
        ASSERT_EQ(PixelOf(Bitmap, x, 0), Grey(x)) << "x " << x;
    }
    EXPECT_EQ(PixelOf(Bitmap, 3, 1), RGB(1, 2, 3));
}

TEST(GammaBitmap, BrighteningNeverDarkensAndStaysMonotonic) {
    TBitmap Bitmap;
    FillRamp(Bitmap);
    GammaBitmap(&Bitmap, 1.3f);
    int Previous = 0;
    for (int x = 0; x < 256; ++x) {
        // Only red is read, as the ramp gives all three channels the same input.
        const int Value = GetRValue(PixelOf(Bitmap, x, 0));
        ASSERT_GE(Value, x) << "x " << x;
        ASSERT_GE(Value, Previous) << "x " << x;
        Previous = Value;
    }
}

} // namespace
