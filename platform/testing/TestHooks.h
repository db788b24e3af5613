#pragma once

// Hooks for tests: drive forms without a display and look at what they show.
//  - RenderForm paints a form (its controls and list views included) into a bitmap of its
//    client size, shown or not.
//  - Mouse and keys are fed through the same dispatch the window uses, at form client
//    coordinates; the pointer position (Mouse->CursorPos) moves there first.
//  - Dialogs are answered with TDialogHookScope (Dialogs.h); ShellExecuteA's starts are
//    caught with SetSpawnHook (Shell.h).
//  - PressKey sends a key as the keyboard does, through Qt, to the form's window or to the
//    native widget of a control (the list view); FocusNative gives such a widget the focus.
//  - AccessibleChildren and the accessible actions ask the form's window what a screen
//    reader would, through the same interfaces.

#include "platform/core/Events.h"
#include "platform/core/Types.h"
#include "platform/core/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class TForm;
class TBitmap;
class TWinControl;

namespace PlatformTest {

void RenderForm(TForm* form, TBitmap* target);

void MouseMove(TForm* form, int x, int y, TShiftState shift = {});
// The wheel turned by `delta` (120 a notch, positive away from the user) at (x, y).
void MouseWheel(TForm* form, int x, int y, int delta);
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

// A key going up (virtual-key code).
void KeyUp(TForm* form, WORD key, TShiftState shift = {});

// A key pressed and released, named as xdotool names it: "Return", "KP_Enter", "Delete",
// "BackSpace", "Insert", "Left", "Right", "Up", "Down", "minus", "plus", "KP_Subtract", "KP_Add",
// "Tab", "space", "Escape", a letter "a".."z", each optionally after "ctrl+" or "shift+"
// ("shift+Tab" is Qt's Backtab). Goes to the form's window, or to the native widget of
// `target` when one is given.
void PressKey(TForm* form, const std::string& key, TWinControl* target = nullptr);
// The same key held down: pressed, then `repeats` times repeated by the keyboard (each an
// auto-repeated release and press, as X sends them), then released.
void HoldKey(TForm* form, const std::string& key, int repeats, TWinControl* target = nullptr);
// Gives a control's native widget (the list view) the keyboard focus.
void FocusNative(TWinControl* control);
// Whether Qt's keyboard focus is on a control's native widget, or with nullptr on the
// form's window itself.
bool HasNativeFocus(TForm* form, TWinControl* control = nullptr);
// Gives the form's window the keyboard, as the window manager does for a click on it.
void ActivateWindow(TForm* form);

// One child of a form's window as assistive technology sees it.
struct TAccessibleChild {
    std::string Role; // "push button", "link", "slider", "static text", "text", or another
                      // role's number
    std::string Name;
    std::string Description;
    std::string Value;
    std::vector<std::string> Actions;
    std::string Shortcut; // of "Press"
    TRect ScreenRect;
    bool Focusable = false;
    bool Focused = false;
};
std::vector<TAccessibleChild> AccessibleChildren(TForm* form);
// Asks the first child of that name for an action ("Press", "Increase", "Decrease"), or a
// slider for a value; false when there is no such child or action. Presses run from the
// event loop afterwards (ProcessMessages), as they do for a screen reader.
bool DoAccessibleAction(TForm* form, const std::string& name, const std::string& action);
bool SetAccessibleValue(TForm* form, const std::string& name, int value);
// Writes the whole text of an editable text, as a screen reader's "set text" does; false
// when there is no such child or it takes no text.
bool SetAccessibleText(TForm* form, const std::string& name, const std::string& text);
// The caret of the first child of that name that is a text, or -1.
int AccessibleCaret(TForm* form, const std::string& name);

// What assistive technology is told while it lives: one line per event, "<event> <role>
// <name>" ("show notification 13 words", "focus push button Find"), a text change with
// its text and place ("insert static text 'H' at 3", "remove ... 'E' at 11") and a value
// change with the value ("value slider Answer length 9"). Turns accessibility on, as a
// listening screen reader does. One log at a time.
class TAccessibleEventLog {
public:
    TAccessibleEventLog();
    ~TAccessibleEventLog();
    TAccessibleEventLog(const TAccessibleEventLog&) = delete;
    TAccessibleEventLog& operator=(const TAccessibleEventLog&) = delete;

    std::vector<std::string> Events() const;
    // The events that hold `part`.
    std::vector<std::string> Matching(const std::string& part) const;
    void Clear();
};

// Handles pending Qt events and delivers posted messages (what the event loop would do).
void ProcessMessages();
// Forgets a termination request and the posted messages.
void ResetApplication();

// Runs `hook` each time a shown form's window has painted (empty: none), for benchmarks
// that time what the user sees.
void SetPaintedHook(std::function<void(TForm*)> hook);

} // namespace PlatformTest
