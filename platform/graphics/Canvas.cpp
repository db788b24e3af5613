/*
 * Draws shapes, lines, copied pixels and text into a bitmap's memory. Callers give logical
 * coordinates; adding the origin turns them into device coordinates, and DeviceClipRect bounds
 * what may be touched. Fills, frames, shapes and lines end in FillDevice, which clips and writes
 * rows but sends no notice, so a method that needs several fills can notify once at the end.
 * DrawText splits and places text, and DrawTextLines has Qt render it one line at a time. Brush,
 * pen, font, origin, clip and pen position persist between calls.
 */
#include "platform/graphics/Canvas.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/PixelRows.h"
#include "platform/graphics/QtBridge.h"
#include "platform/graphics/Region.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Accepts the corners in either order: (30, 5, 10, 20) becomes 10, 5, 30, 20.
TRect Normalized(int left, int top, int right, int bottom) {
    return Rect(std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom));
}

std::string ExpandTabs(const std::string& text) {
    constexpr std::size_t TabStop = 8;
    std::string out;
    for (char c : text) {
        if (c != '\t') {
            out += c;
            continue;
        }
        // At least one blank is added, so a tab that already stands on a stop moves on to the
        // next: "ab" is padded to 8 characters, and 8 characters to 16.
        do
            out += ' ';
        while (out.size() % TabStop != 0);
    }
    return out;
}

// The result has at least one line, also for empty text. Carriage returns are dropped, so "a\r\nb"
// gives "a" and "b", and a trailing "\n" gives an empty last line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

int WidthOf(const QFontMetrics& metrics, const std::string& text) {
    return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

// Greedy word wrap at blanks; a word wider than the width keeps a line of its own.
std::vector<std::string> WrapLine(const QFontMetrics& metrics, const std::string& line, int width) {
    std::vector<std::string> out;
    std::string current;
    std::size_t pos = 0;
    // The test includes line.size() so that an empty line still passes once; pos then becomes size
    // + 1 and the loop ends.
    while (pos <= line.size()) {
        std::size_t blank = line.find(' ', pos);
        if (blank == std::string::npos) blank = line.size();
        const std::string word = line.substr(pos, blank - pos);
        const std::string candidate = current.empty() ? word : current + " " + word;
        // Breaks before the word that would overflow. With an empty current line the word is taken
        // whatever its width, so the loop never pushes an empty line ahead of a long word.
        if (!current.empty() && WidthOf(metrics, candidate) > width) {
            out.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        pos = blank + 1;
    }
    out.push_back(current);
    return out;
}

} // namespace

TCanvas::TCanvas(TBitmap* bitmap) : FBitmap(bitmap) {}

TCanvas::~TCanvas() = default;

void TCanvas::SetBitmap(TBitmap* bitmap) {
    FBitmap = bitmap;
}

// Intersects with the bitmap on each call, so the result fits the present size even if the bitmap
// shrank after the clip was set: a clip of 10, 10, 200, 200 on a 100 x 50 bitmap gives 10, 10,
// 100, 50. Without a bitmap it is empty, which stops the drawing methods that test it.
TRect TCanvas::DeviceClipRect() const {
    if (!FBitmap) return {};
    const TRect whole = Rect(0, 0, FBitmap->Width(), FBitmap->Height());
    return FHasClip ? FClip.Intersect(whole) : whole;
}

// The clip as callers see it, with the origin taken off again.
TRect TCanvas::ClipRect() const {
    return DeviceClipRect().Translated(-FOrigin.X, -FOrigin.Y);
}

// Replaces the earlier clip. It is stored in device coordinates, so moving the origin later does
// not move the clip.
void TCanvas::SetClipRect(const TRect& logical) {
    FClip = ToDevice(logical);
    FHasClip = true;
}

void TCanvas::IntersectClipRect(const TRect& logical) {
    const TRect device = ToDevice(logical);
    FClip = FHasClip ? FClip.Intersect(device) : device;
    // An empty clip is stored as zeros while FHasClip stays true: two clips that do not meet block
    // all drawing instead of counting as no clip.
    if (FClip.IsEmpty()) FClip = {};
    FHasClip = true;
}

void TCanvas::ResetClipRect() {
    FHasClip = false;
    FClip = {};
}

void TCanvas::Changed() {
    if (OnChange) OnChange();
}

// The first row of the rect is filled by doubling, every other row is a copy of it.
void TCanvas::FillDevice(const TRect& deviceRect, TColor color) {
    // Clipping here lets callers pass rectangles that hang over the edge. It also keeps ScanLine
    // within its valid rows and, through the empty result, stops before a missing bitmap is used.
    const TRect r = deviceRect.Intersect(DeviceClipRect());
    if (r.IsEmpty()) return;
    const int pixelBytes = FBitmap->PixelBytes();
    const std::size_t offset = static_cast<std::size_t>(r.Left) * pixelBytes;
    std::uint8_t* first = FBitmap->ScanLine(r.Top) + offset;
    FillPixels(first, pixelBytes, ColorToRGB(color), r.Width());
    const std::size_t bytes = static_cast<std::size_t>(r.Width()) * pixelBytes;
    for (int y = r.Top + 1; y < r.Bottom; ++y)
        std::memcpy(FBitmap->ScanLine(y) + offset, first, bytes);
}

void TCanvas::FillRect(const TRect& rect) {
    Prepare();
    if (FBrush.Style() == bsClear) return;
    // FillDevice clips again; the intersection is taken here so that a fill that is clipped away
    // sends no notification.
    const TRect r = ToDevice(rect).Intersect(DeviceClipRect());
    if (r.IsEmpty()) return;
    FillDevice(r, FBrush.Color());
    Changed();
}

void TCanvas::FrameRect(const TRect& rect) {
    Prepare();
    if (FBrush.Style() == bsClear || rect.IsEmpty()) return;
    const TRect r = ToDevice(rect);
    if (r.Intersect(DeviceClipRect()).IsEmpty()) return;
    // The frame is one pixel thick, in the brush colour, and lies inside the rectangle because
    // Right and Bottom are exclusive: with Right at 10 the right edge is column 9.
    FillDevice(Rect(r.Left, r.Top, r.Right, r.Top + 1), FBrush.Color());
    FillDevice(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom), FBrush.Color());
    FillDevice(Rect(r.Left, r.Top, r.Left + 1, r.Bottom), FBrush.Color());
    FillDevice(Rect(r.Right - 1, r.Top, r.Right, r.Bottom), FBrush.Color());
    Changed();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    Prepare();
    DrawShape(Normalized(left, top, right, bottom), 0, 0);
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight) {
    Prepare();
    DrawShape(Normalized(left, top, right, bottom), ellipseWidth, ellipseHeight);
}

// Paints a (round) rectangle row by row, only the rows the clip lets through: a band Width
// pixels wide inside its edge with the pen, the rest with the brush. A pixel belongs to the
// interior when every pixel up to Width away horizontally and vertically is in the shape.
void TCanvas::DrawShape(const TRect& logicalBox, int ellipseWidth, int ellipseHeight) {
    const bool outline = FPen.Style() != psClear;
    const bool fill = FBrush.Style() != bsClear;
    if (!FBitmap || (!outline && !fill) || logicalBox.IsEmpty()) return;
    const TRect box = ToDevice(logicalBox);
    const TRect visible = box.Intersect(DeviceClipRect());
    if (visible.IsEmpty()) return;
    // Without an outline the band has no width, so the brush fills the shape right up to its edge.
    const int w = outline ? FPen.Width() : 0;
    auto spanOf = [&](int y) {
        return TRegion::RoundRectSpan(box, ellipseWidth, ellipseHeight, y);
    };
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        const TSpan span = spanOf(y);
        if (span.Right <= span.Left) continue;
        // For a square box 10 pixels wide and a pen of 2, a middle row gets the pen in columns 0-1
        // and 8-9 and the brush in 2-7.
        TSpan inner{span.Left + w, span.Right - w};
        for (int d = 1; d <= w && inner.Right > inner.Left; ++d) {
            // The rows d above and below narrow the interior to columns they also cover, which
            // makes the band follow the curve at round corners.
            for (int ny : {y - d, y + d}) {
                const TSpan other = spanOf(ny);
                inner.Left = std::max(inner.Left, other.Left);
                inner.Right = std::min(inner.Right, other.Right);
                // A neighbour row without pixels means this row is in the top or bottom band. The
                // zeroed span stays empty for the other neighbour, as max and min can only leave
                // Left at 0 or more and Right at 0 or less.
                if (other.Right <= other.Left) inner = {};
            }
        }
        // Collapsing an empty interior onto the right end makes the first pen fill cover the whole
        // row, while the brush fill and the second pen fill become empty.
        if (inner.Right <= inner.Left) inner = {span.Right, span.Right};
        if (fill) FillDevice(Rect(inner.Left, y, inner.Right, y + 1), FBrush.Color());
        if (outline) {
            FillDevice(Rect(span.Left, y, inner.Left, y + 1), FPen.Color());
            FillDevice(Rect(inner.Right, y, span.Right, y + 1), FPen.Color());
        }
    }
    Changed();
}

void TCanvas::MoveTo(int x, int y) {
    FPenPos = {x, y};
}

void TCanvas::LineTo(int x, int y) {
    Prepare();
    const TPoint from = FPenPos;
    // The pen position moves before the style is tested, so a clear pen still advances and the
    // next LineTo starts from here.
    FPenPos = {x, y};
    if (FPen.Style() == psClear || !FBitmap) return;
    DrawLinePoints(from.X + FOrigin.X, from.Y + FOrigin.Y, x + FOrigin.X, y + FOrigin.Y);
}

void TCanvas::StampPen(int deviceX, int deviceY, const TRect& clip, TColor color) {
    const int w = FPen.Width();
    // Centres the square on the point; an even width has its extra pixel to the right and below.
    // Width 3 covers offsets -1 to 1, width 4 covers -1 to 2.
    const int start = -((w - 1) / 2);
    FillDevice(Rect(deviceX + start, deviceY + start, deviceX + start + w, deviceY + start + w)
                   .Intersect(clip),
               color);
}

// A line from (x1, y1) towards (x2, y2) in device coordinates, the final point left out. Step
// i along the major axis puts the minor axis at the nearest pixel of the exact line, computed
// directly, so only the steps that can reach the clip are visited however long the line is.
void TCanvas::DrawLinePoints(int x1, int y1, int x2, int y2) {
    const TRect clip = DeviceClipRect();
    const int reach = FPen.Width();
    // The box is widened by the pen because a thick line just outside the clip can still reach
    // into it, and because a horizontal or vertical line has a box without area.
    if (Normalized(x1, y1, x2, y2).Inflated(reach, reach).Intersect(clip).IsEmpty()) return;
    // The difference of two int coordinates can exceed int, so the arithmetic is done in long
    // long.
    const long long dx = static_cast<long long>(x2) - x1;
    const long long dy = static_cast<long long>(y2) - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const long long minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    // Start and end coincide: nothing is left once the final point is excluded, and the division
    // by major below needs a value above 0.
    if (major == 0) return;
    const int majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int minorStep = (xMajor ? dy : dx) > 0 ? 1 : -1;
    const long long majorStart = xMajor ? x1 : y1;
    const long long minorStart = xMajor ? y1 : x1;
    // Steps whose major coordinate lies within the clip, widened by the pen.
    const long long low = (xMajor ? clip.Left : clip.Top) - reach;
    const long long high = (xMajor ? clip.Right : clip.Bottom) + reach;
    // Turns the coordinate range into step numbers. From x = -1000 to 500 with a clip of 0..100
    // and pen width 1, low is -1 and high 101, so only steps 999 to 1101 of the 1500 are visited.
    // A line running backwards swaps the two ends.
    long long first = majorStep > 0 ? low - majorStart : majorStart - high;
    long long last = majorStep > 0 ? high - majorStart : majorStart - low;
    first = std::max(first, 0LL);
    // Step major would be the end point, which is not drawn.
    last = std::min(last, major - 1);
    const TColor color = FPen.Color();
    bool painted = false;
    for (long long i = first; i <= last; ++i) {
        const long long along = majorStart + majorStep * i;
        // Adding major before dividing by 2 * major rounds to the nearest pixel, halves away from
        // the start. For major 4 and minor 2, steps 0 to 3 give offsets 0, 1, 1, 2.
        const long long across = minorStart + minorStep * ((2 * i * minor + major) / (2 * major));
        const long long x = xMajor ? along : across;
        const long long y = xMajor ? across : along;
        // The step range limits the major axis only; this test skips points too far off on the
        // minor axis, and keeps the casts to int in range.
        if (x < clip.Left - reach || x > clip.Right + reach || y < clip.Top - reach ||
            y > clip.Bottom + reach)
            continue;
        StampPen(static_cast<int>(x), static_cast<int>(y), clip, color);
        painted = true;
    }
    if (painted) Changed();
}

TColor TCanvas::Pixels(int x, int y) {
    Prepare();
    const int dx = x + FOrigin.X;
    const int dy = y + FOrigin.Y;
    // Pixels outside the clip read as clInvalid even when the bitmap has them. Without a bitmap
    // the clip is empty, so FBitmap is not reached.
    if (!DeviceClipRect().Contains(dx, dy)) return clInvalid;
    return FBitmap->PixelAt(dx, dy);
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    Prepare();
    const int dx = x + FOrigin.X;
    const int dy = y + FOrigin.Y;
    if (!DeviceClipRect().Contains(dx, dy)) return;
    FillDevice(Rect(dx, dy, dx + 1, dy + 1), color);
    Changed();
}

// The graphic paints itself through its own Draw at its natural size; a null or empty one is
// ignored.
void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
    if (!graphic || graphic->Empty()) return;
    graphic->Draw(this, Bounds(x, y, graphic->Width(), graphic->Height()));
}

void TCanvas::StretchDraw(const TRect& rect, const TGraphic* graphic) {
    if (graphic && !graphic->Empty()) graphic->Draw(this, rect);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect) {
    Prepare();
    if (!source || dest.IsEmpty() || sourceRect.IsEmpty()) return;
    source->Prepare();
    TBitmap* from = source->Bitmap();
    if (!from || from->Empty() || !FBitmap) return;
    const TRect d = ToDevice(dest);
    const TRect visible = d.Intersect(DeviceClipRect());
    if (visible.IsEmpty()) return;
    TBitmap snapshot; // copying within one bitmap reads what it was before
    if (from == FBitmap) {
        snapshot.Assign(from);
        from = &snapshot;
    }
    const TRect s = sourceRect.Translated(source->Origin().X, source->Origin().Y);
    // Read only after the snapshot may have replaced the source, so that the pixel size belongs to
    // the bitmap actually read.
    const int fromBytes = from->PixelBytes();
    const int toBytes = FBitmap->PixelBytes();
    // Source columns are the same for each row, so they are worked out once. Scaling counts from
    // the full destination, not its visible part, so clipping does not shift the picture: 10
    // source pixels over 20 put offset 7 at source offset 3.
    std::vector<int> columns(static_cast<std::size_t>(visible.Width()));
    for (int x = visible.Left; x < visible.Right; ++x)
        columns[x - visible.Left] =
            s.Left + static_cast<int>(static_cast<long long>(x - d.Left) * s.Width() / d.Width());
    for (int y = visible.Top; y < visible.Bottom; ++y) {
        const int sy =
            s.Top + static_cast<int>(static_cast<long long>(y - d.Top) * s.Height() / d.Height());
        // Destination pixels whose source lies outside the source bitmap keep their old value;
        // columns are treated alike below.
        if (sy < 0 || sy >= from->Height()) continue;
        std::uint8_t* dstRow = FBitmap->ScanLine(y);
        const std::uint8_t* srcRow = from->ScanLine(sy);
        for (int x = visible.Left; x < visible.Right; ++x) {
            const int sx = columns[x - visible.Left];
            if (sx < 0 || sx >= from->Width()) continue;
            CopyPixels(srcRow + sx * fromBytes, fromBytes, dstRow + x * toBytes, toBytes, 1);
        }
    }
    Changed();
}

TSize TCanvas::TextExtent(const std::string& text) {
    // Qt's font classes need a running GUI application, so it is ensured before the metrics are
    // made.
    EnsureGuiApplication();
    const QFontMetrics metrics(ToQFont(FFont));
    // The height comes from the font alone, so empty text has width 0 but a full line height.
    return {WidthOf(metrics, text), metrics.height()};
}

int TCanvas::TextWidth(const std::string& text) {
    return TextExtent(text).cx;
}

int TCanvas::TextHeight(const std::string& text) {
    return TextExtent(text).cy;
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    Prepare();
    const TSize extent = TextExtent(text);
    DrawTextLines(text, Bounds(x, y, extent.cx, extent.cy), DeviceClipRect(),
                  DT_LEFT | DT_SINGLELINE);
    // Leaves the pen at the top right of the text, in logical coordinates, so further text can
    // continue from there.
    FPenPos = {x + extent.cx, y};
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
    Prepare();
    const TRect clip = ToDevice(rect).Intersect(DeviceClipRect());
    if (clip.IsEmpty()) return;
    // The background covers the whole visible rectangle, not just the text's box. The same clip
    // then limits the glyphs, wherever x and y put them.
    if (FBrush.Style() != bsClear) FillDevice(clip, FBrush.Color());
    const TSize extent = TextExtent(text);
    DrawTextLines(text, Bounds(x, y, extent.cx, extent.cy), clip, DT_LEFT | DT_SINGLELINE);
}

int TCanvas::DrawText(const std::string& text, TRect& rect, unsigned format) {
    Prepare();
    EnsureGuiApplication();
    const QFontMetrics metrics(ToQFont(FFont));
    const std::string expanded = (format & DT_EXPANDTABS) ? ExpandTabs(text) : text;
    std::vector<std::string> lines;
    if (format & DT_SINGLELINE) {
        std::string joined;
        // Line breaks vanish without a blank in their place: "a\nb" becomes "ab".
        for (const auto& line : SplitLines(expanded))
            joined += line;
        lines.push_back(joined);
    } else {
        for (const auto& line : SplitLines(expanded)) {
            if (!(format & DT_WORDBREAK)) {
                lines.push_back(line);
                continue;
            }
            for (auto& wrapped : WrapLine(metrics, line, rect.Width()))
                lines.push_back(wrapped);
        }
    }
    const int lineHeight = metrics.height();
    const int total = lineHeight * static_cast<int>(lines.size());
    // Measuring only: Right and Bottom are rewritten from the widest line and the total height,
    // Left and Top stay, and nothing is painted.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const auto& line : lines)
            widest = std::max(widest, WidthOf(metrics, line));
        rect.Right = rect.Left + widest;
        rect.Bottom = rect.Top + total;
        return total;
    }
    // Vertical placement belongs to single-line text only; callers that pass DT_VCENTER
    // without DT_SINGLELINE (the embossed caption) rely on the text staying at the top.
    int top = rect.Top;
    const bool singleLine = (format & DT_SINGLELINE) && lines.size() == 1;
    if (singleLine && (format & DT_VCENTER)) top = (rect.Top + rect.Bottom - lineHeight) / 2;
    if (singleLine && (format & DT_BOTTOM)) top = rect.Bottom - lineHeight;
    const TRect clip =
        (format & DT_NOCLIP) ? DeviceClipRect() : ToDevice(rect).Intersect(DeviceClipRect());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int width = WidthOf(metrics, lines[i]);
        int left = rect.Left;
        // Each line is placed by its own width, and DT_RIGHT overrides DT_CENTER.
        if (format & DT_CENTER) left = (rect.Left + rect.Right - width) / 2;
        if (format & DT_RIGHT) left = rect.Right - width;
        DrawTextLines(lines[i],
                      Bounds(left, top + lineHeight * static_cast<int>(i), width, lineHeight), clip,
                      DT_LEFT | DT_SINGLELINE);
    }
    // The distance from rect.Top to the bottom of the last line, including any downward shift: 12
    // + 16 = 28 in the centred example.
    return top - rect.Top + total;
}

// Draws one line of text with its box at bounds (logical), limited to clip (device): the box
// is first filled with a solid brush, then Qt renders the glyphs into the bitmap's memory.
// Qt blends glyph edges a little differently into 4-byte pixels, so on such a bitmap the
// glyphs go through a 24-bit copy of the area they can reach, which keeps every pixel as
// a 24-bit bitmap would have it.
void TCanvas::DrawTextLines(const std::string& text, const TRect& bounds, const TRect& clip,
                            unsigned) {
    if (!FBitmap || text.empty()) return;
    const TRect box = ToDevice(bounds);
    const TRect visible = box.Intersect(clip);
    if (visible.IsEmpty()) return;
    // The background must be filled before the 24-bit copy is taken, as Qt blends the glyph edges
    // with the pixels it finds there.
    if (FBrush.Style() != bsClear) FillDevice(visible, FBrush.Color());
    EnsureGuiApplication();
    const QFont font = ToQFont(FFont);
    const QFontMetrics metrics(font);
    TBitmap* surface = FBitmap;
    TRect area = clip;
    TBitmap narrow;
    if (FBitmap->PixelBytes() != 3) {
        // Glyphs can overhang their box, so the copied area gets a margin of one line height plus
        // the widest character on each side.
        const int reach = metrics.height() + metrics.maxWidth();
        area = box.Inflated(reach, reach).Intersect(clip);
        narrow.SetSize(area.Width(), area.Height());
        for (int y = area.Top; y < area.Bottom; ++y)
            CopyPixels(FBitmap->ScanLine(y) + area.Left * 4, 4, narrow.ScanLine(y - area.Top), 3,
                       area.Width());
        surface = &narrow;
    }
    // Maps device to surface coordinates: with the area starting at (40, 10), device point (45,
    // 12) is (5, 2) in the copy. Drawing straight into the bitmap needs no shift.
    const TPoint shift{surface == FBitmap ? 0 : area.Left, surface == FBitmap ? 0 : area.Top};
    QImage image = WrapImage(*surface);
    {
        // The painter has its own block so that it has finished before the pixels are copied back
        // and listeners are told.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(ToQColor(FFont.Color()));
        painter.setClipRect(clip.Left - shift.X, clip.Top - shift.Y, clip.Width(), clip.Height());
        // Qt places text by its baseline while the box gives the top, hence the added ascent.
        painter.drawText(QPoint(box.Left - shift.X, box.Top - shift.Y + metrics.ascent()),
                         QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    }
    if (surface != FBitmap)
        for (int y = area.Top; y < area.Bottom; ++y)
            CopyPixels(narrow.ScanLine(y - area.Top), 3, FBitmap->ScanLine(y) + area.Left * 4, 4,
                       area.Width());
    Changed();
}

void TCanvas::Lock() {
    FLock.lock();
    // The count changes only while the lock is held: raised after locking, lowered before
    // unlocking. Each Lock needs one Unlock.
    ++FLockCount;
}

void TCanvas::Unlock() {
    --FLockCount;
    FLock.unlock();
}

int DrawTextEx(HDC dc, const std::string& text, int length, TRect* rect, unsigned format, void*) {
    if (!dc || !rect) return 0;
    // A negative length, or one beyond the end, takes the whole text; otherwise length counts
    // bytes, so 3 of "abcdef" draws "abc". With DT_CALCRECT the caller's rect is updated through
    // the pointer.
    const std::string part = length >= 0 && static_cast<std::size_t>(length) < text.size()
                                 ? text.substr(0, length)
                                 : text;
    return dc->DrawText(part, *rect, format);
}
