#pragma once

// A report-style list view: a real Qt tree widget placed over the form at the control's
// bounds (scroll bars, keyboard and selection are Qt's).
//  - Columns with captions and widths, rows from Items (caption + sub-items), grid lines,
//    whole-row selection (RowSelect), read-only, small images (their height sets the row
//    height), BorderStyle bsNone (no frame) or bsSingle.
//  - Keys pressed while it has the focus reach the form's key preview first (key down, then
//    the typed characters); while it has the focus it is the form's active control. Tab
//    and Shift+Tab move the form's focus on. Qt gives it the focus only on a click; the
//    form's focus coming to it (Tab, SetFocus) gives it Qt's focus, leaving it gives that
//    back to the form's window. It draws its own focus.
//  - OnInfoTip gives the tool tip of the row under the resting pointer (none when it leaves
//    the text empty); the tip wraps long texts. A row selected by keys (or the focus
//    coming to the list by keys) shows the same text beside the row, until the selection
//    moves, a click, the focus leaving or the rows going (RowTip).
//  - PopupMenu opens on a right click on a row, at the pointer, and on the keyboard's menu
//    key (or Shift+F10) at the selected row; the row is selected first. Assistive
//    technology offers its enabled entries among each row's actions (RunRowMenuEntry).
//  - EmptyNote: a short text the list shows in its row area while it holds no rows, such as
//    why a search found nothing. Assistive technology reads it as a text of the window.
//    Rows hide it; it shows again when the list is emptied, until it is changed.
//  - RowsNote: a line under the rows saying they no longer answer what is asked; while it
//    shows (set and the list holding rows) the rows are dimmed and it takes its height
//    from the rows' area. Assistive technology reads it as a text of the window.
//  - Auto-sized columns (TListColumn::AutoSize) fill the row area's free width: dragging
//    another column's divider sizes that column, and they take the rest (never less than
//    their Width; the dragged column stops there). Their own dividers do not move, and no
//    sideways scroll bar shows.
//  - Defaults: 250 x 150, vsIcon shown as a report all the same, Color clWindow.

#include "platform/host/ListColumns.h"
#include "platform/host/ListEvents.h"
#include "platform/host/ListItems.h"
#include "platform/kernel/WinControl.h"

#include <memory>
#include <string>
#include <vector>

class TImageList;
class TPopupMenu;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };

// Asks for the tool tip of Item; InfoTip comes in empty.
using TLVInfoTipEvent = TMethod<void(TObject* Sender, TListItem* Item, std::string& InfoTip)>;

class TListView : public TWinControl, public TListEvents {
public:
    explicit TListView(TComponent* AOwner);
    ~TListView() override;

    TListColumns* Columns() { return &FColumns; }
    TListItems* Items() { return &FItems; }

    TViewStyle ViewStyle() const { return FViewStyle; }
    void SetViewStyle(TViewStyle value);
    bool GridLines() const { return FGridLines; }
    void SetGridLines(bool value);
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    TImageList* SmallImages() const { return FSmallImages; }
    void SetSmallImages(TImageList* value);
    TLVInfoTipEvent OnInfoTip;
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* value);
    // Selects row index and runs the popup menu's enabled entry of that caption, as
    // choosing it in the menu does; false when there is no such row or entry.
    bool RunRowMenuEntry(int index, const std::string& caption);
    // The captions of the popup menu's enabled entries.
    std::vector<std::string> RowMenuEntries() const;
    // The text shown beside the row selected by keys; "" while none shows.
    std::string RowTip() const;
    const std::string& EmptyNote() const { return FEmptyNote; }
    void SetEmptyNote(const std::string& value);
    // True while the note is on the screen (set, the list empty and showing).
    bool EmptyNoteShown() const;
    const std::string& RowsNote() const { return FRowsNote; }
    void SetRowsNote(const std::string& value);
    // True while the rows' note is on the screen (set, the list holding rows and showing).
    bool RowsNoteShown() const;
    // The width column `index` has on the screen, and that of the area the rows show in
    // (the list less its frame and vertical scroll bar).
    int ShownColumnWidth(int index) const;
    int RowAreaWidth() const;
    // The width a column needs to show `text` in a cell whole, in the list's font, with the
    // cell's margins and grid line.
    int ColumnWidthFor(const std::string& text) const;

    // The selected row (nullptr when none) and its index (-1 when none).
    TListItem* Selected() const;
    int ItemIndex() const;
    void SetItemIndex(int value);
    // Index of the first row in view; SetTopIndex scrolls that row to the top, or as near
    // as the rows below it let the list scroll.
    int TopIndex() const;
    void SetTopIndex(int value);
    // Gives the list the keyboard focus (its Qt tree takes the keys from then on).
    void SetFocus() override;
    void ScrollToItem(int index);

    // The Qt widget (a QTreeWidget), for platform/ itself and its tests.
    void* NativeWidget() const;

    bool DrawsOwnFocus() const override { return true; }

protected:
    void DoEnter() override;
    void DoExit() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void BoundsChanged(int OldWidth, int OldHeight) override;
    void AncestorChanged() override;
    void FontChanged() override;
    void ColorChanged() override;
    void PaintWindow() override;

private:
    struct TImpl;

    // TListEvents: the rows and columns tell the list.
    TListView* ListView() override { return this; }
    void ColumnsChanged() override;
    void ItemAdded(TListItem* item) override;
    void ItemChanged(TListItem* item) override;
    void ItemRemoved(int index) override;
    void ItemsCleared() override;
    void SetUpdating(bool updating) override;
    void SelectionChanged(int index, bool selected) override;
    bool ItemSelected(int index) const override;
    // Places the widget over the control's area of its form and shows or hides it.
    void SyncWidget();
    // Shows, places and hides the empty list's note.
    void SyncEmptyNote();
    // Whether the rows' note belongs on the screen, and the rows' colour that goes with it.
    bool WantsRowsNote() const;
    void SyncRowsNote();
    void ApplyRowColor();
    // Gives the auto-sized columns the row area's free width.
    void FitAutoSizeColumns();
    int GiveBackWidenedWidth(int overflow);
    void ColumnResizedByUser(int index, int width);
    // The tool tip for the row at a point of the list's viewport ("" for none).
    std::string InfoTipAt(int X, int Y);
    void ShowRowTipSoon();
    void ShowRowTip();
    void HideRowTip();
    // Opens the popup menu for the row at a point of the list's viewport (none there:
    // nothing), or for the selected row when byKeyboard; true when it opened.
    bool PopupAt(int X, int Y, bool byKeyboard);

    TListColumns FColumns;
    TListItems FItems;
    TViewStyle FViewStyle = vsIcon;
    bool FGridLines = false;
    bool FRowSelect = false;
    bool FReadOnly = false;
    TBorderStyle FBorderStyle = bsSingle;
    TImageList* FSmallImages = nullptr;
    TPopupMenu* FPopupMenu = nullptr;
    std::string FEmptyNote;
    std::string FRowsNote;
    std::unique_ptr<TImpl> FImpl;
};
