// The main window as a screen reader sees it: every control that acts, named, with its role
// and action; the letter tiles as one text; the answer-length handle as a slider.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/RowNames.h"

#include "platform/host/Announcer.h"

#include <cctype>
#include <functional>

namespace {

using PlatformTest::TAccessibleChild;

// Lookups compare the whole name, both languages included, so a changed caption must be changed
// here too.
const char* const FindName = "Find (查找)";
const char* const LengthName = "Answer length (答案长度)";

class MainWindowAccessibilityTest : public MainWindowTest {
protected:
    std::vector<TAccessibleChild> Children() const {
        return PlatformTest::AccessibleChildren(Form.get());
    }

public:
    // Public because the lambdas in the table of announced cases call them from outside the class,
    // where the fixture's protected helpers are out of reach.
    void Key(const std::string& key) { PlatformTest::PressKey(Form.get(), key); }
    void Drag(int steps, bool right) { DragHandle(steps, right); }

protected:
    // Asks for an action and lets the event loop run it, as a screen reader's request does.
    void Act(const std::string& name, const std::string& action) {
        // ASSERT leaves just this helper; the calling test goes on and meets its own checks.
        ASSERT_TRUE(PlatformTest::DoAccessibleAction(Form.get(), name, action)) << name;
        PlatformTest::ProcessMessages();
    }
};

TEST_F(MainWindowAccessibilityTest, EveryControlThatActsIsNamedWithItsRole) {
    Start();
    // Children whose role is empty or does not begin with a letter are left out of the ordered
    // comparison. The size check at the end makes up for that: one such child makes the counts
    // differ. The cast is needed because isalpha is undefined for negative char values.
    std::vector<std::pair<std::string, std::string>> painted;
    for (const TAccessibleChild& child : Children())
        if (!child.Role.empty() && std::isalpha(static_cast<unsigned char>(child.Role[0])))
            painted.emplace_back(child.Role, child.Name);
    // In the order of the control tree. The maximise image is hidden in this window; the
    // result list follows as the native list it is.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"push button", "Minimize"},
        {"push button", "Close"},
        {"push button", "About"},
        {"slider", LengthName},
        {"text", "Slot 1"},
        {"text", "Slot 2"},
        {"text", "Slot 3"},
        {"text", "Slot 4"},
        {"text", "Slot 5"},
        {"text", "Slot 6"},
        {"text", "Slot 7"},
        {"text", "Slot 8"},
        {"push button", "Clear (清除)"},
        {"push button", "Find (查找)"},
        {"push button", "Dict (字典)"},
        {"text", "Letters (字母)"},
        {"link", "软件免费下载: https://example.org/"},
        {"tree", "Results"},
        // The empty list's note, of where to start.
        {"static text",
         "Type the game's letters, set the length and press Find (输入字母、设长度、按查找)"}};
    EXPECT_EQ(painted, expected);
    EXPECT_EQ(Children().size(), expected.size());
}

// A search without rows says so in a text that a screen reader reads from the window.
TEST_F(MainWindowAccessibilityTest, TheEmptyListsNoteIsReadAsText) {
    // Nothing in the fixture's dictionary can be spelled with Q alone, and twelve letters are
    // enough for the starting length of 8, so the search runs and finds nothing. A rectangle that
    // is not empty shows that the note has a place on the screen.
    Start();
    TypeAndFind("qqqqqqqqqqqq");
    const TAccessibleChild note = Child("No 8-letter words in these letters.");
    EXPECT_EQ(note.Role, "static text");
    EXPECT_FALSE(note.ScreenRect.IsEmpty());
}

TEST_F(MainWindowAccessibilityTest, TheCommandButtonsTellTheirKeys) {
    Start();
    EXPECT_EQ(Child(FindName).Shortcut, "Return");
    EXPECT_EQ(Child("Dict (字典)").Shortcut, "Ctrl+D");
    EXPECT_EQ(Child("Clear (清除)").Shortcut, "Delete");
    // A control without a key gives an empty shortcut.
    EXPECT_EQ(Child("About").Shortcut, "");
}

TEST_F(MainWindowAccessibilityTest, TheTilesReadAsOneTextOfTheLetters) {
    Start();
    Type("trainspotxel");
    const TAccessibleChild letters = Child("Letters (字母)");
    EXPECT_EQ(letters.Role, "text");
    EXPECT_EQ(letters.Value, "TRAINSPOTXEL");
    // It covers the two rows of tiles.
    const TPoint first = Form->Tile(1)->ClientToScreen({0, 0});
    // Tile 12 ends the second row, so the point (37, 41) inside it gives the right and bottom of
    // the area that tile 1's corner opens.
    const TPoint last = Form->Tile(12)->ClientToScreen({37, 41});
    EXPECT_EQ(letters.ScreenRect, Rect(first.X, first.Y, last.X, last.Y));
    // Two backspaces take off the L and the E, and the text must follow without a new search.
    Type("\b\b");
    EXPECT_EQ(Child("Letters (字母)").Value, "TRAINSPOTX");
}

TEST_F(MainWindowAccessibilityTest, FindDictAndClearDoWhatTheirClicksDo) {
    Start();
    Type("trainspotxel");
    // The length starts at 8, so the four rows are patients, painters, notaries and entrails.
    Act(FindName, "Press");
    EXPECT_EQ(Rows().size(), 4u);

    // Queued before the action, because the dialog is answered as soon as it opens; without it the
    // box would get OK with its own starting value. The single dialog counted below also shows
    // that Find opened none, and the one row shows that the look-up replaces the search results.
    AnswerNext({IDOK, "ax"});
    Act("Dict (字典)", "Press");
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Rows(), (std::vector<TRow>{{"1", "ax", "a tool for chopping wood"}}));

    Act("Clear (清除)", "Press");
    EXPECT_EQ(Form->Puzzle().Letters(), "");
    EXPECT_TRUE(Rows().empty());
}

TEST_F(MainWindowAccessibilityTest, TheLogoShowsTheAboutBox) {
    Start();
    Act("About", "Press");
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Caption, "About");
}

TEST_F(MainWindowAccessibilityTest, TheHandleIsASliderOfTheAnswerLength) {
    Start();
    // Parked here and compared further down: changing the length by action, value or key must
    // leave the user's pointer where it is. The comparison comes before DragHandle, which does
    // move the pointer.
    const TPoint pointer{650, 610};
    Mouse->SetCursorPos(pointer);
    EXPECT_EQ(Child(LengthName).Value, "8 letters");
    EXPECT_EQ(Child(LengthName).Actions, (std::vector<std::string>{"Increase", "Decrease"}));

    Act(LengthName, "Increase");
    EXPECT_EQ(Form->Puzzle().AnswerLength(), 9);
    // The handle moves 37 pixels for each letter, so for 9 letters its left edge is at 32 + 333 =
    // 365.
    EXPECT_EQ(Form->PanelSplit->Left(), 32 + 37 * 9);
    EXPECT_EQ(Child(LengthName).Value, "9 letters");

    ASSERT_TRUE(PlatformTest::SetAccessibleValue(Form.get(), LengthName, 3));
    EXPECT_EQ(Form->Puzzle().AnswerLength(), 3);
    // A value beyond the range is accepted and held to the limit: 40 becomes 12, and a further
    // Increase stays at 12.
    ASSERT_TRUE(PlatformTest::SetAccessibleValue(Form.get(), LengthName, 40));
    EXPECT_EQ(Form->Puzzle().AnswerLength(), 12);
    Act(LengthName, "Increase");
    EXPECT_EQ(Form->Puzzle().AnswerLength(), 12);
    EXPECT_EQ(Child(LengthName).Value, "12 letters");
    // Keys and dragging keep it up to date too.
    PlatformTest::PressKey(Form.get(), "Left");
    EXPECT_EQ(Child(LengthName).Value, "11 letters");
    EXPECT_EQ(Mouse->CursorPos(), pointer);
    // Two steps to the left, from 11 to 9.
    DragHandle(2, false);
    EXPECT_EQ(Child(LengthName).Value, "9 letters");
}

// ---- what happened, announced ----

struct AnnouncedCase {
    const char* Name;
    // Runs with twelve letters typed and the length at 8, so each expected text follows from that
    // state.
    std::function<void(MainWindowAccessibilityTest&)> Do;
    const char* Said;
};

using TestSupport::PrintTo;

// Takes the parameter through WithParamInterface, since TestWithParam would bring in a second
// testing::Test base beside the fixture's.
class MainWindowAnnouncementTest : public MainWindowAccessibilityTest,
                                   public testing::WithParamInterface<AnnouncedCase> {};

TEST_P(MainWindowAnnouncementTest, TellsAScreenReaderWithoutMovingTheFocus) {
    Start();
    Type("trainspotxel");
    // Created after the window is shown and the letters are typed, so that focus or notification
    // events from those steps do not count against the command.
    PlatformTest::TAccessibleEventLog log;
    GetParam().Do(*this);
    EXPECT_EQ(LastAnnouncement(Form.get()), GetParam().Said);
    const std::vector<std::string> shown = log.Matching("show notification");
    // ASSERT, because back() on an empty vector is undefined. Just the last notification is
    // compared, as a command may send several.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), std::string("show notification ") + GetParam().Said);
    EXPECT_TRUE(log.Matching("focus").empty()) << testing::PrintToString(log.Events());
}

// The drag of two steps goes from 8 to 10 letters. "  apple " is looked up without its blanks and
// matches both Apple and apple, of which the first is read out.
INSTANTIATE_TEST_SUITE_P(
    Window, MainWindowAnnouncementTest,
    testing::Values(
        AnnouncedCase{"FindCountsTheWords", [](auto& test) { test.Key("Return"); }, "4 words"},
        AnnouncedCase{"FindFindsNone",
                      [](auto& test) {
                          // Raises the length to 9, and the dictionary holds no word of nine
                          // letters. The twelve typed letters are enough, so the answer is about
                          // missing words and not missing letters.
                          test.Key("Right");
                          test.Key("Return");
                      },
                      "No 9-letter words in these letters."},
        AnnouncedCase{"LengthByKey", [](auto& test) { test.Key("Left"); }, "7 letters"},
        AnnouncedCase{"LengthByKeypad", [](auto& test) { test.Key("KP_Add"); }, "9 letters"},
        AnnouncedCase{"LengthByDrag", [](auto& test) { test.Drag(2, true); }, "10 letters"},
        AnnouncedCase{"DictFindsEntries", [](auto& test) { test.AnswerAndDict("  apple "); },
                      "2 entries. Apple: a round fruit"},
        AnnouncedCase{"DictFindsNone", [](auto& test) { test.AnswerAndDict("zzz"); },
                      "zzz: not in the dictionary"},
        AnnouncedCase{"ThirteenthLetter", [](auto& test) { test.Key("q"); }, "Already 12 letters"},
        AnnouncedCase{"Clear", [](auto& test) { test.Key("Delete"); }, "Letters cleared"}),
    TestSupport::RowName());

TEST_F(MainWindowAccessibilityTest, ADigitIsRefusedAloud) {
    Start();
    // The digit comes last so that its refusal is the latest announcement; the two letters before
    // it stay.
    Type("ab7");
    EXPECT_EQ(Form->Puzzle().Letters(), "AB");
    EXPECT_EQ(LastAnnouncement(Form.get()), "Only letters A to Z");
}

TEST_F(MainWindowAccessibilityTest, FindWithTooFewLettersAnnouncesHowManyItNeeds) {
    Start();
    // Five letters cannot fill eight places, so Find names the shortage instead of saying that no
    // words were found.
    Type("train");
    PlatformTest::PressKey(Form.get(), "Return");
    EXPECT_EQ(LastAnnouncement(Form.get()), "8-letter words need 8 letters; 5 typed.");
}

} // namespace
