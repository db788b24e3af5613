// What a screen reader is told while a blind user works the window by keys: the letters
// as a text field whose typed and removed letters are told one by one, the letters it
// writes itself, the answer length's value text, the result list by name and the key that
// reaches its first row.

#include "tests/app/MainWindowFixture.h"

#include "platform/host/Announcer.h"

#include "tests/support/RowNames.h"

#include <string>
#include <vector>

namespace {

using PlatformTest::TAccessibleChild;

const char* const LettersName = "Letters (字母)";
const char* const LengthName = "Answer length (答案长度)";

class MainWindowScreenReaderTest : public MainWindowTest {
protected:
    void Press(const std::string& key) { PlatformTest::PressKey(Form.get(), key); }
    // What the letters' text field told, without the caret moves.
    static std::vector<std::string> TextChanges(const PlatformTest::TAccessibleEventLog& log) {
        std::vector<std::string> changes;
        for (const std::string& event : log.Matching(LettersName))
            if (event.rfind("caret", 0) != 0) changes.push_back(event);
        return changes;
    }
};

// ---- the letters ----

TEST_F(MainWindowScreenReaderTest, TypedAndRemovedLettersAreToldOneByOne) {
    Start();
    PlatformTest::TAccessibleEventLog log;
    Type("ho");
    Press("BackSpace");
    const std::string field = std::string(" text ") + LettersName;
    EXPECT_EQ(TextChanges(log), (std::vector<std::string>{"insert" + field + " 'H' at 0",
                                                          "insert" + field + " 'O' at 1",
                                                          "remove" + field + " 'O' at 1"}));
    EXPECT_EQ(log.Matching("caret").back(), "caret" + field + " at 1");
    EXPECT_EQ(PlatformTest::AccessibleCaret(Form.get(), LettersName), 1);
}

// A key that changes nothing sends no text change, only its reason.
TEST_F(MainWindowScreenReaderTest, ARefusedLetterChangesNoTextButIsAnnounced) {
    Start();
    Type("holdstrangle");
    PlatformTest::TAccessibleEventLog log;
    Type("x7");
    EXPECT_TRUE(TextChanges(log).empty());
    EXPECT_EQ(log.Matching("show notification"),
              (std::vector<std::string>{"show notification Already 12 letters",
                                        "show notification Only letters A to Z"}));
    EXPECT_EQ(Child(LettersName).Value, "HOLDSTRANGLE");
}

TEST_F(MainWindowScreenReaderTest, ClearRemovesEveryLetterAndTheFieldStays) {
    Start();
    Type("hold");
    PlatformTest::TAccessibleEventLog log;
    Press("Delete");
    EXPECT_EQ(TextChanges(log), (std::vector<std::string>{std::string("remove text ") +
                                                          LettersName + " 'HOLD' at 0"}));
    const TAccessibleChild letters = Child(LettersName);
    EXPECT_EQ(letters.Role, "text");
    EXPECT_EQ(letters.Value, "");
    EXPECT_FALSE(letters.ScreenRect.IsEmpty());
}

struct WrittenCase {
    const char* Name;
    const char* Written;
    const char* Letters;
    const char* Said; // "" when nothing is announced
};

using TestSupport::PrintTo;

class MainWindowWrittenLettersTest : public MainWindowScreenReaderTest,
                                     public testing::WithParamInterface<WrittenCase> {};

// A screen reader may write the whole text at once; the pool takes it as typed keys would.
TEST_P(MainWindowWrittenLettersTest, TakesLettersOnly) {
    Start();
    Type("ab");
    ASSERT_TRUE(PlatformTest::SetAccessibleText(Form.get(), LettersName, GetParam().Written));
    EXPECT_EQ(Form->Puzzle().Letters(), GetParam().Letters);
    EXPECT_EQ(Child(LettersName).Value, GetParam().Letters);
    EXPECT_EQ(LastAnnouncement(Form.get()), GetParam().Said);
}

INSTANTIATE_TEST_SUITE_P(Window, MainWindowWrittenLettersTest,
                         testing::Values(WrittenCase{"Letters", "hold", "HOLD", ""},
                                         WrittenCase{"Twelve", "holdstrangle", "HOLDSTRANGLE", ""},
                                         WrittenCase{"Nothing", "", "", ""},
                                         WrittenCase{"Thirteen", "holdstranglex", "AB",
                                                     "At most 12 letters"},
                                         WrittenCase{"Digit", "ho1d", "AB", "Only letters A to Z"},
                                         WrittenCase{"Blank", "ho d", "AB", "Only letters A to Z"}),
                         TestSupport::RowName());

// ---- the answer length ----

TEST_F(MainWindowScreenReaderTest, TheSliderTellsTheLengthInWords) {
    Start();
    EXPECT_EQ(Child(LengthName).Value, "8 letters");
    Press("Right");
    EXPECT_EQ(Child(LengthName).Value, "9 letters");
}

// ---- the result list ----

TEST_F(MainWindowScreenReaderTest, DownReachesTheFirstRowAfterFind) {
    Start();
    Type("trainspotxel");
    Press("Return");
    ASSERT_FALSE(Form->ListView1->Focused());
    PlatformTest::TAccessibleEventLog log;
    Press("Down");
    PlatformTest::ProcessMessages();
    EXPECT_TRUE(Form->ListView1->Focused());
    EXPECT_EQ(Form->ListView1->ItemIndex(), 0);
    // A screen reader reads that row, not just the list's name.
    ASSERT_FALSE(log.Matching("focus").empty());
    EXPECT_EQ(log.Matching("focus").back(), "focus tree item 1");
    // From then on the list moves its own selection.
    PlatformTest::PressKey(Form.get(), "Down", Form->ListView1);
    EXPECT_EQ(Form->ListView1->ItemIndex(), 1);
}

TEST_F(MainWindowScreenReaderTest, DownWithoutRowsLeavesTheFocus) {
    Start();
    Type("trainspotxel");
    Press("Down");
    EXPECT_FALSE(Form->ListView1->Focused());
    EXPECT_EQ(Form->Puzzle().AnswerLength(), 8);
}

} // namespace
