/*
 * Checks the drawing helpers by painting onto small in-memory bitmaps and reading the pixels back:
 * gradient bands, lines and bars, tinting of pictures, and single-pixel reads. The canvas tests
 * build a Sheet with a known background, call a helper, then compare the result row by row through
 * ExpectBand or as a text picture through InkedRows. Several also look at the brush or pen
 * afterwards, because the state a helper leaves behind is part of what is pinned down. The picture
 * tests compare with an untouched twin bitmap, or use a JPEG encoded in memory and loaded through
 * a stream.
 */
#include "graphics/GraphTools.h"
#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/JpegImage.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace {

// A TColor keeps red in its low byte, so Paper is red CC, green DD, blue EE. The three channels
// differ, here and in Ink, so a swap of channels would change the value.
constexpr TColor Paper = 0x00EEDDCC;
constexpr TColor Ink = 0x00123456;

// A bitmap filled with Paper, its canvas in the state these tests start from.
struct Sheet {
    TBitmap Bitmap;
    TCanvas* Canvas;
    explicit Sheet(int Width = 12, int Height = 12) : Bitmap(Width, Height) {
        Canvas = Bitmap.Canvas();
        // The colour must be set before FillRect, which paints with the current brush. The brush
        // stays solid afterwards, so a test can tell whether a helper changed it to bsClear.
        Canvas->Brush()->SetColor(Paper);
        Canvas->FillRect(TRect{0, 0, Width, Height});
    }
    // The rows of Rect that differ from Paper, as a picture of '.' and '#'.
    std::string InkedRows(int Top, int Bottom) {
        // Covers the full width from Top up to but not including Bottom, with a newline after each
        // row. The picture shows where something was painted, not in which colour.
        std::string Text;
        for (int y = Top; y < Bottom; ++y) {
            for (int x = 0; x < Bitmap.Width(); ++x)
                Text += Canvas->Pixels(x, y) == Paper ? '.' : '#';
            Text += '\n';
        }
        return Text;
    }
};

// ---- PaintGradientBand ----

struct BandRow {
    int y;
    // Passed to TintToWhite as the amount of white; 0 means the base colour itself.
    int Percent;
};

// Only Left and Right of Rect are used here. The y values come from Rows and are sheet
// coordinates, so a caller has to list each row it wants checked. A failed ASSERT leaves this
// helper, not the calling test.
void ExpectBand(Sheet& S, const TRect& Rect, TColor Base, const std::vector<BandRow>& Rows) {
    for (const BandRow& Row : Rows) {
        // ColorToRGB is needed because a tint of 0 percent hands a system colour back unresolved,
        // while a pixel read gives the plain RGB value.
        const TColor Expected = ColorToRGB(TintToWhite(Base, Row.Percent));
        for (int x = Rect.Left; x < Rect.Right; ++x)
            ASSERT_EQ(S.Canvas->Pixels(x, Row.y), Expected) << "x " << x << " y " << Row.y;
        // The band stops at the rect's sides (or the sheet's edge, which reads invalid).
        for (const int x : {Rect.Left - 1, Rect.Right}) {
            const TColor Beside = S.Canvas->Pixels(x, Row.y);
            ASSERT_TRUE(Beside == Paper || Beside == clInvalid) << "x " << x << " y " << Row.y;
        }
    }
}

// Ten rows share an amount of 100, so each step adds 100 / 10 = 10 percent: row 10 gets 0, row 9
// gets 10, and row 1 gets 90. Rows 0 and 11 must stay Paper, since Top is included and Bottom is
// not.
TEST(PaintGradientBand, FromBottomLightensTenPercentPerRowUpward) {
    Sheet S;
    const TRect Rect{2, 1, 9, 11};
    PaintGradientBand(S.Canvas, Rect, 0x00C6C6C6, 100, true, false);
    std::vector<BandRow> Rows;
    for (int k = 0; k < 10; ++k)
        Rows.push_back({10 - k, 10 * k});
    ExpectBand(S, Rect, 0x00C6C6C6, Rows);
    EXPECT_EQ(S.Canvas->Pixels(4, 0), Paper);
    EXPECT_EQ(S.Canvas->Pixels(4, 11), Paper);
    EXPECT_EQ(S.Canvas->Brush()->Style(), bsClear);
}

TEST(PaintGradientBand, AmountZeroKeepsTheBaseColourInEveryRow) {
    Sheet S;
    const TRect Rect{0, 0, 5, 10};
    PaintGradientBand(S.Canvas, Rect, 0x00C6C6C6, 0, true, false);
    std::vector<BandRow> Rows;
    for (int y = 0; y < 10; ++y)
        Rows.push_back({y, 0});
    ExpectBand(S, TRect{0, 0, 5, 10}, 0x00C6C6C6, Rows);
}

// Four rows with an amount of 60 give steps of 15. The last row ends at 45, so the full amount
// itself is not reached.
TEST(PaintGradientBand, WithoutFlagsTheTopRowHasTheBaseColour) {
    Sheet S;
    PaintGradientBand(S.Canvas, TRect{1, 2, 6, 6}, clNavy, 60, false, false);
    ExpectBand(S, TRect{1, 2, 6, 6}, clNavy, {{2, 0}, {3, 15}, {4, 30}, {5, 45}});
}

TEST(PaintGradientBand, FromMiddleGoesDownThenUpFromAboveTheMiddle) {
    Sheet S;
    // Rows 2, 3, 1, 0 in that order; FromMiddle wins over FromBottom.
    PaintGradientBand(S.Canvas, TRect{0, 0, 4, 4}, clNavy, 100, true, true);
    // With a height of 4 the painting starts at row 2, runs down to row 3, then continues at row 1
    // and goes up. The percentage keeps growing across the jump, 25 per row.
    ExpectBand(S, TRect{0, 0, 4, 4}, clNavy, {{2, 0}, {3, 25}, {1, 50}, {0, 75}});
    EXPECT_EQ(S.Canvas->Pixels(0, 4), Paper);
}

TEST(PaintGradientBand, SystemColourIsPaintedResolved) {
    Sheet S;
    PaintGradientBand(S.Canvas, TRect{0, 0, 3, 2}, clHighlight, 100, true, false);
    ExpectBand(S, TRect{0, 0, 3, 2}, clHighlight, {{1, 0}, {0, 50}});
}

// A height of zero leaves even the brush alone. It is set to Ink after the sheet was filled, so a
// stray fill would show up in the picture.
TEST(PaintGradientBand, EmptyRectPaintsNothingAndLeavesTheBrush) {
    Sheet S;
    S.Canvas->Brush()->SetColor(Ink);
    PaintGradientBand(S.Canvas, TRect{0, 5, 10, 5}, clNavy, 100, true, false);
    EXPECT_EQ(S.InkedRows(0, 12), Sheet().InkedRows(0, 12));
    EXPECT_EQ(S.Canvas->Brush()->Style(), bsSolid);
    EXPECT_EQ(S.Canvas->Brush()->Color(), Ink);
}

// Here Bottom lies above Top, giving a height of -5. Unlike the zero-height case, the brush does
// end up as bsClear, and that difference is fixed by these two tests.
TEST(PaintGradientBand, InvertedRectPaintsNothingButClearsTheBrush) {
    Sheet S;
    PaintGradientBand(S.Canvas, TRect{0, 8, 10, 3}, clNavy, 100, true, false);
    EXPECT_EQ(S.InkedRows(0, 12), Sheet().InkedRows(0, 12));
    EXPECT_EQ(S.Canvas->Brush()->Style(), bsClear);
}

// ---- DrawLineOrBar ----

struct LineCase {
    const char* Name;
    int X1, Y1, X2, Y2;
    const char* Rows; // rows 0..5 of a 12-wide sheet
};

using TestSupport::PrintTo;

// The using-declaration above makes PrintTo visible in LineCase's own namespace, which is where
// GoogleTest's argument-dependent lookup searches for it.
class DrawLineOrBarCases : public testing::TestWithParam<LineCase> {};

TEST_P(DrawLineOrBarCases, PaintsExactlyThesePixels) {
    const LineCase& C = GetParam();
    Sheet S;
    DrawLineOrBar(S.Canvas, C.X1, C.Y1, C.X2, C.Y2, Ink);
    // The raw strings begin with a line break right after the opening parenthesis, so one is put
    // in front of the actual picture too.
    EXPECT_EQ("\n" + S.InkedRows(0, 6), std::string(C.Rows));
    EXPECT_EQ(S.InkedRows(6, 12), Sheet().InkedRows(6, 12));
}

// The end point is left out in the straight and slanted cases: from x 0 to 10, columns 0 to 9 are
// painted. A start equal to the end still gives one pixel, and a horizontal line with X2 below X1
// gives none.
INSTANTIATE_TEST_SUITE_P(Cases, DrawLineOrBarCases,
                         testing::Values(LineCase{"Dot", 5, 5, 5, 5, R"(
............
............
............
............
............
.....#......
)"},
                                         LineCase{"HorizontalLeavesOutX2", 0, 3, 10, 3, R"(
............
............
............
##########..
............
............
)"},
                                         LineCase{"HorizontalBackwardFillsNothing", 10, 3, 0, 3, R"(
............
............
............
............
............
............
)"},
                                         LineCase{"VerticalLeavesOutY2", 2, 1, 2, 4, R"(
............
..#.........
..#.........
..#.........
............
............
)"},
                                         LineCase{"SlantedLeavesOutItsEndPoint", 1, 0, 5, 4, R"(
.#..........
..#.........
...#........
....#.......
............
............
)"}),
                         TestSupport::RowName());

// A straight line is filled with the brush, so the pen must keep its red. The system colour has to
// arrive on the canvas as its resolved RGB value.
TEST(DrawLineOrBar, BarPaintsInTheColourAndLeavesBrushClearAndPenAlone) {
    Sheet S;
    S.Canvas->Pen()->SetColor(clRed);
    DrawLineOrBar(S.Canvas, 1, 1, 4, 1, clHighlight);
    EXPECT_EQ(S.Canvas->Pixels(2, 1), ColorToRGB(clHighlight));
    EXPECT_EQ(S.Canvas->Brush()->Style(), bsClear);
    EXPECT_EQ(S.Canvas->Pen()->Color(), clRed);
}

// A slanted line goes through the pen instead, which keeps the new colour afterwards. The brush
// must keep both its style and its colour.
TEST(DrawLineOrBar, SlantedLineSetsThePenAndLeavesTheBrushAlone) {
    Sheet S;
    S.Canvas->Brush()->SetColor(Ink);
    DrawLineOrBar(S.Canvas, 0, 0, 3, 2, clRed);
    EXPECT_EQ(S.Canvas->Pixels(0, 0), clRed);
    EXPECT_EQ(S.Canvas->Pen()->Color(), clRed);
    EXPECT_EQ(S.Canvas->Brush()->Style(), bsSolid);
    EXPECT_EQ(S.Canvas->Brush()->Color(), Ink);
}

// ---- TintGraphic ----

void FillStripes(TBitmap& Bitmap) {
    // The pattern repeats every five pixels and shifts by one per row. Red occurs twice in a row,
    // so there are equal neighbours as well as changes of colour.
    const TColor Colors[] = {clRed, clRed, clLime, 0x00336699, clWhite};
    for (int y = 0; y < Bitmap.Height(); ++y)
        for (int x = 0; x < Bitmap.Width(); ++x)
            Bitmap.Canvas()->SetPixels(x, y, Colors[(x + y) % 5]);
}

TEST(TintGraphic, WeightZeroLeavesEveryPixel) {
    TBitmap Bitmap(7, 4), Before(7, 4);
    FillStripes(Bitmap);
    FillStripes(Before);
    TintGraphic(&Bitmap, clBlue, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(Bitmap.PixelAt(x, y), Before.PixelAt(x, y)) << x << "," << y;
}

TEST(TintGraphic, FullWeightPaintsEveryPixelTheResolvedColour) {
    TBitmap Bitmap(7, 4);
    FillStripes(Bitmap);
    TintGraphic(&Bitmap, clHighlight, 255);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(Bitmap.PixelAt(x, y), ColorToRGB(clHighlight)) << x << "," << y;
}

// The expected value is worked out from the untouched twin, because Bitmap is overwritten in
// place. With weight 100 of 255, a white pixel becomes RGB(155, 155, 255).
TEST(TintGraphic, BlendsEachPixelWithItsOwnSource) {
    TBitmap Bitmap(7, 4), Before(7, 4);
    FillStripes(Bitmap);
    FillStripes(Before);
    TintGraphic(&Bitmap, clBlue, 100);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(Bitmap.PixelAt(x, y), MixColors(clBlue, Before.PixelAt(x, y), 100))
                << x << "," << y;
}

// ---- PixelOfGraphic ----

// A 16 x 8 JPEG, left half one colour, right half another. Full-resolution chroma and
// blocks that never straddle the two halves keep the decoded colours close.
std::string EncodeTwoColourJpeg(TColor Left, TColor Right) {
    constexpr int Width = 16, Height = 8;
    jpeg_compress_struct Info{};
    jpeg_error_mgr Errors{};
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    Info.err = jpeg_std_error(&Errors);
    jpeg_create_compress(&Info);
    unsigned char* Buffer = nullptr;
    unsigned long Size = 0;
    // As Buffer starts as null, libjpeg allocates the memory itself and this function has to free
    // it. Buffer and Size are final only after jpeg_finish_compress.
    jpeg_mem_dest(&Info, &Buffer, &Size);
    Info.image_width = Width;
    Info.image_height = Height;
    Info.input_components = 3;
    Info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&Info);
    jpeg_set_quality(&Info, 100, TRUE);
    // This must follow jpeg_set_defaults, which would set the sampling factors again. With all
    // factors at 1 the blocks are 8 x 8, so the colour change at x = 8 falls exactly between two
    // blocks.
    for (int c = 0; c < Info.num_components; ++c)
        Info.comp_info[c].h_samp_factor = Info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&Info, TRUE);
    std::vector<unsigned char> Row(Width * 3);
    for (int x = 0; x < Width; ++x) {
        const TColor C = x < Width / 2 ? Left : Right;
        Row[3 * x] = GetRValue(C);
        Row[3 * x + 1] = GetGValue(C);
        Row[3 * x + 2] = GetBValue(C);
    }
    // Each call to jpeg_write_scanlines advances next_scanline, which ends the loop. The same Row
    // serves all eight lines, since the picture only varies from left to right.
    while (Info.next_scanline < Info.image_height) {
        JSAMPROW Rows[] = {Row.data()};
        jpeg_write_scanlines(&Info, Rows, 1);
    }
    jpeg_finish_compress(&Info);
    // The bytes are copied out before Buffer is freed.
    std::string Bytes(reinterpret_cast<const char*>(Buffer), Size);
    jpeg_destroy_compress(&Info);
    std::free(Buffer);
    return Bytes;
}

// JPEG is lossy, so each channel may be off by up to 3. The top byte is compared exactly.
void ExpectNear(TColor Actual, TColor Expected) {
    EXPECT_NEAR(GetRValue(Actual), GetRValue(Expected), 3);
    EXPECT_NEAR(GetGValue(Actual), GetGValue(Expected), 3);
    EXPECT_NEAR(GetBValue(Actual), GetBValue(Expected), 3);
    EXPECT_EQ(Actual >> 24, 0);
}

// The two points lie well inside the left and right halves. Column 16 is the first one past the
// edge, and a coordinate outside the picture gives clInvalid.
TEST(PixelOfGraphic, ReadsAJpegPicture) {
    const TColor Left = RGB(200, 40, 30), Right = RGB(30, 90, 210);
    TMemoryStream Stream(EncodeTwoColourJpeg(Left, Right));
    TJPEGImage Jpeg;
    Jpeg.LoadFromStream(&Stream);
    ASSERT_EQ(Jpeg.Width(), 16);
    ExpectNear(PixelOfGraphic(&Jpeg, 2, 1), Left);
    ExpectNear(PixelOfGraphic(&Jpeg, 13, 6), Right);
    EXPECT_EQ(PixelOfGraphic(&Jpeg, 16, 0), clInvalid);
    EXPECT_EQ(PixelOfGraphic(&Jpeg, 0, -1), clInvalid);
}

// Only bitmaps are tinted: no picture, or a picture of another kind, is left as it is.
TEST(TintGraphic, NoPictureIsIgnored) {
    EXPECT_NO_THROW(TintGraphic(nullptr, clBlue, 100));

    TMemoryStream Stream(EncodeTwoColourJpeg(RGB(200, 40, 30), RGB(30, 90, 210)));
    TJPEGImage Jpeg;
    Jpeg.LoadFromStream(&Stream);
    ASSERT_EQ(Jpeg.Width(), 16);
    // The picture is read back through PixelOfGraphic before and after, in the same order, so one
    // running index pairs the pixels. Both passes read the same loaded picture, so the match is
    // exact, without ExpectNear's tolerance.
    std::vector<TColor> Before;
    for (int y = 0; y < Jpeg.Height(); ++y)
        for (int x = 0; x < Jpeg.Width(); ++x)
            Before.push_back(PixelOfGraphic(&Jpeg, x, y));
    TintGraphic(&Jpeg, clBlue, 255);
    std::size_t i = 0;
    for (int y = 0; y < Jpeg.Height(); ++y)
        for (int x = 0; x < Jpeg.Width(); ++x)
            ASSERT_EQ(PixelOfGraphic(&Jpeg, x, y), Before[i++]) << x << "," << y;
}

// The point is the last pixel of a 3 x 2 bitmap; with x and y swapped it would lie outside.
TEST(PixelOfGraphic, ReadsABitmap) {
    TBitmap Bitmap(3, 2);
    Bitmap.Canvas()->SetPixels(2, 1, Ink);
    EXPECT_EQ(PixelOfGraphic(&Bitmap, 2, 1), Ink);
}

// No picture and a picture without pixels both give 0, unlike a point outside a loaded picture,
// which gives clInvalid.
TEST(PixelOfGraphic, MissingOrEmptyPictureGivesBlack) {
    TBitmap Empty;
    EXPECT_EQ(PixelOfGraphic(nullptr, 0, 0), 0);
    EXPECT_EQ(PixelOfGraphic(&Empty, 0, 0), 0);
}

} // namespace
