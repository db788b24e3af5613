/*
 * Keeps its own copies of bitmaps in order of adding; changing either dimension drops them all, so
 * set the size before adding.
 */
#include "platform/controls/ImageList.h"

#include <algorithm>

TImageList::TImageList(TComponent* AOwner) : TComponent(AOwner) {}

TImageList::~TImageList() = default;

void TImageList::SetWidth(int value) {
    value = std::max(value, 1);
    if (value == FWidth) return;
    FWidth = value;
    Clear();
}

void TImageList::SetHeight(int value) {
    value = std::max(value, 1);
    if (value == FHeight) return;
    FHeight = value;
    Clear();
}

int TImageList::Add(const TBitmap* image) {
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(image);
    FImages.push_back(std::move(copy));
    return Count() - 1;
}

// An index outside 0 to Count() - 1 gives nullptr. Clear or a size change destroys the bitmap
// returned here.
const TBitmap* TImageList::Image(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return FImages[static_cast<std::size_t>(index)].get();
}

void TImageList::Clear() {
    FImages.clear();
}
