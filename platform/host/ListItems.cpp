/*
 * Keeps the rows of a list as plain data and reports each change to the list showing them. A
 * change to a row or its sub-items goes through the row's Changed to the owner's FList, which
 * looks the row up and reads its texts back, so data is always stored before the call. Selection
 * is not stored here but asked of the list. With a null FList the rows still work, unselected.
 */
#include "platform/host/ListItems.h"

namespace {

[[noreturn]] void OutOfBounds(int index) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

} // namespace

int TListSubItems::Add(const std::string& text) {
    FStrings.push_back(text);
    FItem->Changed();
    return Count() - 1;
}

const std::string& TListSubItems::Strings(int index) const {
    if (index < 0 || index >= Count()) OutOfBounds(index);
    return FStrings[static_cast<std::size_t>(index)];
}

void TListSubItems::SetStrings(int index, const std::string& text) {
    if (index < 0 || index >= Count()) OutOfBounds(index);
    FStrings[static_cast<std::size_t>(index)] = text;
    FItem->Changed();
}

void TListSubItems::Clear() {
    FStrings.clear();
    FItem->Changed();
}

void TListItem::SetCaption(const std::string& value) {
    if (value == FCaption) return;
    FCaption = value;
    Changed();
}

void TListItem::SetImageIndex(int value) {
    if (value == FImageIndex) return;
    FImageIndex = value;
    Changed();
}

int TListItem::Index() const {
    return FOwner->IndexOf(this);
}

bool TListItem::Selected() const {
    return FOwner->FList && FOwner->FList->ItemSelected(Index());
}

void TListItem::SetSelected(bool value) {
    if (FOwner->FList) FOwner->FList->SelectionChanged(Index(), value);
}

TListView* TListItem::ListView() const {
    return FOwner->FList ? FOwner->FList->ListView() : nullptr;
}

// Sub-items start at column 1: with two of them, column 2 gives Strings(1) and column 3 gives
// empty text instead of throwing.
std::string TListItem::ColumnText(int column) const {
    if (column == 0) return FCaption;
    if (column < 1 || column > FSubItems.Count()) return {};
    return FSubItems.Strings(column - 1);
}

void TListItem::Changed() {
    if (FOwner->FList) FOwner->FList->ItemChanged(this);
}

TListItems::~TListItems() = default;

TListItem* TListItems::Add() {
    // The row is held by pointer, so the returned address survives growth of the vector.
    FItems.push_back(std::unique_ptr<TListItem>(new TListItem(this)));
    TListItem* item = FItems.back().get();
    if (FList) FList->ItemAdded(item);
    return item;
}

TListItem* TListItems::Add(const std::string& caption, const std::vector<std::string>& subItems) {
    FItems.push_back(std::unique_ptr<TListItem>(new TListItem(this)));
    TListItem* item = FItems.back().get();
    // Filled directly, not through the setters, so the list hears one ItemAdded with the texts
    // complete.
    item->FCaption = caption;
    item->FSubItems.FStrings = subItems;
    if (FList) FList->ItemAdded(item);
    return item;
}

TListItem* TListItems::Add(const std::string& caption,
                           std::initializer_list<std::string> subItems) {
    return Add(caption, std::vector<std::string>(subItems));
}

TListItem* TListItems::Item(int index) const {
    if (index < 0 || index >= Count()) OutOfBounds(index);
    return FItems[static_cast<std::size_t>(index)].get();
}

// A linear search; -1 when the row is not here.
int TListItems::IndexOf(const TListItem* item) const {
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == item) return static_cast<int>(i);
    return -1;
}

void TListItems::Delete(int index) {
    if (index < 0 || index >= Count()) OutOfBounds(index);
    // Frees the row, so pointers to it dangle. It goes before the call because the list then
    // checks Count() for its notes.
    FItems.erase(FItems.begin() + index);
    if (FList) FList->ItemRemoved(index);
}

void TListItems::Clear() {
    FItems.clear();
    if (FList) FList->ItemsCleared();
}

// Calls nest by depth in TListView, so each needs its EndUpdate.
void TListItems::BeginUpdate() {
    if (FList) FList->SetUpdating(true);
}

void TListItems::EndUpdate() {
    if (FList) FList->SetUpdating(false);
}
