/*
 * Keeps the tree of menu entries and runs one popup from request to click. Popup gathers the
 * enabled entries, lets either the installed hook or a Qt menu choose one by index, and clicks
 * that entry under Application->Guard. The hook is state shared by all popup menus; while it is
 * set, no Qt menu is built.
 */
#include "platform/host/Menus.h"

#include "platform/kernel/Application.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <algorithm>

namespace {

TPopupHook& Hook() {
    static TPopupHook hook;
    return hook;
}

// Keeps menu order but closes the gaps, so a chosen index counts in this list and not in Items:
// with A, B (disabled) and C, index 1 is C.
std::vector<TMenuItem*> EnabledEntries(const TMenuItem* items) {
    std::vector<TMenuItem*> entries;
    for (int i = 0; i < items->Count(); ++i)
        if (items->Items(i)->Enabled()) entries.push_back(items->Items(i));
    return entries;
}

// The entry the user picks in Qt's menu at (X, Y), -1 for none.
int ChooseInMenu(const std::vector<TMenuItem*>& entries, int X, int Y) {
    QMenu menu;
    std::vector<QAction*> actions;
    for (const TMenuItem* entry : entries) {
        QAction* action = menu.addAction(QString::fromUtf8(entry->Caption()));
        if (!entry->ShortCut().empty()) {
            action->setShortcut(QKeySequence(QString::fromUtf8(entry->ShortCut())));
            action->setShortcutVisibleInContextMenu(true);
        }
        actions.push_back(action);
    }
    // exec returns null when the menu is dismissed; null is not among the actions, so the result
    // is -1.
    QAction* picked = menu.exec(QPoint(X, Y));
    const auto found = std::find(actions.begin(), actions.end(), picked);
    return found == actions.end() ? -1 : static_cast<int>(found - actions.begin());
}

} // namespace

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Unlinks both ways, so neither the parent's list nor a child's FParentItem points at the freed
// entry. Children are not deleted here.
TMenuItem::~TMenuItem() {
    if (FParentItem) FParentItem->Remove(this);
    for (TMenuItem* item : FItems)
        item->FParentItem = nullptr;
}

void TMenuItem::Add(TMenuItem* item) {
    if (!item || item->FParentItem == this) return;
    // An entry sits in one list at a time; adding it elsewhere moves it to the end there.
    if (item->FParentItem) item->FParentItem->Remove(item);
    item->FParentItem = this;
    FItems.push_back(item);
}

void TMenuItem::Remove(TMenuItem* item) {
    const auto found = std::find(FItems.begin(), FItems.end(), item);
    if (found == FItems.end()) return;
    FItems.erase(found);
    item->FParentItem = nullptr;
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EComponentError("Menu index out of bounds (" + std::to_string(index) + ")");
    return FItems[static_cast<std::size_t>(index)];
}

void TMenuItem::Click() {
    if (FEnabled && OnClick) OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) {}

void TPopupMenu::Popup(int X, int Y) {
    const std::vector<TMenuItem*> entries = EnabledEntries(FItems);
    if (entries.empty()) return;
    std::vector<std::string> captions;
    for (const TMenuItem* entry : entries)
        captions.push_back(entry->Caption());
    int chosen = -1;
    if (Hook()) {
        chosen = Hook()(captions);
    } else {
        Application->Initialize();
        chosen = ChooseInMenu(entries, X, Y);
    }
    // Also turns away an index from the hook that is beyond the list.
    if (chosen < 0 || chosen >= static_cast<int>(entries.size())) return;
    TMenuItem* entry = entries[static_cast<std::size_t>(chosen)];
    // The menu's own loop may have let the entry go.
    TComponentWatch alive(entry);
    if (alive.Alive()) Application->Guard([entry] { entry->Click(); });
}

// Handing back the replaced hook lets nested scopes each restore the one before.
TPopupHook SetPopupHook(TPopupHook hook) {
    TPopupHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}
