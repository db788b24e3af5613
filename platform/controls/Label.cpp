/*
 * Draws a caption and fits the control to it. TextFlags gives Paint and CanAutoSize the same
 * DrawText options, so text is measured the way it is drawn. Caption, font and word wrap changes
 * adjust the size before repainting, while alignment, layout and transparency only repaint.
 */
#include "platform/controls/Label.h"

#include "platform/graphics/Bitmap.h"
#include "platform/kernel/ControlCanvas.h"

#include <algorithm>

namespace {

// Text is measured on a canvas of its own, so that a label off any form can size itself.
TCanvas& MeasuringCanvas() {
    // One bitmap serves every label, so the font must be set before each measurement.
    static TBitmap bitmap(1, 1);
    return *bitmap.Canvas();
}

} // namespace

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetParentColor(true);
    SetBounds(0, 0, 65, 17);
    SetAutoSizeLater();
}

void TLabel::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout value) {
    if (value == FLayout) return;
    FLayout = value;
    Invalidate();
}

void TLabel::SetWordWrap(bool value) {
    if (value == FWordWrap) return;
    FWordWrap = value;
    AdjustSize();
    Invalidate();
}

void TLabel::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    Invalidate();
}

unsigned TLabel::TextFlags() const {
    unsigned flags = DT_EXPANDTABS | DT_NOPREFIX;
    if (FWordWrap) flags |= DT_WORDBREAK;
    if (FAlignment == taCenter) flags |= DT_CENTER;
    if (FAlignment == taRightJustify) flags |= DT_RIGHT;
    return DrawTextBiDiModeFlags(flags);
}

void TLabel::Paint() {
    TCanvas* canvas = Canvas();
    if (!FTransparent) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(ClientRect());
    }
    if (Caption().empty()) return;
    canvas->SetFont(*Font());
    canvas->Brush()->SetStyle(bsClear);
    TRect rect = ClientRect();
    if (FLayout != tlTop) {
        // DT_CALCRECT writes its result into the rectangle, so a copy is measured and rect keeps
        // the full width for drawing.
        TRect measured = rect;
        const int textHeight = canvas->DrawText(Caption(), measured, TextFlags() | DT_CALCRECT);
        const int free = rect.Height() - textHeight;
        // With 41 pixels of height and 17 of text, free is 24: tlCenter moves the top down by 12,
        // the bottom layout by 24.
        rect.Top += FLayout == tlCenter ? free / 2 : free;
    }
    canvas->DrawText(Caption(), rect, TextFlags());
}

bool TLabel::CanAutoSize(int& NewWidth, int& NewHeight) {
    TCanvas& canvas = MeasuringCanvas();
    canvas.SetFont(*Font());
    // An empty caption is measured as one blank, so the label keeps the height of a line.
    const std::string text = Caption().empty() ? std::string(" ") : Caption();
    // With word wrap the present width is the limit and only the height changes; otherwise 0x7FFF
    // leaves the line ample room.
    TRect rect = Rect(0, 0, FWordWrap ? Width() : 0x7FFF, 0);
    canvas.DrawText(text, rect, TextFlags() | DT_CALCRECT);
    if (!FWordWrap) NewWidth = rect.Width();
    NewHeight = rect.Height();
    return true;
}

void TLabel::TextChanged() {
    AdjustSize();
    Invalidate();
}

void TLabel::FontChanged() {
    AdjustSize();
    Invalidate();
}
