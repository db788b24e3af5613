#include "app/BorderPanel.h"

#include "platform/kernel/ControlCanvas.h"

// A new label is visible, without word wrap and with an empty caption, and a new image is
// visible at 0, 0: only what differs from that is set here.
TBorderPanel::TBorderPanel(TComponent* AOwner) : TPanel(AOwner) {
    FCaptionLabel = new TLabel(this);
    FCaptionLabel->SetAutoSize(false);
    FCaptionLabel->SetAlign(alClient);
    FCaptionLabel->Font()->SetName("Tahoma");
    FCaptionLabel->SetParent(this);
    FCaptionLabel->SetTransparent(true);
    FCaptionLabel->SetAlignment(taCenter);
    FCaptionLabel->SetLayout(tlCenter);
    FCaptionLabel->BringToFront();

    // Left at the picture control's own size: larger than any panel here, so the panel's
    // edge clips it and the picture shows unscaled from the corner.
    FImage = new TImage(this);
    FImage->SetParent(this);
}

TBorderPanel::~TBorderPanel() {
    FreeAndNil(FImage);
    FreeAndNil(FCaptionLabel);
}

void TBorderPanel::Paint() {
    TPanel::Paint();
    if (!FShowBorder) return;
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetColor(FBorderColor);
    TRect edge = Rect(0, 0, Width(), Height());
    canvas->Rectangle(edge);
    edge = edge.Inflated(-1, -1);
    canvas->Rectangle(edge);
}

void TBorderPanel::SetShowBorder(bool Value) {
    if (Value == FShowBorder) return;
    FShowBorder = Value;
    Refresh();
}

void TBorderPanel::SetBorderColor(TColor Value) {
    if (Value == FBorderColor) return;
    FBorderColor = Value;
    if (FShowBorder) Refresh();
}
