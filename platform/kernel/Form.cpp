/*
 * Drives a top-level window from the form's state: showing, geometry, system commands, Tab order
 * and painting. Bounds set by the program and bounds reported by the window meet in ApplyBounds,
 * which settles the final size before the window is placed. Invalidated areas gather in FDirty
 * until PaintPending sends WM_PAINT through the control tree; controls draw into the bitmap
 * PaintTarget returns, and the window is then asked to show the area. Handlers may free or hide
 * the form or move the focus, so Show, Close and SetFocusedControl test the state again after
 * running them.
 */
#include "platform/kernel/Form.h"

#include "platform/core/ScopeGuard.h"
#include "platform/kernel/AccessibilityObserver.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/ControlCanvas.h"
#include "platform/kernel/InputDispatcher.h"
#include "platform/kernel/Screen.h"
#include "platform/kernel/WindowApi.h"
#include "platform/kernel/WindowSystem.h"

#include <algorithm>
#include <utility>

namespace {

// An empty rectangle is left out, as its corner would stretch the result: (0,0,0,0) joined with
// (50,50,60,60) would give (0,0,60,60).
TRect Union(const TRect& a, const TRect& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// The focus mark: a dark ring outside a white one, seen on light and dark faces alike.
constexpr TColor FocusMarkOuterColor = 0x000000;
constexpr TColor FocusMarkInnerColor = 0xFFFFFF;

// Relies on the hit codes of the eight edges and corners being consecutive, from HTLEFT (10) to
// HTBOTTOMRIGHT (17).
bool IsSizeEdge(LRESULT hit) {
    return hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
}

// SC_SIZE carries the edge in its low bits (WMSZ_LEFT = 1 ... WMSZ_BOTTOMRIGHT = 8).
LRESULT HitOfSizeEdge(WPARAM edge) {
    static constexpr LRESULT codes[] = {HTNOWHERE,  HTLEFT,   HTRIGHT,      HTTOP,        HTTOPLEFT,
                                        HTTOPRIGHT, HTBOTTOM, HTBOTTOMLEFT, HTBOTTOMRIGHT};
    // The caller passes four bits, so values up to 15 can arrive while the table ends at 8. Edge 0
    // and those above 8 give HTNOWHERE, which StartSystemResize refuses.
    return edge < 9 ? codes[edge] : HTNOWHERE;
}

} // namespace

void TSizeConstraints::SetMinWidth(int value) {
    if (value == FMinWidth) return;
    FMinWidth = std::max(value, 0);
    Changed();
}

void TSizeConstraints::SetMinHeight(int value) {
    if (value == FMinHeight) return;
    FMinHeight = std::max(value, 0);
    Changed();
}

void TSizeConstraints::SetMaxWidth(int value) {
    if (value == FMaxWidth) return;
    FMaxWidth = std::max(value, 0);
    Changed();
}

void TSizeConstraints::SetMaxHeight(int value) {
    if (value == FMaxHeight) return;
    FMaxHeight = std::max(value, 0);
    Changed();
}

// A limit of 0 means no limit. The minimum is applied last and wins a conflict: with a maximum of
// 100 and a minimum of 200, a width of 150 becomes 100, then 200.
void TSizeConstraints::Apply(int& width, int& height) const {
    if (FMaxWidth > 0) width = std::min(width, FMaxWidth);
    if (FMaxHeight > 0) height = std::min(height, FMaxHeight);
    width = std::max(width, FMinWidth);
    height = std::max(height, FMinHeight);
}

void TSizeConstraints::Changed() {
    if (OnChange) OnChange();
}

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    Application->Initialize();
    FWindow = WindowSystem().CreateFormWindow(this);
    // Kept as the window shows it, so that showing a paint copies rows without converting.
    FSurface.SetPixelFormat(pfDevice);
    // Calls the base setter directly: FVisible starts out true, so the form's own
    // SetVisible(false) would go through Hide and run DoHide.
    TControl::SetVisible(false);
    SetColor(clBtnFace);
    // A changed limit takes effect at once by setting the current bounds again: a minimum width of
    // 400 widens a form of 320.
    FConstraints.OnChange = [this] { SetBounds(Left(), Top(), Width(), Height()); };
    SetBounds(0, 0, 320, 240);
    Screen->AddForm(this);
}

TForm::~TForm() {
    // Marks the form as being destroyed first, so that ApplyBounds sends no more
    // WM_WINDOWPOSCHANGING and PaintPending paints nothing during the teardown.
    Destroying();
    // The callback captures this and must not run on a half-destroyed form.
    FConstraints.OnChange = nullptr;
    Screen->RemoveForm(this);
    TInputDispatcher::Instance().ControlGone(this);
    // The controls go before the window that hosts their native widgets.
    while (ControlCount() > 0)
        Controls(ControlCount() - 1)->Free();
    // A handler of this form's window may be what frees it: the window then goes once
    // that event has been handled.
    if (FWindow) FWindow.release()->Discard();
    if (Application->MainForm() == this) Application->SetMainForm(nullptr);
}

// DoCreate is virtual, and a call from the constructor would not reach a derived class's override.
void TForm::AfterConstruction() {
    TWinControl::AfterConstruction();
    EnsureCreated();
}

void TForm::EnsureCreated() {
    if (FCreated) return;
    // Set before the call, so that an OnCreate handler that shows the form does not run DoCreate a
    // second time.
    FCreated = true;
    Application->Guard([this] { DoCreate(); });
}

void TForm::BeforeDestruction() {
    TWinControl::BeforeDestruction();
    // Runs here and not in the destructor, where an override of DoDestroy in a derived class could
    // no longer be reached.
    Application->Guard([this] { DoDestroy(); });
    if (FWindow) FWindow->Hide();
}

void TForm::DoCreate() {
    if (OnCreate) OnCreate(this);
}

void TForm::DoDestroy() {
    if (OnDestroy) OnDestroy(this);
}

void TForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TForm::DoClose(TCloseAction& Action) {
    if (OnClose) OnClose(this, Action);
}

void TForm::SetBorderStyle(TFormBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    if (FWindow) FWindow->ApplyBorderStyle(value == bsNone);
}

// The focus may be on a graphic control, which has no window of its own; the result is then
// nullptr although FFocused is set.
TWinControl* TForm::ActiveControl() const {
    return dynamic_cast<TWinControl*>(FFocused);
}

bool TForm::Active() const {
    return FWindow && FWindow->IsActive();
}

void TForm::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    Params.WndParent = 0;
}

void TForm::CreateHandle() {
    TWinControl::CreateHandle();
    FWindow->ApplyBorderStyle(FBorderStyle == bsNone);
    UpdateWindowTitle();
}

void TForm::TextChanged() {
    TWinControl::TextChanged();
    UpdateWindowTitle();
}

// The task bar shows the caption, or the program's title for a form without one.
void TForm::UpdateWindowTitle() {
    if (!FWindow) return;
    FWindow->SetTitle(Caption().empty() ? Application->Title() : Caption());
}

void TForm::ColorChanged() {
    Invalidate();
}

// ---- Showing ----

void TForm::Show() {
    EnsureCreated();
    // A form already on the screen only comes to the front; OnShow does not fire again.
    if (Visible() && FWindow->IsVisible()) {
        BringToFront();
        return;
    }
    Handle();
    if (!FShownOnce) {
        FShownOnce = true;
        PlaceOnFirstShow();
    }
    // The form's own SetVisible would call Show again without end.
    TControl::SetVisible(true);
    AncestorChanged();
    const TComponentWatch self(this);
    Application->Guard([this] { DoShow(); });
    // OnShow may have freed or hidden the form. Alive must be tested first, because Visible reads
    // the form itself.
    if (!self.Alive() || !Visible()) return;
    // Painted before the window appears, so that its first picture is complete.
    PaintPending();
    Screen->BringFormToTop(this);
    FWindow->PlaceWindow(Left(), Top(), Width(), Height());
    if (FWindowState == wsMinimized)
        FWindow->ShowMinimized();
    else
        FWindow->Show();
    FWindow->Raise();
}

void TForm::PlaceOnFirstShow() {
    const TRect work = Screen->WorkAreaRect();
    // The caption stays on the work area: never above its top edge, and a window wider
    // than it has its right edge on the right one, where the close button stands.
    auto centreOn = [&](const TRect& area) {
        int left = area.Left + (area.Width() - Width()) / 2;
        int top = area.Top + (area.Height() - Height()) / 2;
        // On a work area from 0 to 1000, a form 1200 wide gets left = -200: its left part hangs
        // off and its right edge stays at 1000.
        if (Width() > work.Width()) left = work.Right - Width();
        SetBounds(left, std::max(top, work.Top), Width(), Height());
    };
    TForm* main = Application->MainForm();
    switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
        centreOn(work);
        break;
    case poMainFormCenter:
    case poOwnerFormCenter:
        // The main form cannot be centred on itself, so it falls back to the work area.
        if (main && main != this)
            centreOn(main->BoundsRect());
        else
            centreOn(work);
        break;
    default:
        break;
    }
    if (FWindowState == wsMaximized) {
        // Taken after the centring above, so that a later return to wsNormal goes to the place the
        // form would have had.
        FNormalBounds = BoundsRect();
        const TRect max = MaximizedBounds();
        SetBounds(max.Left, max.Top, max.Width(), max.Height());
    }
}

void TForm::Hide() {
    if (!Visible()) return;
    // Cleared before the handlers run: a Hide called from OnHide then returns at once.
    TControl::SetVisible(false);
    TInputDispatcher::Instance().ControlGone(this);
    if (FWindow) FWindow->Hide();
    AncestorChanged();
    Application->Guard([this] { DoHide(); });
}

void TForm::SetVisible(bool value) {
    if (value)
        Show();
    else
        Hide();
}

bool TForm::Showing() const {
    return Visible();
}

void TForm::Close() {
    TCloseAction action = caHide;
    const TComponentWatch self(this);
    DoClose(action);
    // The handler can veto the close with caNone, or free the form. The action is a local variable
    // and can still be read after that; nothing of the form may be touched.
    if (action == caNone || !self.Alive()) return;
    // Closing the main form ends the program for any action but caNone, caMinimize included.
    if (Application->MainForm() == this) {
        Hide();
        Application->Terminate();
        return;
    }
    if (action == caMinimize)
        Minimize();
    else
        Hide();
}

void TForm::BringToFront() {
    if (!FWindow || !FWindow->IsVisible()) return;
    if (FWindow->IsMinimized()) FWindow->ShowNormal();
    Screen->BringFormToTop(this);
    FWindow->Raise();
    FWindow->Activate();
}

// Asks the window and not FWindowState, which Minimize and Restore leave unchanged.
bool TForm::Minimized() const {
    return FWindow && FWindow->IsMinimized();
}

void TForm::Minimize() {
    if (FWindow && FWindow->IsVisible()) FWindow->ShowMinimized();
}

void TForm::Restore() {
    if (FWindow && FWindow->IsMinimized()) FWindow->ShowNormal();
}

// ---- Geometry ----

TRect TForm::MaximizedBounds() const {
    return Screen->WorkAreaRect();
}

void TForm::SetWindowState(TWindowState value) {
    if (value == FWindowState) return;
    const TWindowState old = FWindowState;
    FWindowState = value;
    // Before the first showing only the state is stored; PlaceOnFirstShow and Show carry it out.
    if (!FShownOnce) return;
    if (old == wsMinimized) Restore();
    if (value == wsMaximized) {
        if (old == wsNormal) FNormalBounds = BoundsRect();
        const TRect max = MaximizedBounds();
        SetBounds(max.Left, max.Top, max.Width(), max.Height());
    } else if (value == wsNormal) {
        if (old == wsMaximized)
            SetBounds(FNormalBounds.Left, FNormalBounds.Top, FNormalBounds.Width(),
                      FNormalBounds.Height());
    } else {
        Minimize();
    }
}

void TForm::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    ApplyBounds(ALeft, ATop, AWidth, AHeight, false);
}

// The common path for bounds set by the program (fromWindow false) and bounds the window reports
// (true). The order matters: the WM_WINDOWPOSCHANGING handler may change the proposal, the
// constraints then limit what it chose, and the window is placed last.
void TForm::ApplyBounds(int ALeft, int ATop, int AWidth, int AHeight, bool fromWindow) {
    // A nested call, for instance from a handler run by the outer one, only stores its bounds: no
    // second message and no placing. The outer call reads Left() to Height() afresh when it places
    // the window, so changes made while it stores its own bounds reach the window too.
    if (FInSetBounds) {
        TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
        return;
    }
    const TScopedValue<bool> busy(FInSetBounds, true);
    if (HandleAllocated() && !Destroyed()) {
        WINDOWPOS pos{Handle(), 0, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER};
        Perform(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        // The handler edits pos in place, so its values replace the requested ones.
        ALeft = pos.x;
        ATop = pos.y;
        AWidth = pos.cx;
        AHeight = pos.cy;
    }
    FConstraints.Apply(AWidth, AHeight);
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (!FWindow) return;
    // A change that came from the window is sent back only if the result differs. If the window
    // reports a width of 100 and the minimum is 200, the form becomes 200 and the window is
    // corrected; if both agree, placing it again would be an echo.
    const bool windowAgrees = FWindow->Geometry() == BoundsRect();
    if (!windowAgrees || !fromWindow) FWindow->PlaceWindow(Left(), Top(), Width(), Height());
}

void TForm::WindowGeometryChanged(int x, int y, int width, int height) {
    // Reports that match the stored bounds, such as the answer to the form's own PlaceWindow, end
    // here.
    if (x == Left() && y == Top() && width == Width() && height == Height()) return;
    Application->Guard([&] { ApplyBounds(x, y, width, height, true); });
}

// Compares with the surface and not with the old size: the surface is resized only in FitSurface,
// so until then it shows that a whole repaint is due.
void TForm::BoundsChanged(int OldWidth, int OldHeight) {
    if (Width() != FSurface.Width() || Height() != FSurface.Height()) {
        FDirty = ClientRect();
        if (FWindow) FWindow->Repaint();
    }
    TWinControl::BoundsChanged(OldWidth, OldHeight);
}

// ---- Window procedure ----

void TForm::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SYSCOMMAND:
        SystemCommand(Message);
        break;
    case WM_SETREDRAW:
        FRedrawEnabled = Message.WParam != 0;
        // While redraw was off, InvalidateFormRect went on adding to FDirty and PaintPending left
        // it alone; this asks the window to catch up.
        if (FRedrawEnabled && FWindow) FWindow->Repaint();
        break;
    case WM_CLOSE:
        Close();
        break;
    default:
        TWinControl::WndProc(Message);
        break;
    }
}

void TForm::SystemCommand(TMessage& Message) {
    // The low four bits are not part of the command: 0xF008 is SC_SIZE (0xF000) with edge 8, the
    // bottom right corner.
    const WPARAM command = Message.WParam & 0xFFF0;
    switch (command) {
    case SC_MOVE:
        StartSystemMove();
        break;
    case SC_SIZE:
        StartSystemResize(HitOfSizeEdge(Message.WParam & 0x000F));
        break;
    case SC_MINIMIZE:
        // Minimizing the main form is a matter for the whole application; other forms minimize
        // alone.
        if (Application->MainForm() == this)
            Application->Minimize();
        else
            Minimize();
        break;
    case SC_MAXIMIZE:
        SetWindowState(wsMaximized);
        break;
    case SC_RESTORE:
        if (Minimized())
            Restore();
        else
            SetWindowState(wsNormal);
        break;
    case SC_CLOSE:
        Close();
        break;
    default:
        break;
    }
}

// A tap whose release has already come moves and resizes nothing: a move started now
// would follow the pointer with no button held.
bool TForm::PointerStillPressed() const {
    return !FWindow || FWindow->LeftButtonHeld();
}

// Returns true only if the window system took over the drag. False means either that the button is
// already up and nothing started, or that the dispatcher's own move loop now runs.
bool TForm::StartSystemMove() {
    TInputDispatcher& dispatcher = TInputDispatcher::Instance();
    // Comes before the button test, so the pressed control loses the capture even when no move
    // starts.
    dispatcher.ReleaseCapture();
    if (!PointerStillPressed()) return false;
    if (FWindow && FWindow->BeginSystemMove()) {
        dispatcher.SystemTookPointer();
        return true;
    }
    dispatcher.StartMoveLoop(this, HTCAPTION);
    return false;
}

bool TForm::StartSystemResize(LRESULT hitCode) {
    // Codes such as HTCAPTION or HTNOWHERE name no edge to drag.
    if (!IsSizeEdge(hitCode)) return false;
    TInputDispatcher& dispatcher = TInputDispatcher::Instance();
    dispatcher.ReleaseCapture();
    if (!PointerStillPressed()) return false;
    if (FWindow && FWindow->BeginSystemResize(hitCode)) {
        dispatcher.SystemTookPointer();
        return true;
    }
    dispatcher.StartMoveLoop(this, hitCode);
    return false;
}

// ---- Keyboard focus ----

void TForm::SetFocusedControl(TControl* control) {
    // Focusing the form itself means that none of its controls has the focus.
    if (control == this) control = nullptr;
    if (control == FFocused) return;
    TControl* old = FFocused;
    // InvalidateFocusMark works on the current FFocused, so it is called on both sides of the
    // change: once for the old mark's area, once for the new one's.
    InvalidateFocusMark();
    FFocused = control;
    InvalidateFocusMark();
    if (old) TInputDispatcher::Instance().FocusLeft(old);
    // The handlers may move the focus on; each sees the form's focus as it is by then.
    if (old) Application->Guard([old] { old->DoExit(); });
    // If DoExit moved the focus, the nested call has already run DoEnter and told the observer for
    // its own control; going on would announce a control that is no longer focused. The same test
    // follows DoEnter.
    if (FFocused != control) return;
    if (control) Application->Guard([control] { control->DoEnter(); });
    if (FFocused != control) return;
    if (TAccessibilityObserver* observer = AccessibilityObserver()) observer->FocusChanged(control);
}

// Unlike SetFocusedControl, this runs no DoExit and tells neither the dispatcher nor the observer.
void TForm::ForgetFocus(TControl* control) {
    if (FFocused != control) return;
    InvalidateFocusMark();
    FFocused = nullptr;
}

namespace {

// Walks depth first in each parent's tab order, a control before its children. A container that is
// no stop still contributes the stops inside it; hidden and disabled ones are listed too, and
// SelectNext passes over them.
void CollectTabStops(const TWinControl* parent, std::vector<TControl*>& stops) {
    for (TControl* control : parent->TabList()) {
        if (control->TabStop()) stops.push_back(control);
        if (auto* windowed = dynamic_cast<const TWinControl*>(control))
            CollectTabStops(windowed, stops);
    }
}

} // namespace

std::vector<TControl*> TForm::TabOrderList() const {
    std::vector<TControl*> stops;
    CollectTabStops(this, stops);
    return stops;
}

bool TForm::SelectNext(bool forward) {
    const std::vector<TControl*> stops = TabOrderList();
    const int count = static_cast<int>(stops.size());
    if (count == 0) return false;
    const auto found = std::find(stops.begin(), stops.end(), FFocused);
    // From no focus, the first step lands on the first (last) stop.
    int index =
        found != stops.end() ? static_cast<int>(found - stops.begin()) : (forward ? count - 1 : 0);
    for (int step = 0; step < count; ++step) {
        // Adding count - 1 steps back without going negative: with 3 stops, index 0 goes to (0 +
        // 2) % 3 = 2. Without a focus, going forward starts from 2 and lands on 0.
        index = (index + (forward ? 1 : count - 1)) % count;
        TControl* candidate = stops[static_cast<std::size_t>(index)];
        // Back at the starting control: no other stop can take the focus.
        if (candidate == FFocused) return false;
        if (!candidate->CanFocus()) continue;
        SetFocusedControl(candidate);
        return true;
    }
    return false;
}

void TForm::ShowFocusMark() {
    if (FFocusMarkShown) return;
    FFocusMarkShown = true;
    InvalidateFocusMark();
}

TRect TForm::FocusMarkRect(const TControl* control) const {
    const TRect own = control->FormRect();
    const TRect area = control->AccessibleArea();
    if (area.IsEmpty()) return own;
    // The area is relative to the control: with the control at 20, an area from 5 to 45 becomes 25
    // to 65 on the form.
    return {own.Left + area.Left, own.Top + area.Top, own.Left + area.Right, own.Top + area.Bottom};
}

void TForm::InvalidateFocusMark() {
    if (FFocusMarkShown && FFocused && !FFocused->DrawsOwnFocus())
        InvalidateFormRect(FocusMarkRect(FFocused));
}

void TForm::PaintFocusMark(const TRect& rect) {
    if (!FFocusMarkShown || !FFocused || FFocused->DrawsOwnFocus() || !FFocused->CanFocus()) return;
    const TRect mark = FocusMarkRect(FFocused);
    // The two rings take two pixels on each side, so a mark under 4 pixels wide or high has no
    // room for them.
    if (mark.Intersect(rect).IsEmpty() || mark.Width() < 4 || mark.Height() < 4) return;
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(FocusMarkOuterColor);
    canvas->FrameRect(mark);
    canvas->Brush()->SetColor(FocusMarkInnerColor);
    canvas->FrameRect(Rect(mark.Left + 1, mark.Top + 1, mark.Right - 1, mark.Bottom - 1));
}

// ---- Window services ----

void TForm::SetWindowRegion(std::unique_ptr<TRegion> region) {
    // The form keeps ownership; the window gets a plain pointer, or null when the region is
    // removed.
    FRegion = std::move(region);
    if (FWindow) FWindow->ApplyRegion(FRegion.get());
}

void TForm::SetExStyle(LONG value) {
    if (value == FExStyle) return;
    FExStyle = value;
    if (FWindow) FWindow->SetOpacity(Opacity());
}

void TForm::SetLayeredAlpha(BYTE alpha) {
    FLayeredAlpha = alpha;
    if (FWindow) FWindow->SetOpacity(Opacity());
}

double TForm::Opacity() const {
    // The alpha counts only with WS_EX_LAYERED set: 128 then gives about 0.5. SetLayeredAlpha
    // stores it in either case, so setting the style later brings it into force.
    return (FExStyle & WS_EX_LAYERED) ? FLayeredAlpha / 255.0 : 1.0;
}

// ---- Painting ----

void TForm::InvalidateFormRect(const TRect& rect) {
    const TRect area = rect.Intersect(ClientRect());
    if (area.IsEmpty()) return;
    // One bounding rectangle is kept, so two small areas in opposite corners repaint everything
    // between them. It is recorded for a hidden form too, and Show paints it.
    FDirty = Union(FDirty, area);
    if (FRedrawEnabled && FWindow && FWindow->IsVisible()) FWindow->Repaint(area);
}

void TForm::PaintPending() {
    if (!FRedrawEnabled || FDirty.IsEmpty() || Destroyed()) return;
    const TRect area = FDirty;
    // Emptied before painting, so that an Invalidate made by a paint handler stays marked for the
    // next round.
    FDirty = {};
    PaintRect(area);
    ScreenChanged(area);
}

TBitmap* TForm::PaintTarget() {
    // While RenderTo runs, canvases draw into its bitmap and the form's surface is not resized.
    if (FRenderTarget) return FRenderTarget;
    FitSurface();
    return &FSurface;
}

// The surface takes the form's size when it is next painted, not at every step of a
// creation or a resize; a new size is painted whole, so the old pixels are not kept.
void TForm::FitSurface() {
    const int width = std::max(Width(), 0);
    const int height = std::max(Height(), 0);
    if (width == FSurface.Width() && height == FSurface.Height()) return;
    FSurface.SetSize(0, 0);
    FSurface.SetSize(width, height);
}

void TForm::ScreenChanged(const TRect& rect) {
    if (!FWindow || !FWindow->IsVisible() || rect.IsEmpty()) return;
    FWindow->Repaint(rect);
}

void TForm::PaintRect(const TRect& rect) {
    // While this is set, control canvases clip to the area and do not report their drawing to the
    // window piece by piece.
    const TScopedValue<std::optional<TRect>> clip(FPaintClip, rect);
    PaintTree(this, rect);
    // Comes after the whole tree, so that no control paints over the mark.
    PaintFocusMark(rect);
}

void TForm::PaintTree(TWinControl* control, const TRect& rect) {
    auto paintOne = [&](TControl* c) {
        if (c->VisibleFormRect().Intersect(rect).IsEmpty()) return;
        // Each control has its own guard: an exception in one paint handler does not stop the
        // others from being painted.
        Application->Guard([c] { c->Perform(WM_PAINT); });
    };
    paintOne(control);
    // Graphic children are painted before windowed ones, so windowed controls lie on top of them
    // whatever their order in the list. Within each group the later child covers the earlier.
    for (int i = 0; i < control->ControlCount(); ++i) {
        TControl* child = control->Controls(i);
        if (!dynamic_cast<TWinControl*>(child)) paintOne(child);
    }
    for (int i = 0; i < control->ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(control->Controls(i));
        if (child && child->Visible()) PaintTree(child, rect);
    }
}

// Paints the whole form into the caller's bitmap, resizing it to the form. FDirty is not cleared,
// so areas waiting for the screen are still painted there later.
void TForm::RenderTo(TBitmap* bitmap) {
    bitmap->SetSize(Width(), Height());
    const TScopedValue<TBitmap*> target(FRenderTarget, bitmap);
    const TScopedValue<bool> native(FRenderingNative, true);
    PaintRect(ClientRect());
}
