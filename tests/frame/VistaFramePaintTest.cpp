// Region, background, border, caption images and their states, and the golden picture.
#include "tests/frame/FrameTestSupport.h"
#include "tests/frame/GoldenPicture.h"
#include "tests/support/RowNames.h"

#include "frame/ShapeTools.h"
#include "frame/VistaButton.h"
#include "graphics/GraphTools.h"
#include "graphics/MultiOnIdle.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/ResourceStream.h"
#include "platform/kernel/Mouse.h"
#include "platform/kernel/Screen.h"
#include "platform/kernel/WindowApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Region of a top-rounded window w x h whose rectangle part starts at row k.
TRegion ExpectedTopRoundRegion(int w, int h, int k) {
    // The ellipse of 11 rounds all four corners. The rectangle from row k down to h then squares
    // the bottom two again, so only the part above row k keeps its curve. Passing w + 1 lets the
    // rounded part reach the last column w - 1, because GDI leaves out the right edge.
    HRGN round = CreateRoundRectRgn(0, 0, w + 1, h, 11, 11);
    HRGN rect = CreateRectRgn(0, k, w, h);
    CombineRgn(round, round, rect, RGN_OR);
    // The region is taken out of the handle before DeleteObject releases it; swapping these steps
    // would read a destroyed region.
    TRegion result = *round;
    DeleteObject(round);
    DeleteObject(rect);
    return result;
}

TEST(ShapeTools, TopRoundRegionOfTheMainWindow) {
    auto form = MakeMainShapedForm();
    // The form is 599 x 502, so its last column is 598 and its last row 501. The probes below sit
    // on these limits, and 599 is the first column outside.
    SetTopRoundRegion(form.get(), form->BoundsRect(), 11);
    ASSERT_NE(form->WindowRegion(), nullptr);

    // The region has to match as a whole, with the rectangle starting at row 4. The single points
    // after it show which corners are cut.
    EXPECT_EQ(*form->WindowRegion(), ExpectedTopRoundRegion(599, 502, 4));

    const TRegion& region = *form->WindowRegion();
    EXPECT_FALSE(region.Contains(0, 0));
    EXPECT_FALSE(region.Contains(598, 0));
    EXPECT_TRUE(region.Contains(0, 4));
    EXPECT_TRUE(region.Contains(0, 501)); // square bottom corners
    EXPECT_TRUE(region.Contains(598, 501));
    EXPECT_FALSE(region.Contains(599, 300));
}

TEST(ShapeTools, ShallowWindowStartsItsRectangleHigher) {
    auto form = MakeMainShapedForm();
    // The region follows the rectangle passed in, not the form's own bounds. At a height of 6 the
    // square part has to start at row 2, where the tall window above uses row 4, so the start row
    // depends on the height.
    SetTopRoundRegion(form.get(), Rect(0, 0, 100, 6), 11);
    ASSERT_NE(form->WindowRegion(), nullptr);
    EXPECT_EQ(*form->WindowRegion(), ExpectedTopRoundRegion(100, 6, 2));
    EXPECT_TRUE(form->WindowRegion()->Contains(0, 2));
}

TEST(ShapeTools, RoundRegionRoundsAllCorners) {
    auto form = MakeMainShapedForm();
    // The rectangle has an offset of 40, 30, but a window region counts from the window's own
    // corner. Only the size may survive: 639 - 40 = 599 and 532 - 30 = 502.
    SetRoundRegion(form.get(), Rect(40, 30, 639, 532), 11);
    ASSERT_NE(form->WindowRegion(), nullptr);
    EXPECT_EQ(*form->WindowRegion(), TRegion::FromRoundRect(Rect(0, 0, 599, 502), 11, 11));
    // This is the pixel that SetTopRoundRegion keeps inside, so it tells the two functions apart.
    EXPECT_FALSE(form->WindowRegion()->Contains(0, 501));
}

TEST(ShapeTools, ZeroOriginRectKeepsTheSize) {
    TRect r = Rect(40, 30, 639, 532);
    ZeroOriginRect(r);
    EXPECT_EQ(r, Rect(0, 0, 599, 502));
}

class VistaFrame : public ::testing::Test {
protected:
    // Runs before each test, so every test gets a newly shown form, and switches set on Form in
    // one test do not reach the next.
    void SetUp() override {
        Form = MakeMainShapedForm();
        Form->Show();
    }
    // Reads the composed background image, not a rendering of the window, so child controls and
    // the title text play no part in these checks.
    TColor Back(int x, int y) { return PixelOf(Form->VistaForm_ImageBackGround, x, y); }

    TOwnedPtr<TProbeForm> Form;
};

TEST_F(VistaFrame, PanelIsFramedByADarkAndALightRing) {
    // The rings are measured from this rectangle. It covers columns 8 to 590 and rows 98 to 493,
    // which puts the dark ring at 7, 591, 97 and 494 and the light ring one pixel further out. If
    // the layout moves, every coordinate below is void, hence the ASSERT.
    ASSERT_EQ(Form->VistaForm_PanelMainArea->BoundsRect(), Bounds(8, 98, 583, 396));
    constexpr TColor light = 0x00E2DED8;
    constexpr TColor dark = 0x00423224;
    // Four corners and the middle of each side, so a ring that is broken at a corner or misses a
    // whole side is noticed.
    for (const TPoint p : {TPoint{6, 96}, TPoint{592, 96}, TPoint{6, 495}, TPoint{592, 495},
                           TPoint{300, 96}, TPoint{300, 495}, TPoint{6, 300}, TPoint{592, 300}})
        EXPECT_EQ(Back(p.X, p.Y), light) << p.X << "," << p.Y;
    for (const TPoint p : {TPoint{7, 97}, TPoint{591, 97}, TPoint{7, 494}, TPoint{591, 494},
                           TPoint{300, 97}, TPoint{300, 494}, TPoint{7, 300}, TPoint{591, 300}})
        EXPECT_EQ(Back(p.X, p.Y), dark) << p.X << "," << p.Y;
}

TEST_F(VistaFrame, WindowEdgesAndOutline) {
    // The outline runs on the outermost pixels: column 0 and 598, row 0 and 501. One pixel inside
    // it the left and top edges have a light line, the right and bottom edges one in another
    // colour.
    constexpr TColor outline = 0x0038322C;
    EXPECT_EQ(Back(300, 1), 0x00F8FAF9);
    EXPECT_EQ(Back(1, 300), 0x00F8FAF9);
    EXPECT_EQ(Back(300, 500), 0x00FED32D);
    EXPECT_EQ(Back(597, 300), 0x00FED32D);
    EXPECT_EQ(Back(300, 0), outline);
    EXPECT_EQ(Back(0, 300), outline);
    EXPECT_EQ(Back(598, 300), outline);
    EXPECT_EQ(Back(300, 501), outline);
    // Square bottom corners, no bottom corner pixels.
    EXPECT_EQ(Back(0, 501), outline);
    EXPECT_EQ(Back(598, 501), outline);
    // These two pixels are also in BottomCorners: {1, -7} is row 502 - 7 = 495 and {5, -2} is row
    // 500. With square corners they must keep the plain edge colours instead of the blended ones
    // listed there.
    EXPECT_EQ(Back(1, 495), 0x00F8FAF9);
    EXPECT_EQ(Back(5, 500), 0x00FED32D);
}

struct CornerPixel {
    // A negative value counts back from the right or bottom edge, with -1 as the last pixel, so
    // one table can describe both corners of an edge.
    int X, Y;
    TColor Color;
};

void ExpectCornerPixels(TImage* image, std::initializer_list<CornerPixel> pixels) {
    const int W = image->Width();
    const int H = image->Height();
    for (const CornerPixel& p : pixels) {
        // For the 599 pixel wide background, -2 becomes column 597 and -7 becomes column 592. The
        // failure message prints these resolved coordinates, not the table's own values.
        const int x = p.X < 0 ? W + p.X : p.X;
        const int y = p.Y < 0 ? H + p.Y : p.Y;
        EXPECT_EQ(PixelOf(image, x, y), p.Color) << "pixel " << x << "," << y;
    }
}

// Positive X values belong to the left corner, negative ones to the right. The array behind an
// initializer_list lives only as long as the list object it initialises, so the table has to stay
// at namespace scope or otherwise be static.
const std::initializer_list<CornerPixel> TopCorners = {
    {1, 7, 0x00E5EDE9},  {1, 6, 0x00E5EDE9},  {1, 5, 0x00C0C0C0},  {2, 6, 0x00C0C0C0},
    {2, 5, 0x00E5EDE9},  {2, 4, 0x00E5EDE9},  {2, 3, 0x00787F7B},  {3, 4, 0x00C0C0C0},
    {3, 3, 0x00E5EDE9},  {3, 2, 0x00787F7B},  {4, 3, 0x00C0C0C0},  {4, 2, 0x00E5EDE9},
    {5, 2, 0x00E5EDE9},  {5, 1, 0x00C0C0C0},  {6, 2, 0x00C0C0C0},  {-2, 6, 0x00D0D19D},
    {-2, 5, 0x00D0D19D}, {-2, 4, 0x00AEAE7E}, {-3, 5, 0x00B3C39B}, {-3, 4, 0x00D0D19D},
    {-3, 3, 0x00AEAE7E}, {-4, 3, 0x00C5C8AC}, {-4, 2, 0x00AAA98D}, {-5, 3, 0x00D5D5BE},
    {-5, 2, 0x00D5D5BE}, {-6, 2, 0x00D5D5BE}, {-6, 1, 0x00AAA98D}, {-7, 2, 0x00D5D5BE},
    {-7, 1, 0x00D5D5BE}};

// Both coordinates follow the CornerPixel rule; Y is negative throughout, so the rows count up
// from the bottom edge.
const std::initializer_list<CornerPixel> BottomCorners = {
    {1, -7, 0x00DED1AD},  {1, -6, 0x00DED1AD},  {2, -5, 0x00DFCF9E},  {2, -4, 0x00DDCB82},
    {3, -3, 0x00DDCB82},  {4, -3, 0x00EFDB8D},  {5, -2, 0x00D0BA4C},  {6, -2, 0x00D0BA4C},
    {7, -2, 0x00D0BA4C},  {-2, -7, 0x00D0BA4C}, {-2, -6, 0x00DDCB82}, {-3, -6, 0x00EAD35D},
    {-3, -5, 0x00D8C04C}, {-3, -4, 0x00DDCB82}, {-4, -5, 0x00F2DE97}, {-4, -4, 0x00D8C04C},
    {-4, -3, 0x00DDCB82}, {-5, -4, 0x00EAD35D}, {-5, -3, 0x00DDCB82}, {-6, -3, 0x00E9D35F},
    {-6, -2, 0x00DDCB82}, {-7, -2, 0x00D4BD3D}};

TEST_F(VistaFrame, TopCornerPixels) {
    ExpectCornerPixels(Form->VistaForm_ImageBackGround, TopCorners);
}

TEST_F(VistaFrame, AllCornersRoundPaintsTheBottomCornerPixelsAndRoundsTheRegion) {
    // The form was already shown with square bottom corners, so the frame is updated after the
    // switch. The top corner pixels must come out unchanged, while the picture and the window
    // region both change at the bottom.
    Form->SetAllCornerRound(true);
    Form->UpdateFrame();
    ExpectCornerPixels(Form->VistaForm_ImageBackGround, TopCorners);
    ExpectCornerPixels(Form->VistaForm_ImageBackGround, BottomCorners);
    ASSERT_NE(Form->WindowRegion(), nullptr);
    EXPECT_FALSE(Form->WindowRegion()->Contains(0, 501));
}

TEST_F(VistaFrame, FormColourIsTheSourcePictureSample) {
    TJPEGImage jpeg;
    TResourceStream stream(HInstance, "VISTA_DEFAULTBACKGROUND", "JPG");
    jpeg.LoadFromStream(&stream);
    EXPECT_EQ(jpeg.Width(), 650);
    EXPECT_EQ(jpeg.Height(), 120);
    // The sample comes from the decoded source picture of 650 x 120. It is compared exactly with
    // the form's colour, because both stem from the same decoded pixel.
    const TColor sample = PixelOfGraphic(&jpeg, 617, 12);
    EXPECT_EQ(Form->Color(), sample);
    EXPECT_EQ(Form->SampleColor(), sample);
    // The tolerance of 4 per channel accepts 77 to 85 for red, which leaves room for JPEG decoders
    // that round differently.
    EXPECT_NEAR(GetRValue(sample), 81, 4);
    EXPECT_NEAR(GetGValue(sample), 138, 4);
    EXPECT_NEAR(GetBValue(sample), 183, 4);
    // Not the composed background's pixel there (the title band is lightened).
    EXPECT_NE(Back(617, 12), sample);
}

TEST_F(VistaFrame, BackgroundIsABitmapOfTheFormsSize) {
    TPicture* picture = Form->VistaForm_ImageBackGround->Picture();
    // The composed result must be held as a bitmap, even though the picture it is built from is a
    // JPEG.
    ASSERT_NE(dynamic_cast<TBitmap*>(picture->Graphic()), nullptr);
    EXPECT_EQ(picture->Width(), 599);
    EXPECT_EQ(picture->Height(), 502);
}

TEST_F(VistaFrame, TitleBandIsLighterThanTheSourceAndTheIconAreaGrowsLighterDownward) {
    TBitmap source;
    TJPEGImage jpeg;
    TResourceStream stream(HInstance, "VISTA_DEFAULTBACKGROUND", "JPG");
    jpeg.LoadFromStream(&stream);
    // The JPEG is copied into a bitmap so that PixelAt can read single source pixels for
    // comparison.
    source.Assign(&jpeg);
    // Row 20, column 100 lies in the first, unmirrored tile.
    const TColor original = source.PixelAt(100, 20);
    const TColor composed = Back(100, 20);
    EXPECT_GT(GetRValue(composed), GetRValue(original));
    EXPECT_GT(GetBValue(composed), GetBValue(original));
    // Row 95 lies below the lightened icon area (rows 45..93) and still in the first tile.
    EXPECT_EQ(Back(100, 95), source.PixelAt(100, 95));
    // Rows 50 and 90 both lie in the lightened icon area, near its top and its bottom. The checks
    // compare the gain over the source, not the bare colours, since the source picture itself
    // varies from row to row.
    const TColor top = Back(100, 50);
    const TColor bottom = Back(100, 90);
    // Greater than -1 means that the upper row may stay as it is but must not get darker.
    EXPECT_GT(GetRValue(top) - GetRValue(source.PixelAt(100, 50)), -1);
    EXPECT_GT(GetRValue(bottom) - GetRValue(source.PixelAt(100, 90)),
              GetRValue(top) - GetRValue(source.PixelAt(100, 50)));
}

TEST_F(VistaFrame, WithoutIconAreaOnlyTheTitleBandIsLightened) {
    Form->SetHasIconArea(false);
    Form->RealignFrame();
    TBitmap source;
    TJPEGImage jpeg;
    TResourceStream stream(HInstance, "VISTA_DEFAULTBACKGROUND", "JPG");
    jpeg.LoadFromStream(&stream);
    source.Assign(&jpeg);
    // Row 60 falls within rows 45 to 93, which are lightened while the icon area is on. Without it
    // the source pixel has to come through exactly.
    EXPECT_EQ(Back(100, 60), source.PixelAt(100, 60));
}

TEST_F(VistaFrame, RedrawLockCountsAcrossWindowsAndRedrawsOnce) {
    auto other = MakeMainShapedForm();
    // The count is static and shared by all forms, so a lock left behind by an earlier test in the
    // same process would already show here.
    EXPECT_EQ(TVistaForm::RedrawLockCount(), 0);
    // The count goes 0, 1, 2, 1, 0. Only the step from 0 to 1 disables redrawing, for Form, and
    // only the return to 0 enables it again. The locks end in reverse order, so the last call
    // names the same window as the first.
    TVistaForm::BeginRedrawLock(Form->Handle());
    TVistaForm::BeginRedrawLock(other->Handle());
    EXPECT_EQ(TVistaForm::RedrawLockCount(), 2);
    EXPECT_FALSE(Form->RedrawEnabled());
    EXPECT_TRUE(other->RedrawEnabled()); // only the first lock switches redrawing off
    TVistaForm::EndRedrawLock(other->Handle());
    EXPECT_FALSE(Form->RedrawEnabled());
    TVistaForm::EndRedrawLock(Form->Handle());
    EXPECT_EQ(TVistaForm::RedrawLockCount(), 0);
    EXPECT_TRUE(Form->RedrawEnabled());
}

TEST_F(VistaFrame, UpdateFrameLeavesNoLockBehind) {
    Form->UpdateFrame();
    // UpdateFrame may lock redrawing while it works, but each lock it takes must be matched by an
    // end; otherwise the window would stay frozen.
    EXPECT_EQ(TVistaForm::RedrawLockCount(), 0);
    EXPECT_TRUE(Form->RedrawEnabled());
}

TEST_F(VistaFrame, TransparentPercentIgnoresOutOfRangeValues) {
    // The percentage alone would not prove that the values are ignored, since clamping 101 and
    // then -1 would also end at 0. The missing WS_EX_LAYERED does, because a call that is accepted
    // switches layering on.
    Form->SetTransparentPercent(101);
    Form->SetTransparentPercent(-1);
    EXPECT_EQ(Form->TransparentPercent(), 0);
    EXPECT_EQ(Form->ExStyle() & WS_EX_LAYERED, 0); // creation stores 0 without layering

    // Zero is already the stored value, yet this call must still add the layered style, so the
    // setter may not return early on an equal value. Opacity runs the other way: 0 percent gives
    // 1.0 and 100 percent gives 0.0.
    Form->SetTransparentPercent(0);
    EXPECT_NE(Form->ExStyle() & WS_EX_LAYERED, 0);
    EXPECT_DOUBLE_EQ(Form->Opacity(), 1.0);
    Form->SetTransparentPercent(100);
    EXPECT_EQ(Form->TransparentPercent(), 100);
    EXPECT_DOUBLE_EQ(Form->Opacity(), 0.0);
    Form->SetTransparentPercent(101);
    EXPECT_EQ(Form->TransparentPercent(), 100);
}

TEST_F(VistaFrame, ShadowTitleIsPaintedWhenSwitchedOn) {
    Form->SetCaption("WWWW");
    TBitmap plain;
    // The same form is rendered before and after the switch, with caption and size unchanged, so a
    // differing pixel can only come from the shadow.
    RenderShown(Form.get(), plain);
    Form->SetIsShadowTitle(true);
    Form->UpdateFrame();
    TBitmap shadowed;
    RenderShown(Form.get(), shadowed);
    // The shadow changes the title and nothing else.
    const TRect title = Form->VistaForm_LabelHeadTitle->BoundsRect();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < plain.Height(); ++y)
        for (int x = 0; x < plain.Width(); ++x)
            if (shadowed.PixelAt(x, y) != plain.PixelAt(x, y))
                ++(title.Contains(x, y) ? inside : outside);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

// ---- Caption images ----

struct PositionCase {
    const char* Name;
    bool Min, Max, Close;
    // Indexed by button - 1 in the order minimise, maximise, close. A 0 stands for a hidden button
    // and is never compared.
    int Expected[3];
};

using TestSupport::PrintTo;

class ButtonPositionCases : public ::testing::TestWithParam<PositionCase> {};

TEST_P(ButtonPositionCases, FromVisibility) {
    auto form = MakeMainShapedForm();
    const PositionCase& c = GetParam();
    // A position describes the place in the visible row: 1 is the left end, 2 the middle, 3 the
    // right end and 4 a button standing alone. With close hidden, for example, maximise becomes
    // the right end and moves from 2 to 3.
    form->VistaForm_ImageMin->SetVisible(c.Min);
    form->VistaForm_ImageMax->SetVisible(c.Max);
    form->VistaForm_ImageClose->SetVisible(c.Close);
    const bool visible[3] = {c.Min, c.Max, c.Close};
    for (int button = 1; button <= 3; ++button)
        if (visible[button - 1]) {
            EXPECT_EQ(form->ButtonPosition(button), c.Expected[button - 1]) << "button " << button;
        }
    // Numbers outside 1 to 3 are answered as a lone button, whichever images are visible.
    EXPECT_EQ(form->ButtonPosition(0), 4);
    EXPECT_EQ(form->ButtonPosition(7), 4);
}

INSTANTIATE_TEST_SUITE_P(VistaForm, ButtonPositionCases,
                         ::testing::Values(PositionCase{"All", true, true, true, {1, 2, 3}},
                                           PositionCase{"MinClose", true, false, true, {1, 0, 3}},
                                           PositionCase{"MaxClose", false, true, true, {0, 1, 3}},
                                           PositionCase{"MinMax", true, true, false, {1, 3, 0}},
                                           PositionCase{"MinOnly", true, false, false, {4, 0, 0}},
                                           PositionCase{"MaxOnly", false, true, false, {0, 4, 0}},
                                           PositionCase{
                                               "CloseOnly", false, false, true, {0, 0, 4}}),
                         TestSupport::RowName());

TEST(VistaButton, FaceSpanTable) {
    // For a width of 26, L is 3 where the button has a left end (1 and 4) and 2 elsewhere; R is 23
    // where it has a right end (3 and 4) and 25 elsewhere. Positions 5 to 8 repeat 1 to 4, and
    // values outside 1 to 8 count as the middle.
    const struct {
        int Position, L, R;
    } cases[] = {{1, 3, 25}, {2, 2, 25}, {3, 2, 23}, {4, 3, 23}, {5, 3, 25},
                 {6, 2, 25}, {7, 2, 23}, {8, 3, 23}, {0, 2, 25}, {9, 2, 25}};
    for (const auto& c : cases) {
        // Starting at -1, which no row expects, exposes an output that is never written.
        int L = -1;
        int R = -1;
        ButtonFaceSpan(c.Position, 26, L, R);
        EXPECT_EQ(L, c.L) << "position " << c.Position;
        EXPECT_EQ(R, c.R) << "position " << c.Position;
    }
}

// A standalone caption-sized image.
TOwnedPtr<TImage> MakeImage(int width, int height) {
    // The image gets no owner component, so the returned pointer alone is responsible for freeing
    // it.
    TOwnedPtr<TImage> image(new TImage(nullptr));
    image->SetBounds(0, 0, width, height);
    return image;
}

// The three channels differ, so a mix-up of red and blue would change the expected colours.
constexpr TColor Face = 0x00604020;
constexpr TColor Frame = 0x00C0C0C0;

TEST(VistaButton, FaceRowsOfAnEighteenPixelFace) {
    auto image = MakeImage(26, 18);
    PaintButtonFace(image.get(), Face, Frame, 1, 70);
    EXPECT_TRUE(image->Transparent());
    // The gloss of 70 falls by 70 / 14 = 5 per row: row 1 gets 65 and row 7 gets 35. Row 8 is the
    // bare face, and from row 9 the tint climbs again by 5 to 30 in row 14. Entry 0 is a filler,
    // and the unset last entries are not read.
    const int tints[18] = {-1, 65, 60, 55, 50, 45, 40, 35, 0, 5, 10, 15, 20, 25, 30};
    for (int y = 1; y <= 14; ++y) {
        const TColor row = TintToWhite(Face, tints[y]);
        EXPECT_EQ(PixelOf(image.get(), 10, y), row) << "row " << y;
        EXPECT_EQ(PixelOf(image.get(), 24, y), row) << "row " << y;
        // The edge columns are tinted a second time, by 30, on top of their row's colour. For
        // position 1 they are columns 2 and 25, which is L - 1 and R of the face span.
        EXPECT_EQ(PixelOf(image.get(), 2, y), TintToWhite(row, 30)) << "left edge, row " << y;
        EXPECT_EQ(PixelOf(image.get(), 25, y), TintToWhite(row, 30)) << "right edge, row " << y;
    }
    // Outline of a left end: white top line, key-coloured lower-left corner.
    EXPECT_EQ(PixelOf(image.get(), 10, 0), 0x00FFFFFF);
    EXPECT_EQ(PixelOf(image.get(), 0, 17), ButtonKeyColor);
    EXPECT_EQ(PixelOf(image.get(), 10, 17), Frame);
    EXPECT_EQ(PixelOf(image.get(), 10, 16), 0x003E342C);
}

TEST(VistaButton, BottomLeftPixelIsTheKeyColourForEveryPosition) {
    for (int position = 1; position <= 8; ++position) {
        auto image = MakeImage(26, 18);
        PaintButtonFace(image.get(), Face, Frame, position, 70);
        EXPECT_EQ(PixelOf(image.get(), 0, 17), ButtonKeyColor) << "position " << position;
        // The pixel and the bitmap's transparent colour have to agree for every position; a face
        // or outline that covered the lower-left pixel would break this.
        EXPECT_EQ(image->Picture()->Bitmap()->TransparentColor(), ButtonKeyColor);
    }
}

TEST(VistaButton, SeeThroughPositionsHaveNoOutline) {
    auto image = MakeImage(26, 18);
    PaintButtonFace(image.get(), Face, Frame, 5, 70);
    EXPECT_EQ(PixelOf(image.get(), 25, 17), ButtonKeyColor);
    EXPECT_NE(PixelOf(image.get(), 10, 0), 0x00FFFFFF); // the face starts at row 0
}

TEST(VistaButton, MinimiseGlyphAtTheLeftEnd) {
    auto image = MakeImage(26, 18);
    PaintMinimizeGlyph(image.get(), Face, Frame, 1, 70);
    constexpr TColor outline = 0x00665653;
    // Columns 9 to 18 leave out the glyph's end columns 8 and 19, whose corners are blended and
    // checked separately.
    for (int x = 9; x <= 18; ++x) {
        EXPECT_EQ(PixelOf(image.get(), x, 8), outline);
        EXPECT_EQ(PixelOf(image.get(), x, 12), outline);
        EXPECT_EQ(PixelOf(image.get(), x, 9), 0x00FEFEFE);
        EXPECT_EQ(PixelOf(image.get(), x, 10), 0x00DCDCDC);
        EXPECT_EQ(PixelOf(image.get(), x, 11), 0x00D7D7D7);
    }
    EXPECT_EQ(PixelOf(image.get(), 8, 10), outline);
    EXPECT_EQ(PixelOf(image.get(), 19, 10), outline);
    // Blended corners take the face colour left of the glyph.
    EXPECT_EQ(PixelOf(image.get(), 8, 8), PixelOf(image.get(), 7, 8));
    EXPECT_EQ(PixelOf(image.get(), 19, 12), PixelOf(image.get(), 7, 12));
    // Column 20 is the first one right of the glyph, so this catches a glyph that is drawn too
    // wide.
    EXPECT_NE(PixelOf(image.get(), 20, 10), outline);
}

TEST(VistaButton, MaximiseAndRestoreGlyphsInTheMiddle) {
    auto image = MakeImage(26, 18);
    PaintMaximizeGlyph(image.get(), Face, Frame, 2, 70);
    // x0 = 8, y0 = 3: window outline, pane outline, pane inside in the face colour.
    EXPECT_EQ(PixelOf(image.get(), 9, 3), 0x00665653);
    EXPECT_EQ(PixelOf(image.get(), 8, 4), 0x00665653);
    EXPECT_EQ(PixelOf(image.get(), 19, 11), 0x00665653);
    EXPECT_EQ(PixelOf(image.get(), 11, 6), 0x00685855);
    EXPECT_EQ(PixelOf(image.get(), 16, 9), 0x00685855);
    // A face row has one colour across its width, so column 7, just left of the glyph, supplies
    // the expected colour for that row.
    EXPECT_EQ(PixelOf(image.get(), 13, 7), PixelOf(image.get(), 7, 7));
    EXPECT_EQ(PixelOf(image.get(), 9, 11), 0x00C6C6C6); // the band's bottom row

    // Paints over the same image without clearing it, so the checks below also depend on the
    // restore glyph replacing what was there.
    PaintRestoreGlyph(image.get(), Face, Frame, 2, 70);
    // y0 = 2: the join of front and back window, the front window's pane.
    EXPECT_EQ(PixelOf(image.get(), 17, 4), 0x00A0938D);
    EXPECT_EQ(PixelOf(image.get(), 11, 2), 0x00665653);
    EXPECT_EQ(PixelOf(image.get(), 11, 7), 0x00665653);
    EXPECT_EQ(PixelOf(image.get(), 12, 8), PixelOf(image.get(), 7, 8));
}

TEST(VistaButton, CloseGlyphAtTheRightEnd) {
    auto image = MakeImage(42, 18);
    PaintCloseGlyph(image.get(), 0x00263AB7, Frame, 3, 70);
    // x0 = 15, y0 = 3.
    constexpr TColor dark = 0x00675754;
    constexpr TColor light = 0x00E9E9E9;
    // The eight points are mirror images of each other: columns 16 and 25 add up to 41, as do 17
    // and 24, and rows 3 and 12 add up to 15. A cross that is off centre fails on one side.
    for (const TPoint p : {TPoint{16, 3}, TPoint{17, 3}, TPoint{25, 12}, TPoint{24, 12},
                           TPoint{25, 3}, TPoint{24, 3}, TPoint{16, 12}, TPoint{17, 12}})
        EXPECT_EQ(PixelOf(image.get(), p.X, p.Y), dark) << p.X << "," << p.Y;
    for (const TPoint p : {TPoint{16, 4}, TPoint{25, 4}, TPoint{16, 11}, TPoint{25, 11}})
        EXPECT_EQ(PixelOf(image.get(), p.X, p.Y), light) << p.X << "," << p.Y;
    EXPECT_EQ(PixelOf(image.get(), 20, 7), light); // the crossing
    EXPECT_EQ(PixelOf(image.get(), 41, 17), ButtonKeyColor);
}

// ---- States and hover ----

class VistaCaptionStates : public VistaFrame {
protected:
    // Row 8 is the middle of an 18-pixel face: painted last, in the face colour itself;
    // column 4 lies left of every glyph.
    TColor FaceOf(TImage* image) { return PixelOf(image, 4, 8); }
};

TEST_F(VistaCaptionStates, NormalHotAndPressedFaces) {
    TImage* min = Form->VistaForm_ImageMin;
    TImage* close = Form->VistaForm_ImageClose;
    // The minimise button takes its normal colour from the form's sample, whereas the close button
    // has a fixed one that does not follow the background.
    const TColor base = ShadeColor(Form->SampleColor(), 40);
    EXPECT_EQ(Form->ButtonBaseColor(1), base);
    EXPECT_EQ(Form->ButtonBaseColor(3), 0x00263AB7);
    EXPECT_EQ(Form->ButtonFrameColor(), MixColors(Form->SampleColor(), 0x00FFFFFF, 150));
    EXPECT_EQ(FaceOf(min), base);
    EXPECT_EQ(FaceOf(close), 0x00263AB7);

    Form->HoverEnter(min);
    EXPECT_EQ(FaceOf(min), 0x00E04486);
    // The step must not be truncated on its own: 85 / 14 is about 6.07, so 85 - 6.07 gives 78.93
    // and then 78, while whole-number division would give 79.
    EXPECT_EQ(PixelOf(min, 4, 1), TintToWhite(0x00E04486, 78)); // 85 - 85/14, truncated
    Form->HoverEnter(close);
    EXPECT_EQ(FaceOf(close), 0x000223D1);

    // One handler serves all caption images and picks the button by its sender. The right mouse
    // button shows the pressed face as well, and the shade differs: 50 for minimise, 40 for close.
    Form->VistaForm_ImageMinMouseDown(min, mbRight, {}, 3, 3);
    EXPECT_EQ(FaceOf(min), ShadeColor(base, 50));
    Form->VistaForm_ImageMinMouseDown(close, mbLeft, {}, 3, 3);
    EXPECT_EQ(FaceOf(close), ShadeColor(0x00263AB7, 40));

    // Releasing returns to the normal face, not the hot one, although the pointer entered this
    // button earlier and never left it.
    Form->VistaForm_ImageMinMouseUp(min, mbRight, {}, 3, 3);
    EXPECT_EQ(FaceOf(min), base);
    // Close is still pressed here; leaving it must restore the normal face without a mouse-up.
    Form->HoverLeave(close);
    EXPECT_EQ(FaceOf(close), 0x00263AB7);
}

TEST_F(VistaCaptionStates, OtherControlsAreIgnored) {
    TImage* logo = Form->VistaForm_SmallLogo;
    const TColor before = PixelOf(logo, 10, 8);
    // Hover, press and normal painting are all called with an image that is no caption button, and
    // each must leave its pixels alone.
    Form->HoverEnter(logo);
    Form->VistaForm_ImageMinMouseDown(logo, mbLeft, {}, 0, 0);
    Form->PaintButtonNormal(logo);
    EXPECT_EQ(PixelOf(logo, 10, 8), before);
}

TEST_F(VistaCaptionStates, MaximiseImageShowsTheGlyphOfTheWindowState) {
    Form->SetBorderIcons({biSystemMenu, biMinimize, biMaximize});
    Form->RealignFrame();
    TImage* max = Form->VistaForm_ImageMax;
    // x0 = 8: the maximise glyph's top edge is row 3, the restore glyph's back window row 2.
    EXPECT_EQ(PixelOf(max, 12, 3), 0x00665653);
    // The click handler toggles the window state, and the image has to be repainted with it. The
    // last check below makes sure that the restore glyph's join pixel is gone after the way back.
    Form->VistaForm_ImageMaxClick(max);
    EXPECT_EQ(Form->WindowState(), wsMaximized);
    EXPECT_EQ(PixelOf(max, 12, 2), 0x00665653);
    EXPECT_EQ(PixelOf(max, 17, 4), 0x00A0938D);
    Form->VistaForm_ImageMaxClick(max);
    EXPECT_EQ(Form->WindowState(), wsNormal);
    EXPECT_EQ(PixelOf(max, 12, 3), 0x00665653);
    EXPECT_NE(PixelOf(max, 17, 4), 0x00A0938D);
}

TEST_F(VistaCaptionStates, CursorOverrideRules) {
    auto other = MakeMainShapedForm();
    // The main panel and the caption images reset the cursor on entry, the background and the form
    // itself on leaving. The panel of another form does not count, so controls are matched by
    // identity, not by kind.
    const struct {
        const char* Name;
        bool Enter;
        TControl* Control;
        bool Resets;
    } cases[] = {
        {"enter main panel", true, Form->VistaForm_PanelMainArea, true},
        {"enter caption image", true, Form->VistaForm_ImageMin, true},
        {"enter background", true, Form->VistaForm_ImageBackGround, false},
        {"enter title", true, Form->VistaForm_LabelHeadTitle, false},
        {"enter another form's panel", true, other->VistaForm_PanelMainArea, false},
        {"leave background", false, Form->VistaForm_ImageBackGround, true},
        {"leave the form", false, Form.get(), true},
        {"leave title", false, Form->VistaForm_LabelHeadTitle, false},
        {"leave main panel", false, Form->VistaForm_PanelMainArea, false},
    };
    for (const auto& c : cases) {
        // Set again for every row, because a row that resets leaves crDefault behind and would
        // hide the result of the next one.
        Screen->SetCursor(crHourGlass);
        if (c.Enter)
            Form->HoverEnter(c.Control);
        else
            Form->HoverLeave(c.Control);
        EXPECT_EQ(Screen->Cursor(), c.Resets ? crDefault : crHourGlass) << c.Name;
    }
    // Screen is shared by all tests, so the cursor is put back for those that follow.
    Screen->SetCursor(crDefault);
}

TEST_F(VistaCaptionStates, HoverTrackerLightsAndRestoresTheButtons) {
    TImage* min = Form->VistaForm_ImageMin;
    const TColor base = FaceOf(min);
    const TPoint over = Form->ClientToScreen({min->Left() + 13, min->Top() + 9});
    // TrackHover finds the control from the real cursor position, so the test moves the pointer
    // instead of calling HoverEnter itself.
    SetCursorPos(over.X, over.Y);
    ASSERT_NE(MultiOnIdleMan, nullptr);
    MultiOnIdleMan->TrackHover();
    EXPECT_EQ(FaceOf(min), 0x00E04486);
    const TPoint away = Form->ClientToScreen({300, 60});
    SetCursorPos(away.X, away.Y);
    MultiOnIdleMan->TrackHover();
    EXPECT_EQ(FaceOf(min), base);
    Application->DeliverPostedMessages();
}

TEST(VistaFormLifecycle, DestroyedFormIsNoLongerCalledByTheTracker) {
    auto form = MakeMainShapedForm();
    form->Show();
    // The screen point has to be worked out while the form still exists.
    const TPoint over = form->ClientToScreen({form->VistaForm_ImageMin->Left() + 5, 5});
    // Kept only as an address to look for in the list; it is never dereferenced.
    const TForm* freed = form.get();
    const auto& forms = VistaStyleMan->Forms();
    form.reset();
    EXPECT_EQ(std::find(forms.begin(), forms.end(), freed), forms.end());
    SetCursorPos(over.X, over.Y);
    ASSERT_NE(MultiOnIdleMan, nullptr);
    MultiOnIdleMan->TrackHover(); // must not reach the freed form
    EXPECT_EQ(MultiOnIdleMan->HoverControl(), nullptr);
    EXPECT_EQ(MultiOnIdleMan->HoverForm(), nullptr);
    // Calls whatever hover handlers are still registered, so one left over from the destroyed form
    // would run here. The messages delivered afterwards must not bring back a hover form either.
    MultiOnIdleMan->NotifyHoverHandlers(nullptr, true);
    Application->DeliverPostedMessages();
    EXPECT_EQ(MultiOnIdleMan->HoverForm(), nullptr);
}

TEST(VistaFormLifecycle, FormDeletedWithoutFreeIsUnregisteredToo) {
    auto* form = Create<TProbeForm>(nullptr);
    form->Show();
    const TPoint over = form->ClientToScreen({form->VistaForm_ImageMin->Left() + 5, 5});
    const auto& forms = VistaStyleMan->Forms();
    // Since FormDestroy does not run on this path, the destructor itself has to remove the form
    // from the style manager's list and from the hover handlers.
    delete form; // skips FormDestroy
    EXPECT_EQ(std::find(forms.begin(), forms.end(), form), forms.end());
    SetCursorPos(over.X, over.Y);
    ASSERT_NE(MultiOnIdleMan, nullptr);
    MultiOnIdleMan->NotifyHoverHandlers(nullptr, true); // no callback of the deleted form
    MultiOnIdleMan->TrackHover();
    Application->DeliverPostedMessages();
}

// ---- Golden picture ----

TEST(VistaFrameGolden, MainWindowSizedFrame) {
    auto form = MakeMainShapedForm();
    // The caption is part of the stored picture, so changing this text, the size or any default of
    // the frame calls for a new golden file.
    form->SetCaption("Wordkite Helper v1.0");
    form->Show();
    TBitmap rendered;
    RenderShown(form.get(), rendered);
    // The size is asserted first, so a wrong size stops the test before the pictures are compared.
    ASSERT_EQ(rendered.Width(), 599);
    ASSERT_EQ(rendered.Height(), 502);

    const TPictureDifference difference = CompareWithGolden(
        rendered, std::string(WORDKITE_SOURCE_DIR) + "/tests/frame/golden/vista_frame_599x502.png",
        std::string(WORDKITE_TEST_OUTPUT_DIR) + "/vista_frame_599x502.png");
    // No pixel may differ; there is no tolerance for small colour shifts.
    EXPECT_EQ(difference.Pixels, 0) << difference.Reason;
}

} // namespace
