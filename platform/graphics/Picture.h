#pragma once

// A holder of one picture of any kind (or none), as images show them.
//  - Graphic(): the picture or nullptr. SetGraphic(g) stores a copy of g (nullptr clears);
//    TakeGraphic adopts one without copying.
//  - Bitmap(): the picture as a bitmap; when the picture is of another kind (or absent) it
//    is discarded and replaced by an empty bitmap.
//  - Assign(picture) copies the other picture's graphic; Assign(graphic) is SetGraphic.
//  - Width/Height: 0 without a picture.
//  - OnChange runs when the graphic is replaced or its content changes.

#include <cstddef>
#include <functional>
#include <memory>

class TGraphic;
class TBitmap;

class TPicture {
public:
    TPicture();
    ~TPicture();
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    TGraphic* Graphic() const { return FGraphic.get(); }
    void SetGraphic(const TGraphic* graphic);
    void TakeGraphic(std::unique_ptr<TGraphic> graphic);
    TBitmap* Bitmap();
    void Assign(const TPicture* source);
    void Assign(const TGraphic* source) { SetGraphic(source); }
    void Assign(std::nullptr_t) { SetGraphic(nullptr); }
    int Width() const;
    int Height() const;

    std::function<void()> OnChange;

private:
    void Adopt(std::unique_ptr<TGraphic> graphic);
    void Changed();

    std::unique_ptr<TGraphic> FGraphic;
};
