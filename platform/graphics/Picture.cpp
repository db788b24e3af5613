/*
 * Owns one picture and passes its changes on to the holder's listener. Every replacement goes
 * through Adopt, which hooks up the new picture and then notifies.
 */
#include "platform/graphics/Picture.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::SetGraphic(const TGraphic* graphic) {
    Adopt(graphic ? graphic->Clone() : nullptr);
}

void TPicture::TakeGraphic(std::unique_ptr<TGraphic> graphic) {
    Adopt(std::move(graphic));
}

// Asking for a bitmap can itself replace the picture and run OnChange. The pointer stays owned
// here and dies with the next replacement.
TBitmap* TPicture::Bitmap() {
    if (auto* bitmap = dynamic_cast<TBitmap*>(FGraphic.get())) return bitmap;
    Adopt(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::Assign(const TPicture* source) {
    if (source == this) return;
    SetGraphic(source ? source->Graphic() : nullptr);
}

int TPicture::Width() const {
    return FGraphic ? FGraphic->Width() : 0;
}
int TPicture::Height() const {
    return FGraphic ? FGraphic->Height() : 0;
}

void TPicture::Adopt(std::unique_ptr<TGraphic> graphic) {
    FGraphic = std::move(graphic);
    // Overwrites any handler the graphic already had. The captured pointer stays valid because
    // this object cannot be copied and owns the graphic.
    if (FGraphic) FGraphic->OnChange = [this] { Changed(); };
    Changed();
}

void TPicture::Changed() {
    if (OnChange) OnChange();
}
