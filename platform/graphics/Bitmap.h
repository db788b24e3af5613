#pragma once

// A 24-bit picture in memory: the drawing surface of the program.
//  - Pixels are 3 bytes blue, green, red; rows lie top-down, each padded to a multiple of
//    4 bytes; ScanLine(y) points at row y (ScanLine(1) - ScanLine(0) == RowBytes()).
//    ScanLine outside 0..Height-1 raises EInvalidGraphicOperation.
//  - SetSize/SetWidth/SetHeight keep the overlapping old pixels; new pixels are white. A
//    side above 16384 pixels raises EInvalidGraphicOperation. Each side keeps the value it
//    was given, also when the other is 0 (a 16 x 0 bitmap is Empty, has no scan line, and
//    keeps its width); a negative side becomes 0.
//  - PixelFormat is pf24bit unless set to pfDevice: then pixels are kept as the screen shows
//    them, 4 bytes blue, green, red, 255 (what a form's window shows without converting);
//    ScanLine rows then hold PixelBytes() == 4 bytes per pixel. Colours, the canvas and
//    every drawing rule stay the same in both. Setting pf24bit or pfDevice converts the
//    pixels; any other format is accepted and changes nothing. FreeImage (the image is
//    always private to this object) does nothing.
//  - Assign takes another bitmap (pixels, size, transparency settings) or any other picture,
//    which is rendered into it (a JPEG is decoded into it); nullptr empties it.
//  - Transparent: when drawn, pixels equal to TransparentColor are left out. With
//    TransparentMode tmAuto (default) the colour is the bottom-left pixel at drawing time;
//    SetTransparentColor switches to tmFixed.
//  - Canvas() draws on this bitmap; it is created on first use and owned by the bitmap.
//  - LoadFromStream reads BMP (24/32-bit, 8-bit palette) or PNG; SaveToStream writes BMP.
//    LoadFromResourceName loads the resource of type RT_BITMAP with that name.

#include "platform/graphics/Color.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/ResourceStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum TPixelFormat {
    pfDevice,
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    pfCustom
};
enum TTransparentMode { tmAuto, tmFixed };

class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap() override;

    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void SetWidth(int value) { SetSize(value, FHeight); }
    void SetHeight(int value) { SetSize(FWidth, value); }
    void SetSize(int width, int height);
    int RowBytes() const { return FRowBytes; }
    int PixelBytes() const { return FPixelBytes; }

    TPixelFormat PixelFormat() const { return FPixelBytes == 4 ? pfDevice : pf24bit; }
    void SetPixelFormat(TPixelFormat value);
    void FreeImage() {}

    std::uint8_t* ScanLine(int y);
    const std::uint8_t* ScanLine(int y) const;

    TColor TransparentColor() const;
    void SetTransparentColor(TColor value);
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode value);

    TCanvas* Canvas();

    // The pixel at (x, y) as $00BBGGRR, clInvalid outside; no origin, no clip.
    TColor PixelAt(int x, int y) const;

    void Draw(TCanvas* canvas, const TRect& rect) const override;
    void Assign(const TGraphic* source) override;
    std::unique_ptr<TGraphic> Clone() const override;
    void LoadFromStream(TStream* stream) override;
    void SaveToStream(TStream* stream) const;
    void LoadFromResourceName(HINSTANCE module, const std::string& name);

private:
    void AssignBitmap(const TBitmap& source);
    void ChangeLayout(int width, int height, int pixelBytes);
    std::vector<int> SourceColumns(const TRect& dest, const TRect& visible) const;
    int SourceRow(const TRect& dest, int y) const;
    void DrawOpaque(TBitmap& target, const TRect& dest, const TRect& visible) const;
    void DrawKeyed(TBitmap& target, const TRect& dest, const TRect& visible, TColor key) const;

    int FWidth = 0;
    int FHeight = 0;
    int FRowBytes = 0;
    int FPixelBytes = 3;
    std::vector<std::uint8_t> FPixels;
    TTransparentMode FTransparentMode = tmAuto;
    TColor FTransparentColor = clNone;
    std::unique_ptr<TCanvas> FCanvas;
};
