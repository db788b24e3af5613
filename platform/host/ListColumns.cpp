/*
 * Keeps a list's columns in order, owns them, and tells the list through ColumnsChanged when they
 * change. A setter given the value already stored tells it nothing, and while FList is null
 * changes are only stored. Clear destroys the columns, so pointers from Add or Items end there.
 */
#include "platform/host/ListColumns.h"

#include "platform/host/ListItems.h"

#include <algorithm>

void TListColumn::SetCaption(const std::string& value) {
    if (value == FCaption) return;
    FCaption = value;
    Changed();
}

void TListColumn::SetWidth(int value) {
    if (value == FWidth) return;
    FWidth = value;
    Changed();
}

void TListColumn::SetAlignment(TAlignment value) {
    if (value == FAlignment) return;
    FAlignment = value;
    Changed();
}

void TListColumn::SetAutoSize(bool value) {
    if (value == FAutoSize) return;
    FAutoSize = value;
    Changed();
}

// Searched for at each call, so no stored position can go stale.
int TListColumn::Index() const {
    const auto& list = FOwner->FColumns;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void TListColumn::Changed() {
    if (FOwner->FList) FOwner->FList->ColumnsChanged();
}

TListColumns::~TListColumns() = default;

TListColumn* TListColumns::Add() {
    FColumns.push_back(std::unique_ptr<TListColumn>(new TListColumn(this)));
    if (FList) FList->ColumnsChanged();
    return FColumns.back().get();
}

// The list can be told three times: by Add, while the column still has its default values, then by
// each setter that changes something.
TListColumn* TListColumns::Add(const std::string& caption, int width) {
    TListColumn* column = Add();
    column->SetCaption(caption);
    column->SetWidth(width);
    return column;
}

TListColumn* TListColumns::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FColumns[static_cast<std::size_t>(index)].get();
}

void TListColumns::Clear() {
    FColumns.clear();
    if (FList) FList->ColumnsChanged();
}
