// The result list's popup menu: a right click on a row or the menu key opens it for that
// row, the chosen entry runs, assistive technology can run the same entries; and the
// clipboard holds the text put on it.

#include "platform/host/Clipboard.h"
#include "platform/host/ListView.h"
#include "platform/host/Menus.h"
#include "tests/platform/ControlsFixture.h"
#include "tests/platform/ListViewFixture.h"
#include "tests/support/RowNames.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QContextMenuEvent>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace {

// What the entries did, in order, each with the row selected when it ran.
struct TEntryLog : public TObject {
    // Set by the fixture before any entry can run, since Record reads the selection through it.
    TListView* List = nullptr;
    std::vector<std::string> Runs;

    void Record(const std::string& what) {
        TListItem* row = List->Selected();
        // Logs the row's caption, not its index: the second entry run on row 1 gives "second@2".
        Runs.push_back(what + "@" + (row ? row->Caption() : "none"));
    }
    void FirstClick(TObject*) { Record("first"); }
    void SecondClick(TObject*) { Record("second"); }
    void ThirdClick(TObject*) { Record("third"); }
};

class PopupMenuTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        Form = MakeForm(320, 240);
        List = AddReportList(Form.get(), {.Bounds = Bounds(0, 0, 300, 200),
                                          .Columns = {{"No", 40}, {"Word", 100}},
                                          .Rows = {{"1", "one"}, {"2", "two"}, {"3", "three"}},
                                          .RowSelect = true});
        Tree = TreeOf(List);
        Log.List = List;

        Menu = new TPopupMenu(Form.get());
        AddEntry("First", &TEntryLog::FirstClick);
        AddEntry("Second", &TEntryLog::SecondClick);
        // Has a working handler on purpose: if the disabled entry ever ran, "third" would appear
        // in the log.
        TMenuItem* off = AddEntry("Off", &TEntryLog::ThirdClick);
        off->SetEnabled(false);
        List->SetPopupMenu(Menu);
        // Shown and laid out here because RightClickRow takes the place of a row from the tree.
        Form->Show();
        PlatformTest::ProcessMessages();
    }
    void TearDown() override {
        // Frees the list and the menu with the form while Log, which the entries point to, still
        // exists.
        Form.reset();
        ControlsTest::TearDown();
    }

    // Entries appear in the order of these calls. Each one keeps a pointer to Log together with
    // the method to call on it.
    TMenuItem* AddEntry(const char* caption, void (TEntryLog::*click)(TObject*)) {
        auto* item = new TMenuItem(Menu);
        item->SetCaption(caption);
        item->OnClick = {&Log, click};
        Menu->Items()->Add(item);
        return item;
    }

    // A context menu request as the window system sends it for a right click on row `row`
    // (or below the rows for -1).
    void RightClickRow(int row) {
        const QRect place = row >= 0 ? Tree->visualItemRect(Tree->topLevelItem(row))
                                     : QRect(10, Tree->viewport()->height() - 5, 1, 1);
        const QPoint at = place.center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, Tree->viewport()->mapToGlobal(at));
        // Goes to the viewport, because the point is in its coordinates. sendEvent returns only
        // after the event has been handled, so tests can check the outcome at once.
        QApplication::sendEvent(Tree->viewport(), &event);
    }

    void MenuKey() {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                Tree->mapToGlobal(QPoint(1, 1)));
        // Goes to the tree itself, as the widget with the keyboard focus would get it. The point
        // says nothing about a row; the tests expect the selected row to count.
        QApplication::sendEvent(Tree, &event);
    }

    TOwnedPtr<TForm> Form;
    TListView* List = nullptr;
    QTreeWidget* Tree = nullptr;
    TPopupMenu* Menu = nullptr;
    TEntryLog Log;
};

// Answers each menu with `choice` and keeps the captions it offered.
struct TMenuAnswer {
    // Index into the captions offered, or -1 for a menu closed without a choice. It is read when a
    // menu opens, so a test can set it after making this object.
    int Choice = -1;
    std::vector<std::vector<std::string>> Offered;
    // Declared last, so the hook is in place only while Offered exists. It holds this object's
    // address, so the object must stay where it was made.
    TPopupHookScope Scope{[this](const std::vector<std::string>& captions) {
        Offered.push_back(captions);
        return Choice;
    }};
};

TEST_F(PopupMenuTest, RightClickOnARowSelectsItAndRunsTheChosenEntry) {
    TMenuAnswer answer;
    answer.Choice = 1;
    RightClickRow(1);
    ASSERT_EQ(answer.Offered.size(), 1u);
    // The disabled entry is left out of what the menu offers.
    EXPECT_EQ(answer.Offered[0], (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(Log.Runs, (std::vector<std::string>{"second@2"}));
    EXPECT_EQ(Menu->PopupComponent(), List);
}

TEST_F(PopupMenuTest, ClosingTheMenuRunsNothing) {
    TMenuAnswer answer;
    RightClickRow(2);
    EXPECT_EQ(answer.Offered.size(), 1u);
    EXPECT_TRUE(Log.Runs.empty());
    // The right click selects its row before the menu opens, and the row stays selected when
    // nothing is chosen.
    EXPECT_EQ(List->ItemIndex(), 2);
}

TEST_F(PopupMenuTest, RightClickBelowTheRowsOpensNoMenu) {
    TMenuAnswer answer;
    RightClickRow(-1);
    EXPECT_TRUE(answer.Offered.empty());
}

TEST_F(PopupMenuTest, MenuKeyOpensTheMenuForTheSelectedRow) {
    List->SetItemIndex(2);
    TMenuAnswer answer;
    answer.Choice = 0;
    MenuKey();
    EXPECT_EQ(Log.Runs, (std::vector<std::string>{"first@3"}));
}

TEST_F(PopupMenuTest, MenuKeyWithoutASelectedRowOpensNoMenu) {
    TMenuAnswer answer;
    MenuKey();
    EXPECT_TRUE(answer.Offered.empty());
}

TEST_F(PopupMenuTest, AListWithoutAMenuOpensNone) {
    List->SetPopupMenu(nullptr);
    TMenuAnswer answer;
    RightClickRow(0);
    EXPECT_TRUE(answer.Offered.empty());
}

TEST_F(PopupMenuTest, AFreedMenuLeavesTheList) {
    // The list still points to the menu here and must let go of it, or the next right click would
    // reach freed memory.
    Menu->Free();
    Menu = nullptr;
    EXPECT_EQ(List->PopupMenu(), nullptr);
    EXPECT_TRUE(List->RowMenuEntries().empty());
    TMenuAnswer answer;
    RightClickRow(0);
    EXPECT_TRUE(answer.Offered.empty());
}

TEST_F(PopupMenuTest, AFreedEntryLeavesItsMenu) {
    // Freeing an entry takes it out of its menu, so the remaining one moves up.
    Menu->Items()->Items(0)->Free();
    EXPECT_EQ(List->RowMenuEntries(), (std::vector<std::string>{"Second"}));
}

TEST_F(PopupMenuTest, RowEntriesRunForTheirRowAsFromTheMenu) {
    EXPECT_EQ(List->RowMenuEntries(), (std::vector<std::string>{"First", "Second"}));
    // Takes a row index and a caption. The row is selected by the time the entry runs, which is
    // how the log comes to name it.
    EXPECT_TRUE(List->RunRowMenuEntry(0, "Second"));
    EXPECT_TRUE(List->RunRowMenuEntry(2, "First"));
    EXPECT_EQ(Log.Runs, (std::vector<std::string>{"second@1", "first@3"}));
}

TEST_F(PopupMenuTest, RowEntriesRefuseWhatIsNotThere) {
    // In turn: the index just past the three rows, a negative index, a disabled entry and a
    // caption the menu does not have. Each gives false and runs nothing.
    EXPECT_FALSE(List->RunRowMenuEntry(3, "First"));
    EXPECT_FALSE(List->RunRowMenuEntry(-1, "First"));
    EXPECT_FALSE(List->RunRowMenuEntry(0, "Off"));
    EXPECT_FALSE(List->RunRowMenuEntry(0, "Nothing"));
    EXPECT_TRUE(Log.Runs.empty());
}

// An entry that fails reports it in the error box; the menu and the program go on.
TEST_F(PopupMenuTest, AFailingEntryGoesToTheErrorBox) {
    TDialogRecorder dialogs;
    struct TFailing : public TObject {
        void Click(TObject*) { throw Exception("no clipboard"); }
    } failing;
    // Puts a handler that throws in place of the first entry's own. The exception must be caught
    // before it gets back into Qt's event handling.
    Menu->Items()->Items(0)->OnClick = {&failing, &TFailing::Click};
    TMenuAnswer answer;
    answer.Choice = 0;
    RightClickRow(0);
    ASSERT_EQ(dialogs.Requests.size(), 1u);
    EXPECT_EQ(dialogs.Requests[0].Kind, dkErrorBox);
    EXPECT_EQ(dialogs.Requests[0].Text, "no clipboard");
}

// ---- the rows' actions for assistive technology ----

class RowActionsTest : public PopupMenuTest {
protected:
    // The list's cell that reads `text`, as a screen reader finds it among the list's
    // children.
    QAccessibleInterface* CellReading(const QString& text) const {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Tree);
        if (!list) return nullptr;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* cell = list->child(i);
            if (cell && cell->text(QAccessible::Name) == text) return cell;
        }
        return nullptr;
    }

    QStringList ActionsOf(const QString& text) const {
        QAccessibleInterface* cell = CellReading(text);
        // The placeholder keeps a cell that was not found, or has no actions interface, apart from
        // one with an empty list of actions.
        return cell && cell->actionInterface() ? cell->actionInterface()->actionNames()
                                               : QStringList{"<no cell or actions>"};
    }
};

TEST_F(RowActionsTest, EveryCellOfARowOffersTheMenuEntries) {
    // One cell from the first column and two from the second, each in a different row.
    for (const char* text : {"1", "two", "three"}) {
        const QStringList actions = ActionsOf(text);
        EXPECT_TRUE(actions.contains("First")) << text;
        EXPECT_TRUE(actions.contains("Second")) << text;
        EXPECT_FALSE(actions.contains("Off")) << text;
    }
}

TEST_F(RowActionsTest, AHeaderOffersNoMenuEntry) {
    EXPECT_FALSE(ActionsOf("Word").contains("First"));
}

TEST_F(RowActionsTest, AnActionRunsTheEntryForItsRowFromTheEventLoop) {
    QAccessibleInterface* cell = CellReading("three");
    ASSERT_NE(cell, nullptr);
    cell->actionInterface()->doAction("Second");
    // doAction returns before the entry has run; it runs when the events are processed below, and
    // selects its row then.
    EXPECT_TRUE(Log.Runs.empty());
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Log.Runs, (std::vector<std::string>{"second@3"}));
    EXPECT_EQ(List->ItemIndex(), 2);
}

// Qt's own actions on a cell stay.
TEST_F(RowActionsTest, TheCellsKeepTheirOwnActions) {
    QAccessibleInterface* cell = CellReading("two");
    ASSERT_NE(cell, nullptr);
    // Two of the actions are the menu's, so more than two means that Qt's own are still among
    // them.
    EXPECT_GT(ActionsOf("two").size(), 2);
    // The cell must also keep its place in the tree: its parent is the list, and the list finds it
    // among its children.
    EXPECT_EQ(cell->parent(), QAccessible::queryAccessibleInterface(Tree));
    EXPECT_GE(cell->parent()->indexOfChild(cell), 0);
}

TEST_F(RowActionsTest, RowsMadeAgainOfferTheEntriesToo) {
    // Asks for a cell before the rows go, so its accessible object already exists and would be
    // noticed if it outlived its row.
    ASSERT_NE(CellReading("two"), nullptr);
    List->Items()->Clear();
    List->Items()->Add("1", {"again"});
    PlatformTest::ProcessMessages();
    EXPECT_TRUE(ActionsOf("again").contains("First"));
    EXPECT_EQ(CellReading("two"), nullptr);
}

TEST_F(RowActionsTest, WithoutAMenuTheRowsOfferOnlyTheirOwnActions) {
    List->SetPopupMenu(nullptr);
    EXPECT_FALSE(ActionsOf("two").contains("First"));
}

struct ClipboardCase {
    const char* Name;
    std::string Text;
};

class ClipboardTest : public ControlsTest, public ::testing::WithParamInterface<ClipboardCase> {};

TEST_P(ClipboardTest, HoldsTheTextPutOnIt) {
    Clipboard()->SetAsText(GetParam().Text);
    EXPECT_EQ(Clipboard()->AsText(), GetParam().Text);
}

// Covers plain text, a tab between word and meaning, characters beyond ASCII, and an empty text.
INSTANTIATE_TEST_SUITE_P(Texts, ClipboardTest,
                         ::testing::Values(ClipboardCase{"Word", "stranglehold"},
                                           ClipboardCase{"WordTabMeaning", "apple\ta round fruit"},
                                           ClipboardCase{"Chinese", "单词\t字典"},
                                           ClipboardCase{"Empty", ""}),
                         TestSupport::RowName());

} // namespace
