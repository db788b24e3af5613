#pragma once

// A JPEG picture, decoded with libjpeg when it is loaded.
//  - LoadFromStream reads baseline or progressive JPEG (grey or colour) from the stream's
//    position to its end; damaged or unsupported data raises EJPEG with libjpeg's message.
//  - Width, Height, Draw, and Assign from another JPEG image (or, as its decoded pixels,
//    from any picture) like every TGraphic. Bitmap() gives the decoded pixels.

#include "platform/graphics/Graphic.h"

#include <memory>
#include <string>

class TBitmap;

class EJPEG : public EInvalidGraphic {
public:
    using EInvalidGraphic::EInvalidGraphic;
};

class TJPEGImage : public TGraphic {
public:
    TJPEGImage();
    ~TJPEGImage() override;

    int Width() const override;
    int Height() const override;
    void Draw(TCanvas* canvas, const TRect& rect) const override;
    void Assign(const TGraphic* source) override;
    std::unique_ptr<TGraphic> Clone() const override;
    void LoadFromStream(TStream* stream) override;

    const TBitmap& Bitmap() const { return *FBitmap; }

private:
    std::unique_ptr<TBitmap> FBitmap;
};
