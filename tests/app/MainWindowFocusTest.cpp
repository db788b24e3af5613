// The main window by keyboard focus: Tab and Shift+Tab through its controls in screen
// order, Space and Return on a focused button, the row of answer slots as one stop, the
// focus mark, and what a screen reader hears after each Tab.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/RowNames.h"

#include "platform/system/Shell.h"

#include <cstring>
#include <utility>

namespace {

using TestSupport::PrintTo;

// Drives the main window with key presses and checks where the focus ends up, what the puzzle
// holds and which pixels the focus mark paints. Press sends a key to the window and PressInList
// sends it to the result list; Walk picks between the two by asking whether the list has the
// focus, and TabTo is built on Walk. A test starts the form, moves the focus, presses keys, then
// reads the form, its puzzle state, the rows or the recorded dialogs. Later tests add rendered
// bitmaps, an accessibility event log and a hook that counts program starts.
class MainWindowFocusTest : public MainWindowTest {
protected:
    void Press(const std::string& key) { PlatformTest::PressKey(Form.get(), key); }
    void PressInList(const std::string& key) {
        PlatformTest::PressKey(Form.get(), key, Form->ListView1);
    }

    std::string FocusedName() const {
        TControl* focused = Form->FocusedControl();
        // A missing focus gets a name of its own, so Walk can record it and a failed comparison
        // prints it instead of following a null pointer.
        return focused ? focused->Name() : "(none)";
    }

    // Presses the key `count` times, to the list while it has the focus (as Qt would), and
    // names the control the focus lands on each time.
    std::vector<std::string> Walk(const std::string& key, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            // The target is chosen again on each pass, because the Tab before may have moved the
            // focus into the list or out of it.
            PlatformTest::PressKey(Form.get(), key,
                                   Form->ListView1->Focused() ? Form->ListView1 : nullptr);
            names.push_back(FocusedName());
        }
        return names;
    }

    // Moves the focus with Tab until it is on `control`.
    void TabTo(TControl* control) {
        // The window has eight Tab stops, so 12 presses cover more than a full round and a control
        // that can't be reached ends the loop. If the control already has the focus, no key is
        // pressed at all.
        for (int i = 0; i < 12 && Form->FocusedControl() != control; ++i)
            Walk("Tab", 1);
        // A failed ASSERT leaves this helper but not the test that called it, so later checks of
        // that test still run.
        ASSERT_EQ(Form->FocusedControl(), control);
    }
};

// What Find lists for the letters "trainspotxel" at the starting answer length of 8. Rows are
// compared in order, so a change in the sort order fails too.
const std::vector<TRow> EightLetterRows{{"1", "patients", "people under medical care"},
                                        {"2", "painters", "artists who paint pictures"},
                                        {"3", "notaries", "public officers who certify documents"},
                                        {"4", "entrails", "internal organs"}};

TEST_F(MainWindowFocusTest, StartsOnTheLettersWithoutAMark) {
    Start();
    EXPECT_EQ(Form->FocusedControl(), Form->Tile(1));
    EXPECT_FALSE(Form->FocusMarkShown());
    EXPECT_EQ(Form->Puzzle().SelectedSlot(), 0);
}

struct TWalkCase {
    const char* Name;
    const char* Key;
    // Names of the controls reached, one per press; the size of this list is also the number of
    // presses.
    std::vector<std::string> Expected;
};

class MainWindowFocusWalkTest : public MainWindowFocusTest,
                                public testing::WithParamInterface<TWalkCase> {};

// In screen order: the link above everything, the answer slots and the handle right of
// them, the letters, the buttons beside them, the list below; around again.
TEST_P(MainWindowFocusWalkTest, GoesThroughTheWindowInScreenOrder) {
    Start();
    const TWalkCase& c = GetParam();
    EXPECT_EQ(Walk(c.Key, static_cast<int>(c.Expected.size())), c.Expected);
}

// Each table has nine names for eight stops: the last repeats the first, which proves that the
// walk closes. Tab starts from InputBox1, goes to sbClear and meets it again on the ninth press;
// Shift+Tab does the same with ImageSplit.
INSTANTIATE_TEST_SUITE_P(
    Keys, MainWindowFocusWalkTest,
    testing::Values(TWalkCase{"Tab",
                              "Tab",
                              {"sbClear", "sbFind", "sbDict", "ListView1", "LabelLink", "Box1",
                               "ImageSplit", "InputBox1", "sbClear"}},
                    TWalkCase{"ShiftTab",
                              "shift+Tab",
                              {"ImageSplit", "Box1", "LabelLink", "ListView1", "sbDict", "sbFind",
                               "sbClear", "InputBox1", "ImageSplit"}}),
    TestSupport::RowName());

struct TPressCase {
    const char* Name;
    const char* Key;
    // Auto-repeats while the key is held down; 0 is a single tap.
    int Repeats;
};

class MainWindowFocusPressTest : public MainWindowFocusTest,
                                 public testing::WithParamInterface<TPressCase> {};

TEST_P(MainWindowFocusPressTest, SpaceOrReturnOnFocusedFindFindsOnce) {
    Start();
    const TPressCase& c = GetParam();
    Type("trainspotxel");
    TabTo(Form->sbFind);
    PlatformTest::HoldKey(Form.get(), c.Key, c.Repeats);
    EXPECT_EQ(Rows(), EightLetterRows);
    // Letters typed with the focus on a button go to the puzzle, so a Space or Return that was
    // passed on as text would show here.
    EXPECT_EQ(Form->Puzzle().Letters(), "TRAINSPOTXEL") << "the key typed nothing";
}

TEST_P(MainWindowFocusPressTest, SpaceOrReturnOnFocusedDictAsksOnce) {
    Start();
    const TPressCase& c = GetParam();
    TabTo(Form->sbDict);
    // The answer is queued before the key goes down, since the dialog opens while the key is being
    // handled. One answer is queued for one expected dialog, also in the held cases with 8
    // repeats.
    AnswerNext({IDOK, "apple"});
    PlatformTest::HoldKey(Form.get(), c.Key, c.Repeats);
    EXPECT_EQ(Dialogs.size(), 1u);
    // "apple" has two entries, so one lookup gives two rows.
    EXPECT_EQ(Rows().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Keys, MainWindowFocusPressTest,
                         testing::Values(TPressCase{"SpaceTap", "space", 0},
                                         TPressCase{"ReturnTap", "Return", 0},
                                         TPressCase{"SpaceHeld", "space", 8},
                                         TPressCase{"ReturnHeld", "Return", 8}),
                         TestSupport::RowName());

TEST_F(MainWindowFocusTest, SpaceOnFocusedClearClearsTheLetters) {
    Start();
    Type("trains");
    TabTo(Form->sbClear);
    Press("space");
    EXPECT_EQ(Form->Puzzle().Letters(), "");
}

TEST_F(MainWindowFocusTest, ReturnRunsFindWhereNoButtonHasTheFocus) {
    Start();
    Type("trainspotxel");
    for (TControl* control : std::vector<TControl*>{Form->Tile(1), Form->ImageSplit}) {
        TabTo(control);
        // The rows are emptied on each pass, otherwise those found with the focus on Tile(1) would
        // satisfy the check for ImageSplit.
        Form->ListView1->Items()->Clear();
        Press("Return");
        EXPECT_EQ(Rows(), EightLetterRows) << control->Name();
    }
}

TEST_F(MainWindowFocusTest, LettersAreTypedWhicheverButtonHasTheFocus) {
    Start();
    // A typed letter sends the focus back to the letters, so each TabTo starts there again. The
    // way to ImageSplit leads through the answer slots, and its "q" must still become a letter and
    // not a pin.
    for (TControl* control : std::vector<TControl*>{Form->sbClear, Form->sbFind, Form->sbDict,
                                                    Form->LabelLink, Form->ImageSplit}) {
        TabTo(control);
        Press("q");
    }
    // One Q for each of the five controls.
    EXPECT_EQ(Form->Puzzle().Letters(), "QQQQQ");
    EXPECT_TRUE(Dialogs.empty());
}

TEST_F(MainWindowFocusTest, LeftAndRightChangeTheLengthWhereverTheFocusIsButTheList) {
    Start();
    Press("Right");
    EXPECT_EQ(Form->Puzzle().AnswerLength(), 9) << "at start";
    // Each pass starts at length 9, goes to 8 and returns to 9, so a control that swallows one of
    // the arrows is named by the failure. The answer slots are not in this list because arrows
    // move between slots there.
    for (TControl* control :
         std::vector<TControl*>{Form->sbClear, Form->sbFind, Form->sbDict, Form->LabelLink,
                                Form->ImageSplit, Form->Tile(1)}) {
        TabTo(control);
        Press("Left");
        EXPECT_EQ(Form->Puzzle().AnswerLength(), 8) << control->Name();
        Press("Right");
        EXPECT_EQ(Form->Puzzle().AnswerLength(), 9) << control->Name();
    }
    TabTo(Form->ListView1);
    PressInList("Left");
    EXPECT_EQ(Form->Puzzle().AnswerLength(), 9) << "the list keeps its arrows";
}

TEST_F(MainWindowFocusTest, TheListTakesQtsFocusOnTabAndGivesItBack) {
    Start();
    // Qt gives a widget the keyboard focus in the active window, so the window is activated before
    // native focus is looked at.
    PlatformTest::ActivateWindow(Form.get());
    TListView* list = Form->ListView1;
    EXPECT_FALSE(PlatformTest::HasNativeFocus(Form.get(), list)) << "no focus at start";
    Type("trainspotxel");
    Press("Return");
    TabTo(Form->ListView1);
    EXPECT_TRUE(PlatformTest::HasNativeFocus(Form.get(), list));
    PressInList("Down");
    // Item indexes start at 0, so this is the second row.
    EXPECT_EQ(Form->ListView1->ItemIndex(), 1);
    PressInList("Tab");
    EXPECT_EQ(Form->FocusedControl(), Form->LabelLink);
    EXPECT_FALSE(PlatformTest::HasNativeFocus(Form.get(), list));
    // The form must hold native focus again; if it stayed with the list, the Right below would not
    // reach the window.
    EXPECT_TRUE(PlatformTest::HasNativeFocus(Form.get()));
    Press("Right");
    EXPECT_EQ(Form->Puzzle().AnswerLength(), 9) << "arrows reach the window again";
}

// ---- the answer slots: one stop ----------------------------------------------------------

TEST_F(MainWindowFocusTest, TheSlotsAreOneStopWhoseFocusedSlotWaitsForALetter) {
    Start();
    TabTo(Form->Slot(1));
    // SelectedSlot is the slot that waits for a letter, counted from 1, with 0 for none. Here it
    // follows the focus: reaching a slot by Tab is enough to make it wait.
    EXPECT_EQ(Form->Puzzle().SelectedSlot(), 1);
    Press("Right");
    EXPECT_EQ(Form->FocusedControl(), Form->Slot(2));
    EXPECT_EQ(Form->Puzzle().SelectedSlot(), 2);
    EXPECT_EQ(Form->Puzzle().AnswerLength(), 8) << "arrows move between slots here";
    Press("a");
    EXPECT_EQ(Form->Puzzle().Pin(2), 'A');
    EXPECT_EQ(Form->Puzzle().SelectedSlot(), 3) << "the next slot waits";
    EXPECT_EQ(Form->FocusedControl(), Form->Slot(3));
    EXPECT_EQ(Form->Puzzle().Letters(), "");
    // The typed "a" moved the wait on to slot 3, so Left is needed to get back to slot 2 before
    // BackSpace can take out its pin.
    Press("Left");
    Press("BackSpace");
    // Pin gives the upper-case letter held in a slot, or 0 when the slot has none.
    EXPECT_EQ(Form->Puzzle().Pin(2), 0);
    EXPECT_EQ(Form->Puzzle().SelectedSlot(), 2) << "unpinned, it still waits";

    Press("Tab");
    EXPECT_EQ(Form->FocusedControl(), Form->ImageSplit);
    EXPECT_EQ(Form->Puzzle().SelectedSlot(), 0) << "leaving the row ends the wait";
    // The row remembers its slot while the focus is elsewhere: it is entered again at slot 2, not
    // at slot 1.
    Press("shift+Tab");
    EXPECT_EQ(Form->FocusedControl(), Form->Slot(2)) << "back to the slot last used";
    EXPECT_EQ(Form->Puzzle().SelectedSlot(), 2);
}

TEST_F(MainWindowFocusTest, TheLastSlotKeepsWaitingAfterItsLetter) {
    Start();
    TabTo(Form->Slot(1));
    // Seven presses go from slot 1 to slot 8, the last one at this length; the other two must
    // neither wrap around nor leave the row.
    for (int i = 0; i < 9; ++i)
        Press("Right");
    ASSERT_EQ(Form->Puzzle().SelectedSlot(), 8);
    Press("z");
    EXPECT_EQ(Form->Puzzle().Pin(8), 'Z');
    // After a letter the wait moves to the next slot, but slot 8 has none after it, so focus and
    // wait stay put.
    EXPECT_EQ(Form->Puzzle().SelectedSlot(), 8);
    EXPECT_EQ(Form->FocusedControl(), Form->Slot(8));
}

TEST_F(MainWindowFocusTest, EscapeInTheSlotsGoesBackToTheLetters) {
    Start();
    TabTo(Form->Slot(1));
    Press("Escape");
    EXPECT_EQ(Form->Puzzle().SelectedSlot(), 0);
    EXPECT_EQ(Form->FocusedControl(), Form->Tile(1));
    // With the wait ended, the letter joins the puzzle's letters instead of being pinned in slot
    // 1.
    Press("b");
    EXPECT_EQ(Form->Puzzle().Letters(), "B");
}

TEST_F(MainWindowFocusTest, ASlotHiddenByAShorterAnswerGivesUpTheFocus) {
    Start();
    TabTo(Form->Slot(1));
    for (int i = 0; i < 7; ++i)
        Press("Right");
    ASSERT_EQ(Form->FocusedControl(), Form->Slot(8));
    // Minus still changes the length while a slot has the focus, unlike the arrows. Going from 8
    // to 7 hides slot 8, the one in focus.
    Press("minus");
    EXPECT_EQ(Form->Puzzle().AnswerLength(), 7);
    EXPECT_EQ(Form->FocusedControl(), Form->Tile(1));
    EXPECT_EQ(Form->Puzzle().SelectedSlot(), 0);
    // The remembered slot 8 is hidden now, so the row is entered at its first slot, named Box1.
    EXPECT_EQ(Walk("shift+Tab", 2), (std::vector<std::string>{"ImageSplit", "Box1"}))
        << "Tab comes to slot 1 again";
}

TEST_F(MainWindowFocusTest, AClickOnAnotherSlotMovesTheFocusedSlot) {
    Start();
    TabTo(Form->Slot(1));
    Click(Form->Slot(4));
    EXPECT_EQ(Form->FocusedControl(), Form->Slot(4));
    // A second click on the waiting slot switches the wait off and sends the focus back to the
    // letters.
    Click(Form->Slot(4));
    EXPECT_EQ(Form->Puzzle().SelectedSlot(), 0);
    EXPECT_EQ(Form->FocusedControl(), Form->Tile(1));
}

TEST_F(MainWindowFocusTest, ASlotSelectedByMouseStillEndsItsWaitWithItsLetter) {
    Start();
    Click(Form->Slot(3));
    Press("k");
    EXPECT_EQ(Form->Puzzle().Pin(3), 'K');
    // With the slot chosen by mouse the wait ends here; had Tab reached the row, slot 4 would be
    // waiting now.
    EXPECT_EQ(Form->Puzzle().SelectedSlot(), 0);
    EXPECT_EQ(Form->FocusedControl(), Form->Tile(1));
}

// ---- the focus mark -------------------------------------------------------------------------

bool SameBitmaps(TBitmap& a, TBitmap& b) {
    // Sizes are compared first, since the loop below uses the width and height of the first bitmap
    // to read rows of both.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    // Rows are compared one at a time and for three bytes per pixel, so padding at the end of a
    // row, which may hold anything, is left out.
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.ScanLine(y), b.ScanLine(y), static_cast<size_t>(a.Width()) * 3) != 0)
            return false;
    return true;
}

TEST_F(MainWindowFocusTest, TheMarkShowsOnlyOnceTheKeyboardMovesTheFocus) {
    Start();
    TBitmap atStart;
    PlatformTest::RenderForm(Form.get(), &atStart);
    Type("abc");
    Press("Right");
    TBitmap typed;
    PlatformTest::RenderForm(Form.get(), &typed);
    // Left undoes the Right (8 to 9 and back) and three BackSpaces remove "abc". The window is
    // then in its starting state, and any pixel that still differs would be a mark.
    Press("Left");
    Press("BackSpace");
    Press("BackSpace");
    Press("BackSpace");
    TBitmap back;
    PlatformTest::RenderForm(Form.get(), &back);
    EXPECT_TRUE(SameBitmaps(atStart, back)) << "keys other than Tab draw no mark";

    TabTo(Form->sbFind);
    TBitmap marked;
    PlatformTest::RenderForm(Form.get(), &marked);
    const TRect r = Form->sbFind->FormRect();
    // The mark is a black line on the button's outermost pixels with a white line just inside it.
    // Right and Bottom lie one past the last pixel, so the black corner is at Right - 1 and the
    // white line along the bottom at Bottom - 2.
    EXPECT_EQ(marked.Canvas()->Pixels(r.Left, r.Top), clBlack);
    EXPECT_EQ(marked.Canvas()->Pixels(r.Right - 1, r.Bottom - 1), clBlack);
    EXPECT_EQ(marked.Canvas()->Pixels(r.Left + 1, r.Top + 1), clWhite);
    EXPECT_EQ(marked.Canvas()->Pixels(r.Left + 34, r.Bottom - 2), clWhite);
}

TEST_F(MainWindowFocusTest, TheLettersMarkGoesAroundAllTwelveTiles) {
    Start();
    // The focus starts on the letters, where TabTo would press nothing and no mark would appear.
    // Going to sbClear first forces a real round of Tabs back to the tiles.
    TabTo(Form->sbClear);
    TabTo(Form->Tile(1));
    TBitmap marked;
    PlatformTest::RenderForm(Form.get(), &marked);
    const TRect first = Form->Tile(1)->FormRect();
    const TRect last = Form->Tile(12)->FormRect();
    EXPECT_EQ(marked.Canvas()->Pixels(first.Left, first.Top), clBlack);
    EXPECT_EQ(marked.Canvas()->Pixels(last.Right - 1, last.Bottom - 1), clBlack);
    // White one pixel in from the top right corner of the whole row: a single frame spans tiles 1
    // to 12, not one frame per tile.
    EXPECT_EQ(marked.Canvas()->Pixels(last.Right - 2, first.Top + 1), clWhite);
}

// ---- what a screen reader hears -------------------------------------------------------------

TEST_F(MainWindowFocusTest, AScreenReaderHearsWhereTheFocusIsAfterEachTab) {
    Start();
    PlatformTest::ActivateWindow(Form.get());
    // The log is made after the window is activated, so what is recorded comes from the Tabs that
    // follow.
    PlatformTest::TAccessibleEventLog log;
    Walk("Tab", 6);
    // Collects the focus events to compare; rfind with position 0 tests whether an event begins
    // with the given text, and those that do are left out.
    std::vector<std::string> focus;
    // Leaving the list gives Qt's focus back to the window itself, which Qt reports too.
    for (const std::string& event : log.Matching("focus"))
        if (event.rfind("focus 9 ", 0) != 0) focus.push_back(event);
    EXPECT_EQ(focus, (std::vector<std::string>{
                         "focus push button Clear (清除)", "focus push button Find (查找)",
                         "focus push button Dict (字典)", "focus tree Results",
                         "focus link 软件免费下载: https://example.org/", "focus text Slot 1"}))
        << "the slots are texts a letter is written into";
    // Besides the events, the state is checked: "Slot 1" must report itself focused and each other
    // child must not.
    for (const PlatformTest::TAccessibleChild& child : PlatformTest::AccessibleChildren(Form.get()))
        EXPECT_EQ(child.Focused, child.Name == "Slot 1") << child.Name;
}

// ---- Return after typing ------------------------------------------------------------------

// Counts the programs the link would start, and starts none.
class TSpawnCounter {
public:
    // SetSpawnHook hands back the hook it replaces, which is kept for the destructor. The new hook
    // captures this, so the counter must stay at one address while it is installed.
    TSpawnCounter()
        : FPrevious(SetSpawnHook([this](const TSpawnRequest&) {
              ++Count;
              return 0;
          })) {}
    ~TSpawnCounter() { SetSpawnHook(std::move(FPrevious)); }
    // A copy would put the old hook back a second time, and the installed hook would still count
    // in the first object.
    TSpawnCounter(const TSpawnCounter&) = delete;
    TSpawnCounter& operator=(const TSpawnCounter&) = delete;

    int Count = 0;

private:
    TSpawnHook FPrevious;
};

struct TTypedAfterTabCase {
    const char* Name;
    // A function instead of a pointer to the control, because the table is built before any form
    // exists; the test calls it once the form has started.
    TControl* (*Control)(TMain*);
    const char* Typed; // keys typed after the Tab, before Return
};

class ReturnAfterTypingTest : public MainWindowFocusTest,
                              public testing::WithParamInterface<TTypedAfterTabCase> {};

// Typing a letter or Backspace takes the focus to the letters: Return then finds, and the
// control Tab had reached is not pressed.
TEST_P(ReturnAfterTypingTest, RunsFindInsteadOfPressingTheTabbedControl) {
    Start();
    TSpawnCounter spawns;
    // Eleven of the twelve letters; the "l" from the table completes them, so Find gives the known
    // rows only if that key reached the letters.
    Type("trainspotxe");
    TabTo(GetParam().Control(Form.get()));
    // A backspace character stands for the BackSpace key; other characters are their own key
    // names.
    for (const char* key = GetParam().Typed; *key; ++key)
        Press(*key == '\b' ? "BackSpace" : std::string(1, *key));
    EXPECT_EQ(Form->FocusedControl(), Form->Tile(1));
    Press("Return");
    EXPECT_EQ(Form->Puzzle().Letters(), "TRAINSPOTXEL");
    EXPECT_EQ(Rows(), EightLetterRows);
    EXPECT_TRUE(Dialogs.empty());
    EXPECT_EQ(spawns.Count, 0) << "the link was opened";
}

// In the last case "q" becomes the twelfth letter, BackSpace removes it and "l" takes its place,
// so each case ends with the same twelve letters.
INSTANTIATE_TEST_SUITE_P(
    Table, ReturnAfterTypingTest,
    testing::Values(TTypedAfterTabCase{"linkThenALetter",
                                       [](TMain* f) -> TControl* { return f->LabelLink; }, "l"},
                    TTypedAfterTabCase{"dictThenALetter",
                                       [](TMain* f) -> TControl* { return f->sbDict; }, "l"},
                    TTypedAfterTabCase{"clearThenALetter",
                                       [](TMain* f) -> TControl* { return f->sbClear; }, "l"},
                    TTypedAfterTabCase{"linkThenBackspaceAndALetter",
                                       [](TMain* f) -> TControl* { return f->LabelLink; }, "q\bl"}),
    TestSupport::RowName());

// With nothing typed since the Tab, Return presses what Tab reached, as before.
TEST_F(MainWindowFocusTest, ReturnOnATabbedControlWithNothingTypedSincePressesIt) {
    Start();
    TSpawnCounter spawns;
    Type("trainspotxel");
    TabTo(Form->LabelLink);
    Press("Return");
    // Messages are processed before the count is read, so a start that the key press merely queued
    // is counted as well.
    PlatformTest::ProcessMessages();
    EXPECT_GT(spawns.Count, 0) << "the link was not opened";
    // The letters would give four rows, so an empty list shows that this Return did not run Find.
    EXPECT_TRUE(Rows().empty());
    TabTo(Form->sbClear);
    Press("Return");
    EXPECT_EQ(Form->Puzzle().Letters(), "");
}

} // namespace
