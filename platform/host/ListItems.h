#pragma once

// The rows of a list view: a caption (the first column) and sub-items (the columns after
// it), readable back at any time.
//  - Items->Add() appends an empty row; Add(caption, {sub1, sub2}) a filled one.
//  - Changing a row's caption or sub-items shows at once.

#include "platform/core/Exception.h"
#include "platform/host/ListEvents.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class TListView;
class TListItem;
class TListItems;

class EListError : public Exception {
public:
    using Exception::Exception;
};

class TListSubItems {
public:
    int Add(const std::string& text);
    int Count() const { return static_cast<int>(FStrings.size()); }
    const std::string& Strings(int index) const;
    void SetStrings(int index, const std::string& text);
    const std::string& operator[](int index) const { return Strings(index); }
    void Clear();

private:
    friend class TListItem;
    friend class TListItems;
    explicit TListSubItems(TListItem* item) : FItem(item) {}
    TListItem* FItem;
    std::vector<std::string> FStrings;
};

class TListItem {
public:
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    TListSubItems* SubItems() { return &FSubItems; }
    const TListSubItems* SubItems() const { return &FSubItems; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    int Index() const;
    bool Selected() const;
    void SetSelected(bool value);
    TListView* ListView() const;
    // The text shown in column `column` (0 = caption), empty past the sub-items.
    std::string ColumnText(int column) const;

private:
    friend class TListItems;
    friend class TListSubItems;
    explicit TListItem(TListItems* owner) : FOwner(owner), FSubItems(this) {}
    void Changed();

    TListItems* FOwner;
    std::string FCaption;
    TListSubItems FSubItems;
    int FImageIndex = -1;
};

class TListItems {
public:
    explicit TListItems(TListEvents* list) : FList(list) {}
    ~TListItems();
    TListItems(const TListItems&) = delete;
    TListItems& operator=(const TListItems&) = delete;

    TListItem* Add();
    TListItem* Add(const std::string& caption, std::initializer_list<std::string> subItems);
    TListItem* Add(const std::string& caption, const std::vector<std::string>& subItems);
    int Count() const { return static_cast<int>(FItems.size()); }
    TListItem* Item(int index) const;
    TListItem* operator[](int index) const { return Item(index); }
    int IndexOf(const TListItem* item) const;
    void Delete(int index);
    void Clear();
    // Between these, rows are collected without showing each one.
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TListItem;
    TListEvents* FList;
    std::vector<std::unique_ptr<TListItem>> FItems;
};
