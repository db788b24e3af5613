#pragma once

// A picture control.
//  - Picture: what it shows; any change repaints it (and resizes it with AutoSize).
//  - The picture is drawn unscaled from the top-left corner, or centred with Center, or
//    scaled to the control with Stretch. With Transparent, a bitmap's transparent colour
//    (its bottom-left pixel) is left out, so what lies behind shows.
//  - DevicePicture: the same picture drawn at DevicePictureScale times its size, for screens
//    with that many device pixels to a pixel (a desktop scale of 2): the window system
//    draws it there in place of the picture, sharp instead of enlarged (with Transparent,
//    its own bottom-left pixel's colour left out). Pictures shown unscaled from the
//    top-left corner only; nothing changes on other screens.
//  - Canvas() is the picture's bitmap canvas (an empty picture becomes a bitmap of the
//    control's size first): drawing there changes the picture.
//  - Default size 105 x 105.

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"
#include "platform/kernel/GraphicControl.h"

#include <memory>

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    TPicture* Picture() { return &FPicture; }
    TCanvas* Canvas();

    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    TBitmap* DevicePicture() const { return FDevicePicture.get(); }
    int DevicePictureScale() const { return FDevicePictureScale; }
    void SetDevicePicture(std::unique_ptr<TBitmap> picture, int scale);

protected:
    void Paint() override;
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;

private:
    void PictureChanged();
    TRect DestRect() const;

    TPicture FPicture;
    bool FCenter = false;
    bool FStretch = false;
    bool FTransparent = false;
    std::unique_ptr<TBitmap> FDevicePicture;
    int FDevicePictureScale = 1;
};
