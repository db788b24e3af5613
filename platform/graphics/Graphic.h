#pragma once

// Base of every picture kind (TBitmap, TJPEGImage).
//  - Width, Height, Empty (no pixels), Transparent (a kind without transparency ignores it).
//  - Draw(canvas, rect) paints the picture into rect on the canvas (scaled when the rect's
//    size differs from the picture's), honouring the canvas's origin and clip.
//  - Assign(source) makes this picture a copy of another (nullptr empties it); a kind that
//    cannot take the source raises EInvalidGraphic.
//  - Clone makes an independent copy of the same kind.
//  - OnChange runs after the picture's content changed (drawing on a bitmap's canvas, loading,
//    resizing, assigning); Modified() runs it by hand after direct ScanLine work.
//  - LoadFromStream reads the picture from the stream's position; bad data raises
//    EInvalidGraphic (or a kind's own error derived from it).

#include "platform/core/Exception.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>

class TCanvas;
class TStream;

class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

class EInvalidGraphicOperation : public Exception {
public:
    using Exception::Exception;
};

class TGraphic {
public:
    virtual ~TGraphic() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() <= 0 || Height() <= 0; }

    virtual bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool value);

    virtual void Draw(TCanvas* canvas, const TRect& rect) const = 0;
    virtual void Assign(const TGraphic* source) = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
    virtual void LoadFromStream(TStream* stream) = 0;

    void Modified();
    std::function<void()> OnChange;

protected:
    TGraphic() = default;
    TGraphic(const TGraphic&) = delete;
    TGraphic& operator=(const TGraphic&) = delete;

    bool FTransparent = false;
};
