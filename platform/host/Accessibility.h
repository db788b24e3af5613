#pragma once

// Folder platform/: our small component library (components, controls, forms, canvas, bitmaps,
// system services), painted in software and hosted by Qt; the only folder that sees Qt.

// Shows the painted controls of a form to assistive technology (screen readers; AT-SPI on
// Linux) through Qt's accessibility interfaces. A form's window (its Qt host) lists, before
// its native children such as the list view, every showing control whose AccessibleRole is
// not arNone, in the order of the control tree; each has the role, name, state and screen
// rectangle of its control, a slider also its value and range.
//  - Actions: a push button or link offers "Press", which does what a click does; a slider
//    offers "Increase" and "Decrease" (and takes a new value), which it passes to its
//    OnAccessibleValue. Presses are run from the event loop, not inside the request, so a
//    click that opens a modal dialog does not keep the asking program waiting.
//  - An editable text has its AccessibleText as its text and value; text written into it
//    goes to its OnAccessibleText, which decides what the text becomes.
//  - Changes of a control's name, value or text are announced while assistive technology
//    listens, and so is the keyboard focus coming to a painted control. A control that is a
//    tab stop is focusable; the form's focused control is focused while its window has the
//    keyboard. A native control (the list view) tells its focus through Qt itself.
// This header holds no Qt types; the control tree tells it about changes through the
// observer (kernel/AccessibilityObserver.h) that InstallAccessibility installs.

#include <string>

class TControl;

// Lets Qt find the interfaces of the forms' windows and installs the observer that calls
// the three below; safe to call more than once.
void InstallAccessibility();
void AccessibleNameChanged(TControl* control);
void AccessibleValueChanged(TControl* control);
void AccessibleTextChanged(TControl* control, const std::string& oldText);
// The control (nullptr: none) has its form's focus now.
void AccessibleFocusChanged(TControl* control);
// Forgets a control that goes away, and its interface with it.
void AccessibleControlGone(TControl* control);
