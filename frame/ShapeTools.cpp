/*
 * Shapes a control's window by giving it a region with rounded corners, either the top two or all
 * four. Only the size of the bounds counts, since window regions are measured from the window's
 * own corner.
 */
#include "frame/ShapeTools.h"

#include "platform/graphics/Region.h"
#include "platform/kernel/WinControl.h"
#include "platform/kernel/WindowApi.h"

void SetTopRoundRegion(TWinControl* Control, const TRect& Bounds, int Diameter) {
    const int w = Bounds.Right - Bounds.Left;
    const int h = Bounds.Bottom - Bounds.Top;
    // Where the rounded part ends: the rectangle below it squares the bottom corners.
    int k = Diameter / 2 - 1;
    // Keeps the seam inside a low control: diameter 20 gives 9, but height 10 lowers it to 4.
    if (h < 2 * k) k = h / 2 - 1;
    HRGN rounded = CreateRoundRectRgn(0, 0, w + 1, h, Diameter, Diameter);
    HRGN lower = CreateRectRgn(0, k, w, h);
    CombineRgn(rounded, rounded, lower, RGN_OR);
    SetWindowRgn(Control->Handle(), rounded, true);
    // Only the helper region is deleted; SetWindowRgn hands the combined one to the system.
    DeleteObject(lower);
}

void SetRoundRegion(TWinControl* Control, const TRect& Bounds, int Diameter) {
    TRect r = Bounds;
    ZeroOriginRect(r);
    SetWindowRgn(Control->Handle(),
                 CreateRoundRectRgn(0, 0, r.Right + 1, r.Bottom + 1, Diameter, Diameter), true);
}

void ZeroOriginRect(TRect& Rect) {
    // The sizes must be taken before Left and Top are zeroed: 10, 20, 110, 60 becomes 0, 0, 100,
    // 40.
    Rect.Right -= Rect.Left;
    Rect.Bottom -= Rect.Top;
    Rect.Left = 0;
    Rect.Top = 0;
}
