#pragma once

// The frame painting of a skinned form: the window region with its rounded corners, the
// background composed from the form's source picture (mirrored tiles, a lightened title band
// and icon area, gamma), the border around the main panel and along the window's edges, the
// form colour sampled from the source picture, and the shadowed title.
//
// The painter belongs to one form and reads the form's properties at each painting; it keeps
// no state of its own besides the redraw lock, which is one counter for all windows.

#include "platform/core/WinTypes.h"
#include "platform/graphics/Color.h"

class TVistaForm;

class TVistaFramePainter {
public:
    explicit TVistaFramePainter(TVistaForm& Form) : FForm(Form) {}

    // Region, background, border and form colour, drawn with redrawing switched off; then
    // the shadowed title when the form has one.
    void UpdateFrame();
    // Builds the background bitmap from the form's source picture; nothing without one.
    void ComposeBackground();
    // Puts the built-in background picture into the background image.
    void LoadDefaultBackground();
    void PaintShadowTitle();
    // The source picture's colour at (width - 33, 12) that frame and buttons derive from; 0
    // without a source picture.
    TColor SampleColor() const;

    // The first lock switches the window's redrawing off; the last unlock switches it on
    // and redraws the window once.
    static void BeginRedrawLock(HWND Handle);
    static void EndRedrawLock(HWND Handle);
    static int RedrawLockCount();

private:
    void PaintRegionBackgroundAndBorder();

    TVistaForm& FForm;
};
