// The main window without the mouse: keys for Find, Dict, Clear and the answer length, sent
// through Qt as the keyboard sends them, to the window or to the focused result list.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/RowNames.h"

#include "platform/host/Clipboard.h"

#include <cstring>

namespace {

// Checks what the window does for each key: a test starts the form, presses keys by name, then
// reads the puzzle's letters, length and pins, the result rows, the note and the recorded dialogs.
// Answers for a dialog are queued before the key that opens it. SlotVisibilityOf and FirstSlots
// give the actual and the expected state of the twelve answer slots in the same form, so that one
// comparison covers them all. Tables of cases cover the answer length, the Dict box, the notes and
// pasting.
std::vector<bool> SlotVisibilityOf(TMain* form) {
    std::vector<bool> visible;
    for (int n = 1; n <= 12; ++n)
        visible.push_back(form->Slot(n)->Visible());
    return visible;
}

std::vector<bool> FirstSlots(int count) {
    // Entry 0 stands for slot 1, so FirstSlots(7) sets entries 0 to 6. The count must lie between
    // 0 and 12, as the loop writes without checking the size.
    std::vector<bool> visible(12, false);
    for (int n = 0; n < count; ++n)
        visible[n] = true;
    return visible;
}

class MainWindowKeysTest : public MainWindowTest {
protected:
    void Press(const std::string& key) { PlatformTest::PressKey(Form.get(), key); }
    // Names the list as the receiver, as when the list has the focus and sees a key before the
    // window does.
    void PressInList(const std::string& key) {
        PlatformTest::PressKey(Form.get(), key, Form->ListView1);
    }
    void TypeKeys(const std::string& letters) {
        // Each character is used as a key name, which works for letters; keys such as "minus" or
        // "Return" need Press.
        for (char c : letters)
            Press(std::string(1, c));
    }
};

// The rows for "trainspotxel" at the starting length of 8, in the order in which Find lists them.
const std::vector<TRow> EightLetterRows{{"1", "patients", "people under medical care"},
                                        {"2", "painters", "artists who paint pictures"},
                                        {"3", "notaries", "public officers who certify documents"},
                                        {"4", "entrails", "internal organs"}};

// ---- Find, Dict, Clear ------------------------------------------------------------------

TEST_F(MainWindowKeysTest, ReturnAndKeypadEnterRunFind) {
    Start();
    TypeKeys("trainspotxel");
    Press("Return");
    EXPECT_EQ(Rows(), EightLetterRows);
    // Emptied so that the rows checked next can come from the keypad's Enter alone.
    Form->ListView1->Items()->Clear();
    Press("KP_Enter");
    EXPECT_EQ(Rows(), EightLetterRows);
    // The key is used up: no character reaches the letters.
    EXPECT_EQ(Form->Puzzle().Letters(), "TRAINSPOTXEL");
}

TEST_F(MainWindowKeysTest, ReturnWithFewerLettersThanTheAnswerListsNothingAndSaysWhy) {
    Start();
    // Seven letters, one fewer than the starting length; the note must give both numbers, and no
    // message box may open.
    TypeKeys("trainsp");
    Press("Return");
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Dialogs.empty());
    EXPECT_EQ(Form->Note(), "8-letter words need 8 letters; 7 typed.");
}

TEST_F(MainWindowKeysTest, CtrlDAsksForAWordAndListsItsEntries) {
    Start();
    // The spaces around the word are there on purpose: the lookup must ignore them. It ignores
    // case too, as both "Apple" and "apple" are listed.
    AnswerNext({IDOK, " apple "});
    Press("ctrl+d");
    // An ASSERT, because Dialogs[0] below must not be read when no dialog was opened.
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Caption, "Dict(查字典)   ");
    const std::vector<TRow> expected{{"1", "Apple", "a round fruit"},
                                     {"2", "apple", "the fruit of the apple tree"}};
    EXPECT_EQ(Rows(), expected);
    // A plain d is a letter.
    Press("d");
    EXPECT_EQ(Form->Puzzle().Letters(), "D");
    EXPECT_EQ(Dialogs.size(), 1u);
}

TEST_F(MainWindowKeysTest, DeleteClearsTheLettersAndTheRowsAndKeepsTheLength) {
    Start();
    TypeKeys("trainspotxel");
    Press("Return");
    // Moves the length off its starting value. With 8 the last checks could not tell a length that
    // was kept from one that was reset.
    Press("Right");
    Press("Delete");
    EXPECT_EQ(Form->Puzzle().Letters(), "");
    EXPECT_EQ(Form->Tile(1)->CaptionLabel()->Caption(), "");
    EXPECT_EQ(Form->Puzzle().AnswerLength(), 9);
    EXPECT_TRUE(Rows().empty());
}

// ---- the answer length ------------------------------------------------------------------

struct LengthCase {
    const char* Name;
    // Pressed in this order, starting from length 8.
    std::vector<std::string> Keys;
    int Length;
};

using TestSupport::PrintTo;

class AnswerLengthKeysTest : public MainWindowKeysTest,
                             public testing::WithParamInterface<LengthCase> {};

TEST_P(AnswerLengthKeysTest, MoveTheHandleAndLeaveThePointer) {
    Start();
    const TPoint pointer{700, 600};
    // Puts the pointer at a known place, so the check at the end notices if a key step moves it
    // along with the handle.
    Mouse->SetCursorPos(pointer);
    for (const std::string& key : GetParam().Keys)
        Press(key);
    // The handle moves 37 pixels per slot: length 7 puts it at 32 + 37 * 7 = 291, length 9 at 365,
    // and the limits 2 and 12 at 106 and 476.
    const int length = GetParam().Length;
    EXPECT_EQ(Form->Puzzle().AnswerLength(), length);
    EXPECT_EQ(SlotVisibilityOf(Form.get()), FirstSlots(length));
    // Where a drag step to this length puts the handle: behind the last visible slot.
    EXPECT_EQ(Form->PanelSplit->Left(), 32 + 37 * length);
    EXPECT_EQ(Mouse->CursorPos(), pointer);
    EXPECT_EQ(Form->Puzzle().Letters(), "");
}

// BackAndForth goes 8, 7, 6, 7, 8, 9, 8. Of ten Lefts, six reach the lower limit of 2 and four
// must change nothing; of ten Rights, four reach 12 and six must change nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, AnswerLengthKeysTest,
    testing::Values(
        LengthCase{"LeftShortens", {"Left"}, 7}, LengthCase{"RightLengthens", {"Right"}, 9},
        LengthCase{"MinusShortens", {"minus"}, 7}, LengthCase{"PlusLengthens", {"plus"}, 9},
        LengthCase{"KeypadMinusAndPlus", {"KP_Subtract", "KP_Subtract", "KP_Add"}, 7},
        LengthCase{"HeldLeftStopsAtTwo", std::vector<std::string>(10, "Left"), 2},
        LengthCase{"HeldRightStopsAtTwelve", std::vector<std::string>(10, "Right"), 12},
        LengthCase{"BackAndForth", {"Left", "Left", "Right", "plus", "plus", "minus"}, 8},
        LengthCase{"UpAndDownChangeNothing", {"Up", "Down"}, 8}),
    TestSupport::RowName());

TEST_F(MainWindowKeysTest, FindUsesTheLengthSetByKeys) {
    Start();
    TypeKeys("trainspotxel");
    // Six steps from 8 to 2, the shortest length. The two rows expected below differ from the
    // 8-letter ones, so they show that Find reads the length as the keys left it.
    for (int i = 0; i < 6; ++i)
        Press("Left");
    Press("Return");
    const std::vector<TRow> twoLetters{{"1", "at", "in or near a place"},
                                       {"2", "ax", "a tool for chopping wood"}};
    EXPECT_EQ(Rows(), twoLetters);
}

TEST_F(MainWindowKeysTest, AKeyStepAndADragStepLeaveTheSameWindow) {
    Start();
    Press("Left");
    TBitmap byKey;
    PlatformTest::RenderForm(Form.get(), &byKey);
    // Back to 8, so that the drag starts from the same length as the key step did and both end at
    // 7.
    Press("Right");
    DragHandle(1, false);
    TBitmap byDrag;
    PlatformTest::RenderForm(Form.get(), &byDrag);
    // These are ASSERTs because comparing rows makes sense only for equal lengths and sizes; in
    // the loop an ASSERT also stops at the first row that differs instead of reporting each one.
    ASSERT_EQ(Form->Puzzle().AnswerLength(), 7);
    ASSERT_EQ(byKey.Width(), byDrag.Width());
    ASSERT_EQ(byKey.Height(), byDrag.Height());
    for (int y = 0; y < byKey.Height(); ++y)
        ASSERT_EQ(std::memcmp(byKey.ScanLine(y), byDrag.ScanLine(y), byKey.Width() * 3), 0)
            << "row " << y;
}

// ---- the result list keeps the keys it needs ----------------------------------------------

TEST_F(MainWindowKeysTest, ArrowsInTheListMoveItsSelectionNotTheHandle) {
    Start();
    TypeKeys("trainspotxel");
    Press("Return");
    PlatformTest::FocusNative(Form->ListView1);
    ASSERT_TRUE(Form->ListView1->Focused());
    PressInList("Down");
    PressInList("Down");
    const int row = Form->ListView1->ItemIndex();
    // The list must be below its first row, or the Up further down would have nowhere to go.
    ASSERT_GE(row, 1);
    // Two Rights and one Left don't cancel out: if they reached the window, the length would end
    // at 9 instead of 8.
    for (const char* key : {"Right", "Right", "Left"})
        PressInList(key);
    EXPECT_EQ(Form->Puzzle().AnswerLength(), 8);
    EXPECT_EQ(Form->ListView1->ItemIndex(), row);
    PressInList("Up");
    EXPECT_EQ(Form->ListView1->ItemIndex(), row - 1);
    EXPECT_EQ(Form->Puzzle().AnswerLength(), 8);
}

TEST_F(MainWindowKeysTest, CommandKeysWorkInTheListOnce) {
    Start();
    TypeKeys("trainspotxel");
    PlatformTest::FocusNative(Form->ListView1);
    PressInList("Return");
    EXPECT_EQ(Rows(), EightLetterRows);
    // A key handled by both the list and the window would count twice and give 6 here instead of
    // 7; the two plus keys then lead from 7 to 9.
    PressInList("minus");
    EXPECT_EQ(Form->Puzzle().AnswerLength(), 7);
    PressInList("plus");
    PressInList("plus");
    EXPECT_EQ(Form->Puzzle().AnswerLength(), 9);
    AnswerNext({IDOK, "apple"});
    PressInList("ctrl+d");
    // One dialog shows that Ctrl+D, too, was handled once.
    EXPECT_EQ(Dialogs.size(), 1u);
    PressInList("Delete");
    EXPECT_EQ(Form->Puzzle().Letters(), "");
    PressInList("q");
    EXPECT_EQ(Form->Puzzle().Letters(), "Q");
}

TEST_F(MainWindowKeysTest, KeysAfterAFailedStartDoNothing) {
    // The form starts with a file it can't read as a dictionary, so DictionaryReady stays false.
    // The keys must then leave the length at 8 and the list empty.
    StartWithFile("this is no dictionary file");
    ASSERT_FALSE(Form->DictionaryReady());
    for (const char* key : {"Left", "Right", "minus", "plus", "Delete", "Return"})
        Press(key);
    EXPECT_EQ(Form->Puzzle().AnswerLength(), 8);
    EXPECT_TRUE(Rows().empty());
}

// ---- the selected row: its whole meaning, and the Dict box ------------------------------

TEST_F(MainWindowKeysTest, ARowSelectedByKeysShowsItsWholeMeaningUntilTheSelectionMoves) {
    Start();
    TypeKeys("trainspotxel");
    Press("Return");
    // A search selects no row, so there is no tip yet.
    EXPECT_EQ(Form->ListView1->RowTip(), "");
    // Sent to the window, since the focus is still on the letters; this Down selects the first
    // row, and the next ones go to the list.
    Press("Down");
    // The tip is read after waiting messages have been processed, here and after each later move.
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Form->ListView1->RowTip(), "people under medical care");
    PressInList("Down");
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Form->ListView1->RowTip(), "artists who paint pictures");
    PressInList("Up");
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Form->ListView1->RowTip(), "people under medical care");
    // Leaving the list takes it away; coming back by keys shows it again.
    PressInList("Tab");
    PlatformTest::ProcessMessages();
    EXPECT_FALSE(Form->ListView1->Focused());
    EXPECT_EQ(Form->ListView1->RowTip(), "");
    // The selection outlives the loss of focus, so coming back shows the tip of the first row
    // again without another arrow key.
    Press("shift+Tab");
    PlatformTest::ProcessMessages();
    ASSERT_TRUE(Form->ListView1->Focused());
    EXPECT_EQ(Form->ListView1->RowTip(), "people under medical care");
    // A new search takes the rows, and the tip with them.
    PressInList("Return");
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Form->ListView1->RowTip(), "");
}

struct TDictBoxCase {
    const char* Name;
    int DownPresses; // 0: no row selected
    // The text the box holds when it opens.
    const char* Filled;
};

class DictBoxTest : public MainWindowKeysTest, public testing::WithParamInterface<TDictBoxCase> {};

TEST_P(DictBoxTest, OpensWithTheSelectedRowsWord) {
    Start();
    TypeKeys("trainspotxel");
    Press("Return");
    // The first Down goes from the letters to the first row, the next ones move in the list.
    for (int i = 0; i < GetParam().DownPresses; ++i)
        i == 0 ? Press("Down") : PressInList("Down");
    // The box is cancelled, so the rows compared at the end are those of the search and not of a
    // lookup.
    AnswerNext({IDCANCEL, ""});
    Press("ctrl+d");
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Kind, dkInputQuery);
    EXPECT_EQ(Dialogs[0].Value, GetParam().Filled);
    // Cancelled, it changes nothing.
    EXPECT_EQ(Rows(), EightLetterRows);
}

// With two presses, the first Down selects "patients" and the second moves on to "painters".
INSTANTIATE_TEST_SUITE_P(Table, DictBoxTest,
                         testing::Values(TDictBoxCase{"noRowSelected", 0, ""},
                                         TDictBoxCase{"firstRow", 1, "patients"},
                                         TDictBoxCase{"secondRow", 2, "painters"}),
                         TestSupport::RowName());

// ---- notes belong to the search that made them --------------------------------------------

struct TStaleNoteCase {
    const char* Name;
    std::vector<std::string> Keys; // pressed after the note showed
};

class StaleNoteTest : public MainWindowKeysTest,
                      public testing::WithParamInterface<TStaleNoteCase> {};

// The list then says where to start again.
TEST_P(StaleNoteTest, GoesWhenTheLettersTheLengthOrThePinsChange) {
    Start();
    // Five letters for a length of 8, so Return gives a note instead of rows; the ASSERT below
    // makes sure that there is a note to go stale.
    TypeKeys("train");
    Press("Return");
    ASSERT_EQ(Form->Note(), "8-letter words need 8 letters; 5 typed.");
    for (const std::string& key : GetParam().Keys)
        Press(key);
    // The note is replaced by the starting hint and not merely emptied, so the list never stays
    // blank without a reason.
    EXPECT_EQ(Form->Note(),
              "Type the game's letters, set the length and press Find (输入字母、设长度、按查找)");
    EXPECT_TRUE(Form->ListView1->EmptyNoteShown());
}

// For a pin, Ctrl+3 makes slot 3 wait and the letter fills it. It is the letter that makes the
// note stale: the test below presses Ctrl+3 without one, and the note stays.
INSTANTIATE_TEST_SUITE_P(Table, StaleNoteTest,
                         testing::Values(TStaleNoteCase{"aLetterTyped", {"s"}},
                                         TStaleNoteCase{"aLetterRemoved", {"BackSpace"}},
                                         TStaleNoteCase{"longer", {"Right"}},
                                         TStaleNoteCase{"shorter", {"minus"}},
                                         TStaleNoteCase{"aSlotPinned", {"ctrl+3", "a"}},
                                         TStaleNoteCase{"cleared", {"Delete"}}),
                         TestSupport::RowName());

// Keys that change nothing of the search leave its note.
TEST_F(MainWindowKeysTest, ANoteStaysWhileTheSearchStaysTheSame) {
    Start();
    TypeKeys("train");
    Press("Return");
    // A slot chosen and given up again, a move of the focus, and a Ctrl+X that must not be taken
    // for the letter x: none of them changes letters, length or pins.
    for (const char* key : {"ctrl+3", "Escape", "Tab", "ctrl+x"})
        Press(key);
    EXPECT_EQ(Form->Note(), "8-letter words need 8 letters; 5 typed.");
}

struct TPinnedNoteCase {
    const char* Name;
    std::vector<std::string> Pins; // keys that pin, after the letters
    // The full text, compared exactly, including how several pins are joined.
    const char* Note;
};

class PinnedNoteTest : public MainWindowKeysTest,
                       public testing::WithParamInterface<TPinnedNoteCase> {};

TEST_P(PinnedNoteTest, AnEmptyResultNamesThePins) {
    Start();
    TypeKeys("trainspotxel");
    for (const std::string& key : GetParam().Pins)
        Press(key);
    Press("Return");
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Form->Note(), GetParam().Note);
}

// The pinned Z or Q is not among the typed letters, so no word can fit. Pins are joined with "and"
// before the last and commas before that: two read "P in slot 1 and Q in slot 8", three read "P in
// slot 1, A in slot 2 and Q in slot 8". In onePin the two minus keys bring the length from 8 to 6
// first.
INSTANTIATE_TEST_SUITE_P(
    Table, PinnedNoteTest,
    testing::Values(
        TPinnedNoteCase{"noPins", {"plus"}, "No 9-letter words in these letters."},
        TPinnedNoteCase{"onePin",
                        {"minus", "minus", "ctrl+1", "z"},
                        "No 6-letter words with Z in slot 1 in these letters."},
        TPinnedNoteCase{"twoPins",
                        {"ctrl+1", "p", "ctrl+8", "q"},
                        "No 8-letter words with P in slot 1 and Q in slot 8 in these letters."},
        TPinnedNoteCase{"threePins",
                        {"ctrl+1", "p", "ctrl+2", "a", "ctrl+8", "q"},
                        "No 8-letter words with P in slot 1, A in slot 2 and Q in slot 8 in "
                        "these letters."}),
    TestSupport::RowName());

// Letters emptied one by one, or by a screen reader, take the pins with them as Clear does.
TEST_F(MainWindowKeysTest, LettersEmptiedByBackspaceTakeThePinsWithThem) {
    Start();
    TypeKeys("ab");
    Press("ctrl+2");
    Press("x");
    ASSERT_EQ(Form->Puzzle().Pin(2), 'X');
    // The slot stopped waiting once it had its "x", so BackSpace removes the letter B here and not
    // the pin.
    Press("BackSpace");
    EXPECT_EQ(Form->Puzzle().Pin(2), 'X') << "one letter is left";
    // Removes the last letter. The pin goes at this step, not at the one before.
    Press("BackSpace");
    EXPECT_EQ(Form->Puzzle().Letters(), "");
    EXPECT_EQ(Form->Puzzle().Pin(2), 0);
}

TEST_F(MainWindowKeysTest, LettersEmptiedByAScreenReaderTakeThePinsWithThem) {
    Start();
    TypeKeys("ab");
    Press("ctrl+2");
    Press("x");
    // Replaces the whole text in one step, found by its accessible name, without any key press;
    // the pins must go on this path as well. The ASSERT stops the test if the text could not be
    // set.
    ASSERT_TRUE(PlatformTest::SetAccessibleText(Form.get(), "Letters (字母)", ""));
    EXPECT_EQ(Form->Puzzle().Letters(), "");
    EXPECT_EQ(Form->Puzzle().Pin(2), 0);
}

// ---- letters from the clipboard -------------------------------------------------------------

struct TPasteCase {
    const char* Name;
    const char* Key;
    // Typed before the paste; pasted letters are added after these.
    const char* TypedBefore;
    const char* Clipboard;
    const char* Letters;
};

class PasteTest : public MainWindowKeysTest, public testing::WithParamInterface<TPasteCase> {};

TEST_P(PasteTest, PutsTheClipboardsLettersInAsTypingThemWould) {
    Start();
    TypeKeys(GetParam().TypedBefore);
    // Set after the typing and before the key, since the paste reads the clipboard when the key is
    // pressed.
    Clipboard()->SetAsText(GetParam().Clipboard);
    Press(GetParam().Key);
    EXPECT_EQ(Form->Puzzle().Letters(), GetParam().Letters);
    EXPECT_EQ(Clipboard()->AsText(), GetParam().Clipboard) << "the clipboard was changed";
}

// othersDropped mixes in a hyphen, a space, a tab, a line break, a digit and the two UTF-8 bytes
// of an accented e; just the letters t, r, a, i, n, s, p remain. upToTwelve has 3 letters and
// pastes 12: nine fit, and the three q at the end are dropped. plainVIsALetter shows that v
// without Ctrl types a V and leaves the clipboard alone.
INSTANTIATE_TEST_SUITE_P(
    Table, PasteTest,
    testing::Values(TPasteCase{"ctrlV", "ctrl+v", "", "trainspotxel", "TRAINSPOTXEL"},
                    TPasteCase{"shiftInsert", "shift+Insert", "", "TrainSpotXel", "TRAINSPOTXEL"},
                    TPasteCase{"othersDropped", "ctrl+v", "", "t-r a\ti\nn5s\xc3\xa9p", "TRAINSP"},
                    TPasteCase{"afterTypedLetters", "ctrl+v", "tra", "inspotxel", "TRAINSPOTXEL"},
                    TPasteCase{"upToTwelve", "ctrl+v", "tra", "inspotxelqqq", "TRAINSPOTXEL"},
                    TPasteCase{"nothingOnIt", "ctrl+v", "ab", "", "AB"},
                    TPasteCase{"plainVIsALetter", "v", "ab", "xyz", "ABV"}),
    TestSupport::RowName());

TEST_F(MainWindowKeysTest, PastedLettersFindAsTypedOnesDo) {
    Start();
    Clipboard()->SetAsText("TRAINSPOTXEL");
    Press("ctrl+v");
    // Return must run Find right after a paste, with no letter typed in between.
    Press("Return");
    EXPECT_EQ(Rows(), EightLetterRows);
}

} // namespace
