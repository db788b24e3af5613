#pragma once

// A picture control.
//  - Picture: what it shows; any change repaints it (and resizes it with AutoSize).
//  - The picture is drawn unscaled from the top-left corner, or centred with Center, or
//    scaled to the control with Stretch. With Transparent, a bitmap's transparent colour
//    (its bottom-left pixel) is left out, so what lies behind shows.
//  - Canvas() is the picture's bitmap canvas (an empty picture becomes a bitmap of the
//    control's size first): drawing there changes the picture.
//  - Default size 105 x 105.

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"
#include "platform/kernel/GraphicControl.h"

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
};
