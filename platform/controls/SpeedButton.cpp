/*
 * Draws a button from a glyph and a caption, with its look kept in three flags. FPressHeld records
 * that the left button went down here, FPressed is the sunken look alone, and FHot says the
 * pointer is over it. Changing either look flag repaints; Paint runs PaintFrame, which shrinks the
 * rectangle, and PaintContent lays out glyph and caption in the rest. The mouse handlers update
 * the flags before passing the event on to TGraphicControl.
 */
#include "platform/controls/SpeedButton.h"

#include "platform/controls/Panel.h"
#include "platform/kernel/ControlCanvas.h"

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 23, 22);
    SetParentColor(true);
    SetAccessibleRole(arPushButton);
    FGlyph.SetTransparent(true);
    FGlyph.OnChange = [this] { Invalidate(); };
}

TSpeedButton::~TSpeedButton() {
    // The callback captures this, and FGlyph is destroyed only after this body, so it is unhooked
    // first.
    FGlyph.OnChange = nullptr;
}

void TSpeedButton::SetFlat(bool value) {
    if (value == FFlat) return;
    FFlat = value;
    Invalidate();
}

void TSpeedButton::SetGlyph(const TBitmap* value) {
    FGlyph.Assign(value);
    // Set again in case Assign brought over the source's own setting.
    FGlyph.SetTransparent(true);
    Invalidate();
}

void TSpeedButton::SetSpacing(int value) {
    if (value == FSpacing) return;
    FSpacing = value;
    Invalidate();
}

void TSpeedButton::SetMargin(int value) {
    if (value == FMargin) return;
    FMargin = value;
    Invalidate();
}

void TSpeedButton::SetHot(bool value) {
    if (value == FHot) return;
    FHot = value;
    Invalidate();
}

void TSpeedButton::SetPressed(bool value) {
    if (value == FPressed) return;
    FPressed = value;
    Invalidate();
}

void TSpeedButton::PaintFrame(TRect& rect) {
    TCanvas* canvas = Canvas();
    if (!FFlat) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect(rect);
    }
    // The pressed look wins over the hot one. A flat button at rest draws no frame but gives up
    // the same pixel on each side, so its content stays put when the frame appears.
    if (FPressed)
        Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, 1);
    else if (!FFlat || (FHot && Enabled()))
        Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, 1);
    else
        rect = rect.Inflated(-1, -1);
}

void TSpeedButton::PaintContent(const TRect& rect) {
    TCanvas* canvas = Canvas();
    const bool hasGlyph = !FGlyph.Empty();
    const std::string& caption = Caption();
    canvas->SetFont(*Font());
    const TSize text = caption.empty() ? TSize{} : canvas->TextExtent(caption);
    const int glyphWidth = hasGlyph ? FGlyph.Width() : 0;
    // Spacing counts only when there is both a glyph and a caption to separate.
    const int gap = hasGlyph && !caption.empty() ? FSpacing : 0;
    const int total = glyphWidth + gap + text.cx;
    // A margin of 0 or more fixes the distance from the left; a negative one centres the content.
    // In 100 pixels, a glyph of 16, a gap of 4 and text of 40 total 60 and start 20 in.
    int x = FMargin >= 0 ? rect.Left + FMargin : rect.Left + (rect.Width() - total) / 2;
    // The content moves one pixel right and down while pressed, following the sunken frame.
    const int offset = FPressed ? 1 : 0;
    if (hasGlyph) {
        const int y = rect.Top + (rect.Height() - FGlyph.Height()) / 2;
        canvas->Draw(x + offset, y + offset, &FGlyph);
        x += glyphWidth + gap;
    }
    if (!caption.empty()) {
        canvas->Brush()->SetStyle(bsClear);
        canvas->TextOut(x + offset, rect.Top + (rect.Height() - text.cy) / 2 + offset, caption);
    }
}

void TSpeedButton::Paint() {
    TRect rect = ClientRect();
    PaintFrame(rect);
    PaintContent(rect);
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && Enabled()) {
        FPressHeld = true;
        SetPressed(true);
    }
    TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
    // While the press is held, the button looks pressed only with the pointer over it.
    if (FPressHeld) SetPressed(ClientRect().Contains(X, Y));
    TGraphicControl::MouseMove(Shift, X, Y);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        // Enabled is not asked here, so a button disabled during the press still comes back up.
        FPressHeld = false;
        SetPressed(false);
    }
    TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TSpeedButton::ShowKeyPress(bool held) {
    // A mouse press in progress keeps control of the look; the key has no effect until it ends.
    if (!FPressHeld) SetPressed(held && Enabled());
}

void TSpeedButton::MouseEnter() {
    SetHot(true);
    TGraphicControl::MouseEnter();
}

void TSpeedButton::MouseLeave() {
    SetHot(false);
    TGraphicControl::MouseLeave();
}
