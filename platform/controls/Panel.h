#pragma once

// A panel: a windowed control with 3-D bevels and a caption.
//  - Paint: the outer bevel (BevelWidth pixels; raised = light top-left and dark
//    bottom-right, lowered = the other way round), BorderWidth pixels of Color, the inner
//    bevel, the rest filled with Color, the caption laid out by Alignment and centred
//    vertically in the panel's font.
//  - Defaults: 185 x 41, BevelOuter bvRaised, BevelInner bvNone, BevelWidth 1, BorderWidth
//    0, Alignment taCenter, Color clBtnFace, ParentFont.
//  - Aligned children are placed inside the bevels and the border.
//  - AutoSize: the panel takes the size its children need (plus the bevels).

#include "platform/kernel/CustomControl.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TCustomControl {
public:
    explicit TPanel(TComponent* AOwner);

    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut value);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

    void AdjustClientRect(TRect& rect) const override;

protected:
    void Paint() override;
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    void TextChanged() override;

private:
    int BevelInset() const;

    TBevelCut FBevelOuter = bvRaised;
    TBevelCut FBevelInner = bvNone;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TAlignment FAlignment = taCenter;
};

// Draws a 3-D frame Width pixels wide inside rect (top and left in TopColor, bottom and
// right in BottomColor) and shrinks rect by it.
class TCanvas;
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);
