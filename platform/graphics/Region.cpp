/*
 * Holds pixel sets as rows of sorted, disjoint spans and does set arithmetic on them, with a thin
 * layer of handle functions on top. Shapes are built row by row, and Combine merges two regions
 * one row at a time. Both round rectangles and combinations then go through Trim, which brings the
 * row list to one standard form that equality, Bounds and IsEmpty depend on. The handle functions
 * allocate regions with new, so each handle has to end in one DeleteObject call or pass to a new
 * owner.
 */
#include "platform/graphics/Region.h"

#include <algorithm>
#include <cmath>

namespace {

// Row hands this out by reference for rows outside a region, so it has to outlive the callers' use
// of it.
const std::vector<TSpan> NoSpans;

// The pixels x of one row whose centre lies within [from, to] (continuous coordinates).
TSpan SpanBetween(double from, double to) {
    // A small tolerance keeps mirror-symmetric shapes symmetric despite rounding noise.
    constexpr double eps = 1e-9;
    // Pixel x has its centre at x + 0.5. For from = 1.5 and to = 4.5, left is ceil(1.0 - eps) = 1
    // and right is floor(4.0 + eps) + 1 = 5, so pixels 1 to 4 are in, both end centres included.
    const int left = static_cast<int>(std::ceil(from - 0.5 - eps));
    const int right = static_cast<int>(std::floor(to - 0.5 + eps)) + 1;
    // When no centre lies in the range, right can fall below left; the maximum turns that into a
    // span of zero width.
    return {left, std::max(left, right)};
}

bool Inside(bool inA, bool inB, TRegion::TCombineMode mode) {
    switch (mode) {
    case TRegion::cmAnd:
        return inA && inB;
    case TRegion::cmOr:
        return inA || inB;
    case TRegion::cmXor:
        return inA != inB;
    case TRegion::cmDiff:
        return inA && !inB;
    case TRegion::cmCopy:
        return inA;
    }
    return false;
}

bool InSpans(const std::vector<TSpan>& spans, int x) {
    return std::any_of(spans.begin(), spans.end(),
                       [x](const TSpan& s) { return x >= s.Left && x < s.Right; });
}

// Combines two sorted, disjoint span lists by sweeping over every span edge.
std::vector<TSpan> CombineRow(const std::vector<TSpan>& a, const std::vector<TSpan>& b,
                              TRegion::TCombineMode mode) {
    // For a = {0,4} and b = {2,6} the edges are 0, 2, 4, 6. cmXor keeps 0..2 and 4..6, while cmOr
    // keeps all three pieces and joins them into {0,6}.
    std::vector<int> edges;
    for (const auto& s : a)
        edges.insert(edges.end(), {s.Left, s.Right});
    for (const auto& s : b)
        edges.insert(edges.end(), {s.Left, s.Right});
    std::sort(edges.begin(), edges.end());
    // A repeated edge would make a piece of zero width, which could end up in the result as an
    // empty span.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<TSpan> out;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        // Membership in a or b can change only at an edge, so testing the piece's first pixel
        // settles the whole piece.
        const int x = edges[i];
        if (!Inside(InSpans(a, x), InSpans(b, x), mode)) continue;
        // Touching pieces are joined so that a pixel set has just one span list; equality and the
        // row merging in Rects compare lists, not pixels.
        if (!out.empty() && out.back().Right == x)
            out.back().Right = edges[i + 1];
        else
            out.push_back({x, edges[i + 1]});
    }
    return out;
}

} // namespace

TRegion TRegion::FromRect(const TRect& rect) {
    TRegion r;
    if (rect.IsEmpty()) return r;
    r.FTop = rect.Top;
    r.FRows.assign(static_cast<std::size_t>(rect.Height()), {TSpan{rect.Left, rect.Right}});
    return r;
}

TSpan TRegion::RoundRectSpan(const TRect& box, int ellipseWidth, int ellipseHeight, int y) {
    if (box.IsEmpty() || y < box.Top || y >= box.Bottom) return {};
    // Clamping to the box keeps each radius within half its side, so opposite corners never
    // overlap.
    const double rx = std::clamp(ellipseWidth, 0, box.Width()) / 2.0;
    const double ry = std::clamp(ellipseHeight, 0, box.Height()) / 2.0;
    if (rx <= 0 || ry <= 0) return {box.Left, box.Right};
    const double cy = y + 0.5;
    double dy = 0; // distance into a corner ellipse, in units of ry
    if (cy < box.Top + ry) dy = (box.Top + ry - cy) / ry;
    if (cy > box.Bottom - ry) dy = (cy - (box.Bottom - ry)) / ry;
    // Box 0,0,10,10 with a 4 x 4 ellipse, row 0: dy = (2 - 0.5) / 2 = 0.75 and half is about 1.32,
    // so the range 0.68..9.32 gives span {1,9}. Between the corners dy stays 0 and the row has
    // full width.
    const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    const TSpan span = SpanBetween(box.Left + rx - half, box.Right - rx + half);
    return span.Right > span.Left ? span : TSpan{};
}

TRegion TRegion::FromRoundRect(const TRect& box, int ellipseWidth, int ellipseHeight) {
    if (box.IsEmpty()) return {};
    TRegion r;
    r.FTop = box.Top;
    for (int y = box.Top; y < box.Bottom; ++y) {
        const TSpan span = RoundRectSpan(box, ellipseWidth, ellipseHeight, y);
        r.FRows.push_back(span.Right > span.Left ? std::vector<TSpan>{span} : std::vector<TSpan>{});
    }
    r.Trim();
    return r;
}

TRegion TRegion::Combine(const TRegion& a, const TRegion& b, TCombineMode mode) {
    if (a.IsEmpty() && b.IsEmpty()) return {};
    // The FTop of an empty region says nothing about pixels, so only a filled side sets the range.
    const int top = a.IsEmpty() ? b.FTop : b.IsEmpty() ? a.FTop : std::min(a.FTop, b.FTop);
    const int bottom = std::max(a.IsEmpty() ? top : a.FTop + a.RowCount(),
                                b.IsEmpty() ? top : b.FTop + b.RowCount());
    TRegion r;
    r.FTop = top;
    for (int y = top; y < bottom; ++y)
        r.FRows.push_back(CombineRow(a.Row(y), b.Row(y), mode));
    r.Trim();
    return r;
}

bool TRegion::Contains(int x, int y) const {
    return InSpans(Row(y), x);
}

TRect TRegion::Bounds() const {
    if (IsEmpty()) return {};
    int left = 0;
    int right = 0;
    bool first = true;
    for (const auto& row : FRows) {
        if (row.empty()) continue;
        left = first ? row.front().Left : std::min(left, row.front().Left);
        right = first ? row.back().Right : std::max(right, row.back().Right);
        first = false;
    }
    // Top and bottom come straight from the row list, which is right only because Trim leaves no
    // empty row at either end.
    return {left, FTop, right, FTop + RowCount()};
}

const std::vector<TSpan>& TRegion::Row(int y) const {
    if (y < FTop || y >= FTop + RowCount()) return NoSpans;
    return FRows[static_cast<std::size_t>(y - FTop)];
}

void TRegion::Offset(int dx, int dy) {
    FTop += dy;
    for (auto& row : FRows)
        for (auto& s : row) {
            s.Left += dx;
            s.Right += dx;
        }
}

std::vector<TRect> TRegion::Rects() const {
    std::vector<TRect> rects;
    int y = FTop;
    for (std::size_t i = 0; i < FRows.size();) {
        std::size_t j = i + 1;
        // With FTop 10 and rows {0,4}, {0,4}, none, {0,4}, this gives 0,10,4,12 and 0,13,4,14: an
        // empty run adds no rectangle but still moves y on.
        while (j < FRows.size() && FRows[j] == FRows[i])
            ++j;
        const int rows = static_cast<int>(j - i);
        for (const auto& s : FRows[i])
            rects.push_back({s.Left, y, s.Right, y + rows});
        y += rows;
        i = j;
    }
    return rects;
}

// Drops empty rows at both ends so that equal pixel sets compare equal.
void TRegion::Trim() {
    std::size_t first = 0;
    while (first < FRows.size() && FRows[first].empty())
        ++first;
    std::size_t last = FRows.size();
    while (last > first && FRows[last - 1].empty())
        --last;
    FRows = std::vector<std::vector<TSpan>>(FRows.begin() + static_cast<std::ptrdiff_t>(first),
                                            FRows.begin() + static_cast<std::ptrdiff_t>(last));
    // An emptied region goes back to 0 so that it equals a default one; otherwise the top moves
    // down by the rows dropped in front.
    FTop = FRows.empty() ? 0 : FTop + static_cast<int>(first);
}

namespace {

int KindOf(const TRegion& r) {
    if (r.IsEmpty()) return NULLREGION;
    return r.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return new TRegion(TRegion::FromRect(Rect(std::min(left, right), std::min(top, bottom),
                                              std::max(left, right), std::max(top, bottom))));
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight) {
    // The corners may come in either order. 0,0,10,10 becomes the box 0,0,9,9, whose last column
    // and row are 8.
    const TRect box = Rect(std::min(left, right), std::min(top, bottom), std::max(left, right) - 1,
                           std::max(top, bottom) - 1);
    return new TRegion(TRegion::FromRoundRect(box, ellipseWidth, ellipseHeight));
}

int CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode) {
    if (!dest || !source1 || mode < RGN_AND || mode > RGN_COPY) return RGN_ERROR;
    if (mode != RGN_COPY && !source2) return RGN_ERROR;
    // Only RGN_COPY gets here without a second source, and Inside ignores b in that mode. The
    // result is complete before it is assigned, which is why dest may also be a source.
    const TRegion empty;
    *dest = TRegion::Combine(*source1, source2 ? *source2 : empty,
                             static_cast<TRegion::TCombineMode>(mode));
    return KindOf(*dest);
}

bool DeleteObject(HRGN region) {
    if (!region) return false;
    delete region;
    return true;
}

bool PtInRegion(HRGN region, int x, int y) {
    return region && region->Contains(x, y);
}

int GetRgnBox(HRGN region, TRect* box) {
    if (!region) return RGN_ERROR;
    if (box) *box = region->Bounds();
    return KindOf(*region);
}
