/*
 * Pins the arithmetic of plain values: rectangles with exclusive far edges, colours packed into
 * integers with red in the low byte, and fonts. No window or canvas is involved; results are
 * compared with numbers worked out by hand. System colours are negative and become real ones
 * through ColorToRGB, which hands other values back as they are. A font keeps size and height in
 * step and calls OnChange only when a setter brings a different value.
 */
#include "platform/core/Types.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

#include <gtest/gtest.h>

TEST(TypesTest, RectsAreRightAndBottomExclusive) {
    const TRect r = Rect(2, 3, 5, 7);
    EXPECT_EQ(r.Width(), 3);
    EXPECT_EQ(r.Height(), 4);
    EXPECT_TRUE(r.Contains(2, 3));
    EXPECT_TRUE(r.Contains(4, 6));
    EXPECT_FALSE(r.Contains(5, 6));
    EXPECT_FALSE(r.Contains(4, 7));
    EXPECT_EQ(Bounds(2, 3, 3, 4), r);
}

TEST(TypesTest, IntersectOffsetAndEmptiness) {
    EXPECT_EQ(Rect(0, 0, 10, 10).Intersect(Rect(5, -5, 20, 3)), Rect(5, 0, 10, 3));
    // The two share only the line x = 4, which the first rect excludes, so nothing overlaps.
    EXPECT_TRUE(Rect(0, 0, 4, 4).Intersect(Rect(4, 0, 8, 4)).IsEmpty());
    // Disjoint rects give the zero rect, not the inverted 9, 9, 4, 4 that plain max and min would
    // leave.
    EXPECT_EQ(Rect(0, 0, 4, 4).Intersect(Rect(9, 9, 12, 12)), TRect{});
    EXPECT_TRUE(Rect(10, 3, 0, 4).IsEmpty()); // inverted: nothing, not swapped
    EXPECT_EQ(Rect(1, 2, 3, 4).Translated(10, 20), Rect(11, 22, 13, 24));
    TRect r = Rect(1, 2, 3, 4);
    r.Offset(-1, -2);
    EXPECT_EQ(r, Rect(0, 0, 2, 2));
    // Each side moves out by the given amount, so the width grows by twice that: from 2 to 4, and
    // the height from 2 to 6.
    EXPECT_EQ(Rect(2, 2, 4, 4).Inflated(1, 2), Rect(1, 0, 5, 6));
}

TEST(ColorTest, ChannelsArePackedRedLow) {
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(GetRValue(0x563412), 0x12);
    EXPECT_EQ(GetGValue(0x563412), 0x34);
    EXPECT_EQ(GetBValue(0x563412), 0x56);
    EXPECT_EQ(clBlue, RGB(0, 0, 255));
    EXPECT_EQ(clYellow, RGB(255, 255, 0));
    EXPECT_EQ(clNavy, RGB(0, 0, 128));
    EXPECT_EQ(clGray, 0x808080);
    EXPECT_EQ(clNone, 0x1FFFFFFF);
}

TEST(ColorTest, SystemColoursAreNegativeAndResolveFromTheTable) {
    for (TColor c : {clBtnFace, clWindow, clWindowText, clHighlight, clBtnShadow, clBtnHighlight})
        EXPECT_LT(c, 0);
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
    EXPECT_EQ(ColorToRGB(SystemColor(200)), clBlack); // unknown index
}

TEST(ColorTest, OtherValuesPassUnchanged) {
    for (TColor c : {clBlack, clWhite, TColor{0x00C5FEFA}, clNone, clDefault})
        EXPECT_EQ(ColorToRGB(c), c);
}

TEST(FontTest, SizeAndHeightAreTwoViewsOfOneValue) {
    struct Row {
        int Size;
        int Height;
    };
    // The rows fit 96 dots per inch: size 8 gives 8 * 96 / 72 = 10.67, rounded to 11 and negated.
    // Backwards, 11 * 72 / 96 = 8.25 rounds to 8.
    for (const Row row : {Row{8, -11}, Row{20, -27}, Row{11, -15}, Row{9, -12}}) {
        TFont font;
        font.SetSize(row.Size);
        EXPECT_EQ(font.Height(), row.Height) << "size " << row.Size;
        font.SetHeight(row.Height);
        EXPECT_EQ(font.Size(), row.Size) << "height " << row.Height;
    }
}

TEST(FontTest, ChangeNotificationOnlyForRealChanges) {
    TFont font;
    int changes = 0;
    font.OnChange = [&] { ++changes; };
    font.SetName("Tahoma"); // the default already
    font.SetColor(font.Color());
    EXPECT_EQ(changes, 0);
    font.SetName("宋体");
    font.SetHeight(-15);
    font.SetStyle({fsBold, fsUnderline});
    font.SetColor(clYellow);
    // One call each for name, height, style and colour.
    EXPECT_EQ(changes, 4);
    TFont other;
    other.Assign(font);
    EXPECT_TRUE(other.SameAs(font));
    font.Assign(other); // same values
    EXPECT_EQ(changes, 4);
}

TEST(FontTest, StyleSetArithmetic) {
    TFontStyles s{fsBold};
    EXPECT_TRUE(s.Contains(fsBold));
    EXPECT_FALSE(s.Contains(fsItalic));
    s = s << fsItalic;
    EXPECT_TRUE(s.Contains(fsItalic));
    s = s >> fsBold;
    EXPECT_FALSE(s.Contains(fsBold));
    EXPECT_EQ(s, TFontStyles{fsItalic});
    EXPECT_TRUE(TFontStyles{}.IsEmpty());
}
