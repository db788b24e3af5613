// A painted control read as a text field: its text and caret as assistive technology asks for
// them, and each change told as the letters inserted or removed, not the whole text again.

#include "ControlsFixture.h"

#include "platform/controls/Panel.h"
#include "platform/host/FormHost.h"

#include "tests/support/RowNames.h"

#include <string>
#include <vector>

namespace {

// Gives its tests one form with one panel that reads as an editable text named Letters. They
// change the text through Field and look at the result through Letters(),
// PlatformTest::AccessibleCaret or an event log.
class AccessibleTextTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        Form = MakeForm(300, 200);
        // The form is the panel's owner as well as its parent, so Field is a borrowed pointer that
        // must not be used once Form is reset.
        Field = new TPanel(Form.get());
        Field->SetParent(Form.get());
        Field->SetBounds(10, 10, 200, 40);
        Field->SetAccessibleRole(arEditableText);
        Field->SetAccessibleName("Letters");
        Form->Show();
    }
    void TearDown() override {
        // The form goes before the base fixture is torn down, the reverse of the order in SetUp.
        Form.reset();
        ControlsTest::TearDown();
    }

    // Fetches the children anew on each call, so the answer shows the text as it stands now. If no
    // child has the name, the failure is recorded and an empty child returned, which lets the
    // caller run on.
    PlatformTest::TAccessibleChild Letters() const {
        for (const PlatformTest::TAccessibleChild& child :
             PlatformTest::AccessibleChildren(Form.get()))
            if (child.Name == "Letters") return child;
        ADD_FAILURE() << "no text named Letters";
        return {};
    }

    TOwnedPtr<TForm> Form;
    TPanel* Field = nullptr;
};

struct TextChangeCase {
    const char* Name;
    const char* Before;
    const char* After;
    std::vector<std::string> Told;
};

using TestSupport::PrintTo;

class AccessibleTextChangeTest : public AccessibleTextTest,
                                 public testing::WithParamInterface<TextChangeCase> {};

TEST_P(AccessibleTextChangeTest, TellsOnlyWhatChangedAndWhereTheCaretIs) {
    Field->SetAccessibleText(GetParam().Before);
    // Created after the Before text is set, so that first change stays out of the events compared
    // below.
    PlatformTest::TAccessibleEventLog log;
    Field->SetAccessibleText(GetParam().After);
    EXPECT_EQ(log.Events(), GetParam().Told);
    EXPECT_EQ(Letters().Value, GetParam().After);
}

// The caret is expected at the length of After: HOL to HOLD inserts at 3 and leaves it at 4. HOLD
// to HELD both loses and gains a letter in the middle, so it is told as one update without
// letters.
INSTANTIATE_TEST_SUITE_P(
    Field, AccessibleTextChangeTest,
    testing::Values(
        TextChangeCase{
            "FirstLetter", "", "H", {"insert text Letters 'H' at 0", "caret text Letters at 1"}},
        TextChangeCase{"LetterAdded",
                       "HOL",
                       "HOLD",
                       {"insert text Letters 'D' at 3", "caret text Letters at 4"}},
        TextChangeCase{"LastLetterRemoved",
                       "HOLD",
                       "HOL",
                       {"remove text Letters 'D' at 3", "caret text Letters at 3"}},
        // A doubled letter at the end: the one removed is the last.
        TextChangeCase{"DoubledLetterRemoved",
                       "HOLLOW",
                       "HOLLO",
                       {"remove text Letters 'W' at 5", "caret text Letters at 5"}},
        TextChangeCase{"EverythingRemoved",
                       "HOLD",
                       "",
                       {"remove text Letters 'HOLD' at 0", "caret text Letters at 0"}},
        TextChangeCase{
            "MiddleReplaced", "HOLD", "HELD", {"update text Letters", "caret text Letters at 4"}},
        TextChangeCase{"Unchanged", "HOLD", "HOLD", {}}),
    TestSupport::RowName());

TEST_F(AccessibleTextTest, ReadsItsWholeTextWithTheCaretAtTheEnd) {
    Field->SetAccessibleText("HOLD");
    const PlatformTest::TAccessibleChild letters = Letters();
    EXPECT_EQ(letters.Role, "text");
    EXPECT_EQ(letters.Value, "HOLD");
    EXPECT_EQ(PlatformTest::AccessibleCaret(Form.get(), "Letters"), 4);
    Field->SetAccessibleText("");
    // Empty, it stays where a screen reader found it.
    EXPECT_EQ(Letters().Value, "");
    EXPECT_EQ(PlatformTest::AccessibleCaret(Form.get(), "Letters"), 0);
}

TEST_F(AccessibleTextTest, AControlHiddenFromScreenReadersTellsNothing) {
    Field->SetAccessibleText("HOLD");
    PlatformTest::TAccessibleEventLog log;
    // The log is already open here, so dropping the role must be as silent as the text change
    // after it.
    Field->SetAccessibleRole(arNone);
    Field->SetAccessibleText("HOL");
    EXPECT_TRUE(log.Events().empty());
}

} // namespace
