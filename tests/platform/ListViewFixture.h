#pragma once

// A report-style list view as the list tests set it up: placed on a form with its columns
// and rows, and the Qt tree that shows it.

#include "platform/host/ListView.h"

#include <QTreeWidget>

#include <string>
#include <utility>
#include <vector>

struct TListSetup {
    TRect Bounds{};
    // Caption and width of each column.
    std::vector<std::pair<std::string, int>> Columns{};
    // Each row's caption, then its sub-items.
    std::vector<std::vector<std::string>> Rows{};
    bool RowSelect = false;
};

// The list, owned by and shown on `form`.
inline TListView* AddReportList(TForm* form, const TListSetup& setup) {
    auto* list = new TListView(form);
    list->SetParent(form);
    list->SetBounds(setup.Bounds.Left, setup.Bounds.Top, setup.Bounds.Width(),
                    setup.Bounds.Height());
    list->SetViewStyle(vsReport);
    if (setup.RowSelect) list->SetRowSelect(true);
    for (const auto& [caption, width] : setup.Columns)
        list->Columns()->Add(caption, width);
    for (const std::vector<std::string>& row : setup.Rows)
        list->Items()->Add(row.at(0), std::vector<std::string>(row.begin() + 1, row.end()));
    return list;
}

// The Qt tree widget that shows the list.
inline QTreeWidget* TreeOf(TListView* list) {
    return static_cast<QTreeWidget*>(list->NativeWidget());
}
