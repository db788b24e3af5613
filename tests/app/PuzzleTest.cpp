// The puzzle's rules without a window: letters, the answer length, pins and the selected
// slot, and what each operation reports.

#include "app/Puzzle.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// One operation, as a short line: "add a", "remove", "letters abc", "clear", "length 5",
// "step -1", "select 3", "pin 2 a", "unpin 2", "toggle 2", "type a", "move 1",
// "keyboard 1", "tile 3".
void Apply(TPuzzle& puzzle, const std::string& step) {
    // The step is read as whitespace-separated words: the first picks the operation, the rest are
    // its arguments. Numbers go to the puzzle as written, so a row can pass values outside the
    // range, such as "length 40" or "select 9", and see how the puzzle itself handles them.
    std::istringstream in(step);
    std::string op;
    in >> op;
    std::string text;
    int n = 0;
    // The branches for operations with a number read their arguments inside the condition. Because
    // && stops early, the stream is touched only once the name has matched; if the read then
    // fails, no later name matches either and the chain ends in the failure at the bottom.
    if (op == "add") {
        in >> text;
        // The character is passed exactly as it stands in the row, so upper-casing and refusal are
        // left to the puzzle. If the step has no letter, at(0) throws instead of passing on a
        // made-up character.
        puzzle.AddLetter(text.at(0));
    } else if (op == "remove") {
        puzzle.RemoveLetter();
    } else if (op == "letters") {
        // The rest of the line is taken, not one word, after skipping the space behind the
        // operation. A bare "letters" leaves text empty, and that is how a row asks for SetLetters
        // with an empty string.
        std::getline(in >> std::ws, text);
        puzzle.SetLetters(text);
    } else if (op == "clear") {
        puzzle.Clear();
    } else if (op == "length" && in >> n) {
        puzzle.SetAnswerLength(n);
    } else if (op == "step" && in >> n) {
        puzzle.StepAnswerLength(n);
    } else if (op == "select" && in >> n) {
        puzzle.Select(n);
    } else if (op == "pin" && in >> n >> text) {
        puzzle.PinSlot(n, text.at(0));
    } else if (op == "unpin" && in >> n) {
        puzzle.Unpin(n);
    } else if (op == "toggle" && in >> n) {
        puzzle.ToggleSlot(n);
    } else if (op == "type" && in >> text) {
        puzzle.TypeIntoSelectedSlot(text.at(0));
    } else if (op == "move" && in >> n) {
        // The number is an offset from the selected slot, not a slot: "move -1" from slot 3
        // selects slot 2.
        puzzle.MoveSelection(n);
    } else if (op == "keyboard" && in >> n) {
        puzzle.SetKeyboardInSlots(n != 0);
    } else if (op == "tile" && in >> n) {
        puzzle.ToggleTile(n);
    } else {
        // FAIL() returns from this function only, which is why Apply must return void. The calling
        // test runs on after a mistyped step, but it is already marked as failed.
        FAIL() << "unknown step: " << step;
    }
}

// A report as a line: the kinds changed, then the slots, "" for none.
std::string Describe(const TPuzzleChange& change) {
    // Each part is added with a space behind it and the last space is dropped at the end. A change
    // with Letters, Pins and slots 2 and 5 gives "letters pins 2 5". The order of kinds is fixed
    // here, so the expected texts in the tables must follow it.
    std::string text;
    if (change.Letters) text += "letters ";
    if (change.Length) text += "length ";
    if (change.Pins) text += "pins ";
    if (change.Selection) text += "selection ";
    if (change.Tile) text += "tile ";
    // Slots count from 1, so position 0 is not looked at. The numbers come out ascending whatever
    // the direction of the change: a selection going from 3 to 2 reads "selection 2 3".
    for (int n = 1; n <= TPuzzle::MaxLetters; ++n)
        if (change.Slots.test(n)) text += std::to_string(n) + " ";
    // pop_back on an empty string is undefined, hence the check for a change that has nothing set.
    if (!text.empty()) text.pop_back();
    return text;
}

// Rows fill this struct by position, so a field added or moved here means changing the rows in the
// four tables that use it.
struct TRuleCase {
    const char* Name;
    std::vector<std::string> Before; // not watched
    std::string Step;                // watched: one report at most
    std::string Letters;
    int Length;
    // One character for each shown slot: a dot for an open one, the upper-case letter for a pinned
    // one. Its length therefore agrees with Length.
    std::string Pattern;
    // Counted from 1, with 0 for no selection.
    int Selected;
    std::string Report; // what the step reported, "" when nothing
};

using TestSupport::PrintTo;

// Shared by four tables below, for letters, length, slots and clearing. Each is instantiated under
// its own prefix, which keeps their test names apart.
class PuzzleRuleTest : public testing::TestWithParam<TRuleCase> {};

TEST_P(PuzzleRuleTest, KeepsItsRulesAndReportsTheChangeOnce) {
    const TRuleCase& c = GetParam();
    // Rows without a length step start from 8, hence the eight dots in so many expected patterns.
    TPuzzle puzzle(8);
    for (const std::string& step : c.Before)
        Apply(puzzle, step);
    std::vector<std::string> reports;
    // The observer is added only after the preparing steps, so their reports never reach the list.
    // Adding it earlier would break the rows that have a Before.
    puzzle.AddObserver([&](const TPuzzleChange& change) { reports.push_back(Describe(change)); });
    Apply(puzzle, c.Step);

    EXPECT_EQ(puzzle.Letters(), c.Letters);
    EXPECT_EQ(puzzle.AnswerLength(), c.Length);
    EXPECT_EQ(puzzle.Pattern(), c.Pattern);
    EXPECT_EQ(puzzle.SelectedSlot(), c.Selected);
    // Whole lists are compared, so the number of reports is checked along with the text. A step
    // that reports twice fails, and so does one that sends a report with nothing set when none is
    // expected: that gives a list holding "", not an empty list.
    const std::vector<std::string> expected =
        c.Report.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Report};
    EXPECT_EQ(reports, expected);
}

// Exactly as many letters as the puzzle takes, so one more is refused. The t occurs twice, which
// shows that repeated letters are kept.
const std::vector<std::string> Twelve{"letters trainspotxel"};

// A refused step leaves everything as it was: "letters ab1" over A keeps A instead of taking the
// valid part. Pins go when the letters become empty, not merely when there are fewer: removing one
// of two keeps the X in slot 2. In "letters pins selection 2 4", slot 2 lost its pin and slot 4
// its selection, all in one report.
INSTANTIATE_TEST_SUITE_P(
    Letters, PuzzleRuleTest,
    testing::Values(
        TRuleCase{"addUpperCases", {}, "add q", "Q", 8, "........", 0, "letters"},
        TRuleCase{"addAfterOthers", {"add a"}, "add b", "AB", 8, "........", 0, "letters"},
        TRuleCase{"addThirteenthRefused", Twelve, "add z", "TRAINSPOTXEL", 8, "........", 0, ""},
        TRuleCase{"addDigitRefused", {}, "add 7", "", 8, "........", 0, ""},
        TRuleCase{"addWideByteRefused", {}, "add \xc3", "", 8, "........", 0, ""},
        TRuleCase{
            "removeTakesTheLast", {"letters abc"}, "remove", "AB", 8, "........", 0, "letters"},
        TRuleCase{"removeWithNoneReportsNothing", {}, "remove", "", 8, "........", 0, ""},
        TRuleCase{
            "setInWhole", {}, "letters abcdefghijkl", "ABCDEFGHIJKL", 8, "........", 0, "letters"},
        TRuleCase{
            "setThirteenRefused", {"add a"}, "letters abcdefghijklm", "A", 8, "........", 0, ""},
        TRuleCase{"setWithDigitRefused", {"add a"}, "letters ab1", "A", 8, "........", 0, ""},
        TRuleCase{"setTheSameReportsNothing", {"add a"}, "letters a", "A", 8, "........", 0, ""},
        TRuleCase{"setEmptyEmpties", {"add a"}, "letters", "", 8, "........", 0, "letters"},
        TRuleCase{"removeTheLastTakesThePins",
                  {"add a", "pin 2 x", "pin 5 y"},
                  "remove",
                  "",
                  8,
                  "........",
                  0,
                  "letters pins 2 5"},
        TRuleCase{"removeTheLastEndsTheSelection",
                  {"add a", "pin 2 x", "select 4"},
                  "remove",
                  "",
                  8,
                  "........",
                  0,
                  "letters pins selection 2 4"},
        TRuleCase{"removeOneOfTwoKeepsThePins",
                  {"letters ab", "pin 2 x"},
                  "remove",
                  "A",
                  8,
                  ".X......",
                  0,
                  "letters"},
        TRuleCase{"setEmptyTakesThePins",
                  {"add a", "pin 3 z"},
                  "letters",
                  "",
                  8,
                  "........",
                  0,
                  "letters pins 3"}),
    TestSupport::RowName());

// Mending a typo: a tile chosen, then a letter typed or Backspace.
struct TTileCase {
    const char* Name;
    std::vector<std::string> Before; // not watched
    std::string Step;                // watched: one report at most
    std::string Letters;
    // The position of the chosen letter, counted from 1, or 0 when none is chosen. It is separate
    // from the selected answer slot.
    int SelectedTile;
    // A change of tile appears as the bare word "tile", without a position, since the numbers in a
    // report are answer slots.
    std::string Report;
};

// Separate from the rule rows because these check the chosen tile and leave out length, pattern
// and selected slot.
class PuzzleTileTest : public testing::TestWithParam<TTileCase> {};

TEST_P(PuzzleTileTest, ATileChosenIsMendedByTheNextKey) {
    const TTileCase& c = GetParam();
    TPuzzle puzzle(8);
    for (const std::string& step : c.Before)
        Apply(puzzle, step);
    std::vector<std::string> reports;
    // Watching starts after the tile has been chosen in Before, so a "tile" in the report comes
    // from the step itself.
    puzzle.AddObserver([&](const TPuzzleChange& change) { reports.push_back(Describe(change)); });
    Apply(puzzle, c.Step);

    EXPECT_EQ(puzzle.Letters(), c.Letters);
    EXPECT_EQ(puzzle.SelectedTile(), c.SelectedTile);
    const std::vector<std::string> expected =
        c.Report.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Report};
    EXPECT_EQ(reports, expected);
}

// With tile 2 of ABC chosen, adding x gives AXC and ends the choice. Adding b leaves the letters
// equal, so only "tile" is reported, while a refused digit keeps the choice open. Replacing does
// not lengthen the letters, so it works with twelve of them, where a plain add is refused.
INSTANTIATE_TEST_SUITE_P(
    Tiles, PuzzleTileTest,
    testing::Values(
        TTileCase{"chooseATile", {"letters abc"}, "tile 2", "ABC", 2, "tile"},
        TTileCase{"chooseAnother", {"letters abc", "tile 2"}, "tile 3", "ABC", 3, "tile"},
        TTileCase{"chooseItAgainEnds", {"letters abc", "tile 2"}, "tile 2", "ABC", 0, "tile"},
        TTileCase{"anEmptyTileIsNoChoice", {"letters abc"}, "tile 4", "ABC", 0, ""},
        TTileCase{
            "aLetterReplacesIt", {"letters abc", "tile 2"}, "add x", "AXC", 0, "letters tile"},
        TTileCase{
            "theSameLetterOnlyEndsTheChoice", {"letters abc", "tile 2"}, "add b", "ABC", 0, "tile"},
        TTileCase{"aDigitChangesNothing", {"letters abc", "tile 2"}, "add 5", "ABC", 2, ""},
        TTileCase{"twelveLettersCanBeMended",
                  {"letters trainspotxel", "tile 12"},
                  "add s",
                  "TRAINSPOTXES",
                  0,
                  "letters tile"},
        TTileCase{"backspaceRemovesTheChosenOne",
                  {"letters abc", "tile 1"},
                  "remove",
                  "BC",
                  0,
                  "letters tile"},
        TTileCase{
            "withoutAChoiceBackspaceTakesTheLast", {"letters abc"}, "remove", "AB", 0, "letters"},
        TTileCase{"clearEndsTheChoice", {"letters abc", "tile 3"}, "clear", "", 0, "letters tile"},
        TTileCase{"newLettersEndTheChoice",
                  {"letters abc", "tile 3"},
                  "letters xy",
                  "XY",
                  0,
                  "letters tile"}),
    TestSupport::RowName());

// Lengths are clamped to 2 to 12, and a report follows only if the result differs: "length 40"
// from 8 reports 12, but a step up from 12 reports nothing. Shortening to 6 drops the pin in slot
// 8 for good, so going back to 8 shows it open. The number of letters does not limit the length.
INSTANTIATE_TEST_SUITE_P(
    Length, PuzzleRuleTest,
    testing::Values(
        TRuleCase{"stepUp", {}, "step 1", "", 9, ".........", 0, "length"},
        TRuleCase{"stepDown", {}, "step -1", "", 7, ".......", 0, "length"},
        TRuleCase{"notBelowTwo", {"length 2"}, "step -1", "", 2, "..", 0, ""},
        TRuleCase{"notAboveTwelve", {"length 12"}, "step 1", "", 12, "............", 0, ""},
        TRuleCase{"setClampsLow", {}, "length 0", "", 2, "..", 0, "length"},
        TRuleCase{"setClampsHigh", {}, "length 40", "", 12, "............", 0, "length"},
        TRuleCase{"sameReportsNothing", {}, "length 8", "", 8, "........", 0, ""},
        TRuleCase{"hiddenSlotLosesItsPin",
                  {"pin 2 a", "pin 8 s"},
                  "length 6",
                  "",
                  6,
                  ".A....",
                  0,
                  "length pins 8"},
        TRuleCase{"shownAgainIsOpen",
                  {"pin 2 a", "pin 8 s", "length 6"},
                  "length 8",
                  "",
                  8,
                  ".A......",
                  0,
                  "length"},
        TRuleCase{"hiddenSelectionEnds",
                  {"select 7"},
                  "length 6",
                  "",
                  6,
                  "......",
                  0,
                  "length selection 7"},
        TRuleCase{"shownSelectionStays", {"select 3"}, "length 6", "", 6, "......", 3, "length"},
        TRuleCase{"lettersStay", Twelve, "length 3", "TRAINSPOTXEL", 3, "...", 0, "length"}),
    TestSupport::RowName());

// A report names both the slot left and the slot entered. With the keyboard in the slots, typing
// into 3 pins it and selects 4, giving "pins selection 3 4"; in the last slot the selection cannot
// move, so only "pins 8" remains. Toggling pinned slot 4 while 6 is selected opens 4 and ends the
// selection, so both appear.
INSTANTIATE_TEST_SUITE_P(
    Slots, PuzzleRuleTest,
    testing::Values(
        TRuleCase{"selectWaits", {}, "select 3", "", 8, "........", 3, "selection 3"},
        TRuleCase{
            "selectAnotherMoves", {"select 3"}, "select 5", "", 8, "........", 5, "selection 3 5"},
        TRuleCase{
            "selectHiddenEnds", {"select 3"}, "select 9", "", 8, "........", 0, "selection 3"},
        TRuleCase{"selectZeroEnds", {"select 3"}, "select 0", "", 8, "........", 0, "selection 3"},
        TRuleCase{"pinUpperCases", {}, "pin 2 a", "", 8, ".A......", 0, "pins 2"},
        TRuleCase{"pinHiddenRefused", {}, "pin 9 a", "", 8, "........", 0, ""},
        TRuleCase{"pinDigitRefused", {}, "pin 2 7", "", 8, "........", 0, ""},
        TRuleCase{"pinEndsItsSelection",
                  {"select 2"},
                  "pin 2 a",
                  "",
                  8,
                  ".A......",
                  0,
                  "pins selection 2"},
        TRuleCase{
            "pinKeepsAnotherSelection", {"select 5"}, "pin 2 a", "", 8, ".A......", 5, "pins 2"},
        TRuleCase{"pinWithKeyboardKeepsSelection",
                  {"keyboard 1", "select 2"},
                  "pin 2 a",
                  "",
                  8,
                  ".A......",
                  2,
                  "pins 2"},
        TRuleCase{"pinTheSameReportsNothing", {"pin 2 a"}, "pin 2 A", "", 8, ".A......", 0, ""},
        TRuleCase{"unpinOpens", {"pin 2 a"}, "unpin 2", "", 8, "........", 0, "pins 2"},
        TRuleCase{"unpinOpenReportsNothing", {}, "unpin 2", "", 8, "........", 0, ""},
        TRuleCase{"unpinEndsItsSelection",
                  {"pin 4 a", "select 4"},
                  "unpin 4",
                  "",
                  8,
                  "........",
                  0,
                  "pins selection 4"},
        TRuleCase{"toggleOpenSelects", {}, "toggle 4", "", 8, "........", 4, "selection 4"},
        TRuleCase{
            "toggleSelectedEnds", {"select 4"}, "toggle 4", "", 8, "........", 0, "selection 4"},
        TRuleCase{"togglePinnedUnpins",
                  {"pin 4 a", "select 6"},
                  "toggle 4",
                  "",
                  8,
                  "........",
                  0,
                  "pins selection 4 6"},
        TRuleCase{"toggleHiddenNothing", {}, "toggle 9", "", 8, "........", 0, ""},
        TRuleCase{
            "typePinsAndEnds", {"select 3"}, "type e", "", 8, "..E.....", 0, "pins selection 3"},
        TRuleCase{"typeWithKeyboardMovesOn",
                  {"keyboard 1", "select 3"},
                  "type e",
                  "",
                  8,
                  "..E.....",
                  4,
                  "pins selection 3 4"},
        TRuleCase{"typeWithKeyboardStaysOnTheLast",
                  {"keyboard 1", "select 8"},
                  "type e",
                  "",
                  8,
                  ".......E",
                  8,
                  "pins 8"},
        TRuleCase{"typeWithoutSelectionNothing", {}, "type e", "", 8, "........", 0, ""},
        TRuleCase{"typeDigitNothing", {"select 3"}, "type 5", "", 8, "........", 3, ""},
        TRuleCase{"typeLeavesTheLetters",
                  {"add a", "select 1"},
                  "type b",
                  "A",
                  8,
                  "B.......",
                  0,
                  "pins selection 1"},
        TRuleCase{"moveLeft", {"select 3"}, "move -1", "", 8, "........", 2, "selection 2 3"},
        TRuleCase{"moveStopsAtTheFirst", {"select 1"}, "move -1", "", 8, "........", 1, ""},
        TRuleCase{
            "moveStopsAtTheLastShown", {"length 5", "select 5"}, "move 1", "", 5, ".....", 5, ""},
        TRuleCase{"moveWithoutSelectionNothing", {}, "move 1", "", 8, "........", 0, ""}),
    TestSupport::RowName());

// Clearing is one change with one report, however much it empties: slot 2 for the lost pin and 3
// for the ended selection. The length survives, so a puzzle set to 5 still shows five dots.
INSTANTIATE_TEST_SUITE_P(
    Clear, PuzzleRuleTest,
    testing::Values(
        TRuleCase{"emptiesLettersPinsAndSelection",
                  {"add a", "pin 2 b", "select 3"},
                  "clear",
                  "",
                  8,
                  "........",
                  0,
                  "letters pins selection 2 3"},
        TRuleCase{"keepsTheLength", {"length 5", "add a"}, "clear", "", 5, ".....", 0, "letters"},
        TRuleCase{"nothingToClearReportsNothing", {}, "clear", "", 8, "........", 0, ""}),
    TestSupport::RowName());

// What the window reads to know that a note about the last Find no longer fits: the
// letters, the length or the pins, not the selection alone.
struct TAnswerCase {
    const char* Name;
    std::vector<std::string> Before;
    std::string Step;
    // What Answer() is expected to say for the step; false also covers a step that sends no
    // report.
    bool Answer;
};

class PuzzleAnswerChangeTest : public testing::TestWithParam<TAnswerCase> {};

TEST_P(PuzzleAnswerChangeTest, TellsWhetherWhatFindReadsChanged) {
    TPuzzle puzzle(8);
    for (const std::string& step : GetParam().Before)
        Apply(puzzle, step);
    // Starts false and can only turn true, so a refused step, which never calls the observer,
    // counts as no change.
    bool answer = false;
    puzzle.AddObserver([&](const TPuzzleChange& change) { answer = answer || change.Answer(); });
    Apply(puzzle, GetParam().Step);
    EXPECT_EQ(answer, GetParam().Answer);
}

// Selecting and moving do send reports, so those rows test Answer() itself, whereas the refused
// thirteenth letter passes because no report arrives. Toggling pinned slot 3 counts because it
// takes the pin away.
INSTANTIATE_TEST_SUITE_P(Table, PuzzleAnswerChangeTest,
                         testing::Values(TAnswerCase{"letterAdded", {}, "add a", true},
                                         TAnswerCase{"letterRemoved", {"add a"}, "remove", true},
                                         TAnswerCase{"lengthStepped", {}, "step 1", true},
                                         TAnswerCase{"slotPinned", {}, "pin 3 a", true},
                                         TAnswerCase{"slotUnpinned", {"pin 3 a"}, "toggle 3", true},
                                         TAnswerCase{"cleared", {"add a"}, "clear", true},
                                         TAnswerCase{"slotSelected", {}, "select 3", false},
                                         TAnswerCase{
                                             "selectionMoved", {"select 3"}, "move 1", false},
                                         TAnswerCase{"refusedLetter", Twelve, "add a", false}),
                         TestSupport::RowName());

// Adding an observer must not replace an earlier one. A single letter gives two entries, one from
// each, and their order in the list is the order of the calls.
TEST(PuzzleTest, EveryObserverHearsEachChangeInTheOrderAdded) {
    TPuzzle puzzle(8);
    std::vector<std::string> heard;
    puzzle.AddObserver([&](const TPuzzleChange&) { heard.push_back("first"); });
    puzzle.AddObserver([&](const TPuzzleChange&) { heard.push_back("second"); });
    puzzle.AddLetter('a');
    // The extra parentheses keep the commas of the braced list from being taken as separate macro
    // arguments.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

// Observers call back into the puzzle while being told, so the new length must be set and hidden
// pins dropped before the report goes out. Going from 8 to 7 hides slot 8, and its pin has to be
// gone by then.
TEST(PuzzleTest, AnObserverReadsTheStateAfterTheChange) {
    TPuzzle puzzle(8);
    puzzle.PinSlot(8, 's');
    // Neither starting value matches what is expected, so the test also fails if the observer is
    // never called.
    int lengthSeen = 0;
    char pinSeen = '?';
    puzzle.AddObserver([&](const TPuzzleChange&) {
        lengthSeen = puzzle.AnswerLength();
        pinSeen = puzzle.Pin(8);
    });
    puzzle.SetAnswerLength(7);
    EXPECT_EQ(lengthSeen, 7);
    EXPECT_EQ(pinSeen, 0);
}

// The constructor clamps like SetAnswerLength does: 1 becomes 2 and 13 becomes 12.
TEST(PuzzleTest, StartsEmptyAtAGivenLengthWithinTwoToTwelve) {
    EXPECT_EQ(TPuzzle(8).Pattern(), "........");
    EXPECT_EQ(TPuzzle(1).AnswerLength(), 2);
    EXPECT_EQ(TPuzzle(13).AnswerLength(), 12);
    EXPECT_EQ(TPuzzle(8).Letters(), "");
    EXPECT_EQ(TPuzzle(8).SelectedSlot(), 0);
}

} // namespace
