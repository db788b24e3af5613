#pragma once

// What the rows and columns of a list view tell the list that shows them, and what they
// ask it. TListView implements it; its TListItems and TListColumns call it.

class TListItem;
class TListView;

class TListEvents {
public:
    virtual ~TListEvents() = default;

    // The list view that shows the rows.
    virtual TListView* ListView() = 0;
    virtual void ColumnsChanged() = 0;
    virtual void ItemAdded(TListItem* item) = 0;
    virtual void ItemChanged(TListItem* item) = 0;
    virtual void ItemRemoved(int index) = 0;
    virtual void ItemsCleared() = 0;
    // Between true and false, rows are collected without showing each one.
    virtual void SetUpdating(bool updating) = 0;
    virtual void SelectionChanged(int index, bool selected) = 0;
    virtual bool ItemSelected(int index) const = 0;
};
