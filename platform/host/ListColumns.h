#pragma once

// The columns of a report-style list view: a caption and a width in pixels each.

#include "platform/host/ListEvents.h"
#include "platform/kernel/Control.h"

#include <memory>
#include <string>
#include <vector>

class TListColumns;

class TListColumn {
public:
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    int Width() const { return FWidth; }
    void SetWidth(int value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    // An auto-sized column takes the width the other columns leave free in the list's row
    // area (shared by their Width when there are several), never less than its Width.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    int Index() const;

private:
    friend class TListColumns;
    explicit TListColumn(TListColumns* owner) : FOwner(owner) {}
    void Changed();

    TListColumns* FOwner;
    std::string FCaption;
    int FWidth = 50;
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = false;
};

class TListColumns {
public:
    explicit TListColumns(TListEvents* list) : FList(list) {}
    ~TListColumns();
    TListColumns(const TListColumns&) = delete;
    TListColumns& operator=(const TListColumns&) = delete;

    TListColumn* Add();
    // A column with caption and width in one call.
    TListColumn* Add(const std::string& caption, int width);
    int Count() const { return static_cast<int>(FColumns.size()); }
    TListColumn* Items(int index) const;
    TListColumn* operator[](int index) const { return Items(index); }
    void Clear();

private:
    friend class TListColumn;
    TListEvents* FList;
    std::vector<std::unique_ptr<TListColumn>> FColumns;
};
