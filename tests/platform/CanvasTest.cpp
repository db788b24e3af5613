/*
 * Checks what TCanvas paints, pixel by pixel, on bitmaps a few pixels wide. A test paints on a
 * white bitmap and compares it with rows of letters, so the expected picture can be read in the
 * source; where just the presence of paint matters, CountInk counts the pixels that differ from
 * white. Two parameterized groups run lines and the clipping of the painting calls through one
 * shared check. The remaining tests cover reading pixels, clip coordinates, change notification,
 * locking and a canvas without a bitmap.
 */
#include "PixelArt.h"
#include "tests/support/RowNames.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Region.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const std::map<TColor, char> Legend = {
    {clWhite, '.'}, {clBlack, '#'}, {clRed, 'r'}, {clBlue, 'b'}, {clYellow, 'y'}};

class CanvasTest : public ::testing::Test {
protected:
    // Has to come first in a test, since FCanvas is null until then. The canvas belongs to
    // FBitmap, so a second call would replace both.
    void Start(int width, int height) {
        FBitmap = FilledBitmap(width, height, clWhite);
        FCanvas = FBitmap->Canvas();
    }
    std::string Art() const { return PixelArt(*FBitmap, Legend); }

    std::unique_ptr<TBitmap> FBitmap;
    TCanvas* FCanvas = nullptr;
};

} // namespace

TEST_F(CanvasTest, FillRectLeavesOutRightColumnAndBottomRow) {
    Start(6, 4);
    FCanvas->Brush()->SetColor(clRed);
    // Covers x 1 to 3 and y 1 to 2: the right and bottom edges lie just outside the area.
    FCanvas->FillRect(Rect(1, 1, 4, 3));
    EXPECT_EQ(Art(), Rows({"......", ".rrr..", ".rrr..", "......"}));
}

TEST_F(CanvasTest, FillRectWithInvertedEdgesOrClearBrushPaintsNothing) {
    Start(12, 6);
    FCanvas->Brush()->SetColor(clRed);
    // Left 10 lies beyond right 0, and in the next call top 5 below bottom 1. FillRect takes such
    // edges as an empty area and does not swap them, as Rectangle does.
    FCanvas->FillRect(Rect(10, 3, 0, 4));
    FCanvas->FillRect(Rect(2, 5, 4, 1));
    FCanvas->Brush()->SetStyle(bsClear);
    FCanvas->FillRect(Rect(0, 0, 12, 6));
    EXPECT_EQ(CountInk(*FBitmap, Rect(0, 0, 12, 6), clWhite), 0);
}

TEST_F(CanvasTest, RectangleOutlinesInsideTheBoxAndFillsTheRest) {
    Start(7, 6);
    FCanvas->Pen()->SetColor(clBlack);
    FCanvas->Brush()->SetColor(clRed);
    // The box spans x 1 to 5 and y 1 to 4. The pen takes its outermost pixels and the brush the 3
    // by 2 left inside.
    FCanvas->Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Art(), Rows({".......", ".#####.", ".#rrr#.", ".#rrr#.", ".#####.", "......."}));
}

TEST_F(CanvasTest, RectangleWithClearBrushKeepsTheInside) {
    Start(5, 5);
    // A blue ground is laid first, so that an inside left alone can be told from one painted
    // white. The outline comes from the default pen, black and one pixel wide.
    FCanvas->Brush()->SetColor(clBlue);
    FCanvas->FillRect(Rect(0, 0, 5, 5));
    FCanvas->Brush()->SetStyle(bsClear);
    FCanvas->Rectangle(Rect(0, 0, 5, 5));
    EXPECT_EQ(Art(), Rows({"#####", "#bbb#", "#bbb#", "#bbb#", "#####"}));
}

TEST_F(CanvasTest, RectangleWithPenWidthTwoKeepsTheBandInside) {
    Start(8, 7);
    FCanvas->Pen()->SetWidth(2);
    FCanvas->Brush()->SetColor(clRed);
    // The box spans x 1 to 7 and y 0 to 6. Both pixels of the pen's width lie within it, which
    // leaves 3 by 3 for the brush.
    FCanvas->Rectangle(1, 0, 8, 7);
    EXPECT_EQ(Art(), Rows({".#######", ".#######", ".##rrr##", ".##rrr##", ".##rrr##", ".#######",
                           ".#######"}));
}

TEST_F(CanvasTest, RectanglePutsInvertedEdgesInOrder) {
    Start(4, 4);
    FCanvas->Brush()->SetStyle(bsClear);
    // Gives the same picture as Rectangle(0, 0, 4, 4).
    FCanvas->Rectangle(4, 4, 0, 0);
    EXPECT_EQ(Art(), Rows({"####", "#..#", "#..#", "####"}));
}

struct LineCase {
    const char* Name;
    TPoint From;
    TPoint To;
    int Width;
    // One string for each of the five rows of the bitmap the test makes.
    const char* Expected[5];
};

using TestSupport::PrintTo;

class CanvasLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CanvasLineTest, LineLeavesOutItsFinalPoint) {
    const LineCase& c = GetParam();
    auto bitmap = FilledBitmap(6, 5, clWhite);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Pen()->SetWidth(c.Width);
    canvas->MoveTo(c.From.X, c.From.Y);
    canvas->LineTo(c.To.X, c.To.Y);
    EXPECT_EQ(PixelArt(*bitmap, Legend),
              Rows({c.Expected[0], c.Expected[1], c.Expected[2], c.Expected[3], c.Expected[4]}));
    // The pen rests on the end point although that pixel is not painted, so a following LineTo
    // starts there and fills it without a gap.
    EXPECT_EQ(canvas->PenPos(), c.To);
}

// The direction decides which end stays open: from 0 to 5 the line paints x 0 to 4, from 5 to 0 it
// paints 5 to 1. A pen of width 2 puts a 2 by 2 block at each point, reaching right and down, so
// the line from (1, 1) to (5, 1) covers x 1 to 5 in rows 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Lines, CanvasLineTest,
    ::testing::Values(
        LineCase{
            "Horizontal", {0, 2}, {5, 2}, 1, {"......", "......", "#####.", "......", "......"}},
        LineCase{"HorizontalLeftward",
                 {5, 2},
                 {0, 2},
                 1,
                 {"......", "......", ".#####", "......", "......"}},
        LineCase{"Vertical", {1, 0}, {1, 4}, 1, {".#....", ".#....", ".#....", ".#....", "......"}},
        LineCase{"Diagonal", {0, 0}, {4, 4}, 1, {"#.....", ".#....", "..#...", "...#..", "......"}},
        LineCase{"DiagonalBackward",
                 {4, 4},
                 {0, 0},
                 1,
                 {"......", ".#....", "..#...", "...#..", "....#."}},
        LineCase{"SinglePointDrawsNothing",
                 {2, 2},
                 {2, 2},
                 1,
                 {"......", "......", "......", "......", "......"}},
        LineCase{"HorizontalPenWidthTwo",
                 {1, 1},
                 {5, 1},
                 2,
                 {"......", ".#####", ".#####", "......", "......"}},
        LineCase{"DiagonalPenWidthTwo",
                 {0, 0},
                 {3, 3},
                 2,
                 {"##....", "###...", ".###..", "..##..", "......"}}),
    TestSupport::RowName());

// Only the part of a shape that the clip lets through is visited, so coordinates far
// outside the bitmap cost nothing.
TEST_F(CanvasTest, HugeShapesAreClippedNotWalked) {
    Start(6, 4);
    FCanvas->MoveTo(-1000000000, 1);
    FCanvas->LineTo(1000000000, 1);
    // The distance between the two ends is 4000000000, more than a signed 32 bit number holds, so
    // the clipping has to reckon in a wider type.
    FCanvas->MoveTo(3, -2000000000);
    FCanvas->LineTo(3, 2000000000);
    FCanvas->Brush()->SetStyle(bsClear);
    FCanvas->Rectangle(-1000000000, -1000000000, 1000000000, 3);
    FCanvas->RoundRect(-1000000000, -1000000000, 5, 1000000000, 11, 11);
    // Row 1 and column 3 are the two lines, row 2 is the rectangle's bottom edge at 3 - 1, and
    // column 4 the round rectangle's right edge at 5 - 1. The other edges lie outside the bitmap.
    EXPECT_EQ(Art(), Rows({"...##.", "######", "######", "...##."}));
}

TEST_F(CanvasTest, LineWithClearPenOnlyMovesThePen) {
    Start(4, 4);
    FCanvas->Pen()->SetStyle(psClear);
    FCanvas->MoveTo(0, 0);
    FCanvas->LineTo(3, 3);
    EXPECT_EQ(FCanvas->PenPos(), Point(3, 3));
    EXPECT_EQ(CountInk(*FBitmap, Rect(0, 0, 4, 4), clWhite), 0);
}

TEST_F(CanvasTest, PixelsOutsideTheBitmapReadAsInvalid) {
    Start(3, 2);
    FCanvas->SetPixels(2, 1, clRed);
    EXPECT_EQ(FCanvas->Pixels(2, 1), clRed);
    EXPECT_EQ(FCanvas->Pixels(0, 0), clWhite);
    // One point just past each of the four edges, and one far away. The cast makes the comparison
    // one of plain 32 bit patterns.
    for (TPoint p : {Point(-1, 0), Point(3, 0), Point(0, 2), Point(0, -1), Point(100, 100)})
        EXPECT_EQ(static_cast<std::uint32_t>(FCanvas->Pixels(p.X, p.Y)), 0xFFFFFFFFu)
            << p.X << "," << p.Y;
    FCanvas->SetPixels(-1, 0, clRed); // ignored, no crash
    FCanvas->SetPixels(3, 2, clRed);
    // The one pixel counted is the red one set inside at (2, 1).
    EXPECT_EQ(CountInk(*FBitmap, Rect(0, 0, 3, 2), clWhite), 1);
}

TEST_F(CanvasTest, PixelsOutsideTheClipReadAsInvalid) {
    Start(4, 4);
    FCanvas->SetClipRect(Rect(1, 1, 3, 3));
    EXPECT_EQ(FCanvas->Pixels(1, 1), clWhite);
    EXPECT_EQ(FCanvas->Pixels(0, 0), clInvalid);
    // Inside the bitmap, but the clip ends before x 3 and y 3.
    EXPECT_EQ(FCanvas->Pixels(3, 3), clInvalid);
}

TEST_F(CanvasTest, SetPixelsResolvesSystemColours) {
    Start(1, 1);
    // The system colour is turned into a real one as it is written, so reading it back gives the
    // RGB value and not clBtnFace.
    FCanvas->SetPixels(0, 0, clBtnFace);
    EXPECT_EQ(FCanvas->Pixels(0, 0), ColorToRGB(clBtnFace));
}

TEST_F(CanvasTest, RoundRectFillsExactlyTheRoundRegion) {
    Start(13, 13);
    FCanvas->Pen()->SetColor(clBlack);
    FCanvas->Brush()->SetColor(clBlack);
    FCanvas->RoundRect(1, 1, 12, 12, 11, 11);
    // The region is made one larger to the right and below, 13 against 12, to cover the same
    // pixels as the shape. Pen and brush are both black, so outline and inside count alike, and
    // each pixel must be black exactly when the region holds it.
    HRGN region = CreateRoundRectRgn(1, 1, 13, 13, 11, 11);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x)
            EXPECT_EQ(FBitmap->PixelAt(x, y) == clBlack, PtInRegion(region, x, y)) << x << "," << y;
    DeleteObject(region);
}

TEST_F(CanvasTest, RoundRectOutlineFollowsTheCorners) {
    Start(11, 11);
    FCanvas->Pen()->SetColor(clBlack);
    FCanvas->Brush()->SetColor(clRed);
    // Corners as wide and high as the box itself meet in the middle, which makes the shape a
    // circle.
    FCanvas->RoundRect(0, 0, 11, 11, 11, 11);
    EXPECT_EQ(Art(), Rows({"...#####...", "..#rrrrr#..", ".#rrrrrrr#.", "#rrrrrrrrr#",
                           "#rrrrrrrrr#", "#rrrrrrrrr#", "#rrrrrrrrr#", "#rrrrrrrrr#",
                           ".#rrrrrrr#.", "..#rrrrr#..", "...#####..."}));
}

TEST_F(CanvasTest, DrawLeavesOutTheAutomaticTransparentColour) {
    Start(4, 3);
    auto sprite = FilledBitmap(3, 2, clYellow); // bottom-left pixel decides: yellow
    sprite->Canvas()->SetPixels(1, 0, clRed);
    sprite->Canvas()->SetPixels(2, 1, clBlue);
    sprite->SetTransparent(true);
    FCanvas->Draw(1, 1, sprite.get());
    // The sprite's (1, 0) and (2, 1) land at (2, 1) and (3, 2); its yellow pixels leave the white
    // ground as it was.
    EXPECT_EQ(Art(), Rows({"....", "..r.", "...b"}));

    sprite->SetTransparent(false);
    FCanvas->Draw(1, 1, sprite.get());
    EXPECT_EQ(Art(), Rows({"....", ".yry", ".yyb"}));
}

// The bottom-left pixel is red, so the automatic choice would have left out red. That blue is
// missing shows the fixed colour taking its place.
TEST_F(CanvasTest, DrawWithAFixedTransparentColour) {
    Start(3, 1);
    auto sprite = FilledBitmap(3, 1, clRed);
    sprite->Canvas()->SetPixels(1, 0, clBlue);
    sprite->SetTransparentColor(clBlue);
    sprite->SetTransparent(true);
    FCanvas->Draw(0, 0, sprite.get());
    EXPECT_EQ(Art(), "r.r");
}

TEST_F(CanvasTest, StretchDrawScalesByNearestPixel) {
    Start(4, 2);
    auto sprite = FilledBitmap(2, 1, clRed);
    sprite->Canvas()->SetPixels(1, 0, clBlue);
    // Doubles both sides, so each source pixel fills a 2 by 2 block with no mixed colours between
    // them.
    FCanvas->StretchDraw(Rect(0, 0, 4, 2), sprite.get());
    EXPECT_EQ(Art(), Rows({"rrbb", "rrbb"}));
}

TEST_F(CanvasTest, CopyRectCopiesFromAnotherCanvas) {
    Start(4, 2);
    auto source = FilledBitmap(3, 3, clBlue);
    source->Canvas()->SetPixels(1, 1, clRed);
    // The source area starts at its red pixel (1, 1), which lands at the target's corner (2, 0).
    FCanvas->CopyRect(Rect(2, 0, 4, 2), source->Canvas(), Rect(1, 1, 3, 3));
    EXPECT_EQ(Art(), Rows({"..rb", "..bb"}));
}

TEST_F(CanvasTest, FrameRectUsesTheBrushColour) {
    Start(4, 4);
    FCanvas->Brush()->SetColor(clRed);
    // The frame is one pixel wide in the brush's red, not the pen's black, and lies within y 0 to
    // 2.
    FCanvas->FrameRect(Rect(0, 0, 4, 3));
    EXPECT_EQ(Art(), Rows({"rrrr", "r..r", "rrrr", "...."}));
}

// Every primitive must keep to the clip and follow the origin. Each row draws something
// that would cover the whole bitmap; only the clip window may change.
struct ClipCase {
    const char* Name;
    std::function<void(TCanvas*)> Paint;
};

class CanvasClipTest : public ::testing::TestWithParam<ClipCase> {};

// Asks two things of each call: some paint inside the window, so that drawing nothing does not
// pass, and none outside it. The wide pen and the tall font help the shapes to run over the
// window's edges.
TEST_P(CanvasClipTest, PrimitiveKeepsToOriginAndClip) {
    auto bitmap = FilledBitmap(12, 10, clWhite);
    TCanvas* canvas = bitmap->Canvas();
    // The origin must be set before the clip, because IntersectClipRect reads its rectangle in
    // logical coordinates.
    canvas->SetOrigin(Point(3, 2));
    canvas->IntersectClipRect(Rect(0, 0, 5, 4)); // device 3..7 x 2..5
    canvas->Pen()->SetColor(clBlack);
    canvas->Pen()->SetWidth(3);
    canvas->Brush()->SetColor(clBlack);
    canvas->Font()->SetHeight(-40);
    GetParam().Paint(canvas);
    const TRect window = Rect(3, 2, 8, 6);
    EXPECT_GT(CountInk(*bitmap, window, clWhite), 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            if (!window.Contains(x, y)) {
                EXPECT_EQ(bitmap->PixelAt(x, y), clWhite) << x << "," << y;
            }
}

// Coordinates here are logical, and the origin adds 3 and 2: FillRect from -10 to 20 reaches
// device x -7 to 22 on a bitmap 12 wide. With a solid brush the text calls paint a background too,
// which must keep to the clip like the letters.
INSTANTIATE_TEST_SUITE_P(
    Primitives, CanvasClipTest,
    ::testing::Values(ClipCase{"FillRect", [](TCanvas* c) { c->FillRect(Rect(-10, -10, 20, 20)); }},
                      ClipCase{"FrameRect", [](TCanvas* c) { c->FrameRect(Rect(1, 1, 9, 8)); }},
                      ClipCase{"Rectangle", [](TCanvas* c) { c->Rectangle(-3, -2, 9, 8); }},
                      ClipCase{"RoundRect", [](TCanvas* c) { c->RoundRect(-3, -2, 9, 8, 6, 6); }},
                      ClipCase{"Lines",
                               [](TCanvas* c) {
                                   // Slanted lines, starting and ending outside the window on both
                                   // sides, so they are cut at its left and right edges.
                                   for (int y = -4; y < 12; y += 2) {
                                       c->MoveTo(-5, y);
                                       c->LineTo(15, y + 3);
                                   }
                               }},
                      ClipCase{"SetPixels",
                               [](TCanvas* c) {
                                   for (int y = -3; y < 10; ++y)
                                       for (int x = -3; x < 12; ++x)
                                           c->SetPixels(x, y, clBlack);
                               }},
                      ClipCase{"Draw",
                               [](TCanvas* c) {
                                   // Spans device x -2 to 17 and y -3 to 16, past the bitmap on
                                   // all four sides, so the source has to be cut along with the
                                   // target.
                                   const auto block = FilledBitmap(20, 20, clBlack);
                                   c->Draw(-5, -5, block.get());
                               }},
                      ClipCase{"CopyRect",
                               [](TCanvas* c) {
                                   auto block = FilledBitmap(20, 20, clBlack);
                                   c->CopyRect(Rect(-5, -5, 15, 15), block->Canvas(),
                                               Rect(0, 0, 20, 20));
                               }},
                      ClipCase{"TextOutWithSolidBrush",
                               [](TCanvas* c) { c->TextOut(-2, -4, "WWWW"); }},
                      ClipCase{"DrawTextWithSolidBrush",
                               [](TCanvas* c) {
                                   TRect r = Rect(-10, -10, 20, 20);
                                   c->DrawText("WWWW", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
                               }}),
    TestSupport::RowName());

TEST_F(CanvasTest, ClipRectAnswersInLogicalCoordinates) {
    Start(10, 10);
    FCanvas->SetOrigin(Point(4, 3));
    // The device area 0 to 10 less the origin (4, 3) gives -4 to 6 and -3 to 7.
    EXPECT_EQ(FCanvas->ClipRect(), Rect(-4, -3, 6, 7));
    // Intersecting can only shrink the clip: the right edge stays at 6 although 20 was asked for.
    // ResetClipRect below is what brings back the whole bitmap.
    FCanvas->IntersectClipRect(Rect(0, 0, 20, 2));
    EXPECT_EQ(FCanvas->ClipRect(), Rect(0, 0, 6, 2));
    EXPECT_EQ(FCanvas->DeviceClipRect(), Rect(4, 3, 10, 5));
    FCanvas->IntersectClipRect(Rect(50, 50, 60, 60));
    EXPECT_TRUE(FCanvas->ClipRect().IsEmpty());
    FCanvas->ResetClipRect();
    EXPECT_EQ(FCanvas->DeviceClipRect(), Rect(0, 0, 10, 10));
}

TEST_F(CanvasTest, ChangeNotificationFollowsPaintingOnly) {
    Start(4, 4);
    int changes = 0;
    FBitmap->OnChange = [&] { ++changes; };
    // White painted on white still counts as a change: the handler answers to painting, not to a
    // difference in colour.
    FCanvas->FillRect(Rect(0, 0, 2, 2));
    EXPECT_EQ(changes, 1);
    FCanvas->FillRect(Rect(10, 10, 12, 12)); // clipped away entirely
    FCanvas->MoveTo(0, 0);
    EXPECT_EQ(changes, 1);
    FCanvas->SetPixels(1, 1, clRed);
    EXPECT_EQ(changes, 2);
}

// Locks are counted, so each Lock needs an Unlock of its own before the count is back at 0.
TEST_F(CanvasTest, LockNests) {
    Start(1, 1);
    FCanvas->Lock();
    FCanvas->Lock();
    EXPECT_EQ(FCanvas->LockCount(), 2);
    FCanvas->Unlock();
    FCanvas->Unlock();
    EXPECT_EQ(FCanvas->LockCount(), 0);
}

// A canvas on its own has nothing to paint on. Painting calls do nothing instead of raising, and a
// read gives clInvalid, the same answer as for a pixel outside a bitmap.
TEST(CanvasWithoutBitmap, DrawsNothingAndReadsInvalid) {
    TCanvas canvas;
    canvas.FillRect(Rect(0, 0, 5, 5));
    canvas.Rectangle(0, 0, 5, 5);
    canvas.LineTo(5, 5);
    canvas.TextOut(0, 0, "x");
    EXPECT_EQ(canvas.Pixels(0, 0), clInvalid);
}
