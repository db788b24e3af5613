// Letters pinned in the answer slots: by mouse, by keyboard and by a screen reader; what
// Find lists with them; and Find with fewer letters than twelve.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/RowNames.h"

namespace {

using PlatformTest::TAccessibleChild;

// patients and painters hold A in place 2, notaries in place 4, entrails in place 5.
const std::vector<TRow> EightLetterRows{{"1", "patients", "people under medical care"},
                                        {"2", "painters", "artists who paint pictures"},
                                        {"3", "notaries", "public officers who certify documents"},
                                        {"4", "entrails", "internal organs"}};

// Drives the window as a user would and reads the outcome from Puzzle(), the slots' captions and
// the result rows. In Puzzle(), slots count from 1 and a SelectedSlot() of 0 means that none is
// selected.
class MainWindowPinsTest : public MainWindowTest {
protected:
    void ClickSlot(int n) { Click(Form->Slot(n)); }
    void Press(const std::string& key) { PlatformTest::PressKey(Form.get(), key); }
    void Find() { Click(Form->sbFind); }

    // Keeps just the words, in list order, for tests where the row numbers and meanings don't
    // matter.
    std::vector<std::string> Words() const {
        std::vector<std::string> words;
        for (const TRow& row : Rows())
            words.push_back(row.Word);
        return words;
    }

    // The colour of slot n's face, a few pixels inside its border, as it was last painted.
    TColor FaceOf(int n) {
        // Paints the form anew on each call, so the colour reflects the state at that moment and
        // not that of an earlier picture.
        PlatformTest::RenderForm(Form.get(), &Shot);
        const TPoint p = At(Form->Slot(n), 4, 4);
        return Shot.PixelAt(p.X, p.Y);
    }

    // Takes the children whose name starts with "Slot ", which leaves out the letters' field
    // although its role is also text. Hidden slots are not reported, so slot n is found at index n
    // - 1. The result is a snapshot: call again after a change.
    std::vector<TAccessibleChild> Slots() const {
        std::vector<TAccessibleChild> slots;
        for (const TAccessibleChild& child : PlatformTest::AccessibleChildren(Form.get()))
            if (child.Name.rfind("Slot ", 0) == 0) slots.push_back(child);
        return slots;
    }

    TBitmap Shot;
};

// ---- the mouse ---------------------------------------------------------------------------

TEST_F(MainWindowPinsTest, AClickSelectsASlotAndTheNextLetterPinsIt) {
    TMain* form = Start();
    Type("trainspotxel");
    // Taken before the click, as the colour to compare with while slot 2 is selected and again
    // after it is pinned.
    const TColor plain = FaceOf(2);
    ClickSlot(2);
    EXPECT_EQ(form->Puzzle().SelectedSlot(), 2);
    EXPECT_NE(FaceOf(2), plain) << "a selected slot looks selected";
    EXPECT_EQ(FaceOf(3), plain);

    Type("a");
    EXPECT_EQ(form->Puzzle().Pin(2), 'A');
    // Pinning ends the selection, so a further letter would go to the tiles and not replace the
    // pin.
    EXPECT_EQ(form->Puzzle().SelectedSlot(), 0);
    EXPECT_EQ(form->Slot(2)->Caption(), "A");
    EXPECT_NE(form->Slot(2)->Font()->Color(), form->Slot(3)->Font()->Color());
    EXPECT_EQ(FaceOf(2), plain);
    // The letter went into the slot, not into the tiles.
    EXPECT_EQ(form->Puzzle().Letters(), "TRAINSPOTXEL");
    // The pattern has one character per shown slot, a dot for an open one. Eight slots with A in
    // the second give ".A......".
    EXPECT_EQ(form->Puzzle().Pattern(), ".A......");

    Find();
    // patients and painters have A as their second letter; notaries has O there and entrails has
    // N, so those two drop out.
    EXPECT_EQ(Words(), (std::vector<std::string>{"patients", "painters"}));
    EXPECT_EQ(Rows()[1], (TRow{"2", "painters", "artists who paint pictures"}));
}

TEST_F(MainWindowPinsTest, AClickOnAPinnedSlotUnpinsItAndFindListsEveryRowAgain) {
    TMain* form = Start();
    Type("trainspotxel");
    ClickSlot(4);
    Type("A");
    Find();
    EXPECT_EQ(Words(), std::vector<std::string>{"notaries"});
    ClickSlot(4);
    // A pin of 0, the null character and not the digit, means an open slot. The click that unpins
    // does not select the slot as well, as the next check shows.
    EXPECT_EQ(form->Puzzle().Pin(4), 0);
    EXPECT_EQ(form->Puzzle().SelectedSlot(), 0);
    EXPECT_EQ(form->Slot(4)->Caption(), "4");
    // A pinned slot has a font colour of its own. Unpinning has to return it to the parent's font,
    // not just change the caption back.
    EXPECT_TRUE(form->Slot(4)->ParentFont());
    Find();
    EXPECT_EQ(Rows(), EightLetterRows);
}

TEST_F(MainWindowPinsTest, ASecondClickOnTheSelectedSlotEndsTheSelection) {
    TMain* form = Start();
    ClickSlot(5);
    ClickSlot(5);
    EXPECT_EQ(form->Puzzle().SelectedSlot(), 0);
    // With the selection gone the letter goes to the tiles, which shows that the second click did
    // more than change how the slot looks.
    Type("e");
    EXPECT_EQ(form->Puzzle().Pin(5), 0);
    EXPECT_EQ(form->Puzzle().Letters(), "E");
}

TEST_F(MainWindowPinsTest, EscapeEndsTheSelectionAndChangesNothing) {
    TMain* form = Start();
    // Eleven letters, one short of the limit of twelve, so that the L typed after Escape still
    // finds a free tile.
    Type("trainspotxe");
    ClickSlot(1);
    Type("n");
    ClickSlot(3);
    Press("Escape");
    EXPECT_EQ(form->Puzzle().SelectedSlot(), 0);
    EXPECT_EQ(form->Puzzle().Pattern(), "N.......");
    EXPECT_EQ(form->Puzzle().Letters(), "TRAINSPOTXE");
    // The next letter goes to the tiles again.
    Type("l");
    EXPECT_EQ(form->Puzzle().Letters(), "TRAINSPOTXEL");
    EXPECT_EQ(form->Puzzle().Pin(3), 0);
}

TEST_F(MainWindowPinsTest, APinnedLetterThePoolCannotGiveLeavesTheListEmpty) {
    Start();
    Type("trainspotxel");
    // Fills the list first, so the empty list at the end must come from the second Find and is not
    // just the state at the start.
    Find();
    ClickSlot(1);
    Type("z");
    Find();
    EXPECT_TRUE(Rows().empty());
}

TEST_F(MainWindowPinsTest, ShorteningTheAnswerDropsThePinsOfHiddenSlots) {
    TMain* form = Start();
    ClickSlot(2);
    Type("a");
    ClickSlot(8);
    Type("s");
    // Slot 7 is selected and slot 8 pinned when the length drops from 8 to 6, so one hidden slot
    // tests the selection and the other the pin. The pin in slot 2 has to stay.
    ClickSlot(7);
    Press("minus");
    Press("minus");
    EXPECT_EQ(form->Puzzle().AnswerLength(), 6);
    EXPECT_EQ(form->Puzzle().Pin(8), 0);
    EXPECT_EQ(form->Puzzle().SelectedSlot(), 0) << "the selected slot is hidden";
    EXPECT_EQ(form->Puzzle().Pattern(), ".A....");
    // Showing slot 8 again shows it open, with its number.
    Press("plus");
    // Growing back to eight slots must not bring the S back: a pin is lost when its slot is
    // hidden, not just kept out of sight.
    Press("plus");
    EXPECT_EQ(form->Puzzle().Pattern(), ".A......");
    EXPECT_EQ(form->Slot(8)->Caption(), "8");
}

TEST_F(MainWindowPinsTest, ClearEmptiesThePinsWithTheTiles) {
    TMain* form = Start();
    Type("trainspotxel");
    ClickSlot(2);
    Type("a");
    // Leaves slot 3 selected with slot 2 pinned, so Clear has a selection to end as well as a pin
    // to remove.
    ClickSlot(3);
    Click(form->sbClear);
    EXPECT_EQ(form->Puzzle().Letters(), "");
    EXPECT_EQ(form->Puzzle().Pattern(), "........");
    EXPECT_EQ(form->Puzzle().SelectedSlot(), 0);
    EXPECT_EQ(form->Slot(2)->Caption(), "2");
}

TEST_F(MainWindowPinsTest, HiddenSlotsTakeNoClick) {
    TMain* form = Start();
    Press("minus");
    EXPECT_FALSE(form->Slot(8)->Visible());
    // Calls the handler directly with the hidden slot, so the refusal is tested in the handler
    // itself and does not rest on the slot being out of the mouse's reach.
    form->SlotClick(form->Slot(8));
    EXPECT_EQ(form->Puzzle().SelectedSlot(), 0);
}

// ---- the keyboard ------------------------------------------------------------------------

struct TKeyPinCase {
    const char* Name;
    std::vector<std::string> Keys; // after TRAINSPOTXEL
    std::string Pattern;
    // The slot still selected after the keys, or 0 for none.
    int Selected;
    std::vector<std::string> Found; // by Return afterwards
};

using TestSupport::PrintTo;

class KeyPinTest : public MainWindowPinsTest, public testing::WithParamInterface<TKeyPinCase> {};

// Each row starts from twelve letters and eight slots, and neither may change: arrows, BackSpace
// and Delete act on the selected slot here, not on the length or the tiles. A letter that misses a
// slot finds the tiles full, as with ctrl+9 and then A.
TEST_P(KeyPinTest, PinsAsTheMouseDoes) {
    TMain* form = Start();
    Type("trainspotxel");
    for (const std::string& key : GetParam().Keys)
        Press(key);
    EXPECT_EQ(form->Puzzle().Pattern(), GetParam().Pattern);
    EXPECT_EQ(form->Puzzle().SelectedSlot(), GetParam().Selected);
    EXPECT_EQ(form->Puzzle().Letters(), "TRAINSPOTXEL");
    EXPECT_EQ(form->Puzzle().AnswerLength(), 8);
    Press("Return");
    EXPECT_EQ(Words(), GetParam().Found);
}

// Must stand above the table that copies it, since objects in one source file are initialised from
// top to bottom. The order is that of EightLetterRows.
const std::vector<std::string> AllEight{"patients", "painters", "notaries", "entrails"};

// The BackSpace and Delete rows reach the pinned slot 5 by an arrow from its neighbour, because
// ctrl+5 itself would unpin it: ctrl+6 and Left lands on 5 with the pin intact. In
// rightStopsAtTheLastShownSlot, S in place 8 still lists all four words, as each ends in S.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyPinTest,
    testing::Values(
        TKeyPinCase{"ctrlDigitSelects", {"ctrl+2"}, "........", 2, AllEight},
        TKeyPinCase{
            "ctrlDigitAndALetterPin", {"ctrl+2", "a"}, ".A......", 0, {"patients", "painters"}},
        TKeyPinCase{
            "ctrlDigitOnAPinnedSlotUnpins", {"ctrl+2", "a", "ctrl+2"}, "........", 0, AllEight},
        TKeyPinCase{"arrowsMoveTheSelection",
                    {"ctrl+2", "Right", "Right", "a"},
                    "...A....",
                    0,
                    {"notaries"}},
        TKeyPinCase{
            "leftStopsAtTheFirstSlot", {"ctrl+1", "Left", "n"}, "N.......", 0, {"notaries"}},
        TKeyPinCase{"rightStopsAtTheLastShownSlot",
                    {"ctrl+7", "Right", "Right", "s"},
                    ".......S",
                    0,
                    AllEight},
        TKeyPinCase{"backspaceUnpinsTheSelectedSlot",
                    {"ctrl+5", "a", "ctrl+6", "Left", "BackSpace"},
                    "........",
                    0,
                    AllEight},
        TKeyPinCase{"deleteUnpinsAndKeepsTheLetters",
                    {"ctrl+5", "a", "ctrl+4", "Right", "Delete"},
                    "........",
                    0,
                    AllEight},
        TKeyPinCase{"escapeEnds", {"ctrl+3", "Escape"}, "........", 0, AllEight},
        TKeyPinCase{"ctrlZeroIsSlotTenHiddenHere", {"ctrl+0"}, "........", 0, AllEight},
        TKeyPinCase{"ctrlNineIsHiddenHere", {"ctrl+9", "a"}, "........", 0, AllEight}),
    TestSupport::RowName());

// The same key does two jobs. With slot 3 selected, Left moves the selection to 2 and the length
// stays 8; after Escape, Left shortens the answer to 7.
TEST_F(MainWindowPinsTest, ASelectionTakesTheArrowsWhileItLasts) {
    TMain* form = Start();
    Press("ctrl+3");
    Press("Left");
    EXPECT_EQ(form->Puzzle().AnswerLength(), 8);
    EXPECT_EQ(form->Puzzle().SelectedSlot(), 2);
    Press("Escape");
    Press("Left");
    EXPECT_EQ(form->Puzzle().AnswerLength(), 7);
}

// ---- a screen reader ---------------------------------------------------------------------

TEST_F(MainWindowPinsTest, EachShownSlotIsATextNamedForItsSlotWithItsLetter) {
    TMain* form = Start();
    std::vector<TAccessibleChild> slots = Slots();
    // ASSERT, as the loop below reads eight entries by index.
    ASSERT_EQ(slots.size(), 8u);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(slots[n - 1].Name, "Slot " + std::to_string(n));
        EXPECT_EQ(slots[n - 1].Role, "text");
        EXPECT_EQ(slots[n - 1].Value, "");
    }
    ClickSlot(3);
    Type("a");
    EXPECT_EQ(Slots()[2].Value, "A");
    Press("minus");
    // A slot that is hidden also leaves the list a screen reader sees, so one step shorter gives
    // seven.
    EXPECT_EQ(Slots().size(), 7u);
    EXPECT_EQ(form->Puzzle().AnswerLength(), 7);
}

struct TSpokenPinCase {
    const char* Name;
    std::string Text;
    // The pattern after the text is written to slot 4, which already holds R.
    std::string Pattern;
};

class SpokenPinTest : public MainWindowPinsTest,
                      public testing::WithParamInterface<TSpokenPinCase> {};

// Slot 4 starts with R pinned so that the two outcomes differ: an empty text gives "........",
// while a refused one such as "ab" leaves "...R....". The write itself must succeed in both cases,
// so the pattern alone tells them apart.
TEST_P(SpokenPinTest, WritingASlotsTextPinsOrUnpins) {
    TMain* form = Start();
    ClickSlot(4);
    Type("r");
    ASSERT_TRUE(PlatformTest::SetAccessibleText(form, "Slot 4", GetParam().Text));
    EXPECT_EQ(form->Puzzle().Pattern(), GetParam().Pattern);
    // Index 3 of the pattern is slot 4, as the string counts from 0 and the slots from 1.
    const char pin = GetParam().Pattern[3];
    EXPECT_EQ(Slots()[3].Value, pin == OpenPlace ? "" : std::string(1, pin));
    // No letter was typed into the tiles, so a pin does not depend on the pool holding that
    // letter.
    EXPECT_EQ(form->Puzzle().Letters(), "");
}

// Blanks around a letter are ignored, and a text of blanks alone counts as empty. The last row is
// é, a single character but two bytes in UTF-8 and outside A to Z, so it changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, SpokenPinTest,
    testing::Values(TSpokenPinCase{"lowerLetter", "a", "...A...."},
                    TSpokenPinCase{"upperLetter", "E", "...E...."},
                    TSpokenPinCase{"letterWithBlanks", " s ", "...S...."},
                    TSpokenPinCase{"nothingUnpins", "", "........"},
                    TSpokenPinCase{"blankUnpins", " ", "........"},
                    TSpokenPinCase{"twoLettersChangeNothing", "ab", "...R...."},
                    TSpokenPinCase{"digitChangesNothing", "7", "...R...."},
                    TSpokenPinCase{"wideLetterChangesNothing", "\xc3\xa9", "...R...."}),
    TestSupport::RowName());

TEST_F(MainWindowPinsTest, AScreenReaderPinsAndFindUsesIt) {
    TMain* form = Start();
    Type("trainspotxel");
    ASSERT_TRUE(PlatformTest::SetAccessibleText(form, "Slot 5", "a"));
    Find();
    // Of the four words, entrails alone has A in place 5.
    EXPECT_EQ(Words(), std::vector<std::string>{"entrails"});
    ASSERT_TRUE(PlatformTest::SetAccessibleText(form, "Slot 5", ""));
    Find();
    EXPECT_EQ(Rows(), EightLetterRows);
}

// ---- fewer letters -----------------------------------------------------------------------

TEST_F(MainWindowPinsTest, FindRunsWithAsManyLettersAsTheAnswerIsLong) {
    TMain* form = Start();
    // Nine letters for an eight-letter answer: Find needs at least as many letters as the answer
    // is long, not the full twelve.
    Type("patientsx");
    Find();
    EXPECT_EQ(Words(), std::vector<std::string>{"patients"});
    EXPECT_EQ(form->Note(), "");
    Type("\b\b");
    EXPECT_EQ(form->Puzzle().Letters(), "PATIENT");
    Find();
    // Two letters removed leave seven, one too few. Find then gives its reason in the list's note,
    // clears the row of the earlier Find and opens no dialog.
    EXPECT_EQ(form->Note(), "8-letter words need 8 letters; 7 typed.");
    EXPECT_TRUE(form->ListView1->EmptyNoteShown());
    EXPECT_TRUE(Words().empty());
    EXPECT_TRUE(Dialogs.empty());
    // The next Find that runs takes the note away.
    Type("s");
    Find();
    EXPECT_EQ(form->Note(), "");
    EXPECT_FALSE(form->ListView1->EmptyNoteShown());
    EXPECT_EQ(Words(), std::vector<std::string>{"patients"});
}

TEST_F(MainWindowPinsTest, FindWithoutLettersSaysHowManyItNeeds) {
    TMain* form = Start();
    // Shortens the answer to seven first, so the number in the note must come from the current
    // length and not from the eight at the start.
    Press("minus");
    Find();
    EXPECT_EQ(form->Note(), "7-letter words need 7 letters; 0 typed.");
    EXPECT_TRUE(Rows().empty());
}

} // namespace
