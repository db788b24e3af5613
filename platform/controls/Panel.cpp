/*
 * Paints a bevelled panel from the outside in and keeps its children within the frame. Frame3D
 * shrinks the rectangle it is given, so Paint passes one rectangle through outer bevel, border and
 * inner bevel, then fills what is left. BevelInset adds up the same widths for child placement and
 * the caption, so it must change together with Paint. Setters that can alter the inset realign the
 * children before repainting.
 */
#include "platform/controls/Panel.h"

#include "platform/kernel/ControlCanvas.h"

#include <algorithm>

void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
    Canvas->Brush()->SetStyle(bsSolid);
    // Draws one ring per pass and ends early once the rectangle has shrunk to nothing, however
    // large Width is.
    for (int i = 0; i < Width && !Rect.IsEmpty(); ++i) {
        const TRect r = Rect;
        Canvas->Brush()->SetColor(TopColor);
        // The top and left lines stop one pixel short, leaving the shared corners to BottomColor:
        // in a rectangle 10 wide the top line covers x 0 to 8, and the right line takes x 9.
        Canvas->FillRect(Bounds(r.Left, r.Top, r.Width() - 1, 1));
        Canvas->FillRect(Bounds(r.Left, r.Top, 1, r.Height() - 1));
        Canvas->Brush()->SetColor(BottomColor);
        Canvas->FillRect(Bounds(r.Left, r.Bottom - 1, r.Width(), 1));
        Canvas->FillRect(Bounds(r.Right - 1, r.Top, 1, r.Height()));
        Rect = Rect.Inflated(-1, -1);
    }
}

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelOuter(TBevelCut value) {
    if (value == FBevelOuter) return;
    FBevelOuter = value;
    Realign();
    Invalidate();
}

void TPanel::SetBevelInner(TBevelCut value) {
    if (value == FBevelInner) return;
    FBevelInner = value;
    Realign();
    Invalidate();
}

void TPanel::SetBevelWidth(int value) {
    value = std::max(value, 1);
    if (value == FBevelWidth) return;
    FBevelWidth = value;
    Realign();
    Invalidate();
}

void TPanel::SetBorderWidth(int value) {
    value = std::max(value, 0);
    if (value == FBorderWidth) return;
    FBorderWidth = value;
    Realign();
    Invalidate();
}

void TPanel::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    Invalidate();
}

// With both bevels on, BevelWidth 2 and BorderWidth 3, the inset is 3 + 2 + 2 = 7 on each side.
// bvSpace counts like a visible bevel.
int TPanel::BevelInset() const {
    int inset = FBorderWidth;
    if (FBevelOuter != bvNone) inset += FBevelWidth;
    if (FBevelInner != bvNone) inset += FBevelWidth;
    return inset;
}

void TPanel::AdjustClientRect(TRect& rect) const {
    rect = rect.Inflated(-BevelInset(), -BevelInset());
}

void TPanel::Paint() {
    TCanvas* canvas = Canvas();
    TRect rect = ClientRect();
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone) return;
        const bool lowered = cut == bvLowered;
        // bvSpace draws both edges in the panel's own colour, so it takes up room without showing.
        const TColor light = cut == bvSpace ? Color() : clBtnHighlight;
        const TColor dark = cut == bvSpace ? Color() : clBtnShadow;
        Frame3D(canvas, rect, lowered ? dark : light, lowered ? light : dark, FBevelWidth);
    };
    bevel(FBevelOuter);
    Frame3D(canvas, rect, Color(), Color(), FBorderWidth);
    bevel(FBevelInner);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(rect);
    if (Caption().empty()) return;
    canvas->SetFont(*Font());
    // A clear brush keeps the text from painting a background box over the fill.
    canvas->Brush()->SetStyle(bsClear);
    unsigned flags = DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (FAlignment == taCenter) flags |= DT_CENTER;
    if (FAlignment == taRightJustify) flags |= DT_RIGHT;
    TRect textRect = ClientRect().Inflated(-BevelInset(), -BevelInset());
    canvas->DrawText(Caption(), textRect, flags);
}

bool TPanel::CanAutoSize(int& NewWidth, int& NewHeight) {
    return TWinControl::CanAutoSize(NewWidth, NewHeight);
}

void TPanel::TextChanged() {
    Invalidate();
}
