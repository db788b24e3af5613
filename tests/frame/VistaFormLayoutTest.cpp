// Layout, edge resizing, moving, maximising and the window class of the skinned form.
#include "tests/frame/FrameTestSupport.h"
#include "tests/support/RowNames.h"

#include "platform/kernel/Screen.h"
#include "platform/system/Version.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The variable exists only so that the call runs during static initialisation, before the tests
// start. gtest takes ownership of the environment and deletes it.
const auto* const NoDialogs = ::testing::AddGlobalTestEnvironment(new TNoDialogsEnvironment);

// The numbers hang together. The title starts at the border width 6 and is 40 high, and the icon
// area adds 52, which gives the client top 98. The main panel leaves 8 on the left, right and
// bottom: 599 - 16 = 583 wide and 502 - 98 - 8 = 396 high. The hidden maximise image shares the
// place 545 with the close image, so it takes no room from the minimise image at 545 - 26 = 519.
TEST(VistaFormLayout, MainWindowSizesGiveTheDocumentedPositions) {
    auto form = MakeMainShapedForm();
    // Connected before the realign, since the layout reports the icon area while it runs; the size
    // check below expects exactly one report.
    form->OnFormRealign = {form.get(), &TProbeForm::IconAreaReported};
    form->RequestRealign(true);

    EXPECT_EQ(form->VistaForm_LabelHeadTitle->BoundsRect(), Bounds(50, 6, 461, 40));
    EXPECT_EQ(form->VistaForm_SmallLogo->Left(), 10);
    EXPECT_EQ(form->VistaForm_SmallLogo->Top(), 9);
    EXPECT_EQ(form->VistaForm_ImageClose->BoundsRect(), Bounds(545, 1, 42, 18));
    EXPECT_FALSE(form->VistaForm_ImageMax->Visible());
    EXPECT_EQ(form->VistaForm_ImageMax->Left(), 545);
    EXPECT_EQ(form->VistaForm_ImageMin->BoundsRect(), Bounds(519, 1, 26, 18));
    EXPECT_EQ(form->ClientTop(), 98);
    EXPECT_EQ(form->ClientLeft(), 8);
    EXPECT_EQ(form->VistaForm_PanelMainArea->BoundsRect(), Bounds(8, 98, 583, 396));
    ASSERT_EQ(form->IconAreas.size(), 1u);
    EXPECT_EQ(form->IconAreas[0], Rect(8, 47, 519, 97));
}

// At a scale of 2 the logo is drawn from a picture of twice its pixels: the same kite,
// each 2 x 2 block of it close to the pixel it stands for, yet finer (blocks of more than
// one colour along its edges).
TEST(VistaFormLayout, TheLogoHasAPictureOfTwiceItsPixelsForAScaleOfTwo) {
    auto form = MakeMainShapedForm();
    TImage* logo = form->VistaForm_SmallLogo;
    TBitmap* sharp = logo->DevicePicture();
    // ASSERT here and for the sizes, because the loops below would otherwise use a null picture or
    // read outside it.
    ASSERT_NE(sharp, nullptr);
    EXPECT_EQ(logo->DevicePictureScale(), 2);
    TBitmap* plain = logo->Picture()->Bitmap();
    ASSERT_EQ(sharp->Width(), 2 * plain->Width());
    ASSERT_EQ(sharp->Height(), 2 * plain->Height());
    // The two counts guard against opposite mistakes. A plain enlargement would have no block of
    // mixed colours, and a different drawing would have many blocks far from the small picture.
    int mixedBlocks = 0;
    int farBlocks = 0;
    for (int y = 0; y < plain->Height(); ++y)
        for (int x = 0; x < plain->Width(); ++x) {
            const TColor one = plain->Canvas()->Pixels(x, y);
            int distance = 0;
            bool mixed = false;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const TColor four = sharp->Canvas()->Pixels(2 * x + dx, 2 * y + dy);
                    mixed = mixed || four != sharp->Canvas()->Pixels(2 * x, 2 * y);
                    // Takes the three colour bytes one at a time, so that a difference in one does
                    // not carry into the next.
                    for (int shift : {0, 8, 16})
                        distance += std::abs(static_cast<int>((one >> shift) & 0xFF) -
                                             static_cast<int>((four >> shift) & 0xFF));
                }
            mixedBlocks += mixed ? 1 : 0;
            // A block sums 4 pixels with 3 colour bytes each, so the limit 4 * 3 * 96 = 1152 means
            // an average difference of more than 96 for each byte. Smoothed edges may exceed it
            // here and there, which is why fewer than 40 such blocks are allowed rather than none.
            farBlocks += distance > 4 * 3 * 96 ? 1 : 0;
        }
    EXPECT_GT(mixedBlocks, 40) << "the picture is the small one enlarged";
    EXPECT_LT(farBlocks, 40) << "the picture is another one";
}

// The values before any layout has run: the client top is still 0 here, although the same form
// gives 98 once it is realigned.
TEST(VistaFormLayout, CreationValues) {
    auto form = MakeMainShapedForm();
    EXPECT_EQ(form->TransparentPercent(), 0);
    EXPECT_TRUE(form->CanFormResize());
    EXPECT_EQ(form->WinBorder(), 5);
    EXPECT_EQ(form->WinBorderWidth(), 6);
    EXPECT_FALSE(form->AllCornerRound());
    EXPECT_EQ(form->ButtonHotColor(), 0x00E04486);
    EXPECT_EQ(form->CloseButtonHotColor(), 0x000223D1);
    EXPECT_EQ(form->CloseButtonColor(), 0x00263AB7);
    EXPECT_FALSE(form->SharedStyle());
    EXPECT_TRUE(form->UseSharedColor());
    EXPECT_EQ(form->TitleHeight(), 40);
    EXPECT_EQ(form->TitleGradientLevel(), 30);
    EXPECT_EQ(form->TitleGamma(), 1.0f);
    EXPECT_TRUE(form->HasIconArea());
    EXPECT_EQ(form->IconAreaHeight(), 52);
    EXPECT_EQ(form->ClientTop(), 0);
    EXPECT_FALSE(form->IsShadowTitle());
    EXPECT_EQ(form->MainAreaColor(), 0x00ADCBAB);
    EXPECT_EQ(form->BackGroundImage(), form->VistaForm_ImageBackGround);
    EXPECT_EQ(form->ClientMainPanel(), form->VistaForm_PanelMainArea);
    EXPECT_EQ(form->Caption(), "Title");
    EXPECT_EQ(form->BorderStyle(), bsNone);
    // The default background is loaded (as a JPEG) until the first frame update.
    ASSERT_NE(form->BackGroundImage()->Picture()->Graphic(), nullptr);
    EXPECT_EQ(form->BackGroundImage()->Picture()->Width(), 650);
    EXPECT_EQ(form->BackGroundImage()->Picture()->Height(), 120);
}

TEST(VistaFormLayout, CaptionWritesTheTitleLabel) {
    auto form = MakeMainShapedForm();
    form->SetCaption("Wordkite Helper v1.0");
    EXPECT_EQ(form->VistaForm_LabelHeadTitle->Caption(), "Wordkite Helper v1.0");
    EXPECT_EQ(form->Caption(), "Wordkite Helper v1.0");
}

// The listener is still called once when there is no icon area, but gets a rectangle whose bottom
// lies above its top. A listener has to take that as "no area" and not compute a height from it.
TEST(VistaFormLayout, WithoutIconAreaTheMainPanelStartsUnderTheTitle) {
    auto form = MakeMainShapedForm();
    form->OnFormRealign = {form.get(), &TProbeForm::IconAreaReported};
    form->SetHasIconArea(false);
    form->LayoutFrame();
    EXPECT_EQ(form->ClientTop(), form->TitleBottom());
    ASSERT_EQ(form->IconAreas.size(), 1u);
    EXPECT_LT(form->IconAreas[0].Bottom, form->IconAreas[0].Top);
}

// Right to left: close at 545, maximise 26 further at 519, minimise another 26 at 493. The title
// begins at 50 and ends 8 before the leftmost button, so a third button costs it 26 pixels of
// width: 435 instead of 461.
TEST(VistaFormLayout, AllThreeButtonsSitEdgeToEdgeFromTheRight) {
    auto form = MakeMainShapedForm();
    form->SetBorderIcons({biSystemMenu, biMinimize, biMaximize});
    form->LayoutFrame();
    EXPECT_EQ(form->VistaForm_ImageClose->Left(), 599 - 8 - 4 - 42);
    EXPECT_EQ(form->VistaForm_ImageMax->Left(), 545 - 26);
    EXPECT_EQ(form->VistaForm_ImageMin->Left(), 545 - 52);
    EXPECT_EQ(form->VistaForm_LabelHeadTitle->Width(), 493 - 50 - 8);
}

// TitleBottom is more than a query: it also puts the label back to the title height. The 7 set by
// hand is gone after the call, and the result is top 6 plus height 40, then 6 plus 30.
TEST(VistaFormLayout, TitleBottomSetsTheTitleHeightEveryTime) {
    auto form = MakeMainShapedForm();
    form->VistaForm_LabelHeadTitle->SetHeight(7);
    EXPECT_EQ(form->TitleBottom(), 46);
    EXPECT_EQ(form->VistaForm_LabelHeadTitle->Height(), 40);
    form->SetTitleHeight(30);
    EXPECT_EQ(form->TitleBottom(), 36);
}

// On a hidden form the setter only stores the width, and the label stays at 2 until Show lays out
// the form. On a visible form it takes effect at once. The label's top equals the width and the
// client area starts 2 further in: 10 gives 12, 4 gives 6.
TEST(VistaFormLayout, WinBorderWidthRelaysOutOnlyAVisibleForm) {
    auto form = MakeMainShapedForm();
    form->SetWinBorderWidth(10);
    EXPECT_EQ(form->WinBorderWidth(), 10);
    EXPECT_EQ(form->VistaForm_LabelHeadTitle->Top(), 2); // the description's place
    form->Show();
    EXPECT_EQ(form->VistaForm_LabelHeadTitle->Top(), 10);
    EXPECT_EQ(form->ClientLeft(), 12);
    form->SetWinBorderWidth(4);
    EXPECT_EQ(form->VistaForm_LabelHeadTitle->Top(), 4);
    EXPECT_EQ(form->VistaForm_PanelMainArea->Left(), 6);
}

// A hidden image gets no picture at all, so code that reads the maximise image has to allow for a
// null graphic.
TEST(VistaFormLayout, ShowPaintsOnlyTheVisibleCaptionImages) {
    auto form = MakeMainShapedForm();
    form->Show();
    EXPECT_TRUE(form->VistaForm_ImageMin->Visible());
    EXPECT_TRUE(form->VistaForm_ImageClose->Visible());
    EXPECT_FALSE(form->VistaForm_ImageMax->Visible());
    EXPECT_EQ(form->VistaForm_ImageMin->Picture()->Width(), 26);
    EXPECT_EQ(form->VistaForm_ImageClose->Picture()->Width(), 42);
    EXPECT_EQ(form->VistaForm_ImageMax->Picture()->Graphic(), nullptr);
}

// At a scale of 2 the minimise and close images show their face doubled and the glyph
// drawn in device pixels: blocks of four pixels of more than one colour where its strokes
// and edges run, none elsewhere on the face.
TEST(VistaFormLayout, TheCaptionGlyphsHaveAPictureDrawnInDevicePixels) {
    // Show comes first, because the caption images get their pictures when the form is shown.
    auto form = MakeMainShapedForm();
    form->Show();
    for (TImage* image : {form->VistaForm_ImageMin, form->VistaForm_ImageClose}) {
        TBitmap* sharp = image->DevicePicture();
        ASSERT_NE(sharp, nullptr) << image->Name();
        EXPECT_EQ(image->DevicePictureScale(), 2);
        EXPECT_EQ(sharp->Width(), 2 * image->Width());
        EXPECT_EQ(sharp->Height(), 2 * image->Height());
        int mixed = 0;
        for (int y = 0; y < image->Height(); ++y)
            for (int x = 0; x < image->Width(); ++x) {
                const TColor corner = sharp->PixelAt(2 * x, 2 * y);
                // Compares the other three pixels of a block with its top-left one; a block that
                // was merely enlarged has four equal pixels and is not counted.
                if (sharp->PixelAt(2 * x + 1, 2 * y) != corner ||
                    sharp->PixelAt(2 * x, 2 * y + 1) != corner ||
                    sharp->PixelAt(2 * x + 1, 2 * y + 1) != corner)
                    ++mixed;
            }
        EXPECT_GT(mixed, 10) << image->Name() << ": the picture is the image enlarged";
        // Its bottom-left pixel, the key colour of a transparent picture, is the image's.
        EXPECT_EQ(sharp->PixelAt(0, sharp->Height() - 1),
                  image->Picture()->Bitmap()->PixelAt(0, image->Height() - 1));
    }
}

// Expected is one of the HT codes, or 0 for a point that lies on no border.
struct HitCase {
    const char* Name;
    TPoint Point;
    int Expected;
};

using TestSupport::PrintTo;

class BorderHitTestCases : public ::testing::TestWithParam<HitCase> {};

TEST_P(BorderHitTestCases, MainWindowSize) {
    const HitCase& c = GetParam();
    // Mind the order of the arguments: the height 502 comes before the width 599. Swapped, the
    // bottom and right cases would fail.
    EXPECT_EQ(TVistaForm::BorderHitTest(c.Point, 502, 599, 5), c.Expected);
}

// The bands are not the same on both sides. With a border of 5, the near edges include 5 itself
// and so cover six pixels, 0 to 5; the far edges start at 599 - 5 = 594 and 502 - 5 = 497 and
// cover five. In a corner both bands apply, and the corner code wins over the plain edge.
INSTANTIATE_TEST_SUITE_P(
    VistaForm, BorderHitTestCases,
    ::testing::Values(HitCase{"Origin", {0, 0}, HTTOPLEFT},
                      HitCase{"InnerTopLeft", {5, 5}, HTTOPLEFT}, HitCase{"JustInside", {6, 6}, 0},
                      HitCase{"Top", {593, 3}, HTTOP}, HitCase{"TopRight", {594, 3}, HTTOPRIGHT},
                      HitCase{"AboveBottom", {300, 496}, 0},
                      HitCase{"Bottom", {300, 497}, HTBOTTOM}, HitCase{"Left", {2, 200}, HTLEFT},
                      HitCase{"Right", {594, 200}, HTRIGHT},
                      HitCase{"BottomLeft", {5, 497}, HTBOTTOMLEFT},
                      HitCase{"BottomRight", {598, 501}, HTBOTTOMRIGHT}),
    TestSupport::RowName());

// The form is shown in SetUp, so that it is laid out and the hit tests meet its controls in their
// final places.
class VistaFormShown : public ::testing::Test {
protected:
    void SetUp() override {
        Form = MakeMainShapedForm();
        Form->Show();
    }

    // WM_NCHITTEST carries screen coordinates, while the tests think in client ones. The form sits
    // at 40, 30, so passing client values straight on would test another point.
    LRESULT HitTest(int clientX, int clientY) {
        const TPoint screen = Form->ClientToScreen({clientX, clientY});
        return SendMessage(Form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(screen.X, screen.Y));
    }

    TOwnedPtr<TProbeForm> Form;
};

TEST_F(VistaFormShown, EdgesResizeOverTheBackground) {
    EXPECT_EQ(HitTest(0, 0), HTTOPLEFT);
    EXPECT_EQ(HitTest(300, 499), HTBOTTOM);
    EXPECT_EQ(HitTest(597, 300), HTRIGHT);
    EXPECT_EQ(HitTest(300, 300), HTCLIENT); // over the main panel
    EXPECT_EQ(HitTest(300, 60), HTCLIENT);  // over the background, inside
}

// What lies under the pointer decides before the edge does: 530, 3 is within the top band but over
// the minimise image, which spans 519 to 545. The logo normally stays clear of the band, so it is
// moved into the corner, where 2, 2 would otherwise resize.
TEST_F(VistaFormShown, EdgesNeverResizeOverCaptionImagesOrTheLogo) {
    EXPECT_EQ(HitTest(530, 3), HTCLIENT); // the minimise image, inside the top band
    EXPECT_EQ(HitTest(560, 2), HTCLIENT); // the close image
    Form->VistaForm_SmallLogo->SetBounds(0, 0, 32, 32);
    EXPECT_EQ(HitTest(2, 2), HTCLIENT);
}

TEST_F(VistaFormShown, NoEdgesWhenResizingIsOffOrTheFormIsMaximised) {
    Form->SetCanFormResize(false);
    EXPECT_EQ(HitTest(0, 0), HTCLIENT);
    // Resizing is switched on again first, so that the second check can only pass because of the
    // maximised state.
    Form->SetCanFormResize(true);
    Form->SetWindowState(wsMaximized);
    EXPECT_EQ(HitTest(0, 0), HTCLIENT);
}

struct PressCase {
    const char* Name;
    TPoint Point;
    bool Moves;
};

class BackgroundPressCases : public ::testing::TestWithParam<PressCase> {};

// Calls the handler directly with the background as sender. The probe form records the system
// command instead of passing it on, so no move loop blocks the test.
TEST_P(BackgroundPressCases, MoveArea) {
    auto form = MakeMainShapedForm();
    const PressCase& c = GetParam();
    form->VistaForm_PanelBackgroundMouseDown(form->VistaForm_ImageBackGround, mbLeft, {}, c.Point.X,
                                             c.Point.Y);
    EXPECT_EQ(form->BackgroundDrag(), c.Moves);
    if (c.Moves)
        EXPECT_EQ(form->SysCommands, (std::vector<WPARAM>{0xF012}));
    else
        EXPECT_TRUE(form->SysCommands.empty());
}

// A point just off the border is not enough near a corner: on the row 496 the form moves from x
// 300 but not from x 592.
INSTANTIATE_TEST_SUITE_P(VistaForm, BackgroundPressCases,
                         ::testing::Values(PressCase{"InsideBorder", {6, 20}, true},
                                           PressCase{"OnBorder", {5, 20}, false},
                                           PressCase{"TopLeftCorner", {3, 3}, false},
                                           PressCase{"TopRightCorner", {595, 6}, false},
                                           PressCase{"BottomLeftCorner", {6, 497}, false},
                                           PressCase{"BottomRightCorner", {592, 496}, false},
                                           PressCase{"NearBottomEdge", {300, 496}, true},
                                           PressCase{"BottomBand", {300, 497}, false}),
                         TestSupport::RowName());

// A press on the title moves the form without setting the drag flag, which belongs to the
// background alone. The layout has to run first: before it the label's top is 2, within the border
// of 5.
TEST(VistaFormMove, EveryLeftPressOnTheTitleMovesWithTheCreationValues) {
    auto form = MakeMainShapedForm();
    form->LayoutFrame(); // title at top 6 > WinBorder 5
    form->VistaForm_PanelBackgroundMouseDown(form->VistaForm_LabelHeadTitle, mbLeft, {}, 0, 0);
    EXPECT_EQ(form->SysCommands, (std::vector<WPARAM>{0xF012}));
    EXPECT_FALSE(form->BackgroundDrag());
}

// The left press sets the flag and records a command; the list is then cleared, so that anything
// found in it at the end comes from the right presses.
TEST(VistaFormMove, RightPressesNeitherMoveNorClearTheDragFlag) {
    auto form = MakeMainShapedForm();
    form->VistaForm_PanelBackgroundMouseDown(form->VistaForm_ImageBackGround, mbLeft, {}, 6, 20);
    form->SysCommands.clear();
    form->VistaForm_PanelBackgroundMouseDown(form->VistaForm_ImageBackGround, mbRight, {}, 300, 60);
    form->VistaForm_PanelBackgroundMouseDown(form->VistaForm_LabelHeadTitle, mbRight, {}, 10, 10);
    EXPECT_TRUE(form->BackgroundDrag());
    EXPECT_TRUE(form->SysCommands.empty());
}

// A left press on any control other than the title or background, here the main panel, resets the
// flag without sending a command, so a later double click on the background cannot act on an old
// press.
TEST(VistaFormMove, OtherSendersOnlyClearTheDragFlag) {
    auto form = MakeMainShapedForm();
    form->VistaForm_PanelBackgroundMouseDown(form->VistaForm_ImageBackGround, mbLeft, {}, 6, 20);
    form->SysCommands.clear();
    form->VistaForm_PanelBackgroundMouseDown(form->VistaForm_PanelMainArea, mbLeft, {}, 50, 50);
    EXPECT_FALSE(form->BackgroundDrag());
    EXPECT_TRUE(form->SysCommands.empty());
}

// The drag flag left by the last press decides for the background: 3, 3 is in the corner and
// leaves it false, so the double click does nothing, while 6, 20 sets it and the form is
// maximised. The title needs no flag, and its double click restores the form with no press before
// it.
TEST(VistaFormMaximise, DoubleClickOnTheBackgroundFollowsTheLastPress) {
    auto form = MakeMainShapedForm();
    form->Show();
    TImage* background = form->VistaForm_ImageBackGround;
    form->VistaForm_PanelBackgroundMouseDown(background, mbLeft, {}, 3, 3);
    form->VistaForm_LabelHeadTitleDblClick(background);
    EXPECT_EQ(form->WindowState(), wsNormal);

    form->VistaForm_PanelBackgroundMouseDown(background, mbLeft, {}, 6, 20);
    form->VistaForm_LabelHeadTitleDblClick(background);
    EXPECT_EQ(form->WindowState(), wsMaximized);
    form->VistaForm_LabelHeadTitleDblClick(form->VistaForm_LabelHeadTitle);
    EXPECT_EQ(form->WindowState(), wsNormal);
}

// Tries all three ways in, the button, the title and the background. The last gets a valid press
// first, so that the refusal cannot be put down to the drag flag.
TEST(VistaFormMaximise, RefusedWhenTheFormMayNotResize) {
    auto form = MakeMainShapedForm();
    form->Show();
    form->SetCanFormResize(false);
    form->VistaForm_ImageMaxClick(form->VistaForm_ImageMax);
    EXPECT_EQ(form->WindowState(), wsNormal);
    form->VistaForm_LabelHeadTitleDblClick(form->VistaForm_LabelHeadTitle);
    EXPECT_EQ(form->WindowState(), wsNormal);
    form->VistaForm_PanelBackgroundMouseDown(form->VistaForm_ImageBackGround, mbLeft, {}, 6, 20);
    form->VistaForm_LabelHeadTitleDblClick(form->VistaForm_ImageBackGround);
    EXPECT_EQ(form->WindowState(), wsNormal);
}

TEST(VistaFormMaximise, MaximisedFormKeepsToTheWorkArea) {
    auto form = MakeMainShapedForm();
    form->Show();
    const TRect normal = form->BoundsRect();
    form->VistaForm_ImageMaxClick(nullptr);
    ASSERT_EQ(form->WindowState(), wsMaximized);
    const TRect work = Screen->WorkAreaRect();
    EXPECT_EQ(form->BoundsRect(), work);

    // The flags say that neither place nor size is to change, and still the handler must write the
    // work area into the structure. The system reads it back after the message, so the values have
    // to be changed in place.
    WINDOWPOS pos{form->Handle(), 0, 10, 20, 300, 200, SWP_NOMOVE | SWP_NOSIZE};
    SendMessage(form->Handle(), WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    EXPECT_EQ(Bounds(pos.x, pos.y, pos.cx, pos.cy), work);

    form->SetBounds(10, 20, 300, 200);
    EXPECT_EQ(form->BoundsRect(), work);

    // The bounds restored are those from before maximising; the SetBounds call made in between
    // must not have replaced them.
    form->VistaForm_ImageMaxClick(nullptr);
    EXPECT_EQ(form->WindowState(), wsNormal);
    EXPECT_EQ(form->BoundsRect(), normal);
}

// The counterpart to the test above: in the normal state the handler leaves the requested place
// and size as they came in.
TEST(VistaFormMaximise, NormalFormMayGoAnywhere) {
    auto form = MakeMainShapedForm();
    form->Show();
    WINDOWPOS pos{form->Handle(), 0, 10, 20, 300, 200, 0};
    SendMessage(form->Handle(), WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    EXPECT_EQ(Bounds(pos.x, pos.y, pos.cx, pos.cy), Bounds(10, 20, 300, 200));
}

// A second form is needed to tell the two actions apart: minimising reaches both windows, closing
// only the one whose button was used.
TEST(VistaFormCaptionActions, MinimiseMinimisesTheApplicationAndCloseHidesTheForm) {
    auto form = MakeMainShapedForm();
    auto other = MakeMainShapedForm();
    form->Show();
    other->Show();
    form->VistaForm_ImageMinClick(form->VistaForm_ImageMin);
    EXPECT_TRUE(form->Minimized());
    EXPECT_TRUE(other->Minimized()); // the whole application, not only the form
    // Undoes the minimising before the close button is tried, so that the second half starts with
    // both forms up again.
    Application->Restore();

    form->VistaForm_ImageCloseClick(form->VistaForm_ImageClose);
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(other->Visible());
}

// Puts another system version into the global variables for one scope. The members are initialised
// before the constructor's body runs, so the old values are saved before they are overwritten, and
// the destructor brings them back even when the scope is left early.
class VersionScope {
public:
    VersionScope(int platform, int major, int minor)
        : FPlatform(Win32Platform), FMajor(Win32MajorVersion), FMinor(Win32MinorVersion) {
        Win32Platform = platform;
        Win32MajorVersion = major;
        Win32MinorVersion = minor;
    }
    ~VersionScope() {
        Win32Platform = FPlatform;
        Win32MajorVersion = FMajor;
        Win32MinorVersion = FMinor;
    }

private:
    int FPlatform, FMajor, FMinor;
};

// The cases pin down the comparison: 5.1 is the lowest version accepted, 6.0 passes although its
// minor number is lower, 4.9 fails although its minor number is higher, and 10.0 of the other
// family fails whatever its number.
TEST(VistaFormWindowClass, DropShadowFromVersion51OfTheNtFamily) {
    EXPECT_TRUE(TVistaForm::IsWinXpOrLater());
    const struct {
        int Platform, Major, Minor;
        bool Expected;
    } cases[] = {{VER_PLATFORM_WIN32_NT, 5, 1, true},
                 {VER_PLATFORM_WIN32_NT, 5, 0, false},
                 {VER_PLATFORM_WIN32_NT, 6, 0, true},
                 {VER_PLATFORM_WIN32_NT, 4, 9, false},
                 {VER_PLATFORM_WIN32_WINDOWS, 10, 0, false}};
    for (const auto& c : cases) {
        // Declared inside the loop, so that each pass ends with the real version restored and the
        // next one saves that and not the previous case.
        VersionScope version(c.Platform, c.Major, c.Minor);
        EXPECT_EQ(TVistaForm::IsWinXpOrLater(), c.Expected) << c.Major << "." << c.Minor;
        auto form = MakeMainShapedForm();
        TCreateParams params;
        form->CreateParams(params);
        EXPECT_EQ((params.WindowClass.style & CS_DROPSHADOW) != 0, c.Expected);
    }
    auto form = MakeMainShapedForm();
    // Asking for the handle creates the window, and with it the class whose style is read next.
    // The faked versions are gone by now, so this relies on the real one passing the first check
    // of the test.
    form->Handle();
    EXPECT_NE(form->WindowClassStyle() & CS_DROPSHADOW, 0u) << "made with the current version";
}

TEST(VistaFormLayout, FormIsDestroyedCleanlyAndUnregisters) {
    auto form = MakeMainShapedForm();
    // Kept only to be compared with the entries of the list; after the reset it must not be
    // dereferenced.
    TVistaForm* raw = form.get();
    // A reference and not a copy, so that the second search sees the list as it is after the form
    // has gone.
    const auto& forms = VistaStyleMan->Forms();
    EXPECT_NE(std::find(forms.begin(), forms.end(), raw), forms.end());
    form.reset();
    EXPECT_EQ(std::find(forms.begin(), forms.end(), raw), forms.end());
}

} // namespace
