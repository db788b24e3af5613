#pragma once

// Who hears what the control tree tells assistive technology: a control's accessible name,
// value or text changed, the keyboard focus moved to it, or the control goes away. platform/host
// installs the observer that passes it on to the screen readers (Accessibility.h) when it makes the
// first form's window; until one is installed nobody listens and the calls do nothing.

#include <string>

class TControl;

class TAccessibilityObserver {
public:
    virtual ~TAccessibilityObserver() = default;
    virtual void NameChanged(TControl* control) = 0;
    virtual void ValueChanged(TControl* control) = 0;
    // The control's accessible text was oldText until now.
    virtual void TextChanged(TControl* control, const std::string& oldText) = 0;
    // The control is its form's focused control now.
    virtual void FocusChanged(TControl* control) = 0;
    // Forget the control: it goes away.
    virtual void ControlGone(TControl* control) = 0;
};

// Installs observer (nullptr: none) and returns the one it replaces. The observer is not
// owned: it must stay until it is replaced.
TAccessibilityObserver* SetAccessibilityObserver(TAccessibilityObserver* observer);
// The installed observer, or nullptr.
TAccessibilityObserver* AccessibilityObserver();
