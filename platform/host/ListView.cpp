#include "platform/host/ListView.h"

#include "platform/controls/ImageList.h"
#include "platform/graphics/QtBridge.h"
#include "platform/host/FormHost.h"
#include "platform/host/ListAccessibility.h"
#include "platform/host/Menus.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/Form.h"
#include "platform/kernel/InputDispatcher.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Draws the cells as usual, then the grid line on their right and bottom edges, and keeps
// rows at least as high as the small images.
class TGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool GridLines = false;
    int MinRowHeight = 0;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (!GridLines) return;
        painter->save();
        painter->setPen(QColor(0xF0, 0xF0, 0xF0).darker(110));
        const QRect r = option.rect;
        painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
        painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), MinRowHeight));
        return size;
    }
};

// Keys typed into the list go to the form's key preview first, then to the list alone. A key
// the list does not use would otherwise travel on to the form's window, which previews
// every key it gets: the form would see it twice.
// The pointer entering the list is reported as entering the list view control: the form's
// window gets no moves while the pointer is over the list, and the control it was over
// last must still get its leave. While the list has the focus it is the form's active
// control.
class TListViewFilter : public QObject {
public:
    explicit TListViewFilter(TListView* view) : FView(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Enter) {
            TInputDispatcher::Instance().NativeControlEntered(FView);
            return false;
        }
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            FollowFocus(*static_cast<QFocusEvent*>(event));
            return false;
        }
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        TForm* form = FView->ParentForm();
        auto* key = static_cast<QKeyEvent*>(event);
        if (form && TFormHost::IsFocusKey(key)) {
            TFormHost::DeliverKeyPress(form, key);
            key->accept();
            return true;
        }
        if (!form || !form->KeyPreview()) return StepAlongRow(key);
        // The preview may free the list (and this filter with it).
        const QPointer<QObject> list(watched);
        if (TFormHost::PreviewKey(form, key) && list && !StepAlongRow(key)) list->event(event);
        key->accept();
        return true;
    }

private:
    // In a list that selects whole rows, Left and Right move the current cell along its
    // row (the row stays selected), so that a screen reader reads each cell with its
    // column's name. Past the first or last column the keys scroll as the tree's own do.
    bool StepAlongRow(const QKeyEvent* key) const {
        auto* tree = static_cast<QTreeWidget*>(FView->NativeWidget());
        if (!tree || !FView->RowSelect() || (key->modifiers() & ~Qt::KeypadModifier) != 0)
            return false;
        const int step = key->key() == Qt::Key_Right ? 1 : key->key() == Qt::Key_Left ? -1 : 0;
        const QModelIndex current = tree->currentIndex();
        if (step == 0 || !current.isValid()) return false;
        const QModelIndex next = current.siblingAtColumn(current.column() + step);
        if (!next.isValid()) return false;
        tree->selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
        tree->scrollTo(next);
        return true;
    }

    // The window losing the keyboard, or a menu opening, leaves the list the form's focus:
    // Qt gives it back when they are over.
    void FollowFocus(const QFocusEvent& event) {
        TForm* form = FView->ParentForm();
        if (!form) return;
        if (event.gotFocus()) {
            form->SetFocusedControl(FView);
            TellCurrentCellOnFocus(FView->NativeWidget());
        } else if (form->FocusedControl() == FView &&
                   event.reason() != Qt::ActiveWindowFocusReason &&
                   event.reason() != Qt::PopupFocusReason) {
            form->SetFocusedControl(nullptr);
        }
    }

    TListView* FView;
};

// Answers Qt's tool tip requests on the rows from the list's OnInfoTip. Rich text makes
// the tip wrap a long text instead of running across the screen.
// A tip's text broken into lines no wider than `widest` pixels of the tip's font, at
// blanks where it can, and kept as broken: Qt's own wrapping of a tip sizes it by a guess
// of its own, which some platforms (Wayland) leave as a narrow column.
QString WrappedTip(const QString& text, int widest) {
    const QFontMetrics metrics(QToolTip::font());
    widest = std::max(widest, 20 * metrics.averageCharWidth());
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > widest) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    for (QString& each : lines)
        each = each.toHtmlEscaped();
    return "<p style='white-space:pre'>" + lines.join("<br>") + "</p>";
}

class TListViewTipFilter : public QObject {
public:
    // The tool tip for the row at a point of the list's viewport ("" for none).
    using TTipAt = std::function<std::string(int X, int Y)>;
    explicit TListViewTipFilter(TTipAt tipAt) : FTipAt(std::move(tipAt)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return QObject::eventFilter(watched, event);
        auto* help = static_cast<QHelpEvent*>(event);
        const std::string tip = FTipAt(help->pos().x(), help->pos().y());
        if (tip.empty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            auto* area = static_cast<QWidget*>(watched);
            QToolTip::showText(help->globalPos(), WrappedTip(QString::fromUtf8(tip), area->width()),
                               area);
        }
        return true;
    }

private:
    TTipAt FTipAt;
};

// The row tip follows the keyboard: the focus coming to the list by keys shows it for the
// selected row; the focus leaving, a click and the list hiding take it away.
class TListViewRowTipFilter : public QObject {
public:
    // Shows the tip of the selected row (true) or hides it (false).
    explicit TListViewRowTipFilter(std::function<void(bool)> showTip)
        : FShowTip(std::move(showTip)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason)
                FShowTip(true);
            break;
        }
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
        case QEvent::Hide:
        case QEvent::Wheel:
            FShowTip(false);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(bool)> FShowTip;
};

// Opens the list's popup menu: a right click reaches the viewport, the menu key the list.
class TListViewMenuFilter : public QObject {
public:
    // Opens the menu for a point of the viewport, or for the selected row when byKeyboard;
    // true when it opened.
    using TPopupAt = std::function<bool(int X, int Y, bool byKeyboard)>;
    TListViewMenuFilter(TPopupAt popupAt, QObject* viewport)
        : FPopupAt(std::move(popupAt)), FViewport(viewport) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ContextMenu) return QObject::eventFilter(watched, event);
        auto* menu = static_cast<QContextMenuEvent*>(event);
        const bool byKeyboard = menu->reason() == QContextMenuEvent::Keyboard;
        if (!byKeyboard && watched != FViewport) return false;
        return FPopupAt(menu->pos().x(), menu->pos().y(), byKeyboard);
    }

private:
    TPopupAt FPopupAt;
    QObject* FViewport;
};

// The row area changing size (the list resized, a scroll bar come or gone) refits the
// auto-sized columns and the empty list's note.
class TListViewAreaFilter : public QObject {
public:
    explicit TListViewAreaFilter(std::function<void()> resized) : FResized(std::move(resized)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) FResized();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> FResized;
};

// The note keeps clear of the row area's edges.
constexpr int NoteMargin = 8;
constexpr int NoteTop = 12;

} // namespace

struct TListView::TImpl {
    QPointer<QTreeWidget> Tree;
    // The empty list's note: a label beside the tree (the tree's own children are not
    // seen by assistive technology), standing over its row area.
    QPointer<QLabel> Note;
    QPointer<QLabel> RowsNote;
    TGridDelegate* Delegate = nullptr;
    std::unique_ptr<TListViewFilter> Filter;
    std::unique_ptr<TListViewTipFilter> TipFilter;
    std::unique_ptr<TListViewMenuFilter> MenuFilter;
    std::unique_ptr<TListViewAreaFilter> AreaFilter;
    std::unique_ptr<TListViewRowTipFilter> RowTipFilter;
    // The whole text of a row selected by keys, beside it: a tool tip window of its own,
    // since Qt's hides at the next key release.
    QPointer<QLabel> RowTip;
    int UpdateDepth = 0;
    bool Fitting = false;
};

TListView::TListView(TComponent* AOwner)
    : TWinControl(AOwner), FColumns(this), FItems(this), FImpl(std::make_unique<TImpl>()) {
    Application->Initialize();
    SetColor(clWindow);
    auto* tree = new QTreeWidget();
    FImpl->Tree = tree;
    // The font before anything else: the settings below lay the tree out and measure its
    // header, which with Qt's default font would start a font search of its own.
    tree->setFont(ToQFont(*Font()));
    FImpl->Delegate = new TGridDelegate(tree);
    tree->setItemDelegate(FImpl->Delegate);
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    tree->setUniformRowHeights(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tree->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionsMovable(false);
    QObject::connect(tree->header(), &QHeaderView::sectionResized, tree,
                     [this](int index, int, int width) { ColumnResizedByUser(index, width); });
    FImpl->Filter = std::make_unique<TListViewFilter>(this);
    tree->installEventFilter(FImpl->Filter.get());
    FImpl->TipFilter =
        std::make_unique<TListViewTipFilter>([this](int X, int Y) { return InfoTipAt(X, Y); });
    tree->viewport()->installEventFilter(FImpl->TipFilter.get());
    FImpl->MenuFilter = std::make_unique<TListViewMenuFilter>(
        [this](int X, int Y, bool byKeyboard) { return PopupAt(X, Y, byKeyboard); },
        tree->viewport());
    tree->installEventFilter(FImpl->MenuFilter.get());
    tree->viewport()->installEventFilter(FImpl->MenuFilter.get());
    ShowListRowActions(this, tree);
    FImpl->AreaFilter = std::make_unique<TListViewAreaFilter>([this] {
        FitAutoSizeColumns();
        SyncEmptyNote();
    });
    tree->viewport()->installEventFilter(FImpl->AreaFilter.get());
    FImpl->RowTipFilter = std::make_unique<TListViewRowTipFilter>([this](bool show) {
        if (show)
            ShowRowTipSoon();
        else
            HideRowTip();
    });
    tree->installEventFilter(FImpl->RowTipFilter.get());
    tree->viewport()->installEventFilter(FImpl->RowTipFilter.get());
    // A selection moved by keys (no button held) shows the new row's tip.
    QObject::connect(tree, &QTreeWidget::itemSelectionChanged, tree, [this] {
        if (FImpl->Tree && FImpl->Tree->hasFocus() &&
            QGuiApplication::mouseButtons() == Qt::NoButton)
            ShowRowTipSoon();
        else
            HideRowTip();
    });
    tree->hide();
    auto* note = new QLabel();
    FImpl->Note = note;
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Clicks go through to the list beneath.
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    note->hide();
    auto* rowsNote = new QLabel();
    FImpl->RowsNote = rowsNote;
    rowsNote->setTextFormat(Qt::PlainText);
    rowsNote->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rowsNote->setContentsMargins(NoteMargin, 0, NoteMargin, 0);
    rowsNote->setAutoFillBackground(true);
    rowsNote->hide();
    SetBounds(0, 0, 250, 150);
    SetRowSelect(false);
    ColumnsChanged();
    FontChanged();
    ColorChanged();
}

TListView::~TListView() {
    Destroying();
    if (FImpl->Tree) {
        FImpl->Tree->removeEventFilter(FImpl->Filter.get());
        FImpl->Tree->viewport()->removeEventFilter(FImpl->TipFilter.get());
        FImpl->Tree->removeEventFilter(FImpl->MenuFilter.get());
        FImpl->Tree->viewport()->removeEventFilter(FImpl->MenuFilter.get());
        ForgetListView(FImpl->Tree.data());
        FImpl->Tree->viewport()->removeEventFilter(FImpl->AreaFilter.get());
        FImpl->Tree->removeEventFilter(FImpl->RowTipFilter.get());
        FImpl->Tree->viewport()->removeEventFilter(FImpl->RowTipFilter.get());
        delete FImpl->Tree.data();
    }
    delete FImpl->Note.data();
    delete FImpl->RowsNote.data();
    delete FImpl->RowTip.data();
}

void* TListView::NativeWidget() const {
    return FImpl->Tree.data();
}

void TListView::SetViewStyle(TViewStyle value) {
    FViewStyle = value;
}

void TListView::SetGridLines(bool value) {
    if (value == FGridLines) return;
    FGridLines = value;
    FImpl->Delegate->GridLines = value;
    if (FImpl->Tree) FImpl->Tree->viewport()->update();
}

void TListView::SetRowSelect(bool value) {
    FRowSelect = value;
    if (!FImpl->Tree) return;
    FImpl->Tree->setSelectionBehavior(value ? QAbstractItemView::SelectRows
                                            : QAbstractItemView::SelectItems);
    FImpl->Tree->setAllColumnsShowFocus(value);
}

void TListView::SetBorderStyle(TBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    if (FImpl->Tree)
        FImpl->Tree->setFrameShape(value == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TListView::SetSmallImages(TImageList* value) {
    if (value == FSmallImages) return;
    if (FSmallImages) FSmallImages->RemoveFreeNotification(this);
    FSmallImages = value;
    if (value) value->FreeNotification(this);
    FImpl->Delegate->MinRowHeight = value ? value->Height() : 0;
    if (FImpl->Tree) {
        FImpl->Tree->setIconSize(value ? QSize(value->Width(), value->Height()) : QSize());
        FImpl->Tree->doItemsLayout();
    }
}

void TListView::SetPopupMenu(TPopupMenu* value) {
    if (value == FPopupMenu) return;
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = value;
    if (value) value->FreeNotification(this);
}

std::vector<std::string> TListView::RowMenuEntries() const {
    std::vector<std::string> captions;
    if (!FPopupMenu) return captions;
    const TMenuItem* items = FPopupMenu->Items();
    for (int i = 0; i < items->Count(); ++i)
        if (items->Items(i)->Enabled()) captions.push_back(items->Items(i)->Caption());
    return captions;
}

bool TListView::RunRowMenuEntry(int index, const std::string& caption) {
    if (!FPopupMenu || index < 0 || index >= FItems.Count()) return false;
    const TMenuItem* items = FPopupMenu->Items();
    for (int i = 0; i < items->Count(); ++i) {
        TMenuItem* entry = items->Items(i);
        if (!entry->Enabled() || entry->Caption() != caption) continue;
        SetItemIndex(index);
        FPopupMenu->SetPopupComponent(this);
        Application->Guard([entry] { entry->Click(); });
        return true;
    }
    return false;
}

bool TListView::PopupAt(int X, int Y, bool byKeyboard) {
    QTreeWidget* tree = FImpl->Tree;
    if (!FPopupMenu || !tree) return false;
    QTreeWidgetItem* row = byKeyboard ? tree->currentItem() : tree->itemAt(X, Y);
    const int index = tree->indexOfTopLevelItem(row);
    if (index < 0 || index >= FItems.Count()) return false;
    SetItemIndex(index);
    QPoint at(X, Y);
    if (byKeyboard) at = tree->visualItemRect(row).bottomLeft();
    const QPoint screen = tree->viewport()->mapToGlobal(at);
    FPopupMenu->SetPopupComponent(this);
    FPopupMenu->Popup(screen.x(), screen.y());
    return true;
}

void TListView::Notification(TComponent* AComponent, TOperation Operation) {
    TWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
    if (Operation == opRemove && AComponent == FSmallImages) {
        FSmallImages = nullptr;
        FImpl->Delegate->MinRowHeight = 0;
    }
}

void TListView::ColumnsChanged() {
    QTreeWidget* tree = FImpl->Tree;
    if (!tree) return;
    const int count = std::max(FColumns.Count(), 1);
    tree->setColumnCount(count);
    QStringList labels;
    for (int i = 0; i < FColumns.Count(); ++i)
        labels << QString::fromUtf8(FColumns.Items(i)->Caption());
    tree->setHeaderLabels(labels);
    bool anyAuto = false;
    FImpl->Fitting = true;
    for (int i = 0; i < FColumns.Count(); ++i) {
        const TListColumn* column = FColumns.Items(i);
        anyAuto = anyAuto || column->AutoSize();
        tree->header()->resizeSection(i, column->Width());
        // An auto-sized column's width follows the others: its own divider does not move.
        tree->header()->setSectionResizeMode(i, column->AutoSize() ? QHeaderView::Fixed
                                                                   : QHeaderView::Interactive);
        const Qt::Alignment align = column->Alignment() == taCenter         ? Qt::AlignHCenter
                                    : column->Alignment() == taRightJustify ? Qt::AlignRight
                                                                            : Qt::AlignLeft;
        tree->headerItem()->setTextAlignment(i, align | Qt::AlignVCenter);
    }
    FImpl->Fitting = false;
    // The columns fit the row area: a sideways scroll bar would only cover the last row.
    tree->setHorizontalScrollBarPolicy(anyAuto ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    FitAutoSizeColumns();
    for (int i = 0; i < FItems.Count(); ++i)
        ItemChanged(FItems.Item(i));
}

void TListView::FitAutoSizeColumns() {
    QTreeWidget* tree = FImpl->Tree;
    if (!tree || FImpl->Fitting) return;
    QHeaderView* header = tree->header();
    int fixed = 0, autoWidths = 0, autoCount = 0;
    for (int i = 0; i < FColumns.Count(); ++i) {
        const TListColumn* column = FColumns.Items(i);
        if (column->AutoSize()) {
            autoWidths += column->Width();
            ++autoCount;
        } else {
            fixed += header->sectionSize(i);
        }
    }
    if (autoCount == 0) return;
    FImpl->Fitting = true;
    const int area = tree->viewport()->width();
    fixed -= GiveBackWidenedWidth(fixed + autoWidths - area);
    const int free = std::max(0, area - fixed - autoWidths);
    int given = 0, seen = 0;
    for (int i = 0; i < FColumns.Count(); ++i) {
        const TListColumn* column = FColumns.Items(i);
        if (!column->AutoSize()) continue;
        ++seen;
        const int share = seen == autoCount ? free - given
                          : autoWidths > 0  ? free * column->Width() / autoWidths
                                            : free / autoCount;
        given += share;
        header->resizeSection(i, column->Width() + share);
    }
    FImpl->Fitting = false;
}

// The row area grew narrower (a scroll bar came, the list shrank) than the columns need:
// the columns the user widened beyond their Width give the overflow back, the last first,
// so that the auto-sized columns keep their Width and no scroll bar is needed.
int TListView::GiveBackWidenedWidth(int overflow) {
    QHeaderView* header = FImpl->Tree->header();
    int givenBack = 0;
    for (int i = FColumns.Count() - 1; i >= 0 && overflow > 0; --i) {
        const TListColumn* column = FColumns.Items(i);
        if (column->AutoSize()) continue;
        const int take = std::min(overflow, header->sectionSize(i) - column->Width());
        if (take <= 0) continue;
        header->resizeSection(i, header->sectionSize(i) - take);
        overflow -= take;
        givenBack += take;
    }
    return givenBack;
}

// The user dragged the divider right of column `index`. The auto-sized columns take the
// rest of the row area, so the column grows at most until they are at their Width.
void TListView::ColumnResizedByUser(int index, int width) {
    QTreeWidget* tree = FImpl->Tree;
    if (!tree || FImpl->Fitting || index < 0 || index >= FColumns.Count() ||
        FColumns.Items(index)->AutoSize())
        return;
    int others = 0;
    bool anyAuto = false;
    for (int i = 0; i < FColumns.Count(); ++i) {
        const TListColumn* column = FColumns.Items(i);
        anyAuto = anyAuto || column->AutoSize();
        if (i != index)
            others += column->AutoSize() ? column->Width() : tree->header()->sectionSize(i);
    }
    if (!anyAuto) return;
    const int widest = std::max(tree->viewport()->width() - others, FColumns.Items(index)->Width());
    if (width > widest) {
        FImpl->Fitting = true;
        tree->header()->resizeSection(index, widest);
        FImpl->Fitting = false;
    }
    FitAutoSizeColumns();
}

int TListView::ShownColumnWidth(int index) const {
    if (!FImpl->Tree || index < 0 || index >= FImpl->Tree->columnCount()) return 0;
    return FImpl->Tree->header()->sectionSize(index);
}

int TListView::RowAreaWidth() const {
    return FImpl->Tree ? FImpl->Tree->viewport()->width() : 0;
}

// Measured as the style sizes a cell of the tree, so that the margins are those it paints.
int TListView::ColumnWidthFor(const std::string& text) const {
    QTreeWidget* tree = FImpl->Tree;
    if (!tree) return 0;
    QStyleOptionViewItem option;
    option.initFrom(tree->viewport());
    option.font = tree->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = QString::fromUtf8(text);
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const QSize cell =
        tree->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), tree);
    // The grid line takes the cell's last pixel column.
    return cell.width() + (FGridLines ? 1 : 0);
}

void TListView::SetEmptyNote(const std::string& value) {
    if (value == FEmptyNote) return;
    FEmptyNote = value;
    QLabel* note = FImpl->Note;
    if (!note) return;
    note->setText(QString::fromUtf8(value));
    SyncEmptyNote();
    if (EmptyNoteShown()) {
        QAccessibleEvent changed(note, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

bool TListView::EmptyNoteShown() const {
    return FImpl->Note && !FImpl->Note->isHidden();
}

void TListView::SyncEmptyNote() {
    QLabel* note = FImpl->Note;
    QTreeWidget* tree = FImpl->Tree;
    if (!note || !tree || Destroyed()) return;
    QWidget* host = tree->parentWidget();
    const bool show = host && !tree->isHidden() && !FEmptyNote.empty() && FItems.Count() == 0;
    // A hidden note stays out of the window, where assistive technology would list it as
    // an empty text.
    if (!show) {
        note->hide();
        if (note->parentWidget()) note->setParent(nullptr);
        return;
    }
    if (note->parentWidget() != host) note->setParent(host);
    QWidget* area = tree->viewport();
    const QPoint origin = area->mapTo(host, QPoint(0, 0));
    const int width = std::max(0, area->width() - 2 * NoteMargin);
    const int height = std::max(0, std::min(area->height() - NoteTop, note->heightForWidth(width)));
    note->setGeometry(origin.x() + NoteMargin, origin.y() + NoteTop, width, height);
    note->raise();
    note->show();
}

void TListView::SetRowsNote(const std::string& value) {
    if (value == FRowsNote) return;
    FRowsNote = value;
    if (QLabel* note = FImpl->RowsNote) note->setText(QString::fromUtf8(value));
    SyncWidget();
    if (RowsNoteShown()) {
        QAccessibleEvent changed(FImpl->RowsNote.data(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

bool TListView::RowsNoteShown() const {
    return FImpl->RowsNote && !FImpl->RowsNote->isHidden();
}

bool TListView::WantsRowsNote() const {
    QTreeWidget* tree = FImpl->Tree;
    return tree && tree->parentWidget() && !FRowsNote.empty() && FItems.Count() > 0;
}

// The rows come and go one by one: the list is laid out again only when the note comes or
// goes with them.
void TListView::SyncRowsNote() {
    if (WantsRowsNote() != RowsNoteShown()) SyncWidget();
}

void TListView::ItemAdded(TListItem* item) {
    QTreeWidget* tree = FImpl->Tree;
    if (!tree) return;
    auto* row = new QTreeWidgetItem();
    for (int c = 0; c < tree->columnCount(); ++c)
        row->setText(c, QString::fromUtf8(item->ColumnText(c)));
    tree->addTopLevelItem(row);
    if (EmptyNoteShown()) SyncEmptyNote();
    SyncRowsNote();
}

void TListView::ItemChanged(TListItem* item) {
    QTreeWidget* tree = FImpl->Tree;
    const int index = FItems.IndexOf(item);
    if (!tree || index < 0 || index >= tree->topLevelItemCount()) return;
    QTreeWidgetItem* row = tree->topLevelItem(index);
    for (int c = 0; c < tree->columnCount(); ++c)
        row->setText(c, QString::fromUtf8(item->ColumnText(c)));
}

void TListView::ItemRemoved(int index) {
    if (FImpl->Tree) delete FImpl->Tree->takeTopLevelItem(index);
    SyncEmptyNote();
    SyncRowsNote();
}

void TListView::ItemsCleared() {
    QTreeWidget* tree = FImpl->Tree;
    if (!tree) return;
    HideRowTip();
    tree->clear();
    // An emptied list starts again at its top-left corner, so the next rows show from the
    // first one, not at the old scroll position.
    tree->verticalScrollBar()->setValue(0);
    tree->horizontalScrollBar()->setValue(0);
    SyncEmptyNote();
    SyncRowsNote();
}

void TListView::SetUpdating(bool updating) {
    FImpl->UpdateDepth += updating ? 1 : -1;
    if (FImpl->Tree) FImpl->Tree->setUpdatesEnabled(FImpl->UpdateDepth <= 0);
}

void TListView::SelectionChanged(int index, bool selected) {
    if (!FImpl->Tree || index < 0 || index >= FImpl->Tree->topLevelItemCount()) return;
    QTreeWidgetItem* row = FImpl->Tree->topLevelItem(index);
    // One row at a time: a selected row becomes the current one, which drops the others.
    if (selected)
        FImpl->Tree->setCurrentItem(row);
    else
        row->setSelected(false);
}

bool TListView::ItemSelected(int index) const {
    if (!FImpl->Tree || index < 0 || index >= FImpl->Tree->topLevelItemCount()) return false;
    return FImpl->Tree->topLevelItem(index)->isSelected();
}

TListItem* TListView::Selected() const {
    const int index = ItemIndex();
    return index >= 0 ? FItems.Item(index) : nullptr;
}

int TListView::ItemIndex() const {
    if (!FImpl->Tree) return -1;
    const auto selected = FImpl->Tree->selectedItems();
    if (selected.isEmpty()) return -1;
    return FImpl->Tree->indexOfTopLevelItem(selected.first());
}

void TListView::SetItemIndex(int value) {
    if (!FImpl->Tree) return;
    if (value < 0 || value >= FImpl->Tree->topLevelItemCount()) {
        FImpl->Tree->clearSelection();
        return;
    }
    FImpl->Tree->setCurrentItem(FImpl->Tree->topLevelItem(value));
}

int TListView::TopIndex() const {
    if (!FImpl->Tree) return -1;
    QTreeWidgetItem* top = FImpl->Tree->itemAt(QPoint(1, 1));
    return top ? FImpl->Tree->indexOfTopLevelItem(top) : -1;
}

void TListView::SetTopIndex(int value) {
    if (!FImpl->Tree || value < 0 || value >= FImpl->Tree->topLevelItemCount()) return;
    FImpl->Tree->scrollToItem(FImpl->Tree->topLevelItem(value), QAbstractItemView::PositionAtTop);
}

void TListView::ScrollToItem(int index) {
    if (!FImpl->Tree || index < 0 || index >= FImpl->Tree->topLevelItemCount()) return;
    FImpl->Tree->scrollToItem(FImpl->Tree->topLevelItem(index));
}

void TListView::SetFocus() {
    TWinControl::SetFocus();
    if (QTreeWidget* tree = FImpl->Tree; tree && tree->isVisible())
        tree->setFocus(Qt::OtherFocusReason);
}

void TListView::SyncWidget() {
    QTreeWidget* tree = FImpl->Tree;
    if (!tree || Destroyed()) return;
    TForm* form = ParentForm();
    QWidget* host = form ? HostOf(form) : nullptr;
    if (tree->parentWidget() != host) tree->setParent(host);
    // Tab is the form's to handle: as a Qt tab stop the list would take the focus whenever
    // the window is activated.
    tree->setFocusPolicy(Qt::ClickFocus);
    const TRect place = FormRect();
    const TRect seen = VisibleFormRect();
    QLabel* rowsNote = FImpl->RowsNote;
    const bool withRowsNote = rowsNote && host && !seen.IsEmpty() && WantsRowsNote();
    const int noteHeight =
        withRowsNote ? std::min(place.Height(), rowsNote->sizeHint().height() + NoteMargin) : 0;
    tree->setGeometry(place.Left, place.Top, place.Width(), place.Height() - noteHeight);
    if (seen == place || seen.IsEmpty())
        tree->clearMask();
    else
        tree->setMask(
            QRegion(seen.Left - place.Left, seen.Top - place.Top, seen.Width(), seen.Height()));
    tree->setVisible(host && !seen.IsEmpty());
    if (rowsNote) {
        // A hidden note stays out of the window, as the empty list's note does.
        if (withRowsNote) {
            if (rowsNote->parentWidget() != host) rowsNote->setParent(host);
            rowsNote->setGeometry(place.Left, place.Bottom - noteHeight, place.Width(), noteHeight);
            rowsNote->raise();
            rowsNote->show();
        } else {
            rowsNote->hide();
            if (rowsNote->parentWidget()) rowsNote->setParent(nullptr);
        }
    }
    ApplyRowColor();
    SyncEmptyNote();
}

// Rows the note says no longer answer are drawn halfway to the background.
void TListView::ApplyRowColor() {
    QTreeWidget* tree = FImpl->Tree;
    if (!tree) return;
    QColor color = ToQColor(Font()->Color());
    if (RowsNoteShown()) {
        const QColor base = ToQColor(Color());
        color = QColor((color.red() + base.red()) / 2, (color.green() + base.green()) / 2,
                       (color.blue() + base.blue()) / 2);
    }
    QPalette palette = tree->palette();
    if (palette.color(QPalette::Text) == color) return;
    palette.setColor(QPalette::Text, color);
    tree->setPalette(palette);
}

std::string TListView::InfoTipAt(int X, int Y) {
    std::string tip;
    QTreeWidget* tree = FImpl->Tree;
    if (!tree || !OnInfoTip) return tip;
    const int index = tree->indexOfTopLevelItem(tree->itemAt(X, Y));
    if (index >= 0 && index < FItems.Count()) OnInfoTip(this, FItems.Item(index), tip);
    return tip;
}

std::string TListView::RowTip() const {
    QLabel* tip = FImpl->RowTip;
    return tip && tip->isVisible() ? tip->text().toStdString() : std::string();
}

// After the tree has scrolled to the newly selected row, which it does once the selection
// has moved.
void TListView::ShowRowTipSoon() {
    QTreeWidget* tree = FImpl->Tree;
    if (!tree) return;
    QTimer::singleShot(0, tree, [this] { ShowRowTip(); });
}

// Below the selected row, from the left edge of its last column (the text the column may
// cut), or above it where the screen ends; as wide as the row area at most, wrapping.
void TListView::ShowRowTip() {
    QTreeWidget* tree = FImpl->Tree;
    const int index = ItemIndex();
    std::string text;
    if (tree && tree->hasFocus() && OnInfoTip && index >= 0 && index < FItems.Count())
        OnInfoTip(this, FItems.Item(index), text);
    if (text.empty()) {
        HideRowTip();
        return;
    }
    if (!FImpl->RowTip) {
        auto* tip = new QLabel(tree->window(), Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
        tip->setTextFormat(Qt::PlainText);
        tip->setPalette(QToolTip::palette());
        tip->setFont(QToolTip::font());
        tip->setForegroundRole(QPalette::ToolTipText);
        tip->setBackgroundRole(QPalette::ToolTipBase);
        tip->setAutoFillBackground(true);
        tip->setFrameStyle(QFrame::Box | QFrame::Plain);
        tip->setMargin(3);
        tip->setAttribute(Qt::WA_ShowWithoutActivating);
        FImpl->RowTip = tip;
    }
    QLabel* tip = FImpl->RowTip;
    if (tip->parentWidget() != tree->window()) tip->setParent(tree->window(), tip->windowFlags());
    QWidget* area = tree->viewport();
    const QRect row = tree->visualItemRect(tree->topLevelItem(index));
    const int column = tree->header()->sectionViewportPosition(tree->columnCount() - 1);
    const int left = std::clamp(column, 0, std::max(0, area->width() - 80));
    // On one line where it fits beside the column's left edge, else wrapped to that width.
    const int widest = std::max(80, area->width() - left);
    tip->setWordWrap(false);
    tip->setText(QString::fromUtf8(text));
    QSize size = tip->sizeHint();
    if (size.width() > widest) {
        tip->setWordWrap(true);
        size = QSize(widest, tip->heightForWidth(widest));
    }
    tip->resize(size);
    QPoint at = area->mapToGlobal(QPoint(left, row.bottom() + 2));
    if (const QScreen* screen = area->screen();
        screen && at.y() + tip->height() > screen->availableGeometry().bottom())
        at = area->mapToGlobal(QPoint(left, row.top() - 2 - tip->height()));
    tip->move(at);
    tip->show();
    tip->raise();
}

void TListView::HideRowTip() {
    if (FImpl->RowTip) FImpl->RowTip->hide();
}

void TListView::DoEnter() {
    QTreeWidget* tree = FImpl->Tree;
    if (tree && !tree->hasFocus()) tree->setFocus(Qt::TabFocusReason);
    TWinControl::DoEnter();
}

void TListView::DoExit() {
    QTreeWidget* tree = FImpl->Tree;
    TForm* form = ParentForm();
    if (tree && tree->hasFocus() && form && HostOf(form))
        HostOf(form)->setFocus(Qt::TabFocusReason);
    TWinControl::DoExit();
}

void TListView::BoundsChanged(int OldWidth, int OldHeight) {
    TWinControl::BoundsChanged(OldWidth, OldHeight);
    SyncWidget();
}

void TListView::AncestorChanged() {
    TWinControl::AncestorChanged();
    SyncWidget();
}

void TListView::FontChanged() {
    TWinControl::FontChanged();
    if (!FImpl || !FImpl->Tree) return;
    FImpl->Tree->setFont(ToQFont(*Font()));
    ApplyRowColor();
    if (QLabel* rowsNote = FImpl->RowsNote) {
        QFont font = ToQFont(*Font());
        font.setItalic(true);
        rowsNote->setFont(font);
        QPalette notePalette = rowsNote->palette();
        notePalette.setColor(QPalette::WindowText, ToQColor(Font()->Color()));
        rowsNote->setPalette(notePalette);
    }
    if (FImpl->Note) {
        // The note reads as a remark about the list, not as one of its rows.
        QFont font = ToQFont(*Font());
        font.setItalic(true);
        FImpl->Note->setFont(font);
        QPalette notePalette = FImpl->Note->palette();
        notePalette.setColor(QPalette::WindowText, ToQColor(Font()->Color()));
        FImpl->Note->setPalette(notePalette);
        SyncEmptyNote();
    }
}

void TListView::ColorChanged() {
    TWinControl::ColorChanged();
    if (!FImpl || !FImpl->Tree) return;
    QPalette palette = FImpl->Tree->palette();
    palette.setColor(QPalette::Base, ToQColor(Color()));
    FImpl->Tree->setPalette(palette);
    if (QLabel* rowsNote = FImpl->RowsNote) {
        QPalette notePalette = rowsNote->palette();
        notePalette.setColor(QPalette::Window, ToQColor(Color()));
        rowsNote->setPalette(notePalette);
    }
    ApplyRowColor();
}

void TListView::PaintWindow() {
    TWinControl::PaintWindow();
    TForm* form = ParentForm();
    QTreeWidget* tree = FImpl->Tree;
    if (!form || !form->RenderingNative() || !tree) return;
    TBitmap* target = form->PaintTarget();
    QImage image = WrapImage(*target);
    QPainter painter(&image);
    const TRect seen = VisibleFormRect();
    painter.setClipRect(seen.Left, seen.Top, seen.Width(), seen.Height());
    const TRect place = FormRect();
    tree->render(&painter, QPoint(place.Left, place.Top));
    if (EmptyNoteShown()) FImpl->Note->render(&painter, FImpl->Note->pos());
    if (RowsNoteShown()) FImpl->RowsNote->render(&painter, FImpl->RowsNote->pos());
}
