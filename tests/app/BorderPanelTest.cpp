/*
 * Draws a small form into a bitmap and reads single pixels to check how a bordered panel layers
 * its bevel, border, picture and caption. The fixture shows the form before each of its tests, and
 * the pixel helpers render it afresh when asked. Paint counts, compared before and after a setter,
 * show whether a call that changes nothing also repaints nothing. The last test builds its own
 * form, because it frees the panel itself.
 */
#include "app/Unit1.h"
#include "platform/graphics/Canvas.h"
#include "platform/kernel/Application.h"
#include "platform/testing/TestHooks.h"

#include <gtest/gtest.h>

namespace {

// Differs from the colours the tests expect, so a sample that lands beside the panel cannot pass
// for its face, border or picture.
constexpr TColor Ground = 0x00C5FEFA;

// A plain form holding one 40 x 40 panel at (10, 10).
class BorderPanelTest : public testing::Test {
protected:
    void SetUp() override {
        PlatformTest::ResetApplication();
        Form.reset(Create<TForm>(nullptr));
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(0, 0, 80, 80);
        Form->SetColor(Ground);
        // The form owns the panel, so the raw pointer is valid until Form.reset() and must not be
        // freed by a test of this fixture.
        Panel = new TBorderPanel(Form.get());
        Panel->SetParent(Form.get());
        Panel->SetBounds(10, 10, 40, 40);
        Panel->SetColor(clWhite);
        Form->Show();
        PlatformTest::ProcessMessages();
    }
    void TearDown() override {
        // The form goes first, while the application it was shown under is still in its running
        // state.
        Form.reset();
        PlatformTest::ResetApplication();
    }

    // Renders into the one shared bitmap and returns a reference to it. A reference kept from an
    // earlier call therefore shows the newest picture, so check it before rendering again.
    TBitmap& Render() {
        PlatformTest::RenderForm(Form.get(), &Shot);
        return Shot;
    }
    // A pixel of the panel, in its own coordinates.
    TColor At(int x, int y) { return Render().PixelAt(10 + x, 10 + y); }

    // True when some pixel of the panel's middle differs from its face colour.
    bool MiddleHasInk() {
        // One render serves all 26 x 26 samples; calling At in the loop would draw the form 676
        // times. The range 12 to 37 stays clear of the edges, so bevel and border do not count as
        // ink.
        TBitmap& shot = Render();
        for (int y = 12; y < 38; ++y)
            for (int x = 12; x < 38; ++x)
                if (shot.PixelAt(10 + x, 10 + y) != ColorToRGB(Panel->Color())) return true;
        return false;
    }

    TOwnedPtr<TForm> Form;
    TBorderPanel* Panel = nullptr;
    TBitmap Shot;
};

TEST_F(BorderPanelTest, StartsWithoutBorderAndWithAnEmptyCentredLabel) {
    EXPECT_EQ(Panel->BorderColor(), clNone);
    EXPECT_FALSE(Panel->ShowBorder());
    ASSERT_NE(Panel->CaptionLabel(), nullptr);
    ASSERT_NE(Panel->Image(), nullptr);
    EXPECT_EQ(Panel->CaptionLabel()->Owner(), Panel);
    EXPECT_EQ(Panel->Image()->Owner(), Panel);
    EXPECT_EQ(Panel->CaptionLabel()->Align(), alClient);
    EXPECT_EQ(Panel->CaptionLabel()->Alignment(), taCenter);
    EXPECT_EQ(Panel->CaptionLabel()->Layout(), tlCenter);
    EXPECT_TRUE(Panel->CaptionLabel()->Transparent());
    EXPECT_EQ(Panel->CaptionLabel()->Font()->Name(), "Tahoma");
    EXPECT_EQ(Panel->CaptionLabel()->Caption(), "");
    EXPECT_EQ(Panel->Image()->BoundsRect(), Bounds(0, 0, 105, 105));
    EXPECT_EQ(Panel->BevelOuter(), bvRaised);
    EXPECT_EQ(Panel->BevelInner(), bvNone);
}

TEST_F(BorderPanelTest, WithoutPictureItShowsJustThePanel) {
    // A raised bevel is light at the top left and dark at the bottom right. The pixel at (2, 2) is
    // already plain face.
    EXPECT_EQ(At(0, 0), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(39, 39), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(2, 2), clWhite);
    EXPECT_FALSE(MiddleHasInk());
    Panel->SetCaption("7");
    EXPECT_TRUE(MiddleHasInk());
}

TEST_F(BorderPanelTest, BorderIsTwoPixelsOverTheBevel) {
    Panel->SetBorderColor(clBlue);
    Panel->SetShowBorder(true);
    // The samples take both depths of the ring. On a 40 pixel panel the far side covers 38 and 39,
    // so 37 is the first face pixel there, as 2 is on the near side.
    for (const TPoint& p : {Point(0, 0), Point(1, 1), Point(39, 39), Point(38, 38), Point(20, 0),
                            Point(20, 1), Point(0, 20), Point(39, 20), Point(20, 38)})
        EXPECT_EQ(At(p.X, p.Y), clBlue) << p.X << "," << p.Y;
    EXPECT_EQ(At(2, 2), clWhite);
    EXPECT_EQ(At(37, 37), clWhite);
}

TEST_F(BorderPanelTest, SetShowBorderRepaintsOnlyOnAChange) {
    // Counts are compared with a starting value because showing the form may have painted already.
    // No messages run in between, so the count must have risen by the time the setter returns.
    const int before = Panel->PaintCount();
    Panel->SetShowBorder(false);
    EXPECT_EQ(Panel->PaintCount(), before);
    Panel->SetShowBorder(true);
    EXPECT_GT(Panel->PaintCount(), before);
    const int shown = Panel->PaintCount();
    Panel->SetShowBorder(true);
    EXPECT_EQ(Panel->PaintCount(), shown);
}

TEST_F(BorderPanelTest, SetBorderColorRepaintsAShownBorderOnlyOnAChange) {
    Panel->SetBorderColor(clBlue);
    Panel->SetShowBorder(true);
    // Taken after the border is shown, so that later changes in the count come from the colour
    // alone.
    const int painted = Panel->PaintCount();
    Panel->SetBorderColor(clBlue);
    EXPECT_EQ(Panel->PaintCount(), painted);
    Panel->SetBorderColor(clRed);
    EXPECT_GT(Panel->PaintCount(), painted);
    EXPECT_EQ(Panel->BorderColor(), clRed);
    EXPECT_EQ(At(0, 0), clRed);
}

TEST_F(BorderPanelTest, SmallPictureLeavesTheFaceVisible) {
    // The picture covers pixels 0 to 9 from the panel's corner. White at (10, 10) shows that it is
    // neither stretched nor centred.
    TBitmap red(10, 10);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect(Rect(0, 0, 10, 10));
    Panel->Image()->Picture()->SetGraphic(&red);
    EXPECT_EQ(At(5, 5), clRed);
    EXPECT_EQ(At(9, 9), clRed);
    EXPECT_EQ(At(10, 10), clWhite);
    EXPECT_EQ(At(30, 30), clWhite);
}

TEST_F(BorderPanelTest, FullSizePictureHidesTheCaptionButNotTheLabel) {
    TBitmap green(40, 40);
    green.Canvas()->Brush()->SetColor(clGreen);
    green.Canvas()->FillRect(Rect(0, 0, 40, 40));
    Panel->Image()->Picture()->SetGraphic(&green);
    // Raises the label above the image, so that its own text can show over the picture later.
    Panel->CaptionLabel()->BringToFront();
    // This text belongs to the panel and not to the label, so the picture hides it even with the
    // label in front.
    Panel->SetCaption("5");
    const TBitmap& covered = Render();
    // ASSERT stops at the first wrong pixel instead of reporting up to 1600 of them.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(covered.PixelAt(10 + x, 10 + y), clGreen) << x << "," << y;
    Panel->CaptionLabel()->Font()->SetColor(clWhite);
    Panel->CaptionLabel()->SetCaption("W");
    // Overwrites the bitmap that `covered` also refers to, which is why the green check comes
    // before it.
    const TBitmap& lettered = Render();
    EXPECT_EQ(lettered.PixelAt(10, 10), clGreen);
    bool white = false;
    for (int y = 5; y < 35 && !white; ++y)
        for (int x = 5; x < 35 && !white; ++x)
            white = lettered.PixelAt(10 + x, 10 + y) == clWhite;
    EXPECT_TRUE(white);
}

// The two components are the label and the image. Freeing the panel must also take it off the
// form's list, or the form would free it a second time when it goes.
TEST(BorderPanel, OwnerFreesItWithItsChildren) {
    TOwnedPtr<TForm> form(Create<TForm>(nullptr));
    auto* panel = new TBorderPanel(form.get());
    EXPECT_EQ(panel->ComponentCount(), 2);
    panel->Free();
    EXPECT_EQ(form->ComponentCount(), 0);
}

} // namespace
