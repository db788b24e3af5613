/*
 * Carries the state a control has in its parent: bounds, visibility, color, font, texts, focus and
 * mouse handling. A setter such as SetCaption returns early when nothing changes, then stores the
 * value, repaints or resizes, and tells the accessibility observer where that matters. Messages
 * come in through Perform, go by way of WindowProc to WndProc, and end in methods such as
 * MouseDown that call the event handlers. Painting, focus and coordinates are worked out by
 * walking up the parents to the form. A handler may free the control, so code that goes on after
 * one needs a TComponentWatch.
 */
#include "platform/kernel/Control.h"

#include "platform/kernel/AccessibilityObserver.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/ControlCanvas.h"
#include "platform/kernel/Form.h"
#include "platform/kernel/InputDispatcher.h"
#include "platform/kernel/WinControl.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

TShiftState ShiftFromKeys(WPARAM keys) {
    TShiftState shift;
    if (keys & MK_LBUTTON) shift.Include(ssLeft);
    if (keys & MK_RBUTTON) shift.Include(ssRight);
    if (keys & MK_MBUTTON) shift.Include(ssMiddle);
    if (keys & MK_SHIFT) shift.Include(ssShift);
    if (keys & MK_CONTROL) shift.Include(ssCtrl);
    return shift;
}

// Assistive technology hears of changes through the installed observer, if any.
void TellNameChanged(TControl* control) {
    if (TAccessibilityObserver* observer = AccessibilityObserver()) observer->NameChanged(control);
}

void TellValueChanged(TControl* control) {
    if (TAccessibilityObserver* observer = AccessibilityObserver()) observer->ValueChanged(control);
}

void TellTextChanged(TControl* control, const std::string& oldText) {
    if (TAccessibilityObserver* observer = AccessibilityObserver())
        observer->TextChanged(control, oldText);
}

void TellControlGone(TControl* control) {
    if (TAccessibilityObserver* observer = AccessibilityObserver()) observer->ControlGone(control);
}

} // namespace

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    WindowProc = TWndMethod(this, &TControl::WndProc);
    FFont.OnChange = [this] {
        // A change made to the font itself ends the following of the parent's font. InheritFont
        // sets FFontSyncing around its own assignment, so that one does not.
        if (!FFontSyncing) FParentFont = false;
        FontChanged();
    };
}

TControl::~TControl() {
    Destroying();
    // The font member lives on until after this body, and its callback would call into a control
    // being taken apart.
    FFont.OnChange = nullptr;
    // Keys must not go to a control that is gone.
    if (TForm* form = ParentForm(); form && form != this) form->ForgetFocus(this);
    // Comes after ForgetFocus, because the form is found by way of FParent.
    if (FParent) FParent->RemoveControl(this);
    TInputDispatcher::Instance().ControlGone(this);
    TellControlGone(this);
}

void TControl::BeforeDestruction() {
    TComponent::BeforeDestruction();
    TInputDispatcher::Instance().ControlGone(this);
    TellControlGone(this);
}

void TControl::SetParent(TWinControl* value) {
    if (value == FParent) return;
    if (value == this) throw EComponentError("A control cannot be its own parent");
    // The old parent lets go before the new one takes the control. InheritFont reads FParent and
    // so must follow the insertion.
    if (FParent) FParent->RemoveControl(this);
    if (value) value->InsertControl(this);
    if (FParentFont) InheritFont();
    // A size put off by SetAutoSizeLater is settled here, after the parent's font has been taken
    // over, since the size may depend on it.
    if (FSizePending && value) AdjustSize();
    AncestorChanged();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Negative sizes become 0 before the comparison, so a width of -5 is no change for a control
    // whose width is 0.
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    // The first call marks the old area, the one at the end the new. With width 20, a move from
    // left 10 to 50 marks 10 to 30 here and 50 to 70 there.
    Invalidate();
    const int oldWidth = FWidth;
    const int oldHeight = FHeight;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    BoundsChanged(oldWidth, oldHeight);
    // While the parent's FAligning is set, a child's new bounds neither realign nor resize it;
    // otherwise a layout under way would be started again from inside.
    if (FAlign != alNone) RequestParentRealign();
    if (FParent && FParent->AutoSize() && !FParent->FAligning) FParent->AdjustSize();
    Invalidate();
}

void TControl::BoundsChanged(int, int) {
    AncestorChanged();
}

void TControl::SetBoundsRect(const TRect& rect) {
    SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
}

void TControl::SetClientWidth(int value) {
    // Keeps the difference between the outer and the client width: with 200 outside and 196
    // inside, a value of 100 sets the width to 104.
    SetWidth(value + FWidth - ClientWidth());
}

void TControl::SetClientHeight(int value) {
    SetHeight(value + FHeight - ClientHeight());
}

TPoint TControl::ClientOrigin() const {
    if (!FParent) return {FLeft, FTop};
    const TPoint parentOrigin = FParent->ClientOrigin();
    // The offsets add up on the way to the top, whose own position counts as a screen position: a
    // control at (10, 20) in a form with origin (100, 50) gets (110, 70).
    return {parentOrigin.X + FLeft, parentOrigin.Y + FTop};
}

TPoint TControl::ClientToScreen(const TPoint& point) const {
    const TPoint origin = ClientOrigin();
    return {point.X + origin.X, point.Y + origin.Y};
}

TPoint TControl::ScreenToClient(const TPoint& point) const {
    const TPoint origin = ClientOrigin();
    return {point.X - origin.X, point.Y - origin.Y};
}

void TControl::SetAlign(TAlign value) {
    if (value == FAlign) return;
    FAlign = value;
    RequestParentRealign();
}

void TControl::RequestParentRealign() {
    if (FParent && !FParent->FAligning) FParent->Realign();
}

void TControl::SetAutoSize(bool value) {
    // A pending size gets past this test, so setting true after SetAutoSizeLater still measures
    // the control.
    if (value == FAutoSize && !FSizePending) return;
    FAutoSize = value;
    AdjustSize();
}

// Turns automatic sizing on without measuring; the size is worked out when a parent is set or at
// the next AdjustSize.
void TControl::SetAutoSizeLater() {
    FAutoSize = true;
    FSizePending = true;
}

bool TControl::CanAutoSize(int&, int&) {
    return false;
}

void TControl::AdjustSize() {
    FSizePending = false;
    if (!FAutoSize || Destroyed()) return;
    // CanAutoSize gets the present size by reference and changes what it needs to. The version
    // here returns false, which leaves the bounds alone. An unchanged size ends at once in
    // SetBounds.
    int width = FWidth;
    int height = FHeight;
    if (CanAutoSize(width, height)) SetBounds(FLeft, FTop, width, height);
}

void TControl::SetVisible(bool value) {
    if (value == FVisible) return;
    // A hidden control has an empty visible area, so hiding must invalidate before the flag
    // changes and showing after it.
    if (!value) Invalidate();
    FVisible = value;
    if (value) Invalidate();
    if (FAlign != alNone) RequestParentRealign();
    if (FParent && FParent->AutoSize()) FParent->AdjustSize();
    AncestorChanged();
}

bool TControl::Showing() const {
    return FVisible && FParent && FParent->Showing();
}

void TControl::SetEnabled(bool value) {
    if (value == FEnabled) return;
    FEnabled = value;
    Invalidate();
}

TColor TControl::Color() const {
    return FParentColor && FParent ? FParent->Color() : FColor;
}

void TControl::SetColor(TColor value) {
    // While the color comes from the parent, even an equal value has an effect: it makes the color
    // the control's own.
    if (value == FColor && !FParentColor) return;
    FColor = value;
    FParentColor = false;
    ColorChanged();
}

void TControl::SetParentColor(bool value) {
    if (value == FParentColor) return;
    FParentColor = value;
    ColorChanged();
}

void TControl::ColorChanged() {
    Invalidate();
}

TFont* TControl::Font() {
    return &FFont;
}

const TFont* TControl::Font() const {
    return &FFont;
}

void TControl::SetFont(const TFont& value) {
    FFont.Assign(value);
}

void TControl::SetParentFont(bool value) {
    if (value == FParentFont) return;
    FParentFont = value;
    if (value) InheritFont();
}

void TControl::InheritFont() {
    // An equal font is not assigned again, which saves a repaint and a new measuring.
    if (!FParent || FFont.SameAs(*FParent->Font())) return;
    FFontSyncing = true;
    FFont.Assign(*FParent->Font());
    FFontSyncing = false;
}

void TControl::FontChanged() {
    Invalidate();
    AdjustSize();
}

void TControl::SetCursor(TCursor value) {
    FCursor = value;
}

bool TControl::ShowHint() const {
    return FParentShowHint && FParent ? FParent->ShowHint() : FShowHint;
}

void TControl::SetShowHint(bool value) {
    FShowHint = value;
    FParentShowHint = false;
}

void TControl::SetCaption(const std::string& value) {
    if (value == FCaption) return;
    FCaption = value;
    TextChanged();
    // The caption serves as the accessible name only without a set name and without a hint, in the
    // order AccessibleName uses; otherwise the name has not changed.
    if (!FAccessibleName && FHint.empty()) TellNameChanged(this);
}

void TControl::SetAccessibleRole(TAccessibleRole value) {
    FAccessibleRole = value;
}

std::string TControl::AccessibleName() const {
    // A name that was set wins even when it is empty: the test asks whether there is one, not
    // whether it has text.
    if (FAccessibleName) return *FAccessibleName;
    return FHint.empty() ? FCaption : FHint;
}

void TControl::SetAccessibleName(const std::string& value) {
    if (FAccessibleName == value) return;
    FAccessibleName = value;
    TellNameChanged(this);
}

std::string TControl::AccessibleDescription() const {
    if (!FAccessibleDescription.empty()) return FAccessibleDescription;
    // The hint is not given twice. With the hint "Save the file" and no set name it is the name
    // already, and the description is empty; with the name "Save" it becomes the description.
    return FHint != AccessibleName() ? FHint : std::string();
}

void TControl::SetAccessibleValue(int value) {
    if (value == FAccessibleValue) return;
    FAccessibleValue = value;
    TellValueChanged(this);
}

void TControl::SetAccessibleText(const std::string& value) {
    if (value == FAccessibleText) return;
    // The new text is stored before the observer is told, so an observer that asks the control
    // finds the new one.
    const std::string old = std::exchange(FAccessibleText, value);
    TellTextChanged(this, old);
}

void TControl::SetAccessibleRange(int min, int max) {
    FAccessibleMin = min;
    FAccessibleMax = max;
}

void TControl::AccessiblePress() {
    // Click tests nothing itself, so a disabled or destroyed control is turned away here.
    if (!Destroyed() && FEnabled) Click();
}

int TControl::TabOrder() const {
    if (!FParent) return -1;
    const std::vector<TControl*>& list = FParent->FTabList;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TControl::SetTabOrder(int value) {
    if (!FParent) return;
    std::vector<TControl*>& list = FParent->FTabList;
    value = std::clamp(value, 0, static_cast<int>(list.size()) - 1);
    if (value == TabOrder()) return;
    list.erase(list.begin() + TabOrder());
    list.insert(list.begin() + value, this);
}

// The form's own visibility does not count: a form not shown yet has its focus ready.
bool TControl::CanFocus() const {
    for (const TControl* c = this; c && c->Parent(); c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TControl::SetFocus() {
    if (TForm* form = ParentForm(); form && form != this) form->SetFocusedControl(this);
}

bool TControl::Focused() const {
    const TForm* form = ParentForm();
    return form && form->FocusedControl() == this;
}

void TControl::DoEnter() {
    if (OnEnter) OnEnter(this);
}

void TControl::DoExit() {
    if (OnExit) OnExit(this);
}

void TControl::TextChanged() {
    Invalidate();
    AdjustSize();
}

void TControl::BringToFront() {
    if (!FParent) {
        if (auto* form = dynamic_cast<TForm*>(this)) form->BringToFront();
        return;
    }
    // The list runs from back to front: the last entry is the topmost, and SendToBack inserts at
    // the beginning.
    auto& list = FParent->FControls;
    list.erase(std::find(list.begin(), list.end(), this));
    list.push_back(this);
    Invalidate();
}

void TControl::SendToBack() {
    if (!FParent) return;
    auto& list = FParent->FControls;
    list.erase(std::find(list.begin(), list.end(), this));
    list.insert(list.begin(), this);
    Invalidate();
}

void TControl::Invalidate() {
    if (Destroyed()) return;
    TForm* form = ParentForm();
    if (!form || form->ComponentState().Contains(csDestroying)) return;
    const TRect area = VisibleFormRect();
    if (!area.IsEmpty()) form->InvalidateFormRect(area);
}

void TControl::Update() {
    TForm* form = ParentForm();
    if (form && !form->ComponentState().Contains(csDestroying)) form->PaintPending();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

bool TControl::MouseCapture() const {
    return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool value) {
    TInputDispatcher& dispatcher = TInputDispatcher::Instance();
    // Only the control that holds the capture can give it up this way; clearing it on another
    // control takes nothing from the holder.
    if (value)
        dispatcher.SetCapture(this);
    else if (dispatcher.Capture() == this)
        dispatcher.ReleaseCapture();
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // The message is a local with a result of 0 to begin with, so the result can be read even if a
    // handler has freed the control.
    TMessage message{Msg, WParam, LParam, 0};
    if (WindowProc)
        WindowProc(message);
    else
        WndProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_PAINT:
        WMPaint(Message);
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        DispatchMouseMessage(Message);
        break;
    case WM_MOUSEWHEEL:
        Message.Result = WheelMessage(Message) ? 1 : 0;
        break;
    case CM_MOUSEENTER:
        MouseEnter();
        break;
    case CM_MOUSELEAVE:
        MouseLeave();
        break;
    default:
        break;
    }
}

// A handler may free this control (or its form): after each one, nothing of the control
// is touched unless the watch says it still exists.
void TControl::DispatchMouseMessage(TMessage& Message) {
    const TComponentWatch self(this);
    const int x = GET_X_LPARAM(Message.LParam);
    const int y = GET_Y_LPARAM(Message.LParam);
    const TShiftState shift = ShiftFromKeys(Message.WParam);
    const bool doubleClicks = FControlStyle.Contains(csDoubleClicks);
    switch (Message.Msg) {
    case WM_MOUSEMOVE:
        MouseMove(shift, x, y);
        break;
    case WM_LBUTTONDOWN:
        // A click takes both halves: the press sets FClicked, and a release inside the client area
        // completes it. A press let go outside gives MouseUp but no Click.
        FClicked = FControlStyle.Contains(csClickEvents);
        MouseDown(mbLeft, shift, x, y);
        break;
    case WM_LBUTTONDBLCLK:
        // Without csDoubleClicks the second press counts as an ordinary one, so two quick presses
        // give two clicks.
        if (!doubleClicks) {
            FClicked = FControlStyle.Contains(csClickEvents);
            MouseDown(mbLeft, shift, x, y);
            break;
        }
        // The release after a double click makes no further click. The whole run is MouseDown,
        // MouseUp, Click, DblClick, MouseDown with ssDouble, MouseUp.
        FClicked = false;
        DblClick();
        if (!self.Alive()) break;
        MouseDown(mbLeft, shift + TShiftState{ssDouble}, x, y);
        break;
    case WM_RBUTTONDOWN:
        MouseDown(mbRight, shift, x, y);
        break;
    case WM_RBUTTONDBLCLK:
        MouseDown(mbRight, doubleClicks ? shift + TShiftState{ssDouble} : shift, x, y);
        break;
    case WM_MBUTTONDOWN:
        MouseDown(mbMiddle, shift, x, y);
        break;
    case WM_MBUTTONDBLCLK:
        MouseDown(mbMiddle, doubleClicks ? shift + TShiftState{ssDouble} : shift, x, y);
        break;
    case WM_LBUTTONUP: {
        // Copied and cleared before MouseUp, whose handler may free the control and the field with
        // it.
        const bool clicked = FClicked;
        FClicked = false;
        MouseUp(mbLeft, shift, x, y);
        if (clicked && self.Alive() && ClientRect().Contains(x, y)) Click();
        break;
    }
    case WM_RBUTTONUP:
        MouseUp(mbRight, shift, x, y);
        break;
    case WM_MBUTTONUP:
        MouseUp(mbMiddle, shift, x, y);
        break;
    default:
        break;
    }
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

// A turn the control leaves unhandled goes on to its parent, as far as the form.
bool TControl::WheelMessage(const TMessage& Message) {
    // The turn is the high word, read as signed: 0xFF88 gives -120, where without the cast it
    // would be 65416. The low word holds the key flags.
    const auto delta = static_cast<std::int16_t>((Message.WParam >> 16) & 0xFFFF);
    const TShiftState shift = ShiftFromKeys(Message.WParam & 0xFFFF);
    const TPoint screen{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
    const TComponentWatch self(this);
    if (DoMouseWheel(shift, delta, screen)) return true;
    // A freed control has no parent left to ask, so the turn ends here as unhandled.
    if (!self.Alive() || !Parent()) return false;
    // The position is in screen coordinates, so the parent can take the message unchanged. Its
    // result is nonzero once some ancestor has handled the turn.
    return Parent()->Perform(WM_MOUSEWHEEL, Message.WParam, Message.LParam) != 0;
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    return handled;
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseEnter() {
    if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::MouseLeave() {
    if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::WMPaint(TMessage&) {
    CountPaint();
}

// Called after a change of parent, bounds or visibility; a plain control keeps nothing that
// depends on them.
void TControl::AncestorChanged() {}

TControlCanvas* TControl::Canvas() {
    // Made at the first request and kept by the control, so the caller must not free it.
    if (!FCanvas) FCanvas = std::make_unique<TControlCanvas>(this);
    return FCanvas.get();
}

TRect TControl::FormRect() const {
    if (!FParent) {
        // Form coordinates start at the form's own corner, so its place on the screen is left out.
        // A control at (10, 20) in a panel at (30, 40) starts at (40, 60).
        if (dynamic_cast<const TForm*>(this)) return Rect(0, 0, FWidth, FHeight);
        return BoundsRect();
    }
    const TRect parent = FParent->FormRect();
    return Bounds(parent.Left + FLeft, parent.Top + FTop, FWidth, FHeight);
}

TRect TControl::VisibleFormRect() const {
    // The form's own visibility is not asked here, and a tree without a form has no visible area.
    if (!FParent) return dynamic_cast<const TForm*>(this) ? FormRect() : TRect{};
    if (!FVisible) return {};
    const TRect parent = FParent->VisibleFormRect();
    // Each ancestor cuts off what sticks out of it: a control from 250 to 350 in a parent that
    // ends at 300 keeps 250 to 300.
    return FormRect().Intersect(parent);
}

TForm* TControl::ParentForm() const {
    return GetParentForm(this);
}

TForm* GetParentForm(const TControl* Control) {
    if (!Control) return nullptr;
    const TControl* top = Control;
    while (top->Parent())
        top = top->Parent();
    // The topmost control counts only if it is a form; otherwise the result is nullptr. A form
    // without a parent finds itself, which is why callers compare the result with this.
    return dynamic_cast<TForm*>(const_cast<TControl*>(top));
}

TControl* GetCaptureControl() {
    return TInputDispatcher::Instance().Capture();
}

void ReleaseCapture() {
    TInputDispatcher::Instance().ReleaseCapture();
}
