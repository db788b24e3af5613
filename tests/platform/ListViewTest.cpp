// The report-style list view: what its columns and rows hold is what the Qt tree shows,
// selection goes both ways, and clearing empties both.

#include "platform/host/ListView.h"
#include "tests/platform/ControlsFixture.h"
#include "tests/platform/ListViewFixture.h"
#include "tests/support/RowNames.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace {

using TestSupport::PrintTo;

// Every test starts with a read-only, row-selecting list that has no columns or rows and sits on a
// form not yet shown. Tests add the columns and rows they need, and show the form only where
// layout or scrolling matters.
class ListViewTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        Form = MakeForm(320, 240);
        List = AddReportList(Form.get(), {.Bounds = Bounds(0, 0, 300, 120), .RowSelect = true});
        List->SetReadOnly(true);
        Tree = TreeOf(List);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use Tree
        // without checking it.
        ASSERT_NE(Tree, nullptr);
    }
    void TearDown() override {
        // The form owns the list, so List and Tree must not be used once it is reset. It goes
        // before the base fixture tears down, the reverse of the order in SetUp.
        Form.reset();
        ControlsTest::TearDown();
    }

    // The width checks below rely on these numbers: No and Word take 140 together, and all three
    // take 290 of the 300 pixels the list is wide.
    void AddWordColumns() {
        List->Columns()->Add("No", 40);
        List->Columns()->Add("Word", 100);
        List->Columns()->Add("Meaning", 150);
    }

    // What the tree shows in row `row`, column `column`.
    std::string Shown(int row, int column) const {
        // Qt returns null for a row that does not exist. The placeholder keeps a missing row apart
        // from a row whose cell is empty.
        QTreeWidgetItem* item = Tree->topLevelItem(row);
        return item ? item->text(column).toStdString() : "<no row>";
    }

    std::vector<std::string> HeaderCaptions() const {
        std::vector<std::string> captions;
        // Counts the tree's own columns, not the list's, so a column too many or too few on the Qt
        // side makes the comparison fail.
        for (int i = 0; i < Tree->columnCount(); ++i)
            captions.push_back(Tree->headerItem()->text(i).toStdString());
        return captions;
    }

    // Owns the form and through it the list; the two pointers below only borrow.
    TOwnedPtr<TForm> Form;
    TListView* List = nullptr;
    QTreeWidget* Tree = nullptr;
};

// ---- Columns ----

TEST_F(ListViewTest, ColumnsShowTheirCaptionsAndWidths) {
    AddWordColumns();
    EXPECT_EQ(List->Columns()->Count(), 3);
    EXPECT_EQ(HeaderCaptions(), (std::vector<std::string>{"No", "Word", "Meaning"}));
    EXPECT_EQ(Tree->header()->sectionSize(0), 40);
    EXPECT_EQ(Tree->header()->sectionSize(1), 100);
    EXPECT_EQ(Tree->header()->sectionSize(2), 150);
    EXPECT_EQ(List->Columns()->Items(1)->Index(), 1);
}

TEST_F(ListViewTest, ChangingAColumnShowsAtOnce) {
    AddWordColumns();
    TListColumn* word = List->Columns()->Items(1);
    word->SetCaption("单词");
    word->SetWidth(77);
    word->SetAlignment(taRightJustify);
    EXPECT_EQ(HeaderCaptions()[1], "单词");
    EXPECT_EQ(Tree->header()->sectionSize(1), 77);
    // Tests the one horizontal flag, since the alignment value may carry a vertical flag as well.
    EXPECT_TRUE(Tree->headerItem()->textAlignment(1) & Qt::AlignRight);
    EXPECT_EQ(word->Caption(), "单词");
    EXPECT_EQ(word->Width(), 77);
}

TEST_F(ListViewTest, AColumnAddedAfterTheRowsShowsTheirSubItems) {
    List->Columns()->Add("No", 40);
    // The row brings two sub-items while the list has a single column. They must be kept although
    // nothing shows them yet, because the columns added below have to find them.
    List->Items()->Add("1", {"cat", "a feline"});
    EXPECT_EQ(Shown(0, 0), "1");
    List->Columns()->Add("Word", 100);
    List->Columns()->Add("Meaning", 100);
    EXPECT_EQ(Shown(0, 1), "cat");
    EXPECT_EQ(Shown(0, 2), "a feline");
}

TEST_F(ListViewTest, ClearingTheColumnsLeavesOneUnnamedColumn) {
    AddWordColumns();
    List->Columns()->Clear();
    EXPECT_EQ(List->Columns()->Count(), 0);
    // Qt's tree still reports one column when the list has none, so the number of columns has to
    // be asked of the list, not of the tree.
    EXPECT_EQ(Tree->columnCount(), 1);
}

// ---- Rows ----

TEST_F(ListViewTest, RowsShowCaptionAndSubItemsInTheirColumns) {
    AddWordColumns();
    List->Items()->Add("1", {"abba", "n. a Swedish band"});
    // The other way to add a row: append an empty one and fill it through the returned pointer.
    // The tree must follow these later edits too.
    TListItem* second = List->Items()->Add();
    second->SetCaption("2");
    second->SubItems()->Add("abab");

    ASSERT_EQ(List->Items()->Count(), 2);
    ASSERT_EQ(Tree->topLevelItemCount(), 2);
    EXPECT_EQ(Shown(0, 0), "1");
    EXPECT_EQ(Shown(0, 1), "abba");
    EXPECT_EQ(Shown(0, 2), "n. a Swedish band");
    EXPECT_EQ(Shown(1, 0), "2");
    EXPECT_EQ(Shown(1, 1), "abab");
    EXPECT_EQ(Shown(1, 2), "") << "no second sub-item";
    EXPECT_EQ(second->ColumnText(2), "");
    // Column 7 lies past the three columns, yet ColumnText answers with empty text. Reading a
    // missing sub-item through Strings throws instead.
    EXPECT_EQ(second->ColumnText(7), "");
    EXPECT_EQ(second->Index(), 1);
    EXPECT_EQ(second->ListView(), List);
}

TEST_F(ListViewTest, ChangingARowShowsAtOnce) {
    AddWordColumns();
    TListItem* row = List->Items()->Add("1", {"cat", "feline"});
    row->SetCaption("9");
    // Sub-items count from 0 without the caption, so sub-item 1 is what the tree shows in column
    // 2.
    row->SubItems()->SetStrings(1, "a small feline");
    EXPECT_EQ(Shown(0, 0), "9");
    EXPECT_EQ(Shown(0, 2), "a small feline");
    row->SubItems()->Clear();
    EXPECT_EQ(Shown(0, 1), "");
    EXPECT_EQ(Shown(0, 2), "");
    EXPECT_EQ(row->SubItems()->Count(), 0);
}

TEST_F(ListViewTest, DeletingARowRemovesThatRowOnly) {
    AddWordColumns();
    for (const char* word : {"one", "two", "three"})
        List->Items()->Add(word, {word});
    // Takes out the middle row, so "three" moves from index 2 to index 1 both in the list and in
    // the tree.
    List->Items()->Delete(1);
    ASSERT_EQ(List->Items()->Count(), 2);
    ASSERT_EQ(Tree->topLevelItemCount(), 2);
    EXPECT_EQ(Shown(0, 0), "one");
    EXPECT_EQ(Shown(1, 0), "three");
    // The row's own idea of its index must move with it.
    EXPECT_EQ(List->Items()->Item(1)->Index(), 1);
}

TEST_F(ListViewTest, ReachingPastTheRowsIsAListError) {
    List->Items()->Add("1", {"cat"});
    // With a single row, 1 is the first index past the end and -1 the one before the start; both
    // must throw rather than return null.
    EXPECT_THROW(List->Items()->Item(1), EListError);
    EXPECT_THROW(List->Items()->Item(-1), EListError);
    EXPECT_THROW(List->Items()->Item(0)->SubItems()->Strings(1), EListError);
}

TEST_F(ListViewTest, RowsCollectedInAnUpdateAllShowAfterIt) {
    AddWordColumns();
    List->Items()->BeginUpdate();
    for (int i = 1; i <= 50; ++i)
        List->Items()->Add(std::to_string(i), {"w" + std::to_string(i)});
    List->Items()->EndUpdate();
    EXPECT_EQ(Tree->topLevelItemCount(), 50);
    // Rows count from 0 and the loop from 1, so the last row, 49, holds "w50".
    EXPECT_EQ(Shown(49, 1), "w50");
    // Qt does not repaint a widget while its updates are off, so they must be on again once the
    // update has ended.
    EXPECT_TRUE(Tree->updatesEnabled());
}

// ---- Selection ----

TEST_F(ListViewTest, NothingIsSelectedAtFirst) {
    AddWordColumns();
    List->Items()->Add("1", {"cat"});
    // An added row does not become selected by itself; -1 and null are the two ways the list says
    // that no row is.
    EXPECT_EQ(List->ItemIndex(), -1);
    EXPECT_EQ(List->Selected(), nullptr);
    EXPECT_FALSE(List->Items()->Item(0)->Selected());
}

TEST_F(ListViewTest, SelectingByIndexOrByRowGoesBothWays) {
    AddWordColumns();
    for (const char* word : {"one", "two", "three"})
        List->Items()->Add(word, {word});

    // From the list to the tree: setting the index must also select the row in Qt.
    List->SetItemIndex(2);
    EXPECT_EQ(List->ItemIndex(), 2);
    EXPECT_EQ(List->Selected(), List->Items()->Item(2));
    EXPECT_TRUE(Tree->topLevelItem(2)->isSelected());

    // Selecting through the row moves the selection from row 2 to row 0 instead of adding to it.
    List->Items()->Item(0)->SetSelected(true);
    EXPECT_EQ(List->ItemIndex(), 0);
    EXPECT_FALSE(List->Items()->Item(2)->Selected()) << "one row at a time";

    // From the tree to the list: no call on the list is made here, so it has to learn of the
    // change from Qt.
    Tree->setCurrentItem(Tree->topLevelItem(1)); // as a click or an arrow key does
    EXPECT_EQ(List->ItemIndex(), 1);
    EXPECT_TRUE(List->Items()->Item(1)->Selected());

    // Taking the selection off the selected row leaves none; no neighbour takes its place.
    List->Items()->Item(1)->SetSelected(false);
    EXPECT_EQ(List->ItemIndex(), -1);
}

TEST_F(ListViewTest, AnIndexOutsideTheRowsClearsTheSelection) {
    AddWordColumns();
    List->Items()->Add("1", {"cat"});
    // Below the rows, the first index past the single row, and one far beyond it.
    for (int outside : {-1, 1, 99}) {
        // Selects a row anew on each turn, so that -1 afterwards comes from this turn's call and
        // not from the turn before.
        List->SetItemIndex(0);
        ASSERT_EQ(List->ItemIndex(), 0);
        List->SetItemIndex(outside);
        EXPECT_EQ(List->ItemIndex(), -1) << outside;
    }
}

TEST_F(ListViewTest, RowSelectChoosesWholeRows) {
    // The fixture asked for row selection when it made the list, so whole rows are chosen from the
    // start.
    EXPECT_EQ(Tree->selectionBehavior(), QAbstractItemView::SelectRows);
    List->SetRowSelect(false);
    EXPECT_FALSE(List->RowSelect());
    EXPECT_EQ(Tree->selectionBehavior(), QAbstractItemView::SelectItems);
}

// ---- Clearing ----

TEST_F(ListViewTest, ClearingEmptiesRowsSelectionAndScrollPosition) {
    AddWordColumns();
    for (int i = 1; i <= 40; ++i)
        List->Items()->Add(std::to_string(i), {"word"});
    // Shown so that the tree is laid out and can scroll: forty rows do not fit into a height of
    // 120.
    Form->Show();
    List->SetItemIndex(39);
    List->ScrollToItem(39);
    // Makes sure the list really is scrolled down; otherwise the checks for position 0 after
    // clearing would prove nothing.
    ASSERT_GT(List->TopIndex(), 0);

    List->Items()->Clear();
    EXPECT_EQ(List->Items()->Count(), 0);
    EXPECT_EQ(Tree->topLevelItemCount(), 0);
    EXPECT_EQ(List->ItemIndex(), -1);
    EXPECT_EQ(Tree->verticalScrollBar()->value(), 0);

    // A row added after clearing must be the top one shown, with no scroll position left over from
    // the old rows.
    List->Items()->Add("1", {"again"});
    EXPECT_EQ(Shown(0, 1), "again");
    EXPECT_EQ(List->TopIndex(), 0);
}

// ---- The empty list's note ----

class ListViewNoteTest : public ListViewTest {
protected:
    // The columns are added and the form is shown before the events are processed, so every test
    // starts from a finished layout. The auto-size tests use this fixture for that reason, not for
    // the note.
    void SetUp() override {
        ListViewTest::SetUp();
        AddWordColumns();
        Form->Show();
        PlatformTest::ProcessMessages();
    }

    // The note as assistive technology finds it among the window's children.
    bool NoteReadable(const std::string& text) const {
        // Both role and text must match, so another child of the form that has the same text does
        // not count as the note.
        for (const PlatformTest::TAccessibleChild& child :
             PlatformTest::AccessibleChildren(Form.get()))
            if (child.Role == "static text" && child.Name == text) return true;
        return false;
    }
};

TEST_F(ListViewNoteTest, ShowsInTheEmptyListAndIsReadable) {
    // An empty list without a note text shows no note; it takes both the text and the lack of
    // rows.
    EXPECT_FALSE(List->EmptyNoteShown());
    List->SetEmptyNote("No 8-letter words in these letters.");
    EXPECT_TRUE(List->EmptyNoteShown());
    EXPECT_TRUE(NoteReadable("No 8-letter words in these letters."));
}

TEST_F(ListViewNoteTest, RowsHideItAndEmptyingShowsItAgain) {
    List->SetEmptyNote("nothing");
    // One row is enough to hide the note, and it must vanish for assistive technology as well as
    // from view.
    List->Items()->Add("1", {"at", "near"});
    EXPECT_FALSE(List->EmptyNoteShown());
    EXPECT_FALSE(NoteReadable("nothing"));
    List->Items()->Clear();
    EXPECT_TRUE(List->EmptyNoteShown());
    // Setting an empty text turns the note off although the list still has no rows.
    List->SetEmptyNote("");
    EXPECT_FALSE(List->EmptyNoteShown());
    EXPECT_FALSE(NoteReadable(""));
}

TEST_F(ListViewNoteTest, ANewNoteReplacesTheOld) {
    List->SetEmptyNote("first");
    List->SetEmptyNote("second");
    EXPECT_EQ(List->EmptyNote(), "second");
    EXPECT_TRUE(NoteReadable("second"));
    EXPECT_FALSE(NoteReadable("first"));
}

// ---- Auto-sized columns ----

TEST_F(ListViewNoteTest, AnAutoSizedColumnTakesTheFreeWidthButNoLessThanItsWidth) {
    List->Columns()->Items(2)->SetAutoSize(true);
    PlatformTest::ProcessMessages();
    const int area = List->RowAreaWidth();
    // 140 is No and Word together, 150 is Meaning's own width. The area must exceed their sum, or
    // the next check could not tell a stretched column from one left at its width.
    ASSERT_GT(area, 140 + 150);
    EXPECT_EQ(List->ShownColumnWidth(2), area - 140);
    EXPECT_EQ(List->ShownColumnWidth(0), 40);
    // Narrower than the columns' widths: the column keeps its own.
    List->SetBounds(0, 0, 200, 120);
    // In a list 200 wide at most 60 would be left beside No and Word, less than Meaning's 150, so
    // Meaning stops at 150.
    PlatformTest::ProcessMessages();
    EXPECT_EQ(List->ShownColumnWidth(2), 150);
    List->SetBounds(0, 0, 400, 120);
    PlatformTest::ProcessMessages();
    // Widening the list stretches the column again, so having been held at its own width leaves no
    // trace. The area is asked for afresh because the bounds have changed.
    EXPECT_EQ(List->ShownColumnWidth(2), List->RowAreaWidth() - 140);
}

TEST_F(ListViewNoteTest, AutoSizedColumnsShareTheFreeWidthByTheirWidths) {
    List->Columns()->Items(1)->SetAutoSize(true);
    List->Columns()->Items(2)->SetAutoSize(true);
    PlatformTest::ProcessMessages();
    // What remains of the row area once each column has its own width.
    const int free = List->RowAreaWidth() - 40 - 100 - 150;
    // Word's part is 100 of the 250 that the two auto-sized columns have together. A free width of
    // 8 would give Word 8 * 100 / 250 = 3 and Meaning the other 5.
    EXPECT_EQ(List->ShownColumnWidth(1), 100 + free * 100 / 250);
    // The division rounds down, so this sum checks that the pixel it may drop goes to Meaning and
    // is not lost.
    EXPECT_EQ(List->ShownColumnWidth(1) + List->ShownColumnWidth(2), List->RowAreaWidth() - 40);
}

// The user drags the divider right of Word (Qt's header resizes the section as a drag
// does): Word takes that width, Meaning the rest of the row area, never less than its own
// width (100 here), and no sideways scroll bar comes.
constexpr int MeaningWidth = 100;

// The row area depends on the frame and scroll bar of the Qt style, so widths that follow from it
// are marked -1 and worked out in the test.
struct TDividerDragCase {
    const char* Name;
    int WordWidth;    // where the drag leaves the divider
    int ShownWord;    // -1: all the row area leaves beside No and Meaning's own width
    int ShownMeaning; // -1: all the row area leaves beside No and Word
};

class ListViewDividerTest : public ListViewNoteTest,
                            public testing::WithParamInterface<TDividerDragCase> {};

TEST_P(ListViewDividerTest, WordTakesTheDragAndMeaningTheRest) {
    const TDividerDragCase& row = GetParam();
    List->Columns()->Items(2)->SetWidth(MeaningWidth);
    List->Columns()->Items(2)->SetAutoSize(true);
    // Thirty rows overflow the list, so a vertical scroll bar may take part of the width. They are
    // added before the area is read, because the expected widths are based on it.
    for (int i = 0; i < 30; ++i)
        List->Items()->Add(std::to_string(i + 1), {"word", "a meaning long enough to be cut"});
    PlatformTest::ProcessMessages();
    const int area = List->RowAreaWidth();
    Tree->header()->resizeSection(1, row.WordWidth);
    PlatformTest::ProcessMessages();
    const int word = List->ShownColumnWidth(1);
    const int meaning = List->ShownColumnWidth(2);
    // If the area were 280, a drag to 900 would stop at 280 - 40 - 100 = 140 for Word, leaving
    // Meaning exactly its 100.
    EXPECT_EQ(word, row.ShownWord >= 0 ? row.ShownWord : area - 40 - MeaningWidth);
    EXPECT_EQ(meaning, row.ShownMeaning >= 0 ? row.ShownMeaning : area - 40 - word);
    // The three columns fill the row area to the pixel; one more would bring the sideways scroll
    // bar.
    EXPECT_EQ(List->ShownColumnWidth(0) + word + meaning, List->RowAreaWidth());
    EXPECT_FALSE(Tree->horizontalScrollBar()->isVisible());
}

// Word starts at 100, so 60 and 120 drag it either way within the room there is, and 900 asks for
// more than the whole list is wide.
INSTANTIATE_TEST_SUITE_P(Table, ListViewDividerTest,
                         testing::Values(TDividerDragCase{"narrower", 60, 60, -1},
                                         TDividerDragCase{"wider", 120, 120, -1},
                                         TDividerDragCase{"untilMeaningIsAtItsWidth", 900, -1,
                                                          MeaningWidth}),
                         TestSupport::RowName());

TEST_F(ListViewNoteTest, TheAutoSizedColumnsOwnDividerDoesNotMove) {
    List->Columns()->Items(2)->SetAutoSize(true);
    PlatformTest::ProcessMessages();
    // Qt lets the user drag the edge of an Interactive section but not of a Fixed one. The
    // auto-sized column's width follows from the others, so only theirs can be dragged.
    EXPECT_EQ(Tree->header()->sectionResizeMode(2), QHeaderView::Fixed);
    EXPECT_EQ(Tree->header()->sectionResizeMode(1), QHeaderView::Interactive);
}

// A scroll bar coming after Word was widened to the full: Word gives the width back and
// Meaning keeps its own.
TEST_F(ListViewNoteTest, AWidenedColumnGivesWidthBackWhenTheRowAreaNarrows) {
    List->Columns()->Items(2)->SetWidth(MeaningWidth);
    List->Columns()->Items(2)->SetAutoSize(true);
    PlatformTest::ProcessMessages();
    Tree->header()->resizeSection(1, 900);
    PlatformTest::ProcessMessages();
    // Read while the list is still empty and Word has taken all the width that Meaning can spare.
    const int wideArea = List->RowAreaWidth();
    for (int i = 0; i < 30; ++i)
        List->Items()->Add(std::to_string(i + 1), {"word", "meaning"});
    PlatformTest::ProcessMessages();
    // The rest of the test needs a narrower area; without it no column would have to give way.
    ASSERT_LT(List->RowAreaWidth(), wideArea) << "no vertical scroll bar came";
    EXPECT_EQ(List->ShownColumnWidth(2), MeaningWidth);
    // Word alone pays for the scroll bar: if the area shrank from 290 to 276, Word would go from
    // 150 to 136.
    EXPECT_EQ(List->ShownColumnWidth(0) + List->ShownColumnWidth(1) + MeaningWidth,
              List->RowAreaWidth());
    EXPECT_FALSE(Tree->horizontalScrollBar()->isVisible());
}

} // namespace
