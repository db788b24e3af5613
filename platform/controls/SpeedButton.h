#pragma once

// A button without a window: a glyph and/or a caption, clicked with the left button.
//  - Flat: no frame until the pointer is over it (hot: a raised frame); pressed: a lowered
//    frame and the glyph one pixel down-right. Not flat: always a raised button face.
//  - Glyph: a bitmap whose transparent colour is its bottom-left pixel; drawn centred with
//    the caption, Spacing pixels apart (no caption: the glyph alone, centred).
//  - Hint/ShowHint give its tool tip; to assistive technology it is a push button named by
//    its hint. Default size 23 x 22.

#include "platform/graphics/Bitmap.h"
#include "platform/kernel/GraphicControl.h"

class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    TBitmap* Glyph() { return &FGlyph; }
    void SetGlyph(const TBitmap* value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int value);
    int Margin() const { return FMargin; }
    void SetMargin(int value);

    // The looks: the pointer is over the button / a left press on it, or Space or Return
    // while it has the focus, is held.
    bool Hot() const { return FHot; }
    bool Pressed() const { return FPressed; }
    void ShowKeyPress(bool held) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    void PaintFrame(TRect& rect);
    void PaintContent(const TRect& rect);
    void SetHot(bool value);
    void SetPressed(bool value);

    bool FFlat = false;
    TBitmap FGlyph;
    int FSpacing = 4;
    int FMargin = -1;
    bool FHot = false;
    bool FPressed = false;
    bool FPressHeld = false;
};
