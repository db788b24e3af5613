/*
 * Turns a window's pointer and key events into messages to the form's controls. Pointer events go
 * to a running move loop first, else to the capturing control, else to the control found under the
 * pointer. Presses set FButtons and FCapture, which moves read and releases clear. Key events go
 * through the form's preview and then to its active control, except that Space or Return may press
 * the focused control. Handlers run inside Application->Guard and may free forms or controls, so
 * watches are checked before most later uses, and ControlGone drops the stored pointers.
 */
#include "platform/kernel/InputDispatcher.h"

#include "platform/kernel/Application.h"
#include "platform/kernel/Form.h"
#include "platform/kernel/Mouse.h"
#include "platform/kernel/Screen.h"

#include <algorithm>
#include <utility>

namespace {

UINT DownMessage(TMouseButton button, bool doubleClick) {
    switch (button) {
    case mbRight:
        return doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    case mbMiddle:
        return doubleClick ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
    default:
        return doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    }
}

UINT UpMessage(TMouseButton button) {
    switch (button) {
    case mbRight:
        return WM_RBUTTONUP;
    case mbMiddle:
        return WM_MBUTTONUP;
    default:
        return WM_LBUTTONUP;
    }
}

// One bit per button, so FButtons can hold several pressed buttons at once.
unsigned ButtonBit(TMouseButton button) {
    return 1u << static_cast<unsigned>(button);
}

// Callers update FButtons first: a down message therefore includes its own button, and an up
// message no longer does.
WPARAM KeysOf(unsigned buttons, TShiftState shift) {
    WPARAM keys = 0;
    if (buttons & ButtonBit(mbLeft)) keys |= MK_LBUTTON;
    if (buttons & ButtonBit(mbRight)) keys |= MK_RBUTTON;
    if (buttons & ButtonBit(mbMiddle)) keys |= MK_MBUTTON;
    if (shift.Contains(ssShift)) keys |= MK_SHIFT;
    if (shift.Contains(ssCtrl)) keys |= MK_CONTROL;
    return keys;
}

// Relies on the eight edge and corner codes being consecutive, 10 to 17; HTCAPTION lies outside
// them.
bool IsEdge(LRESULT hit) {
    return hit >= HTLEFT && hit <= HTBOTTOMRIGHT;
}

// Called only with edge codes, so the default case is the top-right and bottom-left corners.
TCursor EdgeCursor(LRESULT hit) {
    switch (hit) {
    case HTLEFT:
    case HTRIGHT:
        return crSizeWE;
    case HTTOP:
    case HTBOTTOM:
        return crSizeNS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        return crSizeNWSE;
    default:
        return crSizeNESW;
    }
}

} // namespace

TInputDispatcher& TInputDispatcher::Instance() {
    static TInputDispatcher dispatcher;
    return dispatcher;
}

// Gives the innermost control at a client point: null outside the form, the form itself where no
// child is hit.
TControl* TInputDispatcher::ControlAt(TForm* form, TPoint client, bool allowDisabled) const {
    if (!form || !form->ClientRect().Contains(client)) return nullptr;
    TWinControl* window = form;
    TPoint local = client;
    // Down through the windowed children, then the graphic child on top at that point.
    while (true) {
        // Each step down makes the point relative to the child: (50, 40) over a child at (20, 30)
        // becomes (30, 10).
        TControl* child = window->ControlAtPos(local, allowDisabled, true);
        auto* childWindow = dynamic_cast<TWinControl*>(child);
        if (!childWindow) break;
        local = {local.X - childWindow->Left(), local.Y - childWindow->Top()};
        window = childWindow;
    }
    if (TControl* graphic = window->ControlAtPos(local, allowDisabled, false)) return graphic;
    return window;
}

// If the window procedure throws, the answer stays HTCLIENT and the point counts as ordinary
// client area.
LRESULT TInputDispatcher::HitTest(TForm* form, TPoint screen) {
    LRESULT hit = HTCLIENT;
    Application->Guard(
        [&] { hit = form->Perform(WM_NCHITTEST, 0, MAKELPARAM(screen.X, screen.Y)); });
    return hit;
}

TCursor TInputDispatcher::CursorAt(TForm* form, TPoint client, TPoint screen) {
    const TComponentWatch formAlive(form);
    const LRESULT hit = HitTest(form, screen);
    if (!formAlive.Alive()) return crDefault;
    if (IsEdge(hit)) return EdgeCursor(hit);
    // The nearest control with a cursor of its own decides, going up through the parents. Disabled
    // controls are included here, unlike in the search for a press target.
    for (TControl* c = FCapture ? FCapture : ControlAt(form, client, true); c; c = c->Parent())
        if (c->Cursor() != crDefault) return c->Cursor();
    return crDefault;
}

// The point is made relative to the target, so a captured control gets coordinates outside itself,
// such as X = -5 when the pointer is five pixels to its left.
void TInputDispatcher::Deliver(TControl* target, UINT message, WPARAM keys, TPoint screen) {
    if (!target) return;
    const TPoint local = target->ScreenToClient(screen);
    Application->Guard([&] { target->Perform(message, keys, MAKELPARAM(local.X, local.Y)); });
}

void TInputDispatcher::SetHot(TControl* control) {
    if (control == FHot) return;
    TControl* old = FHot;
    // Set before the messages go out, so a nested call from the leave handler sees the new state.
    // That handler may also change FHot or free the control, hence the test before CM_MOUSEENTER.
    FHot = control;
    const TComponentWatch controlAlive(control);
    if (old) Application->Guard([old] { old->Perform(CM_MOUSELEAVE); });
    if (FHot == control && controlAlive.Alive())
        Application->Guard([control] { control->Perform(CM_MOUSEENTER); });
}

void TInputDispatcher::MouseDown(TForm* form, TMouseButton button, TShiftState shift, TPoint client,
                                 TPoint screen, bool doubleClick) {
    // Stored before anything else, as StartMoveLoop takes it as the start of the drag.
    FLastScreen = screen;
    if (InMoveLoop() || !form) return;
    // Window procedures and handlers are the program's code and may free the form or the
    // control: after each call, neither is touched again unless its watch says it exists.
    const TComponentWatch formAlive(form);
    // While a control has the capture, a further button goes straight to it, without a hit test,
    // even over an edge or caption.
    if (!FCapture) {
        const LRESULT hit = HitTest(form, screen);
        if (!formAlive.Alive()) return;
        // Edge and caption presses never reach a control; buttons other than the left one do
        // nothing there.
        if (IsEdge(hit) || hit == HTCAPTION) {
            if (button == mbLeft) {
                if (hit == HTCAPTION)
                    form->StartSystemMove();
                else
                    form->StartSystemResize(hit);
            }
            return;
        }
        if (hit != HTCLIENT) return;
    }
    TControl* target = FCapture ? FCapture : ControlAt(form, client, false);
    if (!target || !target->Enabled()) return;
    FButtons |= ButtonBit(button);
    // The first button pressed captures the pointer, so moves and releases reach the same control
    // after the pointer has left it.
    if (!FCapture) FCapture = target;
    Deliver(target, DownMessage(button, doubleClick), KeysOf(FButtons, shift), screen);
}

// During a capture the hot control stays as it is, and the moves go to the capturing control
// instead of the one underneath.
void TInputDispatcher::MouseMove(TForm* form, TShiftState shift, TPoint client, TPoint screen) {
    FLastScreen = screen;
    if (InMoveLoop()) {
        LoopMove(screen);
        return;
    }
    if (!form) return;
    const TComponentWatch formAlive(form);
    TControl* under = ControlAt(form, client, false);
    const TComponentWatch underAlive(under);
    if (!FCapture) SetHot(under);
    if (!formAlive.Alive()) return;
    // The pointer shape is left alone while a button is held. Window() is null once the form is
    // being freed.
    if (FButtons == 0 && form->Window()) {
        const TCursor cursor = CursorAt(form, client, screen);
        if (!formAlive.Alive()) return;
        form->Window()->SetPointerShape(cursor);
    }
    if (!FCapture && !underAlive.Alive()) return;
    Deliver(FCapture ? FCapture : under, WM_MOUSEMOVE, KeysOf(FButtons, shift), screen);
}

void TInputDispatcher::MouseUp(TForm* form, TMouseButton button, TShiftState shift, TPoint client,
                               TPoint screen) {
    FLastScreen = screen;
    // Any button's release ends the move loop, and no control hears of it.
    if (InMoveLoop()) {
        TForm* loopForm = FLoopForm;
        FLoopForm = nullptr;
        FButtons = 0;
        if (loopForm->Window()) loopForm->Window()->GrabPointer(false);
        return;
    }
    if (!form) return;
    const TComponentWatch formAlive(form);
    // Taken before the capture is cleared below, so the capturing control still gets its release.
    TControl* target = FCapture ? FCapture : ControlAt(form, client, false);
    FButtons &= ~ButtonBit(button);
    // The capture lasts until the last button is up: with left and right held, releasing one keeps
    // it.
    if (FButtons == 0) FCapture = nullptr;
    Deliver(target, UpMessage(button), KeysOf(FButtons, shift), screen);
    // The hot control was frozen during the capture, so it is looked up again here, unless a
    // handler has set a new capture.
    if (formAlive.Alive() && !FCapture) SetHot(ControlAt(form, client, false));
}

void TInputDispatcher::MouseWheel(TForm* form, TShiftState shift, int delta, TPoint client,
                                  TPoint screen) {
    if (InMoveLoop() || !form) return;
    TControl* under = ControlAt(form, client, false);
    if (!under || !under->Enabled()) return;
    // The delta travels in the high word as 16 bits: -120 becomes 0xFF88 there. Unlike the other
    // pointer messages, the wheel carries screen coordinates.
    const WPARAM keys = KeysOf(FButtons, shift) | (static_cast<WPARAM>(delta & 0xFFFF) << 16);
    Application->Guard(
        [&] { under->Perform(WM_MOUSEWHEEL, keys, MAKELPARAM(screen.X, screen.Y)); });
}

// A null form matches whichever form holds the hot control.
void TInputDispatcher::MouseLeft(TForm* form) {
    if (FHot && (!form || FHot->ParentForm() == form) && !FCapture) SetHot(nullptr);
}

// The key is passed in and out: what the handler leaves in WParam comes back, 0 meaning it was
// swallowed. If the handler throws, the key keeps its value.
void TInputDispatcher::SendKeyDown(TWinControl* target, WORD& key, TShiftState shift) {
    // The shift state travels in lParam.
    const LPARAM state = static_cast<LPARAM>(shift.Bits());
    Application->Guard([&] {
        TMessage message{WM_KEYDOWN, key, state, 0};
        target->WindowProc(message);
        key = static_cast<WORD>(message.WParam);
    });
}

void TInputDispatcher::NativeControlEntered(TControl* control) {
    if (!FCapture) SetHot(control);
}

// Shift does not matter here, while Ctrl or Alt leaves the key to the ordinary path.
bool TInputDispatcher::PressesFocused(TForm* form, WORD key, TShiftState shift) {
    const TControl* focused = form->FocusedControl();
    return (key == VK_SPACE || key == VK_RETURN) && !shift.Contains(ssCtrl) &&
           !shift.Contains(ssAlt) && focused && focused->PressedByKeys() && focused->CanFocus();
}

// Returns false when the key is used up, true when it is still open. The order is: a press of the
// focused control, the preview, Tab, then the active control.
bool TInputDispatcher::KeyDown(TForm* form, WORD key, TShiftState shift, bool repeat) {
    if (!form) return false;
    if (PressesFocused(form, key, shift)) {
        // Auto-repeat is swallowed too, so holding the key shows one press; the action itself
        // waits for KeyUp.
        if (!repeat) {
            TControl* pressed = form->FocusedControl();
            FKeyPressed = pressed;
            FPressKey = key;
            Application->Guard([pressed] { pressed->ShowKeyPress(true); });
        }
        return false;
    }
    const TComponentWatch formAlive(form);
    // The preview may replace the key as well as clear it, so the Tab test below sees the new
    // value.
    if (!PreviewKeyDown(form, key, shift) || !formAlive.Alive()) return false;
    if (key == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
        Application->Guard([&] {
            form->SelectNext(!shift.Contains(ssShift));
            form->ShowFocusMark();
        });
        return false;
    }
    TWinControl* target = form->ActiveControl();
    // With KeyPreview on, the form has already had the key, so it is not sent there a second time.
    if (target && target != form)
        SendKeyDown(target, key, shift);
    else if (!form->KeyPreview())
        SendKeyDown(form, key, shift);
    return key != 0;
}

bool TInputDispatcher::KeyUp(TForm* form, WORD key, TShiftState) {
    // Only the release of the key that began the press counts; others are reported as unused.
    if (!FKeyPressed || key != FPressKey) return true;
    const TComponentWatch pressedAlive(FKeyPressed);
    // Ends the pressed look before the action runs. That call may free the control, hence the
    // watch.
    TControl* pressed = EndKeyPress();
    if (!pressedAlive.Alive()) return true;
    // Moving the focus away while the key was held lets it go without a press.
    if (!form || form->FocusedControl() != pressed || !pressed->CanFocus()) return true;
    Application->Guard([pressed] { pressed->AccessiblePress(); });
    return false;
}

// Losing the keyboard cancels a held press: the later key release finds FKeyPressed null and does
// nothing.
void TInputDispatcher::KeyboardLeft(TForm* form) {
    if (FKeyPressed && FKeyPressed->ParentForm() == form) EndKeyPress();
}

void TInputDispatcher::FocusLeft(TControl* control) {
    if (control && control == FKeyPressed) EndKeyPress();
}

// FKeyPressed must not be null; the callers check. It is cleared before ShowKeyPress, so a nested
// call finds no press to end again.
TControl* TInputDispatcher::EndKeyPress() {
    TControl* pressed = std::exchange(FKeyPressed, nullptr);
    Application->Guard([pressed] { pressed->ShowKeyPress(false); });
    return pressed;
}

// True means carry on with the key, which is also the answer when the form has no preview.
bool TInputDispatcher::PreviewKeyDown(TForm* form, WORD& key, TShiftState shift) {
    if (!form || !form->KeyPreview()) return true;
    SendKeyDown(form, key, shift);
    return key != 0;
}

bool TInputDispatcher::PreviewKeyChar(TForm* form, char& key) {
    if (!form || !form->KeyPreview()) return true;
    Application->Guard([&] {
        // The cast through unsigned char keeps codes above 127 positive: 0xE9 is sent as 233, not
        // as a sign-extended -23.
        TMessage message{WM_CHAR, static_cast<unsigned char>(key), 0, 0};
        form->WindowProc(message);
        key = static_cast<char>(static_cast<unsigned char>(message.WParam));
    });
    return key != 0;
}

// Like KeyDown, returns true while the character is still unused. With preview on and no other
// active control, the form has already seen it.
bool TInputDispatcher::KeyChar(TForm* form, char key) {
    if (!form) return false;
    const TComponentWatch formAlive(form);
    if (!PreviewKeyChar(form, key) || !formAlive.Alive()) return false;
    TWinControl* target = form->ActiveControl();
    if (!target || target == form) {
        if (form->KeyPreview()) return true;
        target = form;
    }
    Application->Guard([&] {
        TMessage message{WM_CHAR, static_cast<unsigned char>(key), 0, 0};
        target->WindowProc(message);
        key = static_cast<char>(static_cast<unsigned char>(message.WParam));
    });
    return key != 0;
}

void TInputDispatcher::SetCapture(TControl* control) {
    FCapture = control;
}

void TInputDispatcher::ReleaseCapture() {
    FCapture = nullptr;
}

// Buttons and capture go together: a leftover button bit would keep MouseMove from updating the
// pointer shape.
void TInputDispatcher::SystemTookPointer() {
    FButtons = 0;
    FCapture = nullptr;
}

// Records the pointer and bounds at the start; LoopMove works out each step from these, so
// rounding to the size limits never adds up over a drag.
void TInputDispatcher::StartMoveLoop(TForm* form, LRESULT hitCode) {
    if (!form) return;
    FCapture = nullptr;
    FLoopForm = form;
    FLoopHit = hitCode;
    FLoopStart = FLastScreen;
    FLoopBounds = form->BoundsRect();
    if (form->Window()) form->Window()->GrabPointer(true);
}

void TInputDispatcher::LoopMove(TPoint screen) {
    TForm* form = FLoopForm;
    const int dx = screen.X - FLoopStart.X;
    const int dy = screen.Y - FLoopStart.Y;
    TRect r = FLoopBounds;
    if (FLoopHit == HTCAPTION) {
        r.Offset(dx, dy);
    } else {
        const bool left = FLoopHit == HTLEFT || FLoopHit == HTTOPLEFT || FLoopHit == HTBOTTOMLEFT;
        const bool right =
            FLoopHit == HTRIGHT || FLoopHit == HTTOPRIGHT || FLoopHit == HTBOTTOMRIGHT;
        const bool top = FLoopHit == HTTOP || FLoopHit == HTTOPLEFT || FLoopHit == HTTOPRIGHT;
        const bool bottom =
            FLoopHit == HTBOTTOM || FLoopHit == HTBOTTOMLEFT || FLoopHit == HTBOTTOMRIGHT;
        // Dragging a left or top edge outwards gives a negative distance, which is subtracted and
        // so enlarges the form.
        int width = r.Width() + (right ? dx : 0) - (left ? dx : 0);
        int height = r.Height() + (bottom ? dy : 0) - (top ? dy : 0);
        // Dragging past the opposite edge would give zero or less, so the size is held at 1 before
        // the Constraints apply.
        width = std::max(width, 1);
        height = std::max(height, 1);
        form->Constraints()->Apply(width, height);
        // The dragged edge moves; the opposite one stays.
        r.Left = left ? r.Right - width : r.Left;
        r.Top = top ? r.Bottom - height : r.Top;
        r.Right = r.Left + width;
        r.Bottom = r.Top + height;
    }
    Application->Guard([&] { form->SetBounds(r.Left, r.Top, r.Width(), r.Height()); });
}

// Clears the stored pointers without sending messages to the departing control. Losing the
// capturing control also resets the buttons, so the next press starts afresh.
void TInputDispatcher::ControlGone(TControl* control) {
    if (FCapture == control) {
        FCapture = nullptr;
        FButtons = 0;
    }
    if (FHot == control) FHot = nullptr;
    if (FKeyPressed == control) FKeyPressed = nullptr;
    if (FLoopForm == control) FLoopForm = nullptr;
}

// Takes a screen point and gives the control there on the topmost matching form, or null when no
// form is hit.
TControl* FindDragTarget(const TPoint& Pos, bool AllowDisabled) {
    TScreen* screen = Screen;
    // The form shown last lies on top.
    for (int i = screen->FormCount() - 1; i >= 0; --i) {
        TForm* form = screen->Forms(i);
        if (!form->Visible() || form->Minimized()) continue;
        const TPoint client = form->ScreenToClient(Pos);
        if (!form->ClientRect().Contains(client)) continue;
        // A point cut out of a shaped window falls through to the forms below it.
        if (const TRegion* region = form->WindowRegion(); region && !region->Contains(client))
            continue;
        return TInputDispatcher::Instance().ControlAt(form, client, AllowDisabled);
    }
    return nullptr;
}
