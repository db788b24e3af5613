#pragma once

// Regions: sets of pixels, kept as sorted spans per row, behind HRGN handles.
//  - CreateRectRgn(l, t, r, b) holds l..r-1 x t..b-1.
//  - CreateRoundRectRgn(l, t, r, b, w, h) holds the rect l..r-2 x t..b-2 (one pixel less on
//    the right and bottom than CreateRectRgn) with its corners cut along an ellipse of w x h
//    (clamped to the rect's size): a pixel is inside when its centre lies in the ellipse.
//  - CombineRgn(dest, a, b, mode) writes a (mode) b into dest (dest may be a or b) and returns
//    NULLREGION, SIMPLEREGION, COMPLEXREGION or RGN_ERROR for a missing handle.
//  - DeleteObject frees a region; SetWindowRgn (windows) takes ownership of the one it gets.
//  - PtInRegion / TRegion::Contains answer membership; Rects() lists the region as
//    rectangles (rows with equal spans merged), which is what a window mask is built from.

#include "platform/core/Types.h"

#include <vector>

struct TSpan {
    int Left = 0;  // first pixel
    int Right = 0; // one past the last pixel

    friend bool operator==(const TSpan&, const TSpan&) = default;
};

class TRegion {
public:
    TRegion() = default;
    static TRegion FromRect(const TRect& rect);
    // The pixels of box (right/bottom exclusive) with corners along an ellipse of w x h.
    static TRegion FromRoundRect(const TRect& box, int ellipseWidth, int ellipseHeight);
    // Row y of that shape (an empty span outside it); an ellipse size of 0 gives the box.
    static TSpan RoundRectSpan(const TRect& box, int ellipseWidth, int ellipseHeight, int y);

    enum TCombineMode { cmAnd = 1, cmOr = 2, cmXor = 3, cmDiff = 4, cmCopy = 5 };
    static TRegion Combine(const TRegion& a, const TRegion& b, TCombineMode mode);

    bool IsEmpty() const { return FRows.empty(); }
    bool Contains(int x, int y) const;
    bool Contains(TPoint p) const { return Contains(p.X, p.Y); }
    TRect Bounds() const;
    // The spans of row y (empty outside the region's rows).
    const std::vector<TSpan>& Row(int y) const;
    int Top() const { return FTop; }
    int RowCount() const { return static_cast<int>(FRows.size()); }
    void Offset(int dx, int dy);
    std::vector<TRect> Rects() const;

    friend bool operator==(const TRegion&, const TRegion&) = default;

private:
    void Trim();

    int FTop = 0;
    std::vector<std::vector<TSpan>> FRows; // FRows[i] is row FTop + i
};

using HRGN = TRegion*;

constexpr int RGN_AND = TRegion::cmAnd;
constexpr int RGN_OR = TRegion::cmOr;
constexpr int RGN_XOR = TRegion::cmXor;
constexpr int RGN_DIFF = TRegion::cmDiff;
constexpr int RGN_COPY = TRegion::cmCopy;

constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight);
int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode);
bool DeleteObject(HRGN region);
bool PtInRegion(HRGN region, int x, int y);
// Bounding box of the region; returns its kind like CombineRgn.
int GetRgnBox(HRGN region, TRect* box);
