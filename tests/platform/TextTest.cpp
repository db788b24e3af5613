// Text goes through Qt into the bitmap's own memory; these tests look at the pixels.

#include "PixelArt.h"
#include "tests/support/RowNames.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/FontSubstitutes.h"
#include "platform/graphics/QtBridge.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

// The box that holds every pixel differing from the background (empty when none does).
TRect InkBox(const TBitmap& bitmap, TColor background) {
    // The box starts inside out, with left and top at the far edges and right and bottom at 0, so
    // the first differing pixel sets all four edges. For one ink pixel at (5, 7) the result is 5,
    // 7, 6, 8.
    TRect box{bitmap.Width(), bitmap.Height(), 0, 0};
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.PixelAt(x, y) != background) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                // The right and bottom edges are exclusive, so they lie one past the last ink
                // pixel.
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    // Without ink the box is still inverted, for example 120, 40, 0, 0. Callers get the zero rect
    // instead of those leftover start values.
    return box.IsEmpty() ? TRect{} : box;
}

// Draws the text at (4, 4) in black on a fresh 120 x 40 white bitmap. The glyph test scans exactly
// that area and the text box test repeats the (4, 4) origin, so change these numbers together.
std::unique_ptr<TBitmap> Render(const std::string& fontName, const std::string& text) {
    auto bitmap = FilledBitmap(120, 40, clWhite);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Font()->SetName(fontName);
    canvas->Font()->SetHeight(-20);
    canvas->Font()->SetColor(clBlack);
    // A clear brush keeps TextOut from filling the box behind the text, so what differs from white
    // is glyph ink.
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(4, 4, text);
    return bitmap;
}

// Walks the size of the first bitmap only, so the second must be at least as large. Both come from
// Render here and are 120 x 40.
bool SamePixels(const TBitmap& a, const TBitmap& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.PixelAt(x, y) != b.PixelAt(x, y)) return false;
    return true;
}

} // namespace

// One font name with two texts that have no picture in common when the font, or its substitute,
// has the glyphs.
struct GlyphCase {
    const char* Name;
    const char* Font;
    const char* First;
    const char* Second;
};

using TestSupport::PrintTo;

class TextGlyphTest : public ::testing::TestWithParam<GlyphCase> {};

// Two different characters must give different pictures: a font without the glyphs would
// draw the same empty box for both.
TEST_P(TextGlyphTest, DrawsVisibleDistinctGlyphs) {
    const GlyphCase& c = GetParam();
    const auto first = Render(c.Font, c.First);
    const auto second = Render(c.Font, c.Second);
    // Ink is counted for each picture separately, because one blank and one drawn picture would
    // also pass as distinct.
    EXPECT_GT(CountInk(*first, Rect(0, 0, 120, 40), clWhite), 20);
    EXPECT_GT(CountInk(*second, Rect(0, 0, 120, 40), clWhite), 20);
    EXPECT_FALSE(SamePixels(*first, *second));
}

// Both names are tried with Latin and Chinese text, so whatever font stands in for either name has
// to cover both scripts. GoogleTest needs the names made by the generator in the last argument to
// be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Fonts, TextGlyphTest,
                         ::testing::Values(GlyphCase{"TahomaLatin", "Tahoma", "Wordkite", "Helper"},
                                           GlyphCase{"TahomaChinese", "Tahoma", "清除", "查找"},
                                           GlyphCase{"SongtiChinese", "宋体", "字典", "单词"},
                                           GlyphCase{"SongtiLatin", "宋体", "Find", "Dict"}),
                         TestSupport::RowName());

TEST(TextTest, ProgramFontNamesResolveToInstalledFontsWithTheirGlyphs) {
    TFont songti;
    songti.SetName("宋体");
    const QFont chinese = ToQFont(songti);
    // inFontUcs4 asks about a single Unicode code point. On failure QFontInfo prints the family Qt
    // really picked, which can differ from the one requested.
    EXPECT_TRUE(QFontMetrics(chinese).inFontUcs4(0x5B57))
        << QFontInfo(chinese).family().toStdString();
    TFont tahoma;
    tahoma.SetName("Tahoma");
    const QFont latin = ToQFont(tahoma);
    EXPECT_TRUE(QFontMetrics(latin).inFontUcs4('W')) << QFontInfo(latin).family().toStdString();
    EXPECT_FALSE(TFontSubstitutes::For("宋体").empty());
    EXPECT_FALSE(TFontSubstitutes::For("Tahoma").empty());
    // A name without a substitute gives an empty result, not some default face.
    EXPECT_TRUE(TFontSubstitutes::For("No Such Face").empty());
}

TEST(TextTest, PixelHeightFollowsTheFontHeight) {
    // One pixel is enough, because this test only measures and never draws.
    auto bitmap = FilledBitmap(1, 1, clWhite);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Font()->SetHeight(-15);
    const int small = canvas->TextHeight("W");
    canvas->Font()->SetHeight(-30);
    const int large = canvas->TextHeight("W");
    // The text height covers ascent and descent, so it may exceed the 15 pixels asked for, but
    // only up to 22. The next check uses a margin instead of exact doubling, since font metrics
    // are rounded.
    EXPECT_GE(small, 15);
    EXPECT_LE(small, 22);
    EXPECT_GT(large, small + 10);
    EXPECT_GT(canvas->TextWidth("WW"), canvas->TextWidth("W"));
    EXPECT_EQ(canvas->TextWidth(""), 0);
}

TEST(TextTest, InkStaysInsideTheTextBox) {
    const auto bitmap = Render("Tahoma", "Wg");
    TCanvas* canvas = bitmap->Canvas();
    // Measured on the canvas that Render used, whose font is still set, so the box belongs to the
    // text that was drawn.
    const TRect box = Bounds(4, 4, canvas->TextWidth("Wg"), canvas->TextHeight("Wg"));
    const TRect ink = InkBox(*bitmap, clWhite);
    // Must come first: an empty ink box would pass the containment check below, as its
    // intersection is empty too.
    ASSERT_FALSE(ink.IsEmpty());
    // Intersecting with the box changes nothing exactly when the ink lies wholly inside it.
    EXPECT_EQ(ink.Intersect(box), ink)
        << ink.Left << "," << ink.Top << "," << ink.Right << "," << ink.Bottom;
}

TEST(TextTest, SolidBrushFillsTheTextBoxClearBrushDoesNot) {
    auto bitmap = FilledBitmap(60, 30, clWhite);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Font()->SetColor(clBlack);
    canvas->Brush()->SetColor(clYellow);
    canvas->TextOut(2, 2, "Ab");
    EXPECT_EQ(bitmap->PixelAt(2, 2), clYellow); // a corner of the box holds no glyph
    // One pixel up and left of the text origin, so the fill must begin at (2, 2) and not earlier.
    EXPECT_EQ(bitmap->PixelAt(1, 1), clWhite);

    canvas->Brush()->SetStyle(bsClear);
    // The colour is set after the style on purpose: choosing a colour must not turn a clear brush
    // back into a filling one, or the pixel at (30, 2) would be red.
    canvas->Brush()->SetColor(clRed);
    canvas->TextOut(30, 2, "Ab");
    EXPECT_EQ(bitmap->PixelAt(30, 2), clWhite);
}

TEST(TextTest, TextOutMovesThePenToTheEndOfTheText) {
    auto bitmap = FilledBitmap(80, 30, clWhite);
    TCanvas* canvas = bitmap->Canvas();
    canvas->TextOut(5, 6, "abc");
    // Only x advances, by the width of the text. The pen's y stays at the top of the text, 6, and
    // does not drop to the baseline or the next line.
    EXPECT_EQ(canvas->PenPos(), Point(5 + canvas->TextWidth("abc"), 6));
}

TEST(TextTest, TextRectClipsToItsRect) {
    auto bitmap = FilledBitmap(80, 30, clWhite);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Font()->SetHeight(-24);
    canvas->Font()->SetColor(clBlack);
    canvas->Brush()->SetStyle(bsClear);
    // Four Ws at this height are far wider than 12 pixels, so unclipped text would leave ink
    // beyond x = 11, the last column inside the exclusive right edge.
    canvas->TextRect(Rect(0, 0, 12, 30), 0, 0, "WWWW");
    const TRect ink = InkBox(*bitmap, clWhite);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_LE(ink.Right, 12);
}

// Format holds the DT_ flags for one call, and the test derives the expected placement from the
// same flags.
struct AlignCase {
    const char* Name;
    unsigned Format;
};

class DrawTextAlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(DrawTextAlignTest, PlacesTheTextInTheRect) {
    const unsigned format = GetParam().Format;
    auto bitmap = FilledBitmap(200, 60, clWhite);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Font()->SetHeight(-15);
    canvas->Font()->SetColor(clBlack);
    canvas->Brush()->SetStyle(bsClear);
    // The rect is inset from the 200 x 60 bitmap, so text placed against the bitmap's edges
    // instead of the rect's would be noticed.
    const TRect area = Rect(10, 5, 190, 55);
    TRect r = area;
    DrawTextEx(canvas->Handle(), "Mid", -1, &r, format);
    EXPECT_EQ(r, area); // only DT_CALCRECT changes the rect
    const TRect ink = InkBox(*bitmap, clWhite);
    ASSERT_FALSE(ink.IsEmpty());
    const int width = canvas->TextWidth("Mid");
    const int height = canvas->TextHeight("Mid");
    // Glyphs have blank space at their sides, so ink does not meet the edges of the text box
    // exactly.
    const int slack = 3;
    // DT_LEFT is zero and cannot be tested as a bit, so left alignment is what remains in the last
    // branch.
    if (format & DT_RIGHT) {
        EXPECT_NEAR(ink.Right, area.Right, slack);
    } else if (format & DT_CENTER) {
        // Comparing left + right avoids halving. The sum moves two units for each pixel of shift,
        // hence the doubled slack: 6 on a sum of 200 is 3 pixels.
        EXPECT_NEAR(ink.Left + ink.Right, area.Left + area.Right, 2 * slack);
    } else {
        EXPECT_NEAR(ink.Left, area.Left, slack);
    }
    // DT_VCENTER works only together with DT_SINGLELINE. The rows that have it alone must
    // therefore stay at the top, as the other branch expects. With a height of 18 the centred box
    // would start at (5 + 55 - 18) / 2 = 21.
    if ((format & DT_VCENTER) && (format & DT_SINGLELINE)) {
        const int boxTop = (area.Top + area.Bottom - height) / 2;
        EXPECT_GE(ink.Top, boxTop);
        EXPECT_LE(ink.Bottom, boxTop + height);
    } else {
        EXPECT_GE(ink.Top, area.Top);
        EXPECT_LE(ink.Bottom, area.Top + height);
    }
    EXPECT_LE(ink.Width(), width + slack);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, DrawTextAlignTest,
    ::testing::Values(AlignCase{"Left", DT_LEFT}, AlignCase{"Right", DT_RIGHT},
                      AlignCase{"Centre", DT_CENTER},
                      AlignCase{"LeftVCentreExpandTabs", DT_LEFT | DT_VCENTER | DT_EXPANDTABS},
                      AlignCase{"RightVCentre", DT_RIGHT | DT_VCENTER | DT_EXPANDTABS},
                      AlignCase{"CentreVCentreSingleLine", DT_CENTER | DT_VCENTER | DT_SINGLELINE}),
    TestSupport::RowName());

TEST(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
    auto bitmap = FilledBitmap(100, 40, clWhite);
    TCanvas* canvas = bitmap->Canvas();
    // A 2 x 2 rect away from the origin shows that measuring keeps left and top and replaces only
    // right and bottom, even when the text does not fit.
    TRect r = Rect(3, 4, 5, 6);
    const int height = canvas->DrawText("Hello", r, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(r, Rect(3, 4, 3 + canvas->TextWidth("Hello"), 4 + canvas->TextHeight("Hello")));
    EXPECT_EQ(height, canvas->TextHeight("Hello"));
    EXPECT_EQ(CountInk(*bitmap, Rect(0, 0, 100, 40), clWhite), 0);
}

TEST(DrawTextTest, ExpandTabsWidensTheText) {
    auto bitmap = FilledBitmap(1, 1, clWhite);
    TCanvas* canvas = bitmap->Canvas();
    TRect plain = Rect(0, 0, 0, 0);
    TRect tabbed = plain;
    canvas->DrawText("ab", plain, DT_CALCRECT | DT_EXPANDTABS);
    canvas->DrawText("a\tb", tabbed, DT_CALCRECT | DT_EXPANDTABS);
    // The tab has to reach a tab stop; drawn as a single space, or dropped, it would not add more
    // than four spaces.
    EXPECT_GT(tabbed.Width(), plain.Width() + canvas->TextWidth("    "));
}

TEST(DrawTextTest, LinesStackAndWordBreakWraps) {
    auto bitmap = FilledBitmap(1, 1, clWhite);
    TCanvas* canvas = bitmap->Canvas();
    const int line = canvas->TextHeight("X");
    TRect r = Rect(0, 0, 1000, 0);
    EXPECT_EQ(canvas->DrawText("one\ntwo", r, DT_CALCRECT), 2 * line);
    // DT_CALCRECT has overwritten the rect, so it is set up afresh before each measurement.
    r = Rect(0, 0, 1000, 0);
    EXPECT_EQ(canvas->DrawText("one\ntwo", r, DT_CALCRECT | DT_SINGLELINE), line);
    // Wide enough for one word and two pixels more, but not for a second word, so three words need
    // three lines.
    r = Rect(0, 0, canvas->TextWidth("word") + 2, 0);
    EXPECT_EQ(canvas->DrawText("word word word", r, DT_CALCRECT | DT_WORDBREAK), 3 * line);
}

TEST(DrawTextTest, LengthLimitsTheText) {
    auto bitmap = FilledBitmap(1, 1, clWhite);
    TCanvas* canvas = bitmap->Canvas();
    TRect whole = Rect(0, 0, 0, 0);
    TRect part = whole;
    DrawTextEx(canvas->Handle(), "abcdef", -1, &whole, DT_CALCRECT);
    // A length of 3 measures only "abc", while -1 above means up to the terminating zero.
    DrawTextEx(canvas->Handle(), "abcdef", 3, &part, DT_CALCRECT);
    EXPECT_EQ(part.Width(), canvas->TextWidth("abc"));
    EXPECT_GT(whole.Width(), part.Width());
    // Without a device context the call reports failure with 0.
    EXPECT_EQ(DrawTextEx(nullptr, "x", -1, &whole, 0), 0);
}
