#pragma once

// A list of equally sized small pictures (the list view's small images).
//  - Width x Height (default 16 x 16); Add stores a copy of a bitmap and returns its index.

#include "platform/core/Component.h"
#include "platform/graphics/Bitmap.h"

#include <memory>
#include <vector>

class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* AOwner);
    ~TImageList() override;

    int Width() const { return FWidth; }
    void SetWidth(int value);
    int Height() const { return FHeight; }
    void SetHeight(int value);
    int Count() const { return static_cast<int>(FImages.size()); }
    int Add(const TBitmap* image);
    const TBitmap* Image(int index) const;
    void Clear();

private:
    int FWidth = 16;
    int FHeight = 16;
    std::vector<std::unique_ptr<TBitmap>> FImages;
};
