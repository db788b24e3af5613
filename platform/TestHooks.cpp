/*
 * Turns plain test calls into calls on the single TInputDispatcher. Moves, presses and releases
 * first go through ScreenPoint, which puts the shared Mouse cursor at the spot, and then pass both
 * the client and the screen point. Click and DoubleClick are built from those steps, while the key
 * calls leave the pointer alone.
 */
#include "platform/TestHooks.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/InputDispatcher.h"
#include "platform/Mouse.h"

namespace PlatformTest {

namespace {

TPoint ScreenPoint(TForm* form, int x, int y) {
    const TPoint screen = form->ClientToScreen({x, y});
    Mouse->SetCursorPos(screen);
    return screen;
}

// Any button other than mbLeft and mbRight counts as ssMiddle.
TShiftState WithButton(TShiftState shift, TMouseButton button) {
    return shift + TShiftState{button == mbLeft ? ssLeft : button == mbRight ? ssRight : ssMiddle};
}

} // namespace

void RenderForm(TForm* form, TBitmap* target) {
    form->RenderTo(target);
}

void MouseMove(TForm* form, int x, int y, TShiftState shift) {
    const TPoint screen = ScreenPoint(form, x, y);
    TInputDispatcher::Instance().MouseMove(form, shift, {x, y}, screen);
}

void MouseDown(TForm* form, int x, int y, TMouseButton button, TShiftState shift) {
    const TPoint screen = ScreenPoint(form, x, y);
    TInputDispatcher::Instance().MouseDown(form, button, WithButton(shift, button), {x, y}, screen,
                                           false);
}

void MouseUp(TForm* form, int x, int y, TMouseButton button, TShiftState shift) {
    const TPoint screen = ScreenPoint(form, x, y);
    // The released button is not added to shift, since it is no longer down; MouseDown does add
    // it.
    TInputDispatcher::Instance().MouseUp(form, button, shift, {x, y}, screen);
}

void Click(TForm* form, int x, int y, TMouseButton button) {
    MouseMove(form, x, y);
    MouseDown(form, x, y, button);
    MouseUp(form, x, y, button);
}

void DoubleClick(TForm* form, int x, int y) {
    MouseMove(form, x, y);
    MouseDown(form, x, y);
    MouseUp(form, x, y);
    const TPoint screen = ScreenPoint(form, x, y);
    // The second press bypasses MouseDown, which passes false as the last argument; true here
    // marks the double click.
    TInputDispatcher::Instance().MouseDown(form, mbLeft, {ssLeft}, {x, y}, screen, true);
    MouseUp(form, x, y);
}

void MouseLeave(TForm* form) {
    TInputDispatcher::Instance().MouseLeft(form);
}

void KeyPress(TForm* form, char key) {
    TInputDispatcher::Instance().KeyChar(form, key);
}

void KeyDown(TForm* form, WORD key, TShiftState shift) {
    TInputDispatcher::Instance().KeyDown(form, key, shift);
}

void TypeText(TForm* form, const std::string& text) {
    // A multi-byte character arrives as several KeyPress calls, one per byte.
    for (char c : text)
        KeyPress(form, c);
}

void ProcessMessages() {
    Application->ProcessMessages();
}

void ResetApplication() {
    Application->ResetForTesting();
}

} // namespace PlatformTest
