#pragma once

// The window system's window that shows one form, as the form sees it: no Qt types, so the
// kernel never learns how the window is made. The form owns its window from its
// construction on; the window system makes it (TWindowSystem::CreateFormWindow) and feeds
// the window's pointer, keys, moves, resizes and closing back to the form and the input
// dispatcher.

#include "platform/core/Types.h"
#include "platform/core/WinTypes.h"

#include <memory>
#include <string>

class TForm;
class TRegion;
using TCursor = int;

class TFormWindow {
public:
    virtual ~TFormWindow() = default;

    // The form is gone: the window hides and goes away at once, or, while it is handling
    // an event (whose handler freed the form), as soon as that event returns. The window
    // then owns itself.
    virtual void Discard() = 0;

    virtual void Show() = 0;
    virtual void ShowMinimized() = 0;
    virtual void ShowNormal() = 0;
    virtual void Hide() = 0;
    // Above the other windows, and with the keyboard.
    virtual void Raise() = 0;
    virtual void Activate() = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsActive() const = 0;
    virtual bool IsMinimized() const = 0;

    virtual void SetTitle(const std::string& title) = 0;
    // No frame of the window manager's when frameless.
    virtual void ApplyBorderStyle(bool frameless) = 0;
    // 0..1.
    virtual void SetOpacity(double opacity) = 0;
    // The window's shape; nullptr gives the full rectangle back.
    virtual void ApplyRegion(const TRegion* region) = 0;

    // Where the window is on the screen now.
    virtual TRect Geometry() const = 0;
    // Places the window without reporting the change back to the form.
    virtual void PlaceWindow(int x, int y, int width, int height) = 0;
    // Puts the form's bitmap on the screen again: all of it, or one rectangle.
    virtual void Repaint() = 0;
    virtual void Repaint(const TRect& rect) = 0;

    // The window system's own move, or resize by the edge of a hit code (HTLEFT ...
    // HTBOTTOMRIGHT); false where it refuses.
    virtual bool BeginSystemMove() = 0;
    virtual bool BeginSystemResize(LRESULT hitCode) = 0;
    // Whether the left button is down right now, as the window system sees it: a quick tap
    // may already be released while its press is still being handled. True where the window
    // system cannot tell.
    virtual bool LeftButtonHeld() const = 0;
    virtual void GrabPointer(bool grab) = 0;
    virtual void SetPointerShape(TCursor cursor) = 0;
};
