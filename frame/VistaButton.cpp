/*
 * Paints the caption images and the window border pixel by pixel on each image's own bitmap. A
 * glyph painter goes through PaintWithGlyph, which has PaintButtonFace lay down the gradient and
 * outline and then draws the glyph centred in the columns that ButtonFaceSpan gives. The face must
 * come first, because glyph corners and window panes read their colour back from it. Where a glyph
 * has a second drawer, a doubled copy of the bare face receives that version and is handed to the
 * image as its device picture. PaintFrameBorder works separately, drawing over the picture the
 * image already holds. Pen and brush settings stay on a canvas between paintings, so drawing code
 * sets those it depends on.
 */
#include "frame/VistaButton.h"

#include "graphics/GraphTools.h"
#include "platform/controls/Image.h"
#include "platform/controls/Panel.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/kernel/Control.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>

namespace {

// The byte order is blue, green, red from the top, so 0x003E342C is blue 3E, green 34, red 2C.
constexpr TColor FaceTopLine = 0x00FFFFFF;
constexpr TColor FaceInnerOutline = 0x003E342C;
constexpr TColor GlyphOutline = 0x00665653;
constexpr TColor GlyphPaneOutline = 0x00685855;
constexpr TColor GlyphWindowFace = 0x00C6C6C6;
constexpr TColor RestoreJoin = 0x00A0938D;
constexpr TColor CloseDark = 0x00675754;
constexpr TColor CloseLight = 0x00E9E9E9;

// Holds the canvas lock for the length of one painting.
class CanvasLock {
public:
    // The unlock sits in the destructor, so it runs on every way out of the block. Copying is
    // deleted because a second copy would unlock the canvas twice.
    explicit CanvasLock(TCanvas* canvas) : FCanvas(canvas) { FCanvas->Lock(); }
    ~CanvasLock() { FCanvas->Unlock(); }
    CanvasLock(const CanvasLock&) = delete;
    CanvasLock& operator=(const CanvasLock&) = delete;

private:
    TCanvas* FCanvas;
};

// A polyline with the current pen: move to the first point, draw to each following one.
void Polyline(TCanvas* canvas, std::initializer_list<TPoint> points) {
    // At least one point is required, since the first is read unchecked. LineTo leaves its end
    // point unpainted, which is why callers go one past the last pixel: {W, 0} ends at column W -
    // 1, and a line up to row -1 still paints row 0.
    auto p = points.begin();
    canvas->MoveTo(p->X, p->Y);
    for (++p; p != points.end(); ++p)
        canvas->LineTo(p->X, p->Y);
}

void PenLine(TCanvas* canvas, TColor color, std::initializer_list<TPoint> points) {
    canvas->Pen()->SetColor(color);
    Polyline(canvas, points);
}

void SetPixels(TCanvas* canvas, TColor color, std::initializer_list<TPoint> points) {
    for (const TPoint& p : points)
        canvas->SetPixels(p.X, p.Y, color);
}

// The face colour just left of a glyph, in the row of p, copied onto p.
void BlendCorner(TCanvas* canvas, int x0, TPoint p) {
    // A face row has one colour across its span, so the pixel at x0 - 1 stands for the whole row.
    // That works only while column x0 - 1 is free of glyph pixels. Painting a corner in this
    // colour makes the outline look rounded.
    canvas->SetPixels(p.X, p.Y, canvas->Pixels(x0 - 1, p.Y));
}

void BlendCorners(TCanvas* canvas, int x0, std::initializer_list<TPoint> points) {
    for (const TPoint& p : points)
        BlendCorner(canvas, x0, p);
}

bool IsBeingDestroyed(const TComponent* component) {
    return component->ComponentState().Contains(csDestroying);
}

// The image's picture as a bitmap of the image's size; the canvas that draws on it.
TCanvas* PrepareImageBitmap(TImage* image) {
    // Sizing happens at each painting, so the bitmap follows an image whose bounds have changed.
    // Transparency is switched on here because the faces rely on ButtonKeyColor being left out
    // when the image is shown.
    TBitmap* bitmap = image->Picture()->Bitmap();
    bitmap->SetSize(image->Width(), image->Height());
    image->SetTransparent(true);
    return bitmap->Canvas();
}

TCanvas* ImageCanvas(TImage* image) {
    return image->Picture()->Bitmap()->Canvas();
}

// Face rows from top down to the middle, then from the bottom up to it; the tint falls by
// one step per painted row, so the row painted last (the middle) has the face colour.
void PaintFaceRows(TCanvas* canvas, int top, int bottom, int L, int R, TColor face, int percent) {
    // Example for H = 18 and 70 percent: rows 1 to 14 make n = 14, step = 5 and mid = 8. Rows 1 to
    // 7 get tints 65 down to 35, then rows 14 up to 8 get 30 down to 0. The jump from 35 in row 7
    // to 0 in row 8 is the hard line that makes the face look like glass.
    const int n = bottom - top + 1;
    double step = static_cast<double>(percent) / n;
    if (step < 0.01) step = 0.01;
    const int mid = n / 2 + top;
    double v = percent;
    int y = top;
    int dy = 1;
    for (int i = 0; i < n; ++i) {
        v -= step;
        // Rounding or the minimum step can carry v below zero on tall faces; the tint then stays
        // at none.
        int k = static_cast<int>(v);
        if (k < 0) k = 0;
        const TColor c = TintToWhite(face, k);
        DrawLineOrBar(canvas, L, y, R, y, c);
        const TColor edge = TintToWhite(c, 30);
        canvas->SetPixels(L - 1, y, edge);
        canvas->SetPixels(R, y, edge);
        y += dy;
        // The turn happens once: after it dy is negative and the test can't hold again. The loop
        // counts rows rather than comparing y, so both halves together paint exactly n rows.
        if (dy > 0 && y >= mid) {
            y = bottom;
            dy = -1;
        }
    }
}

// With the outline, column 0 and row H - 1 carry the frame colour, and the bottom-left corner is
// cut off diagonally. The inner dark line runs one pixel inside that. The right side stays open,
// because the next button's own left line closes it.
void PaintLeftEnd(TCanvas* canvas, int W, int H, int L, int R, TColor frame, bool outline) {
    const int B = H - 4;
    if (outline) {
        PenLine(canvas, FaceTopLine, {{0, 0}, {W, 0}});
        PenLine(canvas, frame, {{0, 0}, {0, H - 3}, {3, H - 1}, {W, H - 1}});
        SetPixels(canvas, frame, {{1, H - 3}, {2, H - 1}});
        // These three pixels lie outside the cut corner. The one at (0, H - 1) also supplies the
        // image's transparent colour, so it has to be painted after the frame line.
        SetPixels(canvas, ButtonKeyColor, {{0, H - 2}, {0, H - 1}, {1, H - 1}});
    }
    PenLine(canvas, FaceInnerOutline, {{1, 0}, {1, H - 4}, {3, H - 2}, {W, H - 2}});
    // Reads back the lighter edge pixel at L - 1, so the gradient rows must already be there. The
    // colour fills row H - 3, between the last gradient row and the inner line in row H - 2.
    const TColor bottomColor = canvas->Pixels(2, B - 1);
    PenLine(canvas, bottomColor, {{L, B + 1}, {R + 1, B + 1}});
    canvas->SetPixels(3, H - 4, bottomColor);
}

// Both sides are straight here, with only the inner dark line at the left in column 0. The frame
// colour appears just along the bottom row.
void PaintMiddle(TCanvas* canvas, int W, int H, int L, int R, TColor frame, bool outline) {
    const int B = H - 4;
    if (outline) {
        PenLine(canvas, FaceTopLine, {{0, 0}, {W, 0}});
        PenLine(canvas, frame, {{0, H - 1}, {W, H - 1}});
        // The frame line has just covered the bottom-left pixel. It goes back to the key colour,
        // or the frame colour would become the transparent one.
        canvas->SetPixels(0, H - 1, ButtonKeyColor);
    }
    PenLine(canvas, FaceInnerOutline, {{0, 0}, {0, H - 2}, {W, H - 2}});
    const TColor bottomColor = canvas->Pixels(1, B - 1);
    PenLine(canvas, bottomColor, {{L - 1, B + 1}, {R + 1, B + 1}});
}

// The left side is that of a middle button, and the cut corner is at the bottom right. The frame
// and inner line climb the right side to row -1 so that row 0 is painted too.
void PaintRightEnd(TCanvas* canvas, int W, int H, int L, int R, TColor frame, bool outline) {
    const int B = H - 4;
    if (outline) {
        PenLine(canvas, FaceTopLine, {{0, 0}, {W, 0}});
        PenLine(canvas, frame, {{0, H - 1}, {W - 3, H - 1}, {W - 1, H - 3}, {W - 1, -1}});
        SetPixels(canvas, frame, {{W - 3, H - 2}, {W - 2, H - 3}});
        SetPixels(canvas, ButtonKeyColor,
                  {{0, H - 1}, {W - 1, H - 2}, {W - 1, H - 1}, {W - 2, H - 1}});
    }
    PenLine(canvas, FaceInnerOutline,
            {{0, 0}, {0, H - 2}, {W - 4, H - 2}, {W - 2, H - 4}, {W - 2, -1}});
    const TColor bottomColor = canvas->Pixels(1, B - 1);
    PenLine(canvas, bottomColor, {{L - 1, B + 1}, {R, B + 1}});
    canvas->SetPixels(R - 1, B, bottomColor);
}

// Both bottom corners are cut, so the gradient loses columns on both sides: L is 3 and R is W - 3.
// The fill colour comes from row B - 2, one row higher than in the other shapes.
void PaintSingle(TCanvas* canvas, int W, int H, int L, int R, TColor frame, bool outline) {
    const int B = H - 4;
    if (outline) {
        PenLine(canvas, FaceTopLine, {{0, 0}, {W, 0}});
        PenLine(canvas, frame,
                {{0, 0}, {0, H - 3}, {3, H - 1}, {W - 3, H - 1}, {W - 1, H - 3}, {W - 1, -1}});
        SetPixels(canvas, frame, {{1, H - 3}, {2, H - 1}, {W - 3, H - 2}, {W - 2, H - 3}});
        SetPixels(
            canvas, ButtonKeyColor,
            {{0, H - 2}, {0, H - 1}, {1, H - 1}, {W - 1, H - 2}, {W - 1, H - 1}, {W - 2, H - 1}});
    }
    PenLine(canvas, FaceInnerOutline,
            {{1, 0}, {1, H - 4}, {3, H - 2}, {W - 4, H - 2}, {W - 2, H - 4}, {W - 2, -1}});
    const TColor bottomColor = canvas->Pixels(L - 1, B - 2);
    PenLine(canvas, bottomColor, {{L, B + 1}, {R, B + 1}});
    SetPixels(canvas, bottomColor, {{R - 1, B}, {L, B}});
}

void PaintFace(TCanvas* canvas, int W, int H, TColor faceColor, TColor frameColor, int position,
               int percent) {
    int top = 1;
    const int bottom = H - 4;
    int L = 0;
    int R = 0;
    // Must run before the code is reduced below, or after it with the same result, since it maps 5
    // to 8 onto 1 to 4 itself.
    ButtonFaceSpan(position, W, L, R);
    bool outline = true;
    // Codes 5 to 8 share the shapes of 1 to 4 without the outer outline. The key colour covers the
    // whole picture first, so what the face leaves bare is transparent, and the gradient starts in
    // row 0 because no top line is drawn there.
    if (position > 4) {
        position -= 4;
        outline = false;
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(ButtonKeyColor);
        canvas->FillRect(Rect(0, 0, W, H));
        top = 0;
    }
    // An earlier painting may have left other settings: the close glyph, for one, leaves the pen
    // two pixels wide, which would thicken every outline here.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetStyle(psSolid);
    const TColor face = ColorToRGB(faceColor);
    const TColor frame = ColorToRGB(frameColor);

    PaintFaceRows(canvas, top, bottom, L, R, face, percent);

    switch (position) {
    case 1:
        PaintLeftEnd(canvas, W, H, L, R, frame, outline);
        break;
    case 2:
        PaintMiddle(canvas, W, H, L, R, frame, outline);
        break;
    case 3:
        PaintRightEnd(canvas, W, H, L, R, frame, outline);
        break;
    case 4:
        PaintSingle(canvas, W, H, L, R, frame, outline);
        break;
    default:
        break;
    }
}

// The face, then the canvas locked and prepared for a glyph; also the glyph's span.
struct GlyphCanvas {
    TCanvas* Canvas = nullptr;
    int W = 0;
    int H = 0;
    int L = 0;
    int R = 0;
};

using GlyphDrawer = void (*)(const GlyphCanvas&);

// A copy of the face twice its size, each pixel a block of four.
std::unique_ptr<TBitmap> DoubledPicture(const TBitmap& face) {
    // Whole pixels are copied by the face's byte count, so both bitmaps must store a pixel in the
    // same number of bytes. Pixel (3, 5) lands on (6, 10), (7, 10), (6, 11) and (7, 11). Only
    // pixels are carried over, not the pen or brush of the face's canvas.
    auto doubled = std::make_unique<TBitmap>();
    doubled->SetSize(2 * face.Width(), 2 * face.Height());
    const int bytes = face.PixelBytes();
    for (int y = 0; y < face.Height(); ++y) {
        const std::uint8_t* from = face.ScanLine(y);
        for (int half = 0; half < 2; ++half) {
            std::uint8_t* to = doubled->ScanLine(2 * y + half);
            for (int x = 0; x < face.Width(); ++x) {
                std::memcpy(to + 2 * x * bytes, from + x * bytes, bytes);
                std::memcpy(to + (2 * x + 1) * bytes, from + x * bytes, bytes);
            }
        }
    }
    return doubled;
}

// On a screen of two device pixels to a pixel the image shows its face doubled and the
// glyph drawn again in device pixels (`sharpGlyph`); glyphs without such a drawer show the
// image enlarged.
void PaintWithGlyph(TImage* image, TColor faceColor, TColor frameColor, int position, int percent,
                    GlyphDrawer drawGlyph, GlyphDrawer sharpGlyph) {
    if (IsBeingDestroyed(image)) return;
    PaintButtonFace(image, faceColor, frameColor, position, percent);
    GlyphCanvas g{.Canvas = ImageCanvas(image), .W = image->Width(), .H = image->Height()};
    ButtonFaceSpan(position, g.W, g.L, g.R);
    // The copy is taken before the ordinary glyph is drawn. Taken later, it would carry the
    // enlarged glyph underneath the sharp one.
    std::unique_ptr<TBitmap> sharp =
        sharpGlyph ? DoubledPicture(*image->Picture()->Bitmap()) : nullptr;
    {
        CanvasLock lock(g.Canvas);
        g.Canvas->Brush()->SetStyle(bsClear);
        drawGlyph(g);
    }
    if (sharp) {
        // The glyph's place in device pixels: the span and size of the doubled face.
        GlyphCanvas d{
            .Canvas = sharp->Canvas(), .W = 2 * g.W, .H = 2 * g.H, .L = 2 * g.L, .R = 2 * g.R};
        // This lock ends with the block, so the canvas is unlocked before its bitmap is moved into
        // the image.
        CanvasLock lock(d.Canvas);
        d.Canvas->Brush()->SetStyle(bsClear);
        sharpGlyph(d);
    }
    image->SetDevicePicture(std::move(sharp), 2);
}

void DrawMinimizeGlyph(const GlyphCanvas& g) {
    TCanvas* c = g.Canvas;
    // The outline is 12 by 5 pixels. For a left-end image of 26 by 18, L = 3 and R = 25 give x0 =
    // 3 + 11 / 2 = 8, so columns 8 to 19 leave five gradient columns free on each side; y0 = 14 /
    // 2 + 1 = 8.
    const int x0 = g.L + (g.R - g.L - 11) / 2;
    const int y0 = (g.H - 4) / 2 + 1;
    c->Pen()->SetColor(GlyphOutline);
    c->Rectangle(x0, y0, x0 + 12, y0 + 5);
    BlendCorners(c, x0, {{x0, y0}, {x0, y0 + 4}, {x0 + 11, y0}, {x0 + 11, y0 + 4}});
    DrawLineOrBar(c, x0 + 1, y0 + 1, x0 + 11, y0 + 1, 0x00FEFEFE);
    DrawLineOrBar(c, x0 + 1, y0 + 2, x0 + 11, y0 + 2, 0x00DCDCDC);
    DrawLineOrBar(c, x0 + 1, y0 + 3, x0 + 11, y0 + 3, 0x00D7D7D7);
}

// The minimise bar in device pixels: an outline of one device pixel, the three shades of its
// inside in the rows between, the corners in the face's colour.
void DrawSharpMinimizeGlyph(const GlyphCanvas& g) {
    TCanvas* c = g.Canvas;
    const int x0 = g.L + (g.R - g.L - 22) / 2;
    const int y0 = (g.H - 8) / 2 + 2;
    // The doubled bitmap is new and has not been through PaintFace, so the pen is set up here.
    c->Pen()->SetWidth(1);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(GlyphOutline);
    c->Rectangle(x0, y0, x0 + 24, y0 + 10);
    BlendCorners(c, x0, {{x0, y0}, {x0, y0 + 9}, {x0 + 23, y0}, {x0 + 23, y0 + 9}});
    // One entry for each row inside the ten-row outline: three light, three middle and two dark.
    const TColor shades[] = {0x00FEFEFE, 0x00FEFEFE, 0x00FEFEFE, 0x00DCDCDC,
                             0x00DCDCDC, 0x00DCDCDC, 0x00D7D7D7, 0x00D7D7D7};
    for (int row = 0; row < 8; ++row)
        DrawLineOrBar(c, x0 + 1, y0 + 1 + row, x0 + 23, y0 + 1 + row, shades[row]);
}

// The cross in device pixels: two strokes with dark edges and light centres, stepping one
// device pixel at a time.
void DrawSharpCloseGlyph(const GlyphCanvas& g) {
    TCanvas* c = g.Canvas;
    const int x0 = g.L + (g.R - g.L - 20) / 2;
    const int y0 = (g.H - 28) / 2 + 2;
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetStyle(psSolid);
    // Both dark strokes are drawn before either light one. Finishing one stroke at a time would
    // let the second dark stroke cut through the first light centre at the crossing.
    for (const auto& [color, width] : {std::pair{CloseDark, 6}, std::pair{CloseLight, 3}}) {
        c->Pen()->SetWidth(width);
        DrawLineOrBar(c, x0 + 2, y0 + 3, x0 + 19, y0 + 20, color);
        DrawLineOrBar(c, x0 + 19, y0 + 3, x0 + 2, y0 + 20, color);
    }
    c->Pen()->SetWidth(1);
}

// The pane's inside shows the face colour of its rows.
void FillPaneRow(TCanvas* c, int x0, int fromX, int toX, int y) {
    // Column toX itself is not painted, as with the other horizontal lines here. Taking the colour
    // from left of the glyph makes the pane look like a hole through the window's gradient.
    DrawLineOrBar(c, fromX, y, toX, y, c->Pixels(x0 - 1, y));
}

void DrawMaximizeGlyph(const GlyphCanvas& g) {
    TCanvas* c = g.Canvas;
    const int x0 = g.L + (g.R - g.L - 11) / 2;
    const int y0 = (g.H - 14) / 2 + 1;
    // Fills the 10 by 8 inside of the window; the 12 by 10 outline then goes around it. The brush
    // has to be clear by that time, or Rectangle would paint over the gradient.
    PaintGradientBand(c, Rect(x0 + 1, y0 + 1, x0 + 11, y0 + 9), GlyphWindowFace, 100, true, false);
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(GlyphOutline);
    c->Rectangle(x0, y0, x0 + 12, y0 + 10);
    BlendCorners(c, x0, {{x0, y0}, {x0, y0 + 9}, {x0 + 11, y0}, {x0 + 11, y0 + 9}});
    c->Pen()->SetColor(GlyphPaneOutline);
    c->Rectangle(x0 + 3, y0 + 3, x0 + 9, y0 + 7);
    // The pane's frame leaves an inside of four columns and two rows, and these two calls fill
    // both rows.
    FillPaneRow(c, x0, x0 + 4, x0 + 8, y0 + 4);
    FillPaneRow(c, x0, x0 + 4, x0 + 8, y0 + 5);
}

void DrawRestoreGlyph(const GlyphCanvas& g) {
    TCanvas* c = g.Canvas;
    const int x0 = g.L + (g.R - g.L - 11) / 2;
    // The two windows together take 12 by 12 pixels: the rear one is moved two columns right and
    // two rows up from the front one. A height of 18 gives y0 = 2, so the glyph fills rows 2 to
    // 13.
    const int y0 = (g.H - 16) / 2 + 1;
    // The window behind.
    PaintGradientBand(c, Rect(x0 + 3, y0 + 1, x0 + 11, y0 + 9), GlyphWindowFace, 100, true, false);
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetColor(GlyphOutline);
    c->Rectangle(x0 + 2, y0, x0 + 12, y0 + 10);
    // Three corners only: the bottom-left one at (x0 + 2, y0 + 9) is covered by the front window.
    BlendCorners(c, x0, {{x0 + 2, y0}, {x0 + 11, y0}, {x0 + 11, y0 + 9}});
    // The window in front.
    PaintGradientBand(c, Rect(x0 + 1, y0 + 3, x0 + 9, y0 + 11), GlyphWindowFace, 100, true, false);
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(GlyphOutline);
    c->Rectangle(x0, y0 + 2, x0 + 10, y0 + 12);
    BlendCorners(c, x0, {{x0, y0 + 2}, {x0, y0 + 11}});
    // This corner of the front window lies on the rear window, so the face colour would show as a
    // hole. The corner blended next is below the rear window's last row, y0 + 9, and does take the
    // face colour.
    c->SetPixels(x0 + 9, y0 + 2, RestoreJoin);
    BlendCorner(c, x0, {x0 + 9, y0 + 11});
    // Its pane.
    c->Pen()->SetColor(GlyphOutline);
    c->Rectangle(x0 + 3, y0 + 5, x0 + 7, y0 + 9);
    FillPaneRow(c, x0, x0 + 4, x0 + 6, y0 + 6);
    FillPaneRow(c, x0, x0 + 4, x0 + 6, y0 + 7);
}

void DrawCloseGlyph(const GlyphCanvas& g) {
    TCanvas* c = g.Canvas;
    const int x0 = g.L + (g.R - g.L - 10) / 2;
    const int y0 = (g.H - 14) / 2 + 1;
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    // The falling stroke's two edges, then the rising stroke's.
    DrawLineOrBar(c, x0, y0 + 1, x0 + 9, y0 + 10, CloseDark);
    DrawLineOrBar(c, x0 + 3, y0, x0 + 12, y0 + 9, CloseDark);
    SetPixels(c, CloseDark, {{x0 + 1, y0}, {x0 + 2, y0}, {x0 + 10, y0 + 9}, {x0 + 9, y0 + 9}});
    // The rising stroke mirrors the falling one: an offset k from x0 becomes 11 - k, so 3 turns
    // into 8 and 12 into -1.
    DrawLineOrBar(c, x0 + 11, y0 + 1, x0 + 2, y0 + 10, CloseDark);
    DrawLineOrBar(c, x0 + 8, y0, x0 - 1, y0 + 9, CloseDark);
    SetPixels(c, CloseDark, {{x0 + 10, y0}, {x0 + 9, y0}, {x0 + 1, y0 + 9}, {x0 + 2, y0 + 9}});
    // Their light centres, two pixels wide; the pen stays wide until the next face.
    c->Pen()->SetWidth(2);
    DrawLineOrBar(c, x0 + 2, y0 + 1, x0 + 9, y0 + 8, CloseLight);
    DrawLineOrBar(c, x0 + 9, y0 + 1, x0 + 2, y0 + 8, CloseLight);
    SetPixels(c, CloseLight,
              {{x0 + 1, y0 + 1}, {x0 + 10, y0 + 1}, {x0 + 1, y0 + 8}, {x0 + 10, y0 + 8}});
}

// The dark outline of the window: rounded top corners only, or all four.
void PaintOutline(TCanvas* c, int W, int H, bool allRound) {
    // The caller must have set a clear brush, since each shape here would otherwise fill the
    // picture. Two round rectangles with the corner sizes swapped are laid over each other to
    // thicken the curve.
    c->Pen()->SetColor(0x0038322C);
    if (allRound) {
        c->RoundRect(0, 0, W, H, 11, 12);
        c->RoundRect(0, 0, W, H, 12, 11);
    } else {
        // Drawn past the picture's top and bottom so only the top corners come out round.
        c->Rectangle(0, -30, W, H);
        // For H = 415 the lower edge falls in row 444, outside the picture. The straight bottom
        // edge comes from the plain rectangle above.
        c->RoundRect(0, 0, W, H + 30, 12, 11);
        c->RoundRect(0, 0, W, H + 30, 11, 12);
    }
}

struct CornerPixel {
    int X, Y; // negative X counts from the right (W + X), negative Y from the bottom
    TColor Color;
};

void SetCornerPixels(TCanvas* c, int W, int H, std::initializer_list<CornerPixel> pixels) {
    for (const CornerPixel& p : pixels) {
        // With W = 575, an X of -2 means column 573. Zero is the left or top edge, so the last
        // column or row is written as -1.
        const int x = p.X < 0 ? W + p.X : p.X;
        const int y = p.Y < 0 ? H + p.Y : p.Y;
        c->SetPixels(x, y, p.Color);
    }
}

void PaintCornerPixels(TCanvas* c, int W, int H, bool allRound) {
    SetCornerPixels(c, W, H,
                    {{1, 7, 0x00E5EDE9},
                     {1, 6, 0x00E5EDE9},
                     {1, 5, 0x00C0C0C0},
                     {2, 6, 0x00C0C0C0},
                     {2, 5, 0x00E5EDE9},
                     {2, 4, 0x00E5EDE9},
                     {2, 3, 0x00787F7B},
                     {3, 4, 0x00C0C0C0},
                     {3, 3, 0x00E5EDE9},
                     {3, 2, 0x00787F7B},
                     {4, 3, 0x00C0C0C0},
                     {4, 2, 0x00E5EDE9},
                     {5, 2, 0x00E5EDE9},
                     {5, 1, 0x00C0C0C0},
                     {6, 2, 0x00C0C0C0}});
    SetCornerPixels(c, W, H,
                    {{-2, 6, 0x00D0D19D},
                     {-2, 5, 0x00D0D19D},
                     {-2, 4, 0x00AEAE7E},
                     {-3, 5, 0x00B3C39B},
                     {-3, 4, 0x00D0D19D},
                     {-3, 3, 0x00AEAE7E},
                     {-4, 3, 0x00C5C8AC},
                     {-4, 2, 0x00AAA98D},
                     {-5, 3, 0x00D5D5BE},
                     {-5, 2, 0x00D5D5BE},
                     {-6, 2, 0x00D5D5BE},
                     {-6, 1, 0x00AAA98D},
                     {-7, 2, 0x00D5D5BE},
                     {-7, 1, 0x00D5D5BE}});
    // With square bottom corners there is no curve to soften, so the two lower sets are left out.
    if (!allRound) return;
    SetCornerPixels(c, W, H,
                    {{1, -7, 0x00DED1AD},
                     {1, -6, 0x00DED1AD},
                     {2, -5, 0x00DFCF9E},
                     {2, -4, 0x00DDCB82},
                     {3, -3, 0x00DDCB82},
                     {4, -3, 0x00EFDB8D},
                     {5, -2, 0x00D0BA4C},
                     {6, -2, 0x00D0BA4C},
                     {7, -2, 0x00D0BA4C}});
    SetCornerPixels(c, W, H,
                    {{-2, -7, 0x00D0BA4C},
                     {-2, -6, 0x00DDCB82},
                     {-3, -6, 0x00EAD35D},
                     {-3, -5, 0x00D8C04C},
                     {-3, -4, 0x00DDCB82},
                     {-4, -5, 0x00F2DE97},
                     {-4, -4, 0x00D8C04C},
                     {-4, -3, 0x00DDCB82},
                     {-5, -4, 0x00EAD35D},
                     {-5, -3, 0x00DDCB82},
                     {-6, -3, 0x00E9D35F},
                     {-6, -2, 0x00DDCB82},
                     {-7, -2, 0x00D4BD3D}});
}

} // namespace

// The span leaves room for the outlines of each shape. For a width of 26, a left end gives 3 and
// 25: gradient in columns 3 to 24, lighter pixels in 2 and 25. A right end gives 2 and 23, which
// keeps columns 24 and 25 for the inner and outer lines. An unknown code is treated as a middle
// button.
void ButtonFaceSpan(int Position, int Width, int& L, int& R) {
    if (Position >= 5 && Position <= 8) Position -= 4;
    switch (Position) {
    case 1:
        L = 3;
        R = Width - 1;
        break;
    case 3:
        L = 2;
        R = Width - 3;
        break;
    case 4:
        L = 3;
        R = Width - 3;
        break;
    default:
        L = 2;
        R = Width - 1;
        break;
    }
}

void PaintButtonFace(TImage* Image, TColor FaceColor, TColor FrameColor, int Position,
                     int Percent) {
    if (IsBeingDestroyed(Image)) return;
    TCanvas* canvas = PrepareImageBitmap(Image);
    CanvasLock lock(canvas);
    PaintFace(canvas, Image->Width(), Image->Height(), FaceColor, FrameColor, Position, Percent);
    // Drops the device picture of an earlier painting, which would show the old face.
    // PaintWithGlyph sets a new one afterwards.
    Image->SetDevicePicture(nullptr, 1);
}

void PaintMinimizeGlyph(TImage* Image, TColor FaceColor, TColor FrameColor, int Position,
                        int Percent) {
    PaintWithGlyph(Image, FaceColor, FrameColor, Position, Percent, DrawMinimizeGlyph,
                   DrawSharpMinimizeGlyph);
}

void PaintMaximizeGlyph(TImage* Image, TColor FaceColor, TColor FrameColor, int Position,
                        int Percent) {
    PaintWithGlyph(Image, FaceColor, FrameColor, Position, Percent, DrawMaximizeGlyph, nullptr);
}

void PaintRestoreGlyph(TImage* Image, TColor FaceColor, TColor FrameColor, int Position,
                       int Percent) {
    PaintWithGlyph(Image, FaceColor, FrameColor, Position, Percent, DrawRestoreGlyph, nullptr);
}

void PaintCloseGlyph(TImage* Image, TColor FaceColor, TColor FrameColor, int Position,
                     int Percent) {
    PaintWithGlyph(Image, FaceColor, FrameColor, Position, Percent, DrawCloseGlyph,
                   DrawSharpCloseGlyph);
}

// The search starts at the parent, so a form does not count as inside itself. A null on either
// side gives false.
bool IsInsideForm(const TControl* Control, const TControl* Form) {
    if (!Control || !Form) return false;
    for (const TControl* p = Control->Parent(); p; p = p->Parent())
        if (p == Form) return true;
    return false;
}

void PaintFrameBorder(TImage* Image, TPanel* Panel, bool AllRound) {
    if (IsBeingDestroyed(Image)) return;
    // The bitmap is used as it stands, without resizing or clearing. It must already hold the
    // background at the image's size, and a second call would draw over the first border.
    TCanvas* c = ImageCanvas(Image);
    const int W = Image->Width();
    const int H = Image->Height();
    const int pL = Panel->Left();
    const int pT = Panel->Top();
    const int pR = Panel->Left() + Panel->Width();
    const int pB = Panel->Top() + Panel->Height();

    CanvasLock lock(c);
    c->Pen()->SetWidth(1);
    c->Pen()->SetStyle(psSolid);
    c->Brush()->SetStyle(bsClear);
    // A dark ring right around the panel, a light one outside it.
    c->Pen()->SetColor(0x00E2DED8);
    // Rectangle leaves out its right and bottom coordinates. A panel covering columns 7 to 569
    // gets a dark ring in columns 6 and 570 and this light one in 5 and 571.
    c->Rectangle(pL - 2, pT - 2, pR + 2, pB + 2);
    c->Pen()->SetColor(0x00423224);
    c->Rectangle(pL - 1, pT - 1, pR + 1, pB + 1);
    // A light inner edge along the top and left, a bright blue one along the bottom and right.
    DrawLineOrBar(c, 1, 1, W, 1, 0x00F8FAF9);
    DrawLineOrBar(c, 1, 1, 1, H, 0x00F8FAF9);
    DrawLineOrBar(c, 2, H - 2, W, H - 2, 0x00FED32D);
    DrawLineOrBar(c, W - 2, 1, W - 2, H, 0x00FED32D);
    // Comes after the inner edges, which run out to the last row and column that the dark outline
    // then takes over. The corner pixels go last, on top of the curves.
    PaintOutline(c, W, H, AllRound);
    PaintCornerPixels(c, W, H, AllRound);
}
