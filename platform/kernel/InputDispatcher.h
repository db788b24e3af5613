#pragma once

// Turns pointer and key input of a form's window into messages for its controls: the
// control under the pointer (or the one holding the capture) gets mouse messages in its
// client coordinates; a press captures the mouse until every button is up; the pointer
// entering and leaving controls gives CM_MOUSEENTER/CM_MOUSELEAVE; a press where the form's
// WM_NCHITTEST answers an edge or the caption moves or resizes the window instead; keys go
// to the form first when it previews them, then to the focused control. Tab and Shift+Tab
// (after the preview) move the focus and show the focus mark; Space and Return on a focused
// push button or link go to it alone and press it when the key comes up, once however long
// the key is held. platform/'s own
// move and resize loop lives here too. Every delivery runs inside the application's guard.
// The window host and the test hooks both feed it; it holds no Qt types.

#include "platform/core/Types.h"
#include "platform/kernel/Control.h"
#include "platform/kernel/Messages.h"

class TForm;

class TInputDispatcher {
public:
    static TInputDispatcher& Instance();

    void MouseDown(TForm* form, TMouseButton button, TShiftState shift, TPoint client,
                   TPoint screen, bool doubleClick);
    void MouseMove(TForm* form, TShiftState shift, TPoint client, TPoint screen);
    void MouseUp(TForm* form, TMouseButton button, TShiftState shift, TPoint client, TPoint screen);
    // The pointer left the form's window.
    void MouseLeft(TForm* form);
    // The wheel turned by `delta` over the form: the control under the pointer gets it, and
    // its parents when it leaves it unhandled.
    void MouseWheel(TForm* form, TShiftState shift, int delta, TPoint client, TPoint screen);
    // The pointer went onto a control that is a native widget of its own (the form's window
    // sees no moves over it).
    void NativeControlEntered(TControl* control);
    // Returns false when a handler set the key to 0 (the key is used up). `repeat`: the
    // key is held and repeats.
    bool KeyDown(TForm* form, WORD key, TShiftState shift, bool repeat = false);
    // A key came up; false when it was used (it pressed a button).
    bool KeyUp(TForm* form, WORD key, TShiftState shift);
    // The form's window lost the keyboard: a key held on one of its buttons will come up
    // elsewhere, so the button comes up now, unpressed.
    void KeyboardLeft(TForm* form);
    // The focus left the control: a key held on it presses nothing, and it comes up.
    void FocusLeft(TControl* control);
    bool KeyChar(TForm* form, char key);
    // Only the form's preview of a key typed into a native widget; false: used up.
    bool PreviewKeyDown(TForm* form, WORD& key, TShiftState shift);
    bool PreviewKeyChar(TForm* form, char& key);

    TControl* Capture() const { return FCapture; }
    void SetCapture(TControl* control);
    void ReleaseCapture();

    // The control at a client point of the form: deepest windowed control, then the topmost
    // graphic control in it.
    TControl* ControlAt(TForm* form, TPoint client, bool allowDisabled) const;
    // The pointer shape for a point of the form (edge bands and the controls' cursors).
    TCursor CursorAt(TForm* form, TPoint client, TPoint screen);

    // The window starts moving (HTCAPTION) or resizing (an edge code) with the pointer;
    // ends at the next button release.
    void StartMoveLoop(TForm* form, LRESULT hitCode);
    bool InMoveLoop() const { return FLoopForm != nullptr; }
    // The system took the pointer over (its own move or resize): forget the pressed buttons.
    void SystemTookPointer();

    // Forgets every reference to a control that goes away.
    void ControlGone(TControl* control);

private:
    TInputDispatcher() = default;
    LRESULT HitTest(TForm* form, TPoint screen);
    void SendKeyDown(TWinControl* target, WORD& key, TShiftState shift);
    // The focused control is a push button or link and the key presses it.
    static bool PressesFocused(TForm* form, WORD key, TShiftState shift);
    void Deliver(TControl* target, UINT message, WPARAM keys, TPoint screen);
    void SetHot(TControl* control);
    void LoopMove(TPoint screen);
    // Forgets the key held on a button and lets the button come up; returns that button.
    TControl* EndKeyPress();

    TControl* FCapture = nullptr;
    TControl* FHot = nullptr;
    // The focused button a held Space or Return will press when it comes up.
    TControl* FKeyPressed = nullptr;
    WORD FPressKey = 0;
    unsigned FButtons = 0;
    TPoint FLastScreen;
    TForm* FLoopForm = nullptr;
    LRESULT FLoopHit = HTNOWHERE;
    TPoint FLoopStart;
    TRect FLoopBounds;
};
