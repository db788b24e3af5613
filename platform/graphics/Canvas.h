#pragma once

// Drawing on a TBitmap.
//  - Coordinates are logical: device (bitmap) position = logical position + Origin(). A
//    control painting into its form's bitmap sets the origin to its own offset and
//    intersects the clip with its bounds.
//  - Clip: a rect in device coordinates, always within the bitmap; every primitive, text
//    included, clips first and returns early when nothing is left. SetClipRect and
//    IntersectClipRect take logical rects; ClipRect() answers in logical coordinates.
//  - Drawing rules:
//      FillRect(r)     fills Left..Right-1 x Top..Bottom-1 with the brush (even a clear
//                      brush's colour is ignored: a clear brush fills nothing); an inverted
//                      rect fills nothing.
//      Rectangle       outline with the pen inside the box (Width pixels thick), interior
//                      filled with the brush unless it is clear; edges are put in order.
//      RoundRect       the same with corners following an ellipse of (ellipseW x ellipseH);
//                      the filled shape equals CreateRoundRectRgn(l, t, r + 1, b + 1, ...).
//      MoveTo/LineTo   line from the pen position, one pixel per step of the longer axis at
//                      the nearest pixel of the exact line, final point left out; a wide pen
//                      stamps a Width x Width square per point; LineTo moves the pen.
//      Pixels(x, y)    reads $00BBGGRR, or clInvalid ($FFFFFFFF) outside the bitmap or the
//                      clip; SetPixels writes ColorToRGB(color).
//      Draw/StretchDraw paint a picture (TGraphic::Draw); a transparent bitmap leaves out its
//                      transparent colour. CopyRect copies (scaled) from another canvas.
//      TextOut/TextRect/DrawText: text in Font (Qt renders it into the bitmap's own memory);
//                      with a solid brush the text box is first filled with the brush colour.
//  - DrawText flags (DT_*) as listed below; DT_VCENTER/DT_BOTTOM take effect only with
//    DT_SINGLELINE;
//    DT_CALCRECT only measures (rect.Right/Bottom are set to the text's extent).
//  - Lock/Unlock: a recursive lock for drawing from more than one thread; LockCount() tells
//    the depth.
//  - OnChange runs after each primitive that painted (the owning bitmap forwards it).
//  - Handle() gives the HDC that DrawTextEx takes.

#include "platform/core/Types.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

class TBitmap;
class TGraphic;
class TCanvas;

using HDC = TCanvas*;

constexpr unsigned DT_TOP = 0x0;
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_EXPANDTABS = 0x40;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;

class TCanvas {
public:
    explicit TCanvas(TBitmap* bitmap = nullptr);
    virtual ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBitmap* Bitmap() const { return FBitmap; }
    void SetBitmap(TBitmap* bitmap);
    HDC Handle() { return this; }

    TPen* Pen() { return &FPen; }
    TBrush* Brush() { return &FBrush; }
    TFont* Font() { return &FFont; }
    void SetFont(const TFont& font) { FFont.Assign(font); }

    TPoint Origin() const { return FOrigin; }
    void SetOrigin(TPoint deviceOffset) { FOrigin = deviceOffset; }

    TRect ClipRect() const;
    void SetClipRect(const TRect& logical);
    void IntersectClipRect(const TRect& logical);
    void ResetClipRect();
    // The clip in device coordinates (already cut to the bitmap); empty without a bitmap.
    TRect DeviceClipRect() const;

    TPoint PenPos() const { return FPenPos; }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

    void FillRect(const TRect& rect);
    void FrameRect(const TRect& rect);
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& rect) { Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom); }
    void RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);

    TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor color);

    void Draw(int x, int y, const TGraphic* graphic);
    void StretchDraw(const TRect& rect, const TGraphic* graphic);
    void CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect);

    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);
    TSize TextExtent(const std::string& text);
    void TextOut(int x, int y, const std::string& text);
    // Text at (x, y), clipped to rect as well.
    void TextRect(const TRect& rect, int x, int y, const std::string& text);
    // Lays text out in rect by format (DT_*); returns the height of the text.
    int DrawText(const std::string& text, TRect& rect, unsigned format);

    void Lock();
    void Unlock();
    int LockCount() const { return FLockCount; }

    std::function<void()> OnChange;

protected:
    // Runs before every drawing or reading call; a canvas bound to a control can bind its
    // bitmap, origin and clip here.
    virtual void Prepare() {}
    // Runs after every call that painted; runs OnChange.
    virtual void Changed();

private:
    friend class TBitmap;

    TRect ToDevice(const TRect& logical) const { return logical.Translated(FOrigin.X, FOrigin.Y); }
    void FillDevice(const TRect& deviceRect, TColor color);
    void StampPen(int deviceX, int deviceY, const TRect& clip, TColor color);
    void DrawLinePoints(int x1, int y1, int x2, int y2);
    void DrawShape(const TRect& logicalBox, int ellipseWidth, int ellipseHeight);
    void DrawTextLines(const std::string& text, const TRect& bounds, const TRect& clip,
                       unsigned format);

    TBitmap* FBitmap = nullptr;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TPoint FOrigin;
    TPoint FPenPos;
    bool FHasClip = false;
    TRect FClip; // device coordinates, meaningful when FHasClip
    std::recursive_mutex FLock;
    int FLockCount = 0;
};

// The platform's text call on a canvas: length -1 means the whole text.
int DrawTextEx(HDC dc, const std::string& text, int length, TRect* rect, unsigned format,
               void* params = nullptr);
