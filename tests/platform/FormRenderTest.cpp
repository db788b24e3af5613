// A form painted in software: panels with bevels and captions, pictures with transparency
// clipped by their parents, labels, a speed button and a list view, checked pixel by pixel
// in the bitmap the form renders to.

#include "ControlsFixture.h"

#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "platform/controls/SpeedButton.h"
#include "platform/graphics/Canvas.h"
#include "platform/host/ListView.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Red 10, green 20 and blue 30, since TColor keeps red in the low byte. It differs from the
// colours the tests paint with, so finding it in a render means that no control painted that
// pixel.
constexpr TColor FormColor = 0x1E140A;
constexpr TColor Magenta = 0xFF00FF;

// A bitmap filled with `fill`, with a `square` block from (2, 2) to (w - 3, h - 3); its
// bottom-left pixel (the transparent colour) stays `fill`.
std::unique_ptr<TBitmap> Picture(int w, int h, TColor fill, TColor square) {
    auto bitmap = std::make_unique<TBitmap>(w, h);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(fill);
    canvas->FillRect(Rect(0, 0, w, h));
    canvas->Brush()->SetColor(square);
    // Right and bottom are exclusive: in a 16 by 16 picture the block covers 2 to 13 and leaves a
    // border two pixels wide. Passing the same colour twice gives a solid picture.
    canvas->FillRect(Rect(2, 2, w - 2, h - 2));
    return bitmap;
}

int CountPixels(const TBitmap& bitmap, const TRect& area,
                const std::function<bool(TColor)>& match) {
    int n = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (match(bitmap.PixelAt(x, y))) ++n;
    return n;
}

int CountColor(const TBitmap& bitmap, const TRect& area, TColor color) {
    return CountPixels(bitmap, area, [color](TColor c) { return c == color; });
}

class FormRender : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        Form = MakeForm(240, 200, FormColor);
    }

    // Each call paints into a new bitmap that the fixture keeps, so a reference from an earlier
    // call stays valid after later ones. Growing the vector moves the pointers and leaves the
    // bitmaps where they are.
    const TBitmap& Render() {
        Rendered.push_back(std::make_unique<TBitmap>());
        PlatformTest::RenderForm(Form.get(), Rendered.back().get());
        return *Rendered.back();
    }

    std::vector<std::unique_ptr<TBitmap>> Rendered;

    // The form owns the panel and frees it, so callers must not delete the pointer. The bounds are
    // in the parent's coordinates. The outer bevel stays at its default, a raised one, unless a
    // test changes it.
    TPanel* AddPanel(TWinControl* parent, const TRect& bounds, TColor color) {
        auto* panel = new TPanel(Form.get());
        panel->SetParent(parent);
        panel->SetBoundsRect(bounds);
        panel->SetColor(color);
        return panel;
    }

    TOwnedPtr<TForm> Form;
};

TEST_F(FormRender, RendersTheFormColourAtItsClientSize) {
    const TBitmap& bitmap = Render();
    EXPECT_EQ(bitmap.Width(), 240);
    EXPECT_EQ(bitmap.Height(), 200);
    EXPECT_EQ(CountColor(bitmap, Rect(0, 0, 240, 200), FormColor), 240 * 200);
}

// The panel covers x 10 to 89 and y 10 to 59. Its outer bevel takes the outermost ring of pixels,
// the inner one the next ring, and the face starts two pixels in.
TEST_F(FormRender, PanelBevelsFrameItsFace) {
    TPanel* panel = AddPanel(Form.get(), Bounds(10, 10, 80, 50), clWhite);
    panel->SetBevelInner(bvLowered);
    const TBitmap& bitmap = Render();
    const TColor light = ColorToRGB(clBtnHighlight);
    const TColor dark = ColorToRGB(clBtnShadow);
    // Outer raised: light top and left, dark bottom and right.
    EXPECT_EQ(bitmap.PixelAt(10, 10), light);
    EXPECT_EQ(bitmap.PixelAt(50, 10), light);
    EXPECT_EQ(bitmap.PixelAt(10, 30), light);
    EXPECT_EQ(bitmap.PixelAt(89, 30), dark);
    EXPECT_EQ(bitmap.PixelAt(50, 59), dark);
    // Inner lowered: the other way round, one pixel further in.
    EXPECT_EQ(bitmap.PixelAt(11, 30), dark);
    EXPECT_EQ(bitmap.PixelAt(88, 30), light);
    EXPECT_EQ(bitmap.PixelAt(50, 35), clWhite);
    EXPECT_EQ(bitmap.PixelAt(9, 30), FormColor);
    EXPECT_EQ(bitmap.PixelAt(90, 30), FormColor);
}

TEST_F(FormRender, PanelCaptionIsCentredInItsFont) {
    TPanel* panel = AddPanel(Form.get(), Bounds(10, 10, 80, 50), clWhite);
    // Without this the bevel's light and dark pixels at the panel's edge would count as ink in the
    // blank checks below.
    panel->SetBevelOuter(bvNone);
    panel->SetCaption("12");
    panel->Font()->SetColor(clNavy);
    panel->Font()->SetHeight(-15);
    const TBitmap& bitmap = Render();
    const TRect face = Bounds(10, 10, 80, 50);
    auto inked = [](TColor c) { return c != clWhite; };
    EXPECT_GT(CountColor(bitmap, face, clNavy), 5);
    // The text lies around the middle: the outer quarters on each side are blank.
    EXPECT_EQ(CountPixels(bitmap, Bounds(10, 10, 20, 50), inked), 0);
    // With the four strips blank, ink may lie at x 30 to 69 and y 22 to 47. Blended pixels count
    // as ink too, so even the faint edge of a letter outside that box fails.
    EXPECT_EQ(CountPixels(bitmap, Bounds(70, 10, 20, 50), inked), 0);
    EXPECT_EQ(CountPixels(bitmap, Bounds(10, 10, 80, 12), inked), 0);
    EXPECT_EQ(CountPixels(bitmap, Bounds(10, 48, 80, 12), inked), 0);
}

TEST_F(FormRender, PicturesDrawUnscaledTransparentAndClippedByTheirParent) {
    TPanel* panel = AddPanel(Form.get(), Bounds(10, 10, 80, 50), clWhite);
    auto* small = new TImage(Form.get());
    small->SetParent(panel);
    small->SetBounds(4, 4, 105, 105);
    small->Picture()->TakeGraphic(Picture(16, 16, Magenta, clBlue));
    small->SetTransparent(true);
    auto* big = new TImage(Form.get());
    big->SetParent(panel);
    big->SetLeft(40);
    big->Picture()->TakeGraphic(Picture(120, 120, clRed, clRed));
    const TBitmap& bitmap = Render();
    EXPECT_EQ(bitmap.PixelAt(14, 14), clWhite) << "transparent colour shows the panel";
    // Pixel (6, 6) of the picture, inside the block from 2 to 13. Stretched to 105 by 105, this
    // point would fall on the magenta border, since 6 * 16 / 105 is less than 1, and the panel
    // would show instead.
    EXPECT_EQ(bitmap.PixelAt(20, 20), clBlue);
    EXPECT_EQ(bitmap.PixelAt(14 + 16, 20), clWhite) << "drawn unscaled";
    EXPECT_EQ(bitmap.PixelAt(60, 30), clRed);
    // The panel's raised bevel has its dark corner here, so red also shows that children are
    // painted over their parent's frame.
    EXPECT_EQ(bitmap.PixelAt(89, 59), clRed) << "up to the panel's edge";
    EXPECT_EQ(bitmap.PixelAt(90, 30), FormColor) << "and not beyond it";
    EXPECT_EQ(bitmap.PixelAt(60, 60), FormColor);
    EXPECT_EQ(CountColor(bitmap, Rect(0, 0, 240, 200), Magenta), 0);
}

TEST_F(FormRender, CentredPictureSitsInTheMiddle) {
    auto* image = new TImage(Form.get());
    image->SetParent(Form.get());
    // The height leaves 51 - 32 = 19 spare rows. Being odd, it pins down the rounding: 9 rows
    // above and 10 below, so the picture covers rows 9 to 40.
    image->SetBounds(0, 0, 32, 51);
    image->SetCenter(true);
    image->Picture()->TakeGraphic(Picture(32, 32, clLime, clLime));
    const TBitmap& bitmap = Render();
    EXPECT_EQ(bitmap.PixelAt(0, 8), FormColor);
    EXPECT_EQ(bitmap.PixelAt(0, 9), clLime);
    EXPECT_EQ(bitmap.PixelAt(31, 40), clLime);
    EXPECT_EQ(bitmap.PixelAt(31, 41), FormColor);
}

TEST_F(FormRender, LabelsFillTheirBackUnlessTransparent) {
    TPanel* panel = AddPanel(Form.get(), Bounds(0, 100, 240, 100), clWhite);
    panel->SetBevelOuter(bvNone);
    auto* opaque = new TLabel(Form.get());
    opaque->SetParent(Form.get());
    opaque->SetBounds(10, 10, 100, 30);
    // With auto size on, the label would shrink to its two letters when the caption is set; off,
    // it keeps its 100 by 30 pixels.
    opaque->SetAutoSize(false);
    opaque->SetCaption("Hi");
    opaque->SetColor(clGreen);
    opaque->Font()->SetColor(clYellow);
    opaque->Font()->SetHeight(-20);
    auto* clear = new TLabel(Form.get());
    clear->SetParent(panel);
    clear->SetBounds(10, 10, 100, 30);
    clear->SetAutoSize(false);
    clear->SetTransparent(true);
    clear->SetCaption("Hi");
    clear->Font()->SetColor(clYellow);
    clear->Font()->SetHeight(-20);
    const TBitmap& bitmap = Render();
    const TRect first = Bounds(10, 10, 100, 30);
    const TRect second = Bounds(10, 110, 100, 30);
    EXPECT_GT(CountColor(bitmap, first, clYellow), 10);
    // The label has 3000 pixels, so more than 2000 green ones mean that the background is filled
    // behind and around the letters.
    EXPECT_GT(CountColor(bitmap, first, clGreen), 2000);
    EXPECT_GT(CountColor(bitmap, second, clYellow), 10);
    EXPECT_GT(CountColor(bitmap, second, clWhite), 2000);
    EXPECT_EQ(CountColor(bitmap, second, clGreen), 0);
}

TEST_F(FormRender, LabelLayoutCentresTheTextVertically) {
    auto* label = new TLabel(Form.get());
    label->SetParent(Form.get());
    label->SetAutoSize(false);
    label->SetBounds(0, 0, 200, 100);
    label->SetTransparent(true);
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    label->SetCaption("X");
    label->Font()->SetColor(clWhite);
    label->Font()->SetHeight(-20);
    const TBitmap& bitmap = Render();
    auto inked = [](TColor c) { return c != FormColor; };
    // The label's centre is (100, 50). Ink must be found in the box around it, x 80 to 119 and y
    // 30 to 69, and the strips above, below and to the left stay blank.
    EXPECT_GT(CountPixels(bitmap, Bounds(80, 30, 40, 40), inked), 10);
    EXPECT_EQ(CountPixels(bitmap, Bounds(0, 0, 200, 30), inked), 0);
    EXPECT_EQ(CountPixels(bitmap, Bounds(0, 70, 200, 30), inked), 0);
    EXPECT_EQ(CountPixels(bitmap, Bounds(0, 0, 80, 100), inked), 0);
}

TEST_F(FormRender, FlatSpeedButtonShowsItsGlyphCentredOnTheParent) {
    auto* button = new TSpeedButton(Form.get());
    button->SetParent(Form.get());
    button->SetBounds(100, 40, 30, 30);
    button->SetFlat(true);
    // The temporary bitmap is gone when this statement ends, before the first render. Centred in
    // the button, the glyph covers x 110 to 119 and y 50 to 59, and its lime block x 112 to 117
    // and y 52 to 57.
    button->SetGlyph(Picture(10, 10, Magenta, clLime).get());
    const TBitmap& bitmap = Render();
    EXPECT_EQ(bitmap.PixelAt(115, 55), clLime);
    EXPECT_EQ(bitmap.PixelAt(100, 40), FormColor) << "flat: no frame while not hot";
    EXPECT_EQ(CountColor(bitmap, Bounds(100, 40, 30, 30), Magenta), 0);
    // Hot: a raised frame; pressed: a lowered one.
    PlatformTest::MouseMove(Form.get(), 110, 50);
    EXPECT_TRUE(button->Hot());
    // The frame follows the button's state at the time of painting, so a change of state needs a
    // new render; the earlier bitmap still holds the flat look.
    const TBitmap& hot = Render();
    EXPECT_EQ(hot.PixelAt(100, 40), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(hot.PixelAt(129, 69), ColorToRGB(clBtnShadow));
    PlatformTest::MouseDown(Form.get(), 110, 50);
    EXPECT_TRUE(button->Pressed());
    const TBitmap& pressed = Render();
    EXPECT_EQ(pressed.PixelAt(100, 40), ColorToRGB(clBtnShadow));
    EXPECT_EQ(pressed.PixelAt(115 + 1, 55 + 1), clLime);
    PlatformTest::MouseUp(Form.get(), 110, 50);
    EXPECT_FALSE(button->Pressed());
    PlatformTest::MouseMove(Form.get(), 200, 150);
    EXPECT_FALSE(button->Hot());
}

TEST_F(FormRender, ListViewRowsAreShownAndReadableBack) {
    auto* list = new TListView(Form.get());
    list->SetParent(Form.get());
    list->SetBounds(0, 80, 240, 120);
    list->SetViewStyle(vsReport);
    list->SetBorderStyle(bsNone);
    list->SetGridLines(true);
    list->SetRowSelect(true);
    list->SetReadOnly(true);
    list->Columns()->Add("No", 40);
    list->Columns()->Add("Word", 100);
    list->Columns()->Add("Meaning", 100);
    for (int i = 1; i <= 30; ++i)
        list->Items()->Add(std::to_string(i), {"word" + std::to_string(i), "meaning"});
    TListItem* item = list->Items()->Add();
    item->SetCaption("31");
    item->SubItems()->Add("last");

    ASSERT_EQ(list->Items()->Count(), 31);
    EXPECT_EQ(list->Items()->Item(0)->Caption(), "1");
    EXPECT_EQ(list->Items()->Item(0)->SubItems()->Strings(0), "word1");
    EXPECT_EQ(list->Items()->Item(0)->SubItems()->Strings(1), "meaning");
    EXPECT_EQ(list->Items()->Item(30)->ColumnText(1), "last");
    // The first sub-item is column 1, so this row has no text for column 2. Asking for it gives an
    // empty string, not an error.
    EXPECT_EQ(list->Items()->Item(30)->ColumnText(2), "");

    const TBitmap& bitmap = Render();
    const TRect area = Bounds(0, 80, 240, 120);
    EXPECT_EQ(CountColor(bitmap, area, FormColor), 0) << "the list covers its area";
    EXPECT_GT(CountColor(bitmap, area, clWhite), 240 * 40) << "white rows";
    // Dark means a red part below 100. The form's colour would match as well, but the check above
    // has found none of it here.
    EXPECT_GT(CountPixels(bitmap, area, [](TColor c) { return GetRValue(c) < 100; }), 30)
        << "dark text";
    EXPECT_EQ(bitmap.PixelAt(5, 70), FormColor);

    EXPECT_EQ(list->TopIndex(), 0);
    list->ScrollToItem(30);
    EXPECT_GT(list->TopIndex(), 0);
    list->Items()->Clear();
    EXPECT_EQ(list->Items()->Count(), 0);
    EXPECT_THROW(list->Items()->Item(0), EListError);
}

// A panel that notes where its form sends the painting, and can fail while painting.
class TProbePanel : public TPanel {
public:
    using TPanel::TPanel;
    TBitmap* Target = nullptr;
    std::optional<TRect> Clip;
    bool Native = false;
    bool Fail = false;

protected:
    void Paint() override {
        // The state is noted before the failure is thrown, so the test can compare it in the
        // failing round as well.
        TForm* form = ParentForm();
        Target = form->PaintTarget();
        Clip = form->PaintClip();
        Native = form->RenderingNative();
        if (Fail) throw Exception("paint failed");
        TPanel::Paint();
    }
};

// Rendering elsewhere borrows the form's paint target, clip and native flag for the one
// paint, and hands them back afterwards, also when a control's painting fails.
TEST_F(FormRender, RenderingToABitmapPutsTheFormsPaintStateBack) {
    auto* probe = new TProbePanel(Form.get());
    probe->SetParent(Form.get());
    probe->SetBoundsRect(Rect(10, 10, 60, 60));
    TBitmap* own = Form->PaintTarget();
    for (bool fail : {false, true}) {
        probe->Fail = fail;
        // Returns normally in the failing round too: the exception does not leave the render but
        // ends up as a dialog request. Earlier bitmaps are still alive, so a match with this
        // address shows that the probe painted in this round.
        const TBitmap& bitmap = Render();
        EXPECT_EQ(probe->Target, &bitmap) << fail;
        EXPECT_EQ(probe->Clip, Form->ClientRect()) << fail;
        EXPECT_TRUE(probe->Native) << fail;
        EXPECT_EQ(Form->PaintTarget(), own) << fail;
        EXPECT_FALSE(Form->PaintClip().has_value()) << fail;
        EXPECT_FALSE(Form->RenderingNative()) << fail;
    }
    // One request for two rounds: the good paint shows none. The check also stops the test before
    // Requests[0] is read from an empty list.
    ASSERT_EQ(Dialogs.Requests.size(), 1u) << "the failure is shown once";
    EXPECT_EQ(Dialogs.Requests[0].Text, "paint failed");
}

TEST_F(FormRender, RefreshPaintsAtOnceAndOnlyWhatWasMarked) {
    TPanel* left = AddPanel(Form.get(), Bounds(0, 0, 50, 50), clWhite);
    TPanel* right = AddPanel(Form.get(), Bounds(100, 0, 50, 50), clWhite);
    Form->Show();
    Form->Update();
    const int leftBefore = left->PaintCount();
    const int rightBefore = right->PaintCount();
    left->Refresh();
    EXPECT_EQ(left->PaintCount(), leftBefore + 1);
    EXPECT_EQ(right->PaintCount(), rightBefore);
    left->Invalidate();
    EXPECT_EQ(left->PaintCount(), leftBefore + 1) << "invalidating alone paints later";
    // The pending paint is done here, which makes two since the count was taken: one from Refresh,
    // one from Invalidate.
    PlatformTest::ProcessMessages();
    EXPECT_EQ(left->PaintCount(), leftBefore + 2);
}

} // namespace
