// Window calls on form handles: shape, layered opacity through the looked-up procedure,
// redraw switching, the position-changing message, maximising onto the work area.

#include "ControlsFixture.h"
#include "tests/support/RowNames.h"

#include "platform/controls/Panel.h"
#include "platform/host/FormHost.h"
#include "platform/kernel/Mouse.h"
#include "platform/kernel/Screen.h"
#include "platform/kernel/WindowApi.h"
#include "platform/system/Library.h"
#include "platform/system/Version.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QToolTip>

namespace {

using WindowApi = ControlsTest;

TEST_F(WindowApi, RegionShapesTheWindowAndItsHitArea) {
    auto form = MakeForm(100, 80);
    // The arguments are width and height. The form itself sits at (100, 80) on the screen, which
    // is why the points below add those numbers.
    form->Show();
    EXPECT_EQ(FindDragTarget({100 + 1, 80 + 1}, true), form.get());
    // On success the window takes over the region, so it is not deleted here. The failed call at
    // the end leaves its region with the caller, who has to delete it.
    EXPECT_EQ(SetWindowRgn(form->Handle(), CreateRoundRectRgn(0, 0, 101, 80, 11, 11), true), 1);
    ASSERT_NE(form->WindowRegion(), nullptr);
    EXPECT_FALSE(form->WindowRegion()->Contains(0, 0));
    EXPECT_TRUE(form->WindowRegion()->Contains(50, 40));
    // The rounded corner cuts off (0, 0), so a hit there falls through the form, although its
    // bounds still contain the point.
    EXPECT_EQ(FindDragTarget({100 + 0, 80 + 0}, true), nullptr) << "outside the region";
    EXPECT_EQ(FindDragTarget({100 + 50, 80 + 40}, true), form.get());
    // A zero region removes the shape, and the window is a full rectangle again.
    EXPECT_EQ(SetWindowRgn(form->Handle(), 0, true), 1);
    EXPECT_EQ(form->WindowRegion(), nullptr);
    HRGN spare = CreateRectRgn(0, 0, 5, 5);
    EXPECT_EQ(SetWindowRgn(0x7FFFFFF0, spare, true), 0) << "unknown window: still ours";
    DeleteObject(spare);
}

TEST_F(WindowApi, LayeredAlphaFoundThroughTheLibraryMakesTheWindowTranslucent) {
    using TSetLayered = BOOL (*)(HWND, COLORREF, BYTE, DWORD);
    auto form = MakeForm(100, 80);
    const HWND handle = form->Handle();
    EXPECT_EQ(Win32Platform, VER_PLATFORM_WIN32_NT);
    EXPECT_GE(Win32MajorVersion, 5);
    HMODULE user32 = LoadLibrary("USER32.DLL");
    ASSERT_NE(user32, 0u);
    // The procedure is found by name at run time, so nothing checks the signature in the cast; it
    // must match the real one.
    auto setLayered =
        reinterpret_cast<TSetLayered>(GetProcAddress(user32, "SetLayeredWindowAttributes"));
    ASSERT_NE(setLayered, nullptr);
    // Alpha is refused until the window has the WS_EX_LAYERED style, so the style has to be set
    // first.
    EXPECT_EQ(setLayered(handle, 0, 128, LWA_ALPHA), 0) << "not layered yet";
    SetWindowLong(handle, GWL_EXSTYLE, WS_EX_LAYERED);
    EXPECT_EQ(GetWindowLong(handle, GWL_EXSTYLE), WS_EX_LAYERED);
    EXPECT_EQ(setLayered(handle, 0, 178, LWA_ALPHA), 1);
    // Alpha runs from 0 to 255 and opacity from 0 to 1, so 178 becomes about 0.698. The form and
    // its Qt host window must both follow.
    EXPECT_NEAR(form->Opacity(), 178 / 255.0, 1e-9);
    EXPECT_NEAR(HostOf(form.get())->windowOpacity(), 178 / 255.0, 0.01);
    EXPECT_EQ(setLayered(handle, 0, 255, LWA_ALPHA), 1);
    EXPECT_DOUBLE_EQ(form->Opacity(), 1.0);
    EXPECT_TRUE(FreeLibrary(user32));
    // The handle of a library that cannot be loaded goes straight into the lookup, which then
    // finds nothing.
    EXPECT_EQ(GetProcAddress(LoadLibrary("nosuch.dll"), "SetLayeredWindowAttributes"), nullptr);
}

TEST_F(WindowApi, RedrawOffHoldsPaintingUntilRedrawWindow) {
    auto form = MakeForm(100, 80);
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    form->Show();
    // Gets the pending first paint done, so that the count taken next is a steady starting point.
    form->Update();
    const int before = panel->PaintCount();
    SendMessage(form->Handle(), WM_SETREDRAW, 0, 0);
    panel->Refresh();
    // With redrawing off, even an explicit Refresh must not reach the panel's painting.
    EXPECT_EQ(panel->PaintCount(), before);
    SendMessage(form->Handle(), WM_SETREDRAW, 1, 0);
    // RDW_ALLCHILDREN carries the invalidation down to the panel. Just one paint is expected in
    // total, so the Refresh held back earlier must not add a second.
    RedrawWindow(form->Handle(), nullptr, 0,
                 RDW_INVALIDATE | RDW_NOINTERNALPAINT | RDW_ALLCHILDREN | RDW_FRAME);
    PlatformTest::ProcessMessages();
    EXPECT_EQ(panel->PaintCount(), before + 1);
}

// A form that keeps every proposed position at x = 10.
class TPinnedForm : public TForm {
public:
    using TForm::TForm;
    // LParam carries the address of the proposed position. Changing it in place, before the
    // inherited handler runs, changes where the form ends up.
    void WndProc(TMessage& Message) override {
        if (Message.Msg == WM_WINDOWPOSCHANGING) {
            auto* pos = reinterpret_cast<WINDOWPOS*>(Message.LParam);
            pos->x = 10;
            ++Changing;
        }
        if (Message.Msg == WM_WININICHANGE) ++SettingChanges;
        TForm::WndProc(Message);
    }
    int Changing = 0;
    int SettingChanges = 0;
};

TEST_F(WindowApi, PositionChangesPassTheWindowProcedure) {
    TOwnedPtr<TPinnedForm> form(Create<TPinnedForm>(nullptr));
    form->SetBounds(50, 60, 100, 80);
    EXPECT_EQ(form->Left(), 50) << "no window yet, no message";
    // Called only to create the window; from here on SetBounds goes through the window procedure.
    form->Handle();
    form->SetBounds(50, 60, 120, 80);
    // The 50 asked for became 10 on the way, while top, width and height were taken as given.
    EXPECT_EQ(form->BoundsRect(), Bounds(10, 60, 120, 80));
    EXPECT_EQ(form->Changing, 1);
    SendMessage(form->Handle(), WM_WININICHANGE, SPI_SETWORKAREA, 0);
    EXPECT_EQ(form->SettingChanges, 1);
}

TEST_F(WindowApi, MaximisedFormCoversTheWorkAreaAndRestores) {
    auto form = MakeForm(100, 80);
    form->Constraints()->SetMinWidth(140);
    // The form was made 100 wide, and setting the minimum widens it without waiting for the next
    // resize.
    EXPECT_EQ(form->Width(), 140) << "constraints apply at once";
    form->Show();
    form->SetWindowState(wsMaximized);
    EXPECT_EQ(form->BoundsRect(), Screen->WorkAreaRect());
    form->SetWindowState(wsNormal);
    // Restoring brings back the bounds from before maximising, including the width of 140 forced
    // by the constraint.
    EXPECT_EQ(form->BoundsRect(), Bounds(100, 80, 140, 80));
}

TEST_F(WindowApi, FirstShowCentresOnTheScreenOrTheMainForm) {
    auto form = MakeForm(100, 80);
    form->SetPosition(poScreenCenter);
    form->Show();
    const TRect work = Screen->WorkAreaRect();
    // Centring counts from the work area's own corner, which need not be (0, 0). With a work area
    // 1000 wide, the left edge lies 450 from its left.
    EXPECT_EQ(form->Left(), work.Left + (work.Width() - 100) / 2);
    EXPECT_EQ(form->Top(), work.Top + (work.Height() - 80) / 2);
    EXPECT_TRUE(form->Showing());
    form->Hide();
    EXPECT_FALSE(form->Showing());
}

// A window larger than the work area is placed with its caption on it: the top on the top
// edge, and the right edge (the close button's) on the right one when it is wider.
struct TLargeWindowCase {
    // The extras are added to the work area's size, so the cases hold on any screen; a negative
    // one makes the window smaller than the area.
    const char* Name;
    int ExtraWidth;
    int ExtraHeight;
};

using TestSupport::PrintTo;

// WindowApi is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class LargeWindowPlace : public WindowApi, public testing::WithParamInterface<TLargeWindowCase> {};

TEST_P(LargeWindowPlace, KeepsTheCaptionOnTheWorkArea) {
    const TRect work = Screen->WorkAreaRect();
    const int width = work.Width() + GetParam().ExtraWidth;
    const int height = work.Height() + GetParam().ExtraHeight;
    auto form = MakeForm(width, height);
    form->SetPosition(poScreenCenter);
    form->Show();
    const int centredLeft = work.Left + (work.Width() - width) / 2;
    // A window 98 too wide would, if centred, hang over by 49 on both sides. Instead its right
    // edge meets the work area's and all 98 are lost on the left.
    EXPECT_EQ(form->Left(), GetParam().ExtraWidth > 0 ? work.Right - width : centredLeft);
    // Centring a window 204 too tall would push its caption 102 above the work area, so the top is
    // held at the edge and the bottom runs over.
    EXPECT_EQ(form->Top(),
              GetParam().ExtraHeight > 0 ? work.Top : work.Top + (work.Height() - height) / 2);
    EXPECT_GE(form->Top(), work.Top);
    EXPECT_LE(form->Left() + width, work.Right);
}

INSTANTIATE_TEST_SUITE_P(WindowApi, LargeWindowPlace,
                         testing::Values(TLargeWindowCase{"fits", -200, -100},
                                         TLargeWindowCase{"taller", -200, 204},
                                         TLargeWindowCase{"wider", 98, -100},
                                         TLargeWindowCase{"both", 98, 204}),
                         TestSupport::RowName());

TEST_F(WindowApi, CreateParamsGiveTheClassStyle) {
    class TShadowForm : public TForm {
    public:
        using TForm::TForm;

    protected:
        void CreateParams(TCreateParams& Params) override {
            // The inherited method fills in the parameters first. The flag is then added with OR,
            // so that the other style bits survive.
            TForm::CreateParams(Params);
            Params.WindowClass.style |= CS_DROPSHADOW;
        }
    };
    TOwnedPtr<TShadowForm> form(Create<TShadowForm>(nullptr));
    // The class style is still zero because CreateParams takes effect only when Handle creates the
    // window.
    EXPECT_EQ(form->WindowClassStyle(), 0u);
    form->Handle();
    EXPECT_EQ(form->WindowClassStyle() & CS_DROPSHADOW, CS_DROPSHADOW);
}

} // namespace

namespace {

TEST_F(WindowApi, PointerShapesFollowTheControlsAndTheApplicationOverride) {
    auto form = MakeForm(200, 100);
    auto* link = new TPanel(form.get());
    link->SetParent(form.get());
    // The panel covers the left half of the form, so x = 50 is over it and x = 150 is over the
    // bare form.
    link->SetBounds(0, 0, 100, 100);
    link->SetCursor(crHandPoint);
    form->Show();
    PlatformTest::MouseMove(form.get(), 50, 50);
    EXPECT_EQ(HostOf(form.get())->cursor().shape(), Qt::PointingHandCursor);
    PlatformTest::MouseMove(form.get(), 150, 50);
    EXPECT_EQ(HostOf(form.get())->cursor().shape(), Qt::ArrowCursor);

    // The screen's cursor is laid over those of the controls as Qt's application-wide override.
    // Going back to crDefault must remove it, or it would stay in force for the tests that follow.
    Screen->SetCursor(crHourGlass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen->SetCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(WindowApi, CursorPositionRoundTrips) {
    SetCursorPos(123, 45);
    TPoint p;
    // Both ways of reading the position must agree with what was set.
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p, (TPoint{123, 45}));
    EXPECT_EQ(Mouse->CursorPos(), (TPoint{123, 45}));
}

} // namespace

namespace {

TEST_F(WindowApi, HintsShowAsToolTipsWhenAllowed) {
    auto form = MakeForm(200, 100);
    auto* button = new TPanel(form.get());
    button->SetParent(form.get());
    button->SetBounds(0, 0, 100, 100);
    button->SetHint("Find (查找)");
    form->Show();
    // The tip shown for a help request there, empty when the request is turned down.
    auto ask = [&](int x) {
        // The event takes the point within the form and the same point on the screen, hence the
        // form's origin (100, 80) added to the second.
        QHelpEvent help(QEvent::ToolTip, QPoint(x, 50), QPoint(100 + x, 80 + 50));
        QApplication::sendEvent(HostOf(form.get()), &help);
        // A tip from an earlier request may still be visible, so visibility alone proves nothing;
        // the event must have been accepted as well.
        return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text().toStdString()
                                                          : std::string();
    };
    EXPECT_EQ(ask(50), "") << "ShowHint is off";
    // Hint text alone shows nothing; the control must also allow hints.
    button->SetShowHint(true);
    EXPECT_EQ(ask(50), "Find (查找)");
    // This point is over the bare form, which has no hint, so the panel's tip must not appear
    // there.
    EXPECT_EQ(ask(150), "");
}

} // namespace
