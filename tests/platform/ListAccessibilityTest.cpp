// A report list as a screen reader reads it: named by its control, its column headers
// reached through the table, and Left/Right moving along a selected row cell by cell, so
// that each cell is read with its column's name.

#include "platform/host/ListView.h"
#include "tests/platform/ControlsFixture.h"
#include "tests/platform/ListViewFixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace {

class ListAccessibilityTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        Form = MakeForm(420, 240);
        List = AddReportList(Form.get(), {.Bounds = Bounds(0, 0, 400, 200),
                                          .Columns = {{"No", 40}, {"Word", 100}, {"Meaning", 200}},
                                          .Rows = {{"1", "hold", "a grip"}, {"2", "told", "said"}},
                                          .RowSelect = true});
        List->SetAccessibleName("Results");
        Tree = TreeOf(List);
        Form->Show();
        PlatformTest::ProcessMessages();
    }
    void TearDown() override {
        Form.reset();
        ControlsTest::TearDown();
    }

    QAccessibleInterface* Table() const { return QAccessible::queryAccessibleInterface(Tree); }

    // The names of the column headers of the cell at row, column, as the cell tells them.
    QStringList HeadersOf(int row, int column) const {
        QAccessibleTableInterface* table = Table() ? Table()->tableInterface() : nullptr;
        QAccessibleInterface* cell = table ? table->cellAt(row, column) : nullptr;
        QAccessibleTableCellInterface* place = cell ? cell->tableCellInterface() : nullptr;
        QStringList names;
        if (!place) return names;
        // The header cells come new from each call and no cache keeps them: handing each to
        // the cache is the way to free it.
        for (QAccessibleInterface* header : place->columnHeaderCells()) {
            names << header->text(QAccessible::Name);
            QAccessible::deleteAccessibleInterface(
                QAccessible::registerAccessibleInterface(header));
        }
        return names;
    }

    void PressInList(const std::string& key) { PlatformTest::PressKey(Form.get(), key, List); }

    TOwnedPtr<TForm> Form;
    TListView* List = nullptr;
    QTreeWidget* Tree = nullptr;
};

TEST_F(ListAccessibilityTest, TheListIsNamedByItsControl) {
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(Table()->text(QAccessible::Name), "Results");
    List->SetAccessibleName("");
    EXPECT_EQ(Table()->text(QAccessible::Name), "");
}

TEST_F(ListAccessibilityTest, EveryCellTellsItsColumnsHeader) {
    QAccessibleTableInterface* table = Table() ? Table()->tableInterface() : nullptr;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(HeadersOf(1, 0), QStringList{"No"});
    EXPECT_EQ(HeadersOf(1, 1), QStringList{"Word"});
    EXPECT_EQ(HeadersOf(0, 2), QStringList{"Meaning"});
}

TEST_F(ListAccessibilityTest, LeftAndRightMoveAlongTheSelectedRow) {
    PlatformTest::FocusNative(List);
    List->SetItemIndex(1);
    PlatformTest::TAccessibleEventLog log;
    PressInList("Right");
    EXPECT_EQ(Tree->currentIndex().column(), 1);
    PressInList("Right");
    EXPECT_EQ(Tree->currentIndex().column(), 2);
    // The last column stays.
    PressInList("Right");
    EXPECT_EQ(Tree->currentIndex().column(), 2);
    PressInList("Left");
    EXPECT_EQ(Tree->currentIndex().column(), 1);
    EXPECT_EQ(List->ItemIndex(), 1);
    EXPECT_EQ(log.Matching("focus"),
              (std::vector<std::string>{"focus tree item told", "focus tree item said",
                                        "focus tree item told"}));
    // Up and Down keep the column.
    PressInList("Up");
    EXPECT_EQ(List->ItemIndex(), 0);
    EXPECT_EQ(Tree->currentIndex().column(), 1);
}

// Entering the list with a row already current, a screen reader hears that row.
TEST_F(ListAccessibilityTest, TheCurrentRowIsToldWhenTheListTakesTheFocus) {
    List->SetItemIndex(1);
    PlatformTest::TAccessibleEventLog log;
    PlatformTest::FocusNative(List);
    PlatformTest::ProcessMessages();
    const std::vector<std::string> focus = log.Matching("focus");
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back(), "focus tree item 2");
}

} // namespace
