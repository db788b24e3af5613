#pragma once

// Hooks for tests: drive forms without a display and look at what they show.
//  - RenderForm paints a form (its controls and list views included) into a bitmap of its
//    client size, shown or not.
//  - Mouse and keys are fed through the same dispatch the window uses, at form client
//    coordinates; the pointer position (Mouse->CursorPos) moves there first.
//  - Dialogs are answered with TDialogHookScope (Dialogs.h); ShellExecuteA's starts are
//    caught with SetSpawnHook (Shell.h).

#include "platform/Events.h"
#include "platform/WinTypes.h"

#include <string>

class TForm;
class TBitmap;

namespace PlatformTest {

void RenderForm(TForm* form, TBitmap* target);

void MouseMove(TForm* form, int x, int y, TShiftState shift = {});
void MouseDown(TForm* form, int x, int y, TMouseButton button = mbLeft, TShiftState shift = {});
void MouseUp(TForm* form, int x, int y, TMouseButton button = mbLeft, TShiftState shift = {});
// A move there, then press and release of the button.
void Click(TForm* form, int x, int y, TMouseButton button = mbLeft);
// A full double click: press, release, double-click press, release.
void DoubleClick(TForm* form, int x, int y);
// The pointer leaves the form's window.
void MouseLeave(TForm* form);

// A typed character (WM_CHAR), e.g. 'a' or '\b' for Backspace.
void KeyPress(TForm* form, char key);
// A key going down (virtual-key code, e.g. 'A' or VK_BACK).
void KeyDown(TForm* form, WORD key, TShiftState shift = {});
// Types every byte of text as KeyPress.
void TypeText(TForm* form, const std::string& text);

// Handles pending Qt events and delivers posted messages (what the event loop would do).
void ProcessMessages();
// Forgets a termination request and the posted messages.
void ResetApplication();

} // namespace PlatformTest
