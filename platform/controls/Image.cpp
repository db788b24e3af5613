/*
 * Shows the graphic held by FPicture and keeps the control in step with it. A change of the
 * picture reaches PictureChanged through OnChange, which passes on the transparency, adjusts the
 * size and repaints; Paint then draws the graphic into DestRect.
 */
#include "platform/controls/Image.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"
#include "platform/kernel/ControlCanvas.h"

#include <algorithm>
#include <utility>

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 105, 105);
    FPicture.OnChange = [this] { PictureChanged(); };
}

TImage::~TImage() {
    // FPicture is destroyed after this body, and its callback captures this, so it is unhooked
    // first.
    FPicture.OnChange = nullptr;
}

TCanvas* TImage::Canvas() {
    TGraphic* graphic = FPicture.Graphic();
    // A bitmap already there keeps its size; only a missing graphic or one of another kind leads
    // to a bitmap sized to the control.
    if (!graphic || !dynamic_cast<TBitmap*>(graphic)) {
        TBitmap* bitmap = FPicture.Bitmap();
        bitmap->SetSize(Width(), Height());
    }
    return FPicture.Bitmap()->Canvas();
}

void TImage::SetCenter(bool value) {
    if (value == FCenter) return;
    FCenter = value;
    Invalidate();
}

void TImage::SetStretch(bool value) {
    if (value == FStretch) return;
    FStretch = value;
    Invalidate();
}

void TImage::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    if (TGraphic* graphic = FPicture.Graphic()) graphic->SetTransparent(value);
    Invalidate();
}

void TImage::SetDevicePicture(std::unique_ptr<TBitmap> picture, int scale) {
    FDevicePicture = std::move(picture);
    // Tests the member, because picture is empty after the move.
    FDevicePictureScale = FDevicePicture ? std::max(scale, 1) : 1;
    Invalidate();
}

void TImage::PictureChanged() {
    if (Destroyed()) return;
    if (TGraphic* graphic = FPicture.Graphic(); graphic && graphic->Transparent() != FTransparent)
        graphic->SetTransparent(FTransparent);
    AdjustSize();
    Invalidate();
}

bool TImage::CanAutoSize(int& NewWidth, int& NewHeight) {
    const TGraphic* graphic = FPicture.Graphic();
    if (!graphic || graphic->Empty()) return false;
    NewWidth = graphic->Width();
    NewHeight = graphic->Height();
    return true;
}

// Needs a graphic, which Paint checks first. Stretch wins over Center.
TRect TImage::DestRect() const {
    const TGraphic* graphic = const_cast<TPicture&>(FPicture).Graphic();
    const int w = graphic->Width();
    const int h = graphic->Height();
    if (FStretch) return ClientRect();
    // A picture 33 wide in a control 105 wide starts at (105 - 33) / 2 = 36; one 145 wide starts
    // at -20.
    if (FCenter) return Bounds((Width() - w) / 2, (Height() - h) / 2, w, h);
    return Bounds(0, 0, w, h);
}

void TImage::Paint() {
    const TGraphic* graphic = FPicture.Graphic();
    if (!graphic || graphic->Empty()) return;
    // The qualifier matters: TImage's own Canvas() is the picture's bitmap, not the control's
    // surface.
    TControl::Canvas()->StretchDraw(DestRect(), graphic);
}
