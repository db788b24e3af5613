/*
 * Checks how a TBitmap stores, resizes, copies, saves and loads its pixels. Small bitmaps are made
 * by FilledBitmap or by hand, changed through their canvas or size setters, and read back as raw
 * row bytes, as single pixels or as letters from PixelArt, where one string stands for the whole
 * picture. Two parameterized groups cover size changes and data that must be refused. Loading
 * starts at the stream's current position, so a test that saves first has to rewind before it
 * loads.
 */
#include "PixelArt.h"
#include "tests/support/RowNames.h"

#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <cstring>

// Three bytes a pixel, rounded up to a multiple of four: width 2 needs 6 and takes 8, width 5
// needs 15 and takes 16. The positive distance between rows is what makes the layout top down.
TEST(BitmapTest, RowsArePaddedToFourBytesAndLieTopDown) {
    const int expected[] = {4, 8, 12, 12, 16};
    for (int width = 1; width <= 5; ++width) {
        TBitmap bitmap(width, 3);
        EXPECT_EQ(bitmap.RowBytes(), expected[width - 1]) << width;
        EXPECT_EQ(bitmap.ScanLine(1) - bitmap.ScanLine(0), bitmap.RowBytes());
        EXPECT_EQ(bitmap.ScanLine(2) - bitmap.ScanLine(0), 2 * bitmap.RowBytes());
    }
}

TEST(BitmapTest, ScanLineBytesAreBlueGreenRed) {
    TBitmap bitmap(2, 1);
    bitmap.Canvas()->SetPixels(1, 0, RGB(0x11, 0x22, 0x33));
    const std::uint8_t* row = bitmap.ScanLine(0);
    // Pixel 1 starts at byte 3, directly after the three bytes of pixel 0, with no padding between
    // pixels.
    EXPECT_EQ(row[3], 0x33);
    EXPECT_EQ(row[4], 0x22);
    EXPECT_EQ(row[5], 0x11);
}

// Valid rows run from 0 to height - 1, so an empty bitmap has none and row 0 raises too.
TEST(BitmapTest, ScanLineOutsideTheRowsRaises) {
    TBitmap bitmap(2, 2);
    EXPECT_THROW(bitmap.ScanLine(2), EInvalidGraphicOperation);
    EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphicOperation);
    TBitmap empty;
    EXPECT_THROW(empty.ScanLine(0), EInvalidGraphicOperation);
}

TEST(BitmapTest, ResizingKeepsTheOverlapAndWhitensTheRest) {
    auto bitmap = FilledBitmap(2, 2, clRed);
    bitmap->SetSize(3, 1);
    EXPECT_EQ(PixelArt(*bitmap, {{clRed, 'r'}, {clWhite, '.'}}), "rr.");
    // The second row was cut off by the height of 1, so it comes back white and not red: what a
    // resize drops is lost.
    bitmap->SetHeight(2);
    EXPECT_EQ(PixelArt(*bitmap, {{clRed, 'r'}, {clWhite, '.'}}), Rows({"rr.", "..."}));
    bitmap->SetWidth(0);
    EXPECT_TRUE(bitmap->Empty());
    // The height of 2 outlived the width of 0, so setting the width alone gives two rows again,
    // both white.
    bitmap->SetWidth(2);
    EXPECT_EQ(PixelArt(*bitmap, {{clRed, 'r'}, {clWhite, '.'}}), Rows({"..", ".."}));
}

// Each side keeps what it was given, also when the other is 0.
struct TSizeCase {
    const char* Name;
    // A plain function pointer, which the table can fill with lambdas because they capture
    // nothing.
    void (*Change)(TBitmap&);
    int Width, Height;
};

using TestSupport::PrintTo;

class BitmapSizeTest : public testing::TestWithParam<TSizeCase> {};

TEST_P(BitmapSizeTest, KeepsEachSideAsSet) {
    TBitmap bitmap;
    GetParam().Change(bitmap);
    EXPECT_EQ(bitmap.Width(), GetParam().Width);
    EXPECT_EQ(bitmap.Height(), GetParam().Height);
    EXPECT_EQ(bitmap.Empty(), bitmap.Width() == 0 || bitmap.Height() == 0);
    // Looks at the last column of each row, which must be white as the bitmap began empty. The
    // test on the width keeps x from becoming -1 when there are no columns.
    for (int y = 0; bitmap.Width() > 0 && y < bitmap.Height(); ++y)
        EXPECT_EQ(bitmap.PixelAt(bitmap.Width() - 1, y), clWhite) << "row " << y;
    if (bitmap.Height() == 0) {
        EXPECT_THROW(bitmap.ScanLine(0), EInvalidGraphicOperation);
    }
}

// Setting the sides one by one passes through a size with one side 0, and the first side must
// survive that until the second arrives. A negative side becomes 0 without touching the other, so
// -3 by 7 gives 0 by 7.
INSTANTIATE_TEST_SUITE_P(
    Table, BitmapSizeTest,
    testing::Values(TSizeCase{"SizeWithoutRows", [](TBitmap& b) { b.SetSize(16, 0); }, 16, 0},
                    TSizeCase{"SizeWithoutColumns", [](TBitmap& b) { b.SetSize(0, 9); }, 0, 9},
                    TSizeCase{"WidthThenHeight",
                              [](TBitmap& b) {
                                  b.SetWidth(16);
                                  b.SetHeight(16);
                              },
                              16, 16},
                    TSizeCase{"HeightThenWidth",
                              [](TBitmap& b) {
                                  b.SetHeight(5);
                                  b.SetWidth(3);
                              },
                              3, 5},
                    TSizeCase{"RowsTakenAway",
                              [](TBitmap& b) {
                                  b.SetSize(4, 4);
                                  b.SetHeight(0);
                              },
                              4, 0},
                    TSizeCase{"NegativeSideIsZero", [](TBitmap& b) { b.SetSize(-3, 7); }, 0, 7}),
    TestSupport::RowName());

TEST(BitmapTest, OversizedBitmapsAreRefused) {
    TBitmap bitmap(2, 2);
    EXPECT_THROW(bitmap.SetSize(100000, 2), EInvalidGraphicOperation);
    EXPECT_THROW(bitmap.SetSize(2, 100000), EInvalidGraphicOperation);
    // The refusal comes before anything is changed, so the old width still holds.
    EXPECT_EQ(bitmap.Width(), 2);
}

// The requested 8 bit format is not taken up, and FreeImage leaves the size alone: one pixel of 3
// bytes still makes a row of 4.
TEST(BitmapTest, PixelFormatIsAlwaysTwentyFourBits) {
    TBitmap bitmap(1, 1);
    bitmap.SetPixelFormat(pf8bit);
    bitmap.FreeImage();
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    EXPECT_EQ(bitmap.RowBytes(), 4);
}

TEST(BitmapTest, AutomaticTransparentColourIsTheBottomLeftPixel) {
    auto bitmap = FilledBitmap(3, 3, clWhite);
    bitmap->Canvas()->SetPixels(0, 2, clBlue);
    EXPECT_EQ(bitmap->TransparentMode(), tmAuto);
    EXPECT_EQ(bitmap->TransparentColor(), clBlue);
    // In tmAuto the colour is read from the pixel on each request, so repainting (0, 2) changes
    // the answer. Setting a colour switches to tmFixed and ends that link.
    bitmap->Canvas()->SetPixels(0, 2, clRed);
    EXPECT_EQ(bitmap->TransparentColor(), clRed);
    bitmap->SetTransparentColor(clYellow);
    EXPECT_EQ(bitmap->TransparentMode(), tmFixed);
    EXPECT_EQ(bitmap->TransparentColor(), clYellow);
}

// Painting on either bitmap after the copy must not show in the other, so both directions are
// tried. Assigning null is allowed and empties the target.
TEST(BitmapTest, AssignMakesAnIndependentCopy) {
    auto source = FilledBitmap(2, 3, clRed);
    source->SetTransparent(true);
    TBitmap copy;
    copy.Assign(source.get());
    source->Canvas()->SetPixels(0, 0, clBlue);
    EXPECT_EQ(copy.Width(), 2);
    EXPECT_EQ(copy.Height(), 3);
    EXPECT_EQ(copy.PixelAt(0, 0), clRed);
    EXPECT_TRUE(copy.Transparent());
    copy.Canvas()->SetPixels(1, 1, clYellow); // the copy has a canvas of its own
    EXPECT_EQ(source->PixelAt(1, 1), clRed);
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
}

TEST(BitmapTest, CloneCopiesPixelsButNotTheChangeHandler) {
    auto source = FilledBitmap(2, 2, clRed);
    int changes = 0;
    source->OnChange = [&] { ++changes; };
    auto clone = source->Clone();
    auto* bitmap = dynamic_cast<TBitmap*>(clone.get());
    ASSERT_NE(bitmap, nullptr);
    // The brush is white by default, so the red clone turns white. That proves the painting took
    // place while the source's handler stayed uncalled.
    bitmap->Canvas()->FillRect(Rect(0, 0, 2, 2));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(bitmap->PixelAt(1, 1), clWhite);
}

TEST(BitmapTest, SavedBitmapLoadsBackTheSame) {
    auto bitmap = FilledBitmap(5, 3, clRed);
    bitmap->Canvas()->SetPixels(4, 2, clBlue);
    bitmap->Canvas()->SetPixels(0, 1, RGB(1, 2, 3));
    TMemoryStream stream;
    bitmap->SaveToStream(&stream);
    // Saving leaves the position at the end of the data, where a load would find nothing.
    stream.SetPosition(0);
    TBitmap loaded;
    loaded.LoadFromStream(&stream);
    ASSERT_EQ(loaded.Width(), 5);
    ASSERT_EQ(loaded.Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(loaded.PixelAt(x, y), bitmap->PixelAt(x, y));
}

TEST(BitmapTest, LoadsAPalettedBottomUpBitmap) {
    // 2 x 2, 8 bits per pixel, two palette entries; bottom row first in the file.
    std::string bytes = std::string("BM") + std::string(52, '\0');
    // Writes the low byte first, whatever the byte order of the machine: 62 becomes 3E 00 00 00.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(v >> (8 * i));
    };
    // The pixels begin after 54 bytes of headers and 8 of palette, at byte 62.
    put32(10, 54 + 8);
    put32(14, 40);
    put32(18, 2);
    put32(22, 2);
    bytes[26] = 1;
    bytes[28] = 8;
    put32(46, 2);
    // The length is given because the data holds zero bytes, at the first of which a plain literal
    // would end.
    bytes += std::string("\x00\x00\xFF\x00"
                         "\xFF\x00\x00\x00",
                         8); // red, blue (B, G, R, 0)
    bytes += std::string("\x01\x00\x00\x00"
                         "\x00\x01\x00\x00",
                         8); // bottom: blue red; top: red blue
    TMemoryStream stream(bytes);
    TBitmap bitmap;
    bitmap.LoadFromStream(&stream);
    // The file's second row, 00 01, is red blue and must come out on top; its first, 01 00, lands
    // at the bottom.
    EXPECT_EQ(PixelArt(bitmap, {{clRed, 'r'}, {clBlue, 'b'}}), Rows({"rb", "br"}));
}

struct BadImage {
    const char* Name;
    // A std::string and not a char pointer, since the data may hold zero bytes.
    std::string Bytes;
};

class BitmapBadDataTest : public ::testing::TestWithParam<BadImage> {};

TEST_P(BitmapBadDataTest, RaisesInvalidGraphic) {
    TMemoryStream stream(GetParam().Bytes);
    TBitmap bitmap;
    EXPECT_THROW(bitmap.LoadFromStream(&stream), EInvalidGraphic);
}

namespace {
// Cuts a good file short. Ten rows of 32 bytes make 320 bytes of pixels, so the 100 kept start
// well but end long before the picture does.
std::string TruncatedBmp() {
    auto bitmap = FilledBitmap(10, 10, clRed);
    TMemoryStream stream;
    bitmap->SaveToStream(&stream);
    return stream.Bytes().substr(0, 100);
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapBadDataTest,
    ::testing::Values(BadImage{"Empty", ""}, BadImage{"Garbage", "not a picture"},
                      BadImage{"HeaderOnly", std::string("BM") + std::string(20, '\0')},
                      BadImage{"Truncated", TruncatedBmp()}),
    TestSupport::RowName());

TEST(BitmapTest, DrawingOntoItselfIsSafe) {
    auto bitmap = FilledBitmap(4, 1, clRed);
    bitmap->Canvas()->SetPixels(0, 0, clBlue);
    // Source and target overlap by three pixels. From "brrr" each pixel must take its left
    // neighbour's old colour, giving "bbrr"; a copy reading what it had just written would spread
    // the blue to "bbbb".
    bitmap->Canvas()->Draw(1, 0, bitmap.get());
    EXPECT_EQ(PixelArt(*bitmap, {{clRed, 'r'}, {clBlue, 'b'}}), "bbrr");
}
