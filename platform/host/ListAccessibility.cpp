/*
 * Wraps Qt's accessibility interface for a list's tree so that the cells of its rows also offer
 * the list's popup menu entries as actions. ShowListRowActions records tree and list in a shared
 * map; when Qt then asks for that tree's interface, ListFactory fetches Qt's own and returns a
 * TListAccessible around it. That object forwards to Qt's and wraps the cells reached through it
 * in TRowCellAccessible. Both hold ids and look the real interface up at each call. A chosen entry
 * runs later from the event loop, and ForgetListView ends the link.
 */
#include "platform/host/ListAccessibility.h"

#include "platform/host/ListView.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <unordered_map>

namespace {

// Maps a native tree to its list, both as plain pointers. The map is allocated once and never
// freed, so a lookup made while static objects are being destroyed still works.
std::unordered_map<const QObject*, TListView*>& Lists() {
    static auto* lists = new std::unordered_map<const QObject*, TListView*>;
    return *lists;
}

TListView* ListOf(const QObject* tree) {
    const auto found = Lists().find(tree);
    return found == Lists().end() ? nullptr : found->second;
}

QStringList MenuEntries(const QObject* tree) {
    QStringList entries;
    if (TListView* list = ListOf(tree))
        for (const std::string& caption : list->RowMenuEntries())
            entries << QString::fromStdString(caption);
    return entries;
}

// Runs a menu entry for a row once the request is answered; the list may be gone by then.
void RunEntryLater(QObject* tree, int row, const QString& entry) {
    // The list is looked up again when the timer fires: the QPointer covers a deleted tree, the
    // lookup one that ForgetListView has dropped while the widget still exists.
    QTimer::singleShot(0, qApp, [list = QPointer<QObject>(tree), row, entry] {
        if (TListView* view = list ? ListOf(list.data()) : nullptr)
            view->RunRowMenuEntry(row, entry.toStdString());
    });
}

// One cell of Qt's tree interface, with the row's menu entries among its actions. It
// holds the cell by id: Qt drops and makes cells as the rows change.
class TRowCellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TRowCellAccessible(QAccessible::Id cell, QObject* tree) : FCell(cell), FTree(tree) {}

    // This object can outlive the cell it stands for, so the id is resolved at each call, and the
    // methods below give an empty or invalid answer when it leads nowhere.
    QAccessibleInterface* Cell() const { return QAccessible::accessibleInterface(FCell); }
    QAccessible::Id CellId() const { return FCell; }

    bool isValid() const override {
        QAccessibleInterface* cell = Cell();
        return cell && cell->isValid();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Cell() ? Cell()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return Cell() ? Cell()->parent() : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return Cell() ? Cell()->text(t) : QString();
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (Cell()) Cell()->setText(t, text);
    }
    QRect rect() const override { return Cell() ? Cell()->rect() : QRect(); }
    QAccessible::Role role() const override {
        return Cell() ? Cell()->role() : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        if (QAccessibleInterface* cell = Cell()) return cell->state();
        QAccessible::State gone;
        gone.invalid = true;
        return gone;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        QAccessibleInterface* cell = Cell();
        if (!cell) return nullptr;
        // The action interface has to be this object, or the menu entries would be left out; the
        // other interfaces come straight from Qt's cell.
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return cell->interface_cast(type);
    }

    QStringList actionNames() const override {
        QStringList names;
        if (QAccessibleActionInterface* own = CellActions()) names = own->actionNames();
        if (Row() >= 0) names << MenuEntries(FTree);
        return names;
    }
    void doAction(const QString& name) override {
        QAccessibleActionInterface* own = CellActions();
        // Qt's own actions come first, so a menu entry with the same caption as one of them is not
        // reached by name.
        if (own && own->actionNames().contains(name)) {
            own->doAction(name);
            return;
        }
        const int row = Row();
        // The name is checked against the menu as it is now, which may differ from the one read
        // for actionNames.
        if (row >= 0 && MenuEntries(FTree).contains(name)) RunEntryLater(FTree, row, name);
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        QAccessibleActionInterface* own = CellActions();
        return own && own->actionNames().contains(name) ? own->keyBindingsForAction(name)
                                                        : QStringList();
    }

private:
    QAccessibleActionInterface* CellActions() const {
        QAccessibleInterface* cell = Cell();
        return cell ? cell->actionInterface() : nullptr;
    }
    // The row of a cell of the rows (not of the header), or -1.
    int Row() const {
        QAccessibleInterface* cell = Cell();
        // A header cell is refused by its role before its row index is asked for: an index of 0
        // would pass the callers' test for row >= 0, while -1 keeps menu entries off it.
        if (!cell || cell->role() == QAccessible::ColumnHeader) return -1;
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        return place ? place->rowIndex() : -1;
    }

    QAccessible::Id FCell;
    QPointer<QObject> FTree;
};

// The tree as Qt shows it, its cells handed out with the row actions.
class TListAccessible : public QAccessibleInterface {
public:
    TListAccessible(QAccessible::Id tree, QObject* object) : FTree(tree), FObject(object) {}
    ~TListAccessible() override {
        // Qt may already have deleted a registered interface, so each id is looked up before it is
        // deleted. The wrappers go first, then Qt's interface for the tree.
        for (const auto& [cell, wrapped] : FCells)
            if (QAccessible::accessibleInterface(wrapped))
                QAccessible::deleteAccessibleInterface(wrapped);
        if (QAccessible::accessibleInterface(FTree)) QAccessible::deleteAccessibleInterface(FTree);
    }
    TListAccessible(const TListAccessible&) = delete;
    TListAccessible& operator=(const TListAccessible&) = delete;

    QAccessibleInterface* Tree() const { return QAccessible::accessibleInterface(FTree); }

    bool isValid() const override { return Tree() && Tree()->isValid(); }
    QObject* object() const override { return FObject; }
    QWindow* window() const override { return Tree() ? Tree()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return Tree() ? Tree()->parent() : nullptr; }
    QAccessibleInterface* child(int index) const override {
        return Tree() ? Wrapped(Tree()->child(index)) : nullptr;
    }
    int childCount() const override { return Tree() ? Tree()->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!Tree()) return -1;
        // Qt's tree does not know the wrappers, so a wrapper is turned back into its cell first.
        // Any other interface is passed on as it is, which TellCurrentCellOnFocus relies on.
        if (auto* wrapped = dynamic_cast<const TRowCellAccessible*>(child))
            return Tree()->indexOfChild(wrapped->Cell());
        return Tree()->indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return Tree() ? Wrapped(Tree()->childAt(x, y)) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return Tree() ? Wrapped(Tree()->focusChild()) : nullptr;
    }
    // Named by the list's control ("Results") unless the tree has a name of its own.
    QString text(QAccessible::Text t) const override {
        if (!Tree()) return {};
        const QString own = Tree()->text(t);
        TListView* list = ListOf(FObject);
        if (t != QAccessible::Name || !own.isEmpty() || !list) return own;
        return QString::fromStdString(list->AccessibleName());
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (Tree()) Tree()->setText(t, text);
    }
    QRect rect() const override { return Tree() ? Tree()->rect() : QRect(); }
    QAccessible::Role role() const override {
        return Tree() ? Tree()->role() : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        return Tree() ? Tree()->state() : QAccessible::State();
    }
    QColor foregroundColor() const override {
        return Tree() ? Tree()->foregroundColor() : QColor();
    }
    QColor backgroundColor() const override {
        return Tree() ? Tree()->backgroundColor() : QColor();
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        return Tree() ? Tree()->relations(match)
                      : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>();
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return Tree() ? Tree()->interface_cast(type) : nullptr;
    }
    void virtual_hook(int id, void* data) override {
        if (Tree()) Tree()->virtual_hook(id, data);
    }

private:
    QAccessibleInterface* Wrapped(QAccessibleInterface* cell) const {
        if (!cell) return nullptr;
        const QAccessible::Id id = QAccessible::uniqueId(cell);
        // A cell keeps the same wrapper while that wrapper stays registered, so repeated walks
        // over the tree do not pile up objects. If the wrapper has gone, a new one takes over its
        // entry below.
        if (const auto found = FCells.find(id); found != FCells.end())
            if (QAccessibleInterface* wrapped = QAccessible::accessibleInterface(found->second))
                return wrapped;
        if (FCells.size() >= FSweepAt) ForgetGoneCells();
        auto* wrapped = new TRowCellAccessible(id, FObject);
        FCells[id] = QAccessible::registerAccessibleInterface(wrapped);
        return wrapped;
    }

    // Qt drops its cells when the rows change; their wrappers go with them.
    void ForgetGoneCells() const {
        for (auto it = FCells.begin(); it != FCells.end();) {
            if (QAccessible::accessibleInterface(it->first)) {
                ++it;
                continue;
            }
            if (QAccessible::accessibleInterface(it->second))
                QAccessible::deleteAccessibleInterface(it->second);
            it = FCells.erase(it);
        }
        // The next sweep waits until the map has doubled, which keeps the cost per new cell low:
        // 50 wrappers left set the mark at 100, while 20 left give the floor of 64.
        FSweepAt = std::max<std::size_t>(64, FCells.size() * 2);
    }

    QAccessible::Id FTree;
    QObject* FObject;
    // From the id of Qt's cell to the id of its wrapper. Mutable because const calls such as
    // child() make wrappers on demand.
    mutable std::unordered_map<QAccessible::Id, QAccessible::Id> FCells;
    mutable std::size_t FSweepAt = 64;
};

// Set while Qt's own interface for a list's tree is asked for.
bool AskingQt = false;

QAccessibleInterface* ListFactory(const QString&, QObject* object) {
    // While AskingQt is set this factory steps aside, or the query below would come back here
    // without end. Objects that are not registered trees are left to the other factories.
    if (AskingQt || !ListOf(object)) return nullptr;
    // Qt's interface for the tree, from the factories after this one; Qt keeps it under an
    // id of its own, and the tree's interface becomes the one returned here.
    AskingQt = true;
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(object);
    AskingQt = false;
    if (!tree) return nullptr;
    return new TListAccessible(QAccessible::uniqueId(tree), object);
}

} // namespace

void ShowListRowActions(TListView* view, void* nativeWidget) {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(ListFactory);
    }
    // Register the tree before anything asks for its interface: Qt caches one per object and does
    // not consult the factories again. A second call for the same tree replaces its list.
    Lists()[static_cast<QObject*>(nativeWidget)] = view;
}

void TellCurrentCellOnFocus(void* nativeWidget) {
    if (!QAccessible::isActive()) return;
    QTimer::singleShot(
        0, qApp, [list = QPointer<QTreeWidget>(static_cast<QTreeWidget*>(nativeWidget))] {
            // The focus may have moved on, or the tree may be gone, by the time the event loop
            // gets here.
            if (!list || !list->hasFocus() || !QAccessible::isActive()) return;
            const QModelIndex current = list->currentIndex();
            QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(list.data());
            QAccessibleTableInterface* table = tree ? tree->tableInterface() : nullptr;
            QAccessibleInterface* cell = table && current.isValid()
                                             ? table->cellAt(current.row(), current.column())
                                             : nullptr;
            if (!cell) return;
            QAccessibleEvent event(list.data(), QAccessible::Focus);
            // The event names the cell by its child index in the tree. The table interface is Qt's
            // own, so cellAt gives a bare cell and not a wrapper; indexOfChild takes both.
            event.setChild(tree->indexOfChild(cell));
            QAccessible::updateAccessibility(&event);
        });
}

// Call it before the list is destroyed, since the map holds a plain pointer to it. Entries still
// waiting in the event loop then find no list and do nothing. A tree that was not registered is
// ignored.
void ForgetListView(void* nativeWidget) {
    Lists().erase(static_cast<QObject*>(nativeWidget));
}
