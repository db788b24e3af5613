// A bitmap kept as the screen shows it (pfDevice, 4 bytes a pixel) looks exactly like a
// 24-bit one under every drawing call; only its rows are laid out differently.

#include "PixelArt.h"
#include "tests/support/RowNames.h"

#include "platform/core/MemoryStream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A 24-bit row takes 61 * 3 = 183 bytes, padded to 184; a device row takes 61 * 4 = 244 and needs
// no padding.
constexpr int Side = 61; // odd, so rows of 24-bit pixels end in padding

// A picture with a different colour on every pixel and a white key in its bottom-left corner.
std::unique_ptr<TBitmap> Sprite(TPixelFormat format) {
    auto sprite = std::make_unique<TBitmap>(7, 5);
    // Set before the pixels are drawn, so they are written in the layout asked for.
    sprite->SetPixelFormat(format);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            sprite->Canvas()->SetPixels(x, y, RGB(30 * x, 40 * y, 200 - 20 * x));
    sprite->Canvas()->SetPixels(0, 4, clWhite);
    // A second white pixel away from the corner, so a transparent draw has a hole inside the
    // picture too.
    sprite->Canvas()->SetPixels(3, 2, clWhite);
    return sprite;
}

// One set of drawing calls, run once on a bitmap of each layout. Draw is told the layout of its
// target, which only the scene with the sprites uses.
struct Scene {
    const char* Name;
    std::function<void(TBitmap&, TPixelFormat)> Draw;
};

const Scene Scenes[] = {
    {"FillRectOddWidths",
     [](TBitmap& b, TPixelFormat) {
         TCanvas* c = b.Canvas();
         // One bar for each odd width from 1 to 59, each on its own row and starting at w / 2.
         // From width 43 on (21 + 43 = 64) the bars run past the right edge and must be cut there.
         for (int w = 1; w < Side; w += 2) {
             c->Brush()->SetColor(RGB(10 * w, 255 - 10 * w, 77));
             c->FillRect(Rect(w / 2, w, w / 2 + w, w + 1));
         }
     }},
    {"FillRectClippedAndInverted",
     [](TBitmap& b, TPixelFormat) {
         TCanvas* c = b.Canvas();
         c->Brush()->SetColor(clRed);
         c->SetClipRect(Rect(3, 4, 17, 19));
         c->FillRect(Rect(-5, -5, 100, 100));
         c->Brush()->SetColor(clBlue);
         // Right and bottom lie before left and top; whatever such a rectangle does, it must do
         // the same in both layouts.
         c->FillRect(Rect(10, 10, 5, 5));
     }},
    {"OutlinesAndShapes",
     [](TBitmap& b, TPixelFormat) {
         TCanvas* c = b.Canvas();
         c->Brush()->SetColor(clYellow);
         c->FrameRect(Rect(1, 1, 9, 7));
         c->Pen()->SetColor(clNavy);
         c->Pen()->SetWidth(3);
         c->Rectangle(2, 9, 14, 20);
         c->Pen()->SetWidth(1);
         c->Brush()->SetColor(clLime);
         c->RoundRect(10, 2, 22, 15, 7, 5);
         c->MoveTo(0, 22);
         c->LineTo(22, 11);
     }},
    {"DrawUnscaledScaledAndTransparent",
     [](TBitmap& b, TPixelFormat format) {
         // Draws sprites of both layouts onto each target, so copies within one layout and copies
         // that convert are both covered.
         for (TPixelFormat spriteFormat : {pf24bit, pfDevice}) {
             auto sprite = Sprite(spriteFormat);
             // The sprite that shares the target's layout goes to the left and the other 11 pixels
             // further right. The two groups do not overlap, so the order of the loop does not
             // affect the result.
             const int shift = spriteFormat == format ? 0 : 11;
             // At -2 the left sprite loses its first two columns at the bitmap's edge.
             b.Canvas()->Draw(-2 + shift, 1, sprite.get());
             b.Canvas()->StretchDraw(Rect(shift, 7, shift + 11, 16), sprite.get());
             sprite->SetTransparent(true);
             b.Canvas()->Draw(shift + 1, 16, sprite.get());
         }
     }},
    {"CopyRectFromAnotherBitmapAndWithinItself",
     [](TBitmap& b, TPixelFormat) {
         auto sprite = Sprite(pf24bit);
         b.Canvas()->CopyRect(Rect(0, 0, 14, 10), sprite->Canvas(), Rect(0, 0, 7, 5));
         // Stretches 10 by 10 pixels to 15 by 12 within one bitmap. Source and target overlap, so
         // pixels could be overwritten before they are read.
         b.Canvas()->CopyRect(Rect(5, 8, 20, 20), b.Canvas(), Rect(0, 0, 10, 10));
     }},
    {"DrawOntoItself",
     [](TBitmap& b, TPixelFormat) {
         b.Canvas()->Brush()->SetColor(clFuchsia);
         b.Canvas()->FillRect(Rect(0, 0, 5, 5));
         b.Canvas()->Draw(4, 4, &b);
     }},
    {"TextOverColours",
     [](TBitmap& b, TPixelFormat) {
         TCanvas* c = b.Canvas();
         // Glyph edges blend with what lies under them.
         for (int y = 0; y < Side; ++y)
             for (int x = 0; x < Side; ++x)
                 c->SetPixels(x, y, RGB(7 * x + 3, 90 + 5 * y, 130 + 3 * x - 2 * y));
         c->Font()->SetHeight(-14);
         c->Font()->SetColor(clWhite);
         // With a clear brush the text leaves its background standing, so the glyph edges mix with
         // the varied colours beneath. The solid brush further down covers the other way of
         // drawing text.
         c->Brush()->SetStyle(bsClear);
         c->TextOut(1, 2, "Wordkite Helper");
         c->Font()->SetColor(clNavy);
         c->TextOut(0, 30, "Wg");
         c->Brush()->SetStyle(bsSolid);
         c->Brush()->SetColor(clYellow);
         c->TextOut(4, 9, "ab");
     }},
};

class DeviceFormatTest : public testing::TestWithParam<Scene> {};

TEST_P(DeviceFormatTest, DrawsTheSamePixelsAsTwentyFourBits) {
    TBitmap plain(Side, Side);
    TBitmap device(Side, Side);
    // Switched before any drawing, so every call of the scene works on four-byte rows.
    device.SetPixelFormat(pfDevice);
    ASSERT_EQ(device.PixelFormat(), pfDevice);
    GetParam().Draw(plain, pf24bit);
    GetParam().Draw(device, pfDevice);
    // Counts the differences instead of checking pixel by pixel, so a failing scene gives one
    // number and not up to 3721 messages.
    int differing = 0;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            if (plain.PixelAt(x, y) != device.PixelAt(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    // Every fourth byte stays 255, as the window expects.
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            ASSERT_EQ(device.ScanLine(y)[4 * x + 3], 0xFF) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Scenes, DeviceFormatTest, testing::ValuesIn(Scenes),
                         TestSupport::RowName());

TEST(DeviceFormat, RowsHoldFourBytesAPixel) {
    TBitmap bitmap(3, 2);
    bitmap.SetPixelFormat(pfDevice);
    EXPECT_EQ(bitmap.PixelBytes(), 4);
    EXPECT_EQ(bitmap.RowBytes(), 12);
    bitmap.Canvas()->SetPixels(1, 1, RGB(0x11, 0x22, 0x33));
    // Pixel 1 starts at byte 4. Its bytes are blue, green, red and then the constant 255.
    const std::uint8_t* row = bitmap.ScanLine(1);
    EXPECT_EQ(row[4], 0x33);
    EXPECT_EQ(row[5], 0x22);
    EXPECT_EQ(row[6], 0x11);
    EXPECT_EQ(row[7], 0xFF);
}

TEST(DeviceFormat, SwitchingKeepsTheColoursBothWays) {
    auto sprite = Sprite(pf24bit);
    TBitmap copy;
    copy.Assign(sprite.get());
    copy.SetPixelFormat(pfDevice);
    copy.SetSize(9, 5); // grows with white while in the device layout
    copy.SetPixelFormat(pf24bit);
    EXPECT_EQ(copy.PixelFormat(), pf24bit);
    // Nine pixels take 27 bytes, rounded up to 28, so the row length is back to the padded 24-bit
    // one.
    EXPECT_EQ(copy.RowBytes(), 28);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(copy.PixelAt(x, y), x < 7 ? sprite->PixelAt(x, y) : clWhite) << x << y;
}

TEST(DeviceFormat, OtherFormatsChangeNothing) {
    TBitmap bitmap(2, 2);
    bitmap.SetPixelFormat(pfDevice);
    // An unsupported format is ignored: the bitmap keeps the layout it had and does not fall back
    // to 24 bits.
    bitmap.SetPixelFormat(pf8bit);
    EXPECT_EQ(bitmap.PixelFormat(), pfDevice);
}

TEST(DeviceFormat, SavesAsATwentyFourBitFile) {
    auto sprite = Sprite(pfDevice);
    TMemoryStream stream;
    sprite->SaveToStream(&stream);
    // The 14-byte file header comes first, so this is byte 14 of the header after it.
    EXPECT_EQ(stream.Bytes()[28], 24); // bits per pixel
    // Saving leaves the position at the end of the data, so loading has to start from the
    // beginning again.
    stream.SetPosition(0);
    TBitmap loaded;
    loaded.LoadFromStream(&stream);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(loaded.PixelAt(x, y), sprite->PixelAt(x, y));
}

TEST(FillRect, WritesExactlyItsSpanAtEveryWidth) {
    // Runs from an empty span up to one that ends at x = 42, which leaves three white columns on
    // the right to show any overrun.
    for (int width = 0; width <= 40; ++width) {
        auto bitmap = FilledBitmap(45, 3, clWhite);
        bitmap->Canvas()->Brush()->SetColor(clRed);
        bitmap->Canvas()->FillRect(Rect(2, 1, 2 + width, 3));
        // For width 3 this is two dots, "rrr" and 40 dots, 45 characters in all. Row 0 lies above
        // the rectangle and must stay white.
        const std::string row = ".." + std::string(width, 'r') + std::string(43 - width, '.');
        EXPECT_EQ(PixelArt(*bitmap, {{clRed, 'r'}, {clWhite, '.'}}),
                  std::string(45, '.') + "\n" + row + "\n" + row)
            << width;
    }
}

} // namespace
