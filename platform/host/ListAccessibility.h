#pragma once

// A list view's rows as assistive technology sees them: Qt's own interfaces for the tree
// (rows, cells, headers, selection), with the list's popup menu entries added to the
// actions of every cell of a row. Running such an action runs the entry for that row,
// from the event loop, as choosing it in the menu does.
// This header holds no Qt types.

class TListView;

// Shows `view`'s rows with its menu entries; `nativeWidget` is its Qt tree. Until
// ForgetListView, the list must outlive the tree.
void ShowListRowActions(TListView* view, void* nativeWidget);
void ForgetListView(void* nativeWidget);
// Tells assistive technology, once the focus has settled, that the current cell of the tree
// has it: the tree tells it only when the current cell changes while it has the focus, so
// a list entered with a current row would be read by its name alone.
void TellCurrentCellOnFocus(void* nativeWidget);
