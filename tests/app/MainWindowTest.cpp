/*
 * Drives the program's main window as a user would, with keys, clicks, drags and wheel turns, and
 * then compares what the window shows with what its puzzle object holds. Most tests call Start,
 * which gives a window whose dictionary is already read. Those about start-up call CreateWithFile,
 * which leaves the window unshown and the dictionary unread, and then Show and ProcessMessages,
 * because the read runs from the event loop. Replies to modal boxes must be queued before the
 * click that opens them, and the boxes that opened are then found in Dialogs. Tables of cases run
 * through parameterised fixtures built on MainWindowTest.
 */
#include "tests/app/MainWindowFixture.h"
#include "tests/support/RowNames.h"

#include "dictionary/StrList.h"
#include "platform/kernel/Mouse.h"
#include "platform/kernel/Screen.h"
#include "tools/Tools.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The start and stale notes as the C locale of the tests shows them.
const std::string StartNoteText =
    "Type the game's letters, set the length and press Find (输入字母、设长度、按查找)";
const std::string StaleNoteText =
    "Rows of the last Find: press Find again (上次查找的结果，请重新查找)";

// Reads the captions drawn on the tiles, not the puzzle's own string. Tests compare both, so a
// change that updates the puzzle but forgets to redraw the tiles fails.
std::vector<std::string> TileLetters(TMain* form) {
    std::vector<std::string> letters;
    for (int n = 1; n <= 12; ++n)
        letters.push_back(form->Tile(n)->CaptionLabel()->Caption());
    return letters;
}

// Pads the text to the twelve tiles: "QWE" gives "Q", "W", "E" and nine empty strings. The text
// may have at most twelve characters, since the index is not checked.
std::vector<std::string> Expected(const std::string& shown) {
    std::vector<std::string> letters(12);
    for (std::size_t i = 0; i < shown.size(); ++i)
        letters[i] = std::string(1, shown[i]);
    return letters;
}

// Element 0 belongs to slot 1, as the form numbers its slots from 1 and the vector counts from 0.
// FirstVisible builds its answer the same way.
std::vector<bool> SlotVisibility(TMain* form) {
    std::vector<bool> visible;
    for (int n = 1; n <= 12; ++n)
        visible.push_back(form->Slot(n)->Visible());
    return visible;
}

// The visible slots must be one unbroken run from the left, so a count describes them fully: 8
// gives eight trues and four falses. The count must lie between 0 and 12.
std::vector<bool> FirstVisible(int count) {
    std::vector<bool> visible(12, false);
    for (int n = 0; n < count; ++n)
        visible[n] = true;
    return visible;
}

// A dictionary file whose zlib stream has a damaged Adler-32 trailer.
std::string DamagedDictionaryFile() {
    const std::string text = "at*in or near a place\r\nax*a tool\r\n";
    std::string packed = CompressSized(text, static_cast<int32_t>(text.size()));
    // XOR with a value other than zero changes the byte whatever it was, so the damage is certain.
    // The last byte belongs to the checksum, so the compressed data before it still unpacks and
    // the fault shows up in the final check.
    packed.back() = static_cast<char>(packed.back() ^ 0x5A);
    // Scrambling comes after the damage, so undoing it gives back exactly the stream with the
    // altered checksum.
    return ScrambleData(packed);
}

// Bytes as a damaged download or a wrong file gives them; the same on every run.
std::string RandomBytes(std::size_t count) {
    // The C++ standard fixes the output of mt19937 for a given seed, so the bytes are the same
    // with any standard library. The distributions of the library carry no such promise, which is
    // why the raw output is masked below.
    std::mt19937 generator(2000);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

// A file of more entries than the program reads, as a writer other than pack may make it.
std::string TooManyEntriesFile() {
    std::string text;
    // The loop includes the limit itself, so it writes one entry more than MaxDictionaryLines, the
    // smallest count that must be refused.
    for (int64_t i = 0; i <= MaxDictionaryLines; ++i)
        text += "a\n";
    // The size passed is 0, not the real length that DamagedDictionaryFile passes. The expected
    // message still has to name the number of entries.
    return ScrambleData(CompressSized(text, 0));
}

// Rows that DictInputTest puts in the list before it presses Dict, to see whether they are kept or
// removed.
const std::vector<TRow> PreviousRows{{"1", "at", "in or near a place"},
                                     {"2", "ax", "a tool for chopping wood"}};

// ---- start-up --------------------------------------------------------------------------

TEST_F(MainWindowTest, StartsWithEightSlotsAndTheHandleBehindTheEighth) {
    // The file is written and the window created, but nothing is read yet. The counts below hold
    // only after Show and a turn of the event loop.
    TMain* form = CreateWithFile(PackDictionaryText(FixtureText));
    // Creation puts the pointer on the handle; showing the window places it afterwards.
    EXPECT_EQ(Mouse->CursorPos(), PointerOnHandle());
    form->Show();
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Mouse->CursorPos(), PointerOnHandle()) << "on the handle of the centred window";
    EXPECT_EQ(form->Puzzle().AnswerLength(), 8);
    EXPECT_EQ(SlotVisibility(form), FirstVisible(8));
    EXPECT_EQ(form->PanelSplit->Align(), alNone);
    EXPECT_EQ(form->DragStartX(), 0);
    EXPECT_TRUE(form->Puzzle().Letters().empty());
    EXPECT_EQ(form->WordList()->Count(), 11);
    // Positions count from 0, so 10 is the last of the eleven entries. Its tag is 12, which shows
    // that a tag is not simply the entry's position.
    EXPECT_EQ(form->WordList()->GetTag(10), 12);
    EXPECT_TRUE(Dialogs.empty());
    // A failed start-up ends the program on a later turn of the loop, not at once. This extra turn
    // gives such an ending the chance to show before Terminated is checked.
    PlatformTest::ProcessMessages();
    EXPECT_FALSE(Application->Terminated());
}

// Where the slots, tiles and buttons stand, their colours and fonts: the golden pictures
// (MainWindowPicturesTest.cpp). Here: the names the end-to-end tests and screen readers
// find them by, and who owns them.
TEST_F(MainWindowTest, SlotsAreNamedBoxesOfTheStrip) {
    TMain* form = Start();
    for (int n = 1; n <= 12; ++n) {
        TBorderPanel* slot = form->Slot(n);
        SCOPED_TRACE(n);
        EXPECT_EQ(slot->Name(), "Box" + std::to_string(n));
        EXPECT_EQ(slot->Owner(), form->PanelBox);
        EXPECT_EQ(slot->Parent(), form->PanelBox);
    }
}

TEST_F(MainWindowTest, TilesAreNamedInputBoxesOfTheBackPanel) {
    TMain* form = Start();
    for (int n = 1; n <= 12; ++n) {
        TBorderPanel* tile = form->Tile(n);
        SCOPED_TRACE(n);
        EXPECT_EQ(tile->Name(), "InputBox" + std::to_string(n));
        EXPECT_EQ(tile->Owner(), form->PanelBack);
    }
}

TEST_F(MainWindowTest, ButtonsHintWhatTheyDo) {
    TMain* form = Start();
    EXPECT_EQ(form->sbClear->Hint(), "Clear (清除)");
    EXPECT_EQ(form->sbFind->Hint(), "Find (查找)");
    EXPECT_EQ(form->sbDict->Hint(), "Dict (字典)");
}

TEST_F(MainWindowTest, ShowsTheTitleTheLinkAndTheResultColumns) {
    TMain* form = Start();
    EXPECT_EQ(form->Caption(), "Wordkite Helper v1.0");
    EXPECT_EQ(form->LabelLink->Caption(), "软件免费下载: https://example.org/");
    TListColumns* columns = form->ListView1->Columns();
    ASSERT_EQ(columns->Count(), 3);
    EXPECT_EQ(columns->Items(0)->Caption(), "No");
    EXPECT_EQ(columns->Items(1)->Caption(), "Word");
    EXPECT_EQ(columns->Items(2)->Caption(), "Meaning");
    EXPECT_EQ(form->ListView1->Items()->Count(), 0);
    EXPECT_FALSE(form->VistaForm_ImageMax->Visible());
}

TEST_F(MainWindowTest, CannotBeResizedOrMaximised) {
    TMain* form = Start();
    EXPECT_FALSE(form->CanFormResize());
    // The handler is called directly because the maximise button is hidden and cannot be clicked.
    // Even so it must leave the window at its normal size.
    form->VistaForm_ImageMaxClick(nullptr);
    EXPECT_EQ(form->WindowState(), wsNormal);
    // A double-click on a title bar normally maximises a window, so both labels are tried, 100
    // pixels in from their left edges.
    for (TControl* control : {static_cast<TControl*>(form->LabelLink),
                              static_cast<TControl*>(form->VistaForm_LabelHeadTitle)}) {
        const TPoint p = At(control, 100, control->Height() / 2);
        PlatformTest::DoubleClick(form, p.X, p.Y);
        PlatformTest::ProcessMessages();
        EXPECT_EQ(form->WindowState(), wsNormal) << control->Name();
    }
}

// ---- letters -----------------------------------------------------------------------------

TEST_F(MainWindowTest, TypedLettersShowUpperCaseOnePerTile) {
    TMain* form = Start();
    // Mixed case on purpose: the small letters must be raised and the capital left as it is.
    Type("qWe");
    EXPECT_EQ(form->Puzzle().Letters(), "QWE");
    EXPECT_EQ(TileLetters(form), Expected("QWE"));
}

// Refused, and visibly: the tiles' letters flash yellow until the flash's timer ends.
TEST_F(MainWindowTest, TheThirteenthLetterIsRefusedWithAFlashOfTheTiles) {
    TMain* form = Start();
    // Twelve letters fill the tiles exactly, and the last of them must not flash. Only the next
    // one is too many.
    Type("abcdefghijkl");
    EXPECT_FALSE(form->TilesFlashing());
    Type("m");
    EXPECT_EQ(form->Puzzle().Letters(), "ABCDEFGHIJKL");
    EXPECT_EQ(TileLetters(form), Expected("ABCDEFGHIJKL"));
    EXPECT_TRUE(form->TilesFlashing());
    // The first and the last tile stand for the whole row.
    for (int n : {1, 12})
        EXPECT_EQ(form->Tile(n)->CaptionLabel()->Font()->Color(), clYellow) << n;
    // On the screen too: the first tile's letter is drawn yellow.
    TBitmap shot;
    // The font colour alone would not prove that anything was drawn. The form is rendered to a
    // bitmap and the first tile's rectangle is searched for yellow.
    PlatformTest::RenderForm(form, &shot);
    const TRect tile = form->Tile(1)->FormRect();
    int yellow = 0;
    for (int y = tile.Top; y < tile.Bottom; ++y)
        for (int x = tile.Left; x < tile.Right; ++x)
            yellow += shot.Canvas()->Pixels(x, y) == clYellow ? 1 : 0;
    // Only pixels of exactly clYellow are counted, so blended pixels at the edges of the letter
    // drop out. The bound is kept low so that it does not depend on the exact shape of the letter.
    EXPECT_GT(yellow, 20);
    // Delivers the timer message by hand, so the test need not wait for the flash to run out. The
    // 2 must stay the id of the form's flash timer.
    form->Perform(WM_TIMER, 2, 0);
    EXPECT_FALSE(form->TilesFlashing());
    EXPECT_EQ(form->Tile(1)->CaptionLabel()->Font()->Color(), clWhite);
}

// A letter tile clicked is chosen (its letter orange): the next letter replaces it, or
// Backspace removes it, even with twelve letters there.
struct MendCase {
    const char* Name;
    std::string Letters;
    // Counted from 1, like Tile(n) and SelectedTile, where 0 means that no tile is chosen.
    int Tile;
    // Typed after the click. A "\b" stands for Backspace. The first key acts on the chosen tile
    // and later keys act as usual.
    std::string Keys;
    std::string Result;
};

class MendTest : public MainWindowTest, public testing::WithParamInterface<MendCase> {};

// Types the letters, chooses a tile, types the keys and compares the result. The white letters at
// the end show that the first key also ended the choice; otherwise the chosen tile would still be
// orange.
TEST_P(MendTest, AClickedTileIsMendedByTheNextKey) {
    const MendCase& c = GetParam();
    TMain* form = Start();
    Type(c.Letters);
    Click(form->Tile(c.Tile));
    EXPECT_EQ(form->Puzzle().SelectedTile(), c.Tile);
    // A TColor keeps blue in the high byte and red in the low one, so 0x0080FF is red FF, green 80
    // and blue 00, which is orange. Read as RGB it would be a blue.
    EXPECT_EQ(form->Tile(c.Tile)->CaptionLabel()->Font()->Color(), TColor(0x0080FF));
    Type(c.Keys);
    EXPECT_EQ(form->Puzzle().Letters(), c.Result);
    EXPECT_EQ(TileLetters(form), Expected(c.Result));
    // With twelve letters present, a key that mends a tile must not be taken for a thirteenth
    // letter and refused.
    EXPECT_FALSE(form->TilesFlashing());
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(form->Tile(n)->CaptionLabel()->Font()->Color(), clWhite) << n;
}

// In replaceThenAppend, X takes the place of B in ABC and gives AXC; the choice then ends, so Y
// goes to the end: AXCY. In backspaceThenAppend, X leaves ABXC and the gap closes to ABC; D is
// then appended and does not go back into the gap.
INSTANTIATE_TEST_SUITE_P(
    Table, MendTest,
    testing::Values(MendCase{"replaceTheThird", "trxinspotxel", 3, "a", "TRAINSPOTXEL"},
                    MendCase{"replaceThenAppend", "abc", 2, "xy", "AXCY"},
                    MendCase{"backspaceRemovesIt", "abxc", 3, "\b", "ABC"},
                    MendCase{"backspaceThenAppend", "abxc", 3, "\bd", "ABCD"},
                    MendCase{"twelveLettersMended", "trainspotxeq", 12, "l", "TRAINSPOTXEL"}),
    TestSupport::RowName());

TEST_F(MainWindowTest, AChosenTileIsLeftByEscapeByAClickOnItOrOnASlot) {
    TMain* form = Start();
    Type("abc");
    Click(form->Tile(2));
    PlatformTest::KeyDown(form, VK_ESCAPE);
    EXPECT_EQ(form->Puzzle().SelectedTile(), 0);
    // The first click chooses the tile and the second gives the choice up again.
    Click(form->Tile(2));
    Click(form->Tile(2));
    EXPECT_EQ(form->Puzzle().SelectedTile(), 0);
    Click(form->Tile(1));
    // A tile and a slot are never chosen together here: the click on the slot drops the tile, and
    // further down a click on a tile drops the slot.
    Click(form->Slot(3));
    EXPECT_EQ(form->Puzzle().SelectedTile(), 0);
    EXPECT_EQ(form->Puzzle().SelectedSlot(), 3);
    // And a slot waiting for a letter stops waiting when a tile is chosen.
    Click(form->Tile(1));
    EXPECT_EQ(form->Puzzle().SelectedSlot(), 0);
    // With both choices possible, this letter shows which one is in force. It must replace the A
    // on tile 1.
    Type("z");
    EXPECT_EQ(form->Puzzle().Letters(), "ZBC");
    // One dot for each of the eight slots, so the Z was not pinned in slot 3, which had been
    // waiting for a letter before.
    EXPECT_EQ(form->Puzzle().Pattern(), "........");
}

TEST_F(MainWindowTest, KeysOtherThanLettersChangeNothing) {
    TMain* form = Start();
    Type("ab");
    // The signs @, [, ` and { stand directly before A, after Z, before a and after z in ASCII, so
    // a range check that is off by one lets one of them in. The checks below cover the letters
    // alone: "-" does act on the answer length, as StaleRowsTest uses it.
    Type("1 9\r\t-*[`{@");
    // Built by count, because a string made from the literal "\0" would end at its first character
    // and nothing would be typed.
    Type(std::string(1, '\0'));
    // All three bytes lie above 0x7F and are negative where char is signed, so they must be kept
    // out of any letter test that expects plain ASCII.
    Type("\xE4\xB8\xAD"); // a Chinese character's bytes
    EXPECT_EQ(form->Puzzle().Letters(), "AB");
    EXPECT_EQ(TileLetters(form), Expected("AB"));
}

TEST_F(MainWindowTest, BackspaceRemovesTheLastLetter) {
    TMain* form = Start();
    Type("abc\b");
    EXPECT_EQ(form->Puzzle().Letters(), "AB");
    EXPECT_EQ(TileLetters(form), Expected("AB"));
    // One Backspace more than there are letters: the third meets an empty row of tiles and must do
    // nothing.
    Type("\b\b\b");
    EXPECT_EQ(form->Puzzle().Letters(), "");
    EXPECT_EQ(TileLetters(form), Expected(""));
}

// Clear starts again: the rows go with the letters, and the list says where to start.
TEST_F(MainWindowTest, ClearEmptiesTheTilesAndTheListAndKeepsTheLength) {
    TMain* form = Start();
    Type("trainspotxel");
    Click(form->sbFind);
    // Rows must be there first, or the empty list after Clear would prove nothing.
    ASSERT_FALSE(Rows().empty());
    Click(form->sbClear);
    EXPECT_EQ(form->Puzzle().Letters(), "");
    EXPECT_EQ(TileLetters(form), Expected(""));
    EXPECT_EQ(form->Puzzle().AnswerLength(), 8);
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(form->ListView1->RowsNoteShown());
    EXPECT_TRUE(form->ListView1->EmptyNoteShown());
    EXPECT_EQ(form->Note(), StartNoteText);
}

// The empty window says where to start, until a search says something else.
TEST_F(MainWindowTest, TheEmptyListSaysWhereToStart) {
    TMain* form = Start();
    EXPECT_TRUE(form->ListView1->EmptyNoteShown());
    EXPECT_EQ(form->Note(), StartNoteText);
    // Typing alone leaves the note as it is. Find then replaces it with the reason for having no
    // rows, and the next letter makes that reason out of date, so the start note returns.
    Type("trai");
    EXPECT_EQ(form->Note(), StartNoteText);
    Click(form->sbFind);
    EXPECT_EQ(form->Note(), "8-letter words need 8 letters; 4 typed.");
    Type("n");
    EXPECT_EQ(form->Note(), StartNoteText);
}

// ---- Find --------------------------------------------------------------------------------

TEST_F(MainWindowTest, FindListsTheWordsOfTheAnswerLength) {
    TMain* form = Start();
    Type("trainspotxel");
    Click(form->sbFind);
    // The whole rows are compared, so the order and the numbering count as well as the words. Each
    // word uses a letter no more often than it was typed: "patients" needs two Ts, and
    // TRAINSPOTXEL has two.
    const std::vector<TRow> expected{{"1", "patients", "people under medical care"},
                                     {"2", "painters", "artists who paint pictures"},
                                     {"3", "notaries", "public officers who certify documents"},
                                     {"4", "entrails", "internal organs"}};
    EXPECT_EQ(Rows(), expected);
    // Another Find numbers from 1 again.
    Click(form->sbFind);
    EXPECT_EQ(Rows(), expected);
}

TEST_F(MainWindowTest, ARowShowsItsWholeMeaningAsItsToolTip) {
    const std::string meaning = "the internal organs of the body, especially those in the "
                                "abdominal cavity; far longer than its column is wide";
    // A dictionary of a single entry, written as word, asterisk, meaning and line break, so the
    // row under test is certain to be the first.
    TMain* form = Start("entrails*" + meaning + "\r\n");
    Type("trainspotxel");
    Click(form->sbFind);
    ASSERT_EQ(Rows().size(), 1u);

    // The list asks for the tip of the row under the resting pointer.
    ASSERT_TRUE(form->ListView1->OnInfoTip);
    std::string tip;
    // Calls the list's handler directly, so no pointer has to rest on the row. The handler returns
    // its text through the last argument.
    form->ListView1->OnInfoTip(form->ListView1, form->ListView1->Items()->Item(0), tip);
    EXPECT_EQ(tip, meaning);
}

// Too few letters are said where a search's answer shows, in place of the rows of letters
// no longer typed.
TEST_F(MainWindowTest, FindWithFewerLettersThanTheAnswerSaysWhyInTheList) {
    TMain* form = Start();
    Type("trainspotxel");
    Click(form->sbFind);
    ASSERT_FALSE(Rows().empty());
    // Five of twelve letters go and seven are left, one short of the answer length of eight.
    Type("\b\b\b\b\b");
    Click(form->sbFind);
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(form->ListView1->EmptyNoteShown());
    EXPECT_EQ(form->ListView1->EmptyNote(), "8-letter words need 8 letters; 7 typed.");
    EXPECT_EQ(form->Note(), "8-letter words need 8 letters; 7 typed.");
    EXPECT_TRUE(Dialogs.empty());
}

TEST_F(MainWindowTest, FindWithoutMatchesEmptiesTheList) {
    TMain* form = Start();
    Type("trainspotxel");
    Click(form->sbFind);
    ASSERT_FALSE(Rows().empty());
    // The tiles are full, so they must be emptied before other letters can be typed; twelve more
    // keys would be refused.
    Click(form->sbClear);
    Type("qqqqqqqqqqqq");
    Click(form->sbFind);
    EXPECT_TRUE(Rows().empty());
}

// An empty answer is said in the list; the next search replaces what it says.
TEST_F(MainWindowTest, AnEmptyAnswerIsSaidInTheListUntilTheNextSearch) {
    TMain* form = Start();
    EXPECT_EQ(form->Note(), StartNoteText);
    TypeAndFind("qqqqqqqqqqqq");
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(form->ListView1->EmptyNoteShown());
    EXPECT_EQ(form->ListView1->EmptyNote(), "No 8-letter words in these letters.");
    // The blanks around the word are missing from the note expected below, so the note must quote
    // the trimmed word and not the raw input.
    AnswerAndDict(" blorptastic ");
    EXPECT_TRUE(form->ListView1->EmptyNoteShown());
    // The opening quotation mark stands in a literal of its own, because a hex escape takes in
    // every hex digit that follows it: joined to the word, \x9c would swallow the "b" of
    // "blorptastic".
    EXPECT_EQ(form->ListView1->EmptyNote(), "\xe2\x80\x9c"
                                            "blorptastic\xe2\x80\x9d is not in the dictionary.");
    AnswerAndDict("apple");
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_FALSE(form->ListView1->EmptyNoteShown());
    Click(form->sbClear);
    TypeAndFind("qqqqqqqqqqqq");
    EXPECT_EQ(form->ListView1->EmptyNote(), "No 8-letter words in these letters.");
    // One input box for each of the two Dict calls. The notes themselves must not open a box.
    EXPECT_TRUE(Dialogs.size() == 2u);
}

// The meaning column takes what the other columns leave of the list's width.
TEST_F(MainWindowTest, TheMeaningColumnFillsTheListsWidth) {
    TMain* form = Start();
    TypeAndFind("trainspotxel");
    PlatformTest::ProcessMessages();
    TListView* list = form->ListView1;
    EXPECT_EQ(list->ShownColumnWidth(0), 50);
    const int word = list->ShownColumnWidth(1);
    // No space may be left over and none overlapped: the third column is what remains after the 50
    // pixels of the first and the measured width of the second.
    EXPECT_EQ(list->ShownColumnWidth(2), list->RowAreaWidth() - 50 - word);
    // A lower bound, so that the sum above cannot be met by a column too narrow to read.
    EXPECT_GT(list->ShownColumnWidth(2), 300);
}

// The Word column is as wide as the widest word a search can list (twelve of the font's
// widest letter) and no wider: Meaning has the rest.
TEST_F(MainWindowTest, TheWordColumnFitsTheLongestWordAndNoMore) {
    TMain* form = Start();
    TListView* list = form->ListView1;
    const int word = list->ShownColumnWidth(1);
    int widest = 0;
    // A word can have at most twelve letters, one for each tile, so all samples have twelve. Which
    // letter is widest depends on the font, hence both W and M in both cases.
    for (const char* twelve : {"stranglehold", "WWWWWWWWWWWW", "MMMMMMMMMMMM", "mmmmmmmmmmmm",
                               "wwwwwwwwwwww", "Stranglehold"}) {
        const int needed = list->ColumnWidthFor(twelve);
        EXPECT_LE(needed, word) << twelve;
        widest = std::max(widest, needed);
    }
    // Each sample fits and the widest fits exactly. A change that adds a margin to the column, or
    // measures with another letter, fails here.
    EXPECT_EQ(word, widest);
    // A longer text needs more than the column has.
    EXPECT_GT(list->ColumnWidthFor("WWWWWWWWWWWWW"), word);
}

// ---- rows of the last Find ------------------------------------------------------------------

// After a Find, a change of what it read leaves its rows dimmed under a note that they are
// the last Find's, until a search replaces them; a change of the selection alone does not.
struct StaleCase {
    const char* Name;
    // Gets the fixture and the form. The lambdas in the table are not members of the fixture, so
    // they can use nothing but its public methods, here TypeText and ClickOn.
    std::function<void(MainWindowTest&, TMain*)> Change;
    bool Stale;
};

class StaleRowsTest : public MainWindowTest, public testing::WithParamInterface<StaleCase> {};

TEST_P(StaleRowsTest, AreMarkedAsTheLastFindsUntilTheNextSearch) {
    TMain* form = Start();
    TypeAndFind("trainspotxel");
    const std::vector<TRow> rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(form->ListView1->RowsNoteShown());
    GetParam().Change(*this, form);
    // The rows themselves must stay in every case. The mark adds a note but removes nothing.
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(form->ListView1->RowsNoteShown(), GetParam().Stale);
    // Without a mark there is nothing for the next search to take away, so these cases end here.
    if (!GetParam().Stale) return;
    EXPECT_EQ(form->ListView1->RowsNote(), StaleNoteText);
    // Another search ends the mark, whatever it finds with the changed letters, length or pin; the
    // new rows are not looked at.
    Click(form->sbFind);
    EXPECT_FALSE(form->ListView1->RowsNoteShown());
}

// The last two cases are the first halves of aPin and aLetterMended. The click alone changes
// nothing that Find reads, so the mark must wait for the key that follows.
INSTANTIATE_TEST_SUITE_P(
    Table, StaleRowsTest,
    testing::Values(
        StaleCase{"aLetterRemoved", [](MainWindowTest& test, TMain*) { test.TypeText("\b"); },
                  true},
        StaleCase{"aLetterMended",
                  [](MainWindowTest& test, TMain* f) {
                      test.ClickOn(f->Tile(1));
                      test.TypeText("q");
                  },
                  true},
        StaleCase{"aShorterAnswer", [](MainWindowTest& test, TMain*) { test.TypeText("-"); }, true},
        StaleCase{"aPin",
                  [](MainWindowTest& test, TMain* f) {
                      test.ClickOn(f->Slot(1));
                      test.TypeText("p");
                  },
                  true},
        StaleCase{"aSlotSelectedOnly",
                  [](MainWindowTest& test, TMain* f) { test.ClickOn(f->Slot(1)); }, false},
        StaleCase{"aTileChosenOnly",
                  [](MainWindowTest& test, TMain* f) { test.ClickOn(f->Tile(1)); }, false}),
    TestSupport::RowName());

TEST_F(MainWindowTest, DictsRowsAreNeverMarkedAndDictEndsTheMark) {
    TMain* form = Start();
    TypeAndFind("trainspotxel");
    // Makes the rows stale first, so that Dict has a mark to remove.
    Type("\b");
    ASSERT_TRUE(form->ListView1->RowsNoteShown());
    AnswerAndDict("apple");
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_FALSE(form->ListView1->RowsNoteShown());
    // The letters change again, but the rows now come from Dict and do not depend on them, so no
    // mark may appear.
    Type("s");
    EXPECT_FALSE(form->ListView1->RowsNoteShown());
}

// A dictionary of many words spelled by TRAINSPOTXEL: more rows than the list shows.
std::string ManyRowsText() {
    // Must start sorted, because next_permutation goes forward from the current order and stops
    // after the last one.
    std::string letters = "aeinoprs";
    std::string text;
    // Each turn moves to the next order before using it, so the sorted spelling itself is left out
    // and the first word is "aeinopsr". Eight different letters have 40,320 orders, so the limit
    // of 60 ends the loop and no word comes twice.
    for (int i = 0; i < 60 && std::next_permutation(letters.begin(), letters.end()); ++i)
        text += letters + "*made-up word " + std::to_string(i + 1) + "\r\n";
    return text;
}

// Dict replaces Find's rows; Find pressed again with nothing changed brings them back with
// the selection and the scroll where they were. After a change it starts at the top.
TEST_F(MainWindowTest, FindAfterDictBringsBackTheRowsAsTheyWere) {
    TMain* form = Start(ManyRowsText());
    TypeAndFind("trainspotxel");
    TListView* list = form->ListView1;
    ASSERT_EQ(list->Items()->Count(), 60);
    const std::vector<TRow> rows = Rows();
    // Both values differ from those of a fresh list. Row 40 is selected and row 35 is at the top,
    // so a restored list must have kept them apart.
    list->SetItemIndex(40);
    list->SetTopIndex(35);
    PlatformTest::ProcessMessages();
    // Makes sure the list could really scroll that far. If it had room for more than the 25 rows
    // from 35 to 59, the top would stop earlier and the check after Find would mean nothing.
    ASSERT_EQ(list->TopIndex(), 35);
    // Looks up the selected word. The words are all different, so exactly one row replaces the
    // sixty.
    AnswerAndDict(rows[40].Word);
    ASSERT_EQ(Rows().size(), 1u);
    Click(form->sbFind);
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(list->ItemIndex(), 40);
    EXPECT_EQ(list->TopIndex(), 35);

    list->SetItemIndex(10);
    AnswerAndDict(rows[10].Word);
    // Replaces the last letter, L, with Q. The made-up words use neither, so the same rows match
    // as before, and the lost selection and scroll come from the changed letters and not from a
    // different result.
    Type("\bq");
    Click(form->sbFind);
    PlatformTest::ProcessMessages();
    // An index of -1 means that no row is selected.
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(list->TopIndex(), 0);
}

// ---- Dict --------------------------------------------------------------------------------

TEST_F(MainWindowTest, DictAsksForAWordAndListsItsEntries) {
    TMain* form = Start();
    // Queued before the click, because the box is modal and is answered while the click is still
    // being handled. The blanks are trimmed and case is ignored, so both "Apple" and "apple" are
    // listed.
    AnswerNext({IDOK, "  Apple \t"});
    Click(form->sbDict);
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Kind, dkInputQuery);
    EXPECT_EQ(Dialogs[0].Caption, "Dict(查字典)   ");
    EXPECT_EQ(Dialogs[0].Text, "请输入单词:        ");
    EXPECT_EQ(Dialogs[0].Value, "");
    const std::vector<TRow> expected{{"1", "Apple", "a round fruit"},
                                     {"2", "apple", "the fruit of the apple tree"}};
    EXPECT_EQ(Rows(), expected);
}

struct DictCase {
    const char* Name;
    TDialogAnswer Answer;
    // True where the input gives no word to look up, so that the rows shown before must stay.
    bool KeepsRows;
};

using TestSupport::PrintTo;

class DictInputTest : public MainWindowTest, public testing::WithParamInterface<DictCase> {};

TEST_P(DictInputTest, LeavesTheListAsExpected) {
    TMain* form = Start();
    // The rows go straight into the list, without a search, so nothing but Dict can have removed
    // them later.
    for (const TRow& row : PreviousRows)
        form->ListView1->Items()->Add(row.No, {row.Word, row.Meaning});

    AnswerNext(GetParam().Answer);
    Click(form->sbDict);
    if (GetParam().KeepsRows)
        EXPECT_EQ(Rows(), PreviousRows);
    else
        EXPECT_TRUE(Rows().empty());
}

// An input of blanks is treated like an empty one and like Cancel: the old rows stay. A word that
// was looked up and not found empties the list, and so does one of twenty letters, longer than any
// answer.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DictInputTest,
    testing::Values(DictCase{"Cancelled", {IDCANCEL, "apple"}, true},
                    DictCase{"Blank", {IDOK, "   \t "}, true}, DictCase{"Empty", {IDOK, ""}, true},
                    DictCase{"NotInTheDictionary", {IDOK, "kite"}, false},
                    DictCase{"LongerThanAnyWord", {IDOK, "antidisestablishment"}, false}),
    TestSupport::RowName());

// ---- the answer-length handle ------------------------------------------------------------

TEST_F(MainWindowTest, DraggingLeftStopsAtTwoSlots) {
    TMain* form = Start();
    // Six steps from the starting length of eight lead exactly to two. The second drag then pushes
    // against the stop.
    DragHandle(6, false);
    EXPECT_EQ(form->Puzzle().AnswerLength(), 2);
    EXPECT_EQ(Mouse->CursorPos(), PointerOnHandle());
    // After a drag the value is -1, while a window that has had no press holds 0, as the start-up
    // test checks.
    EXPECT_EQ(form->DragStartX(), -1);
    DragHandle(3, false);
    EXPECT_EQ(form->Puzzle().AnswerLength(), 2);
    EXPECT_EQ(SlotVisibility(form), FirstVisible(2));
    // The handle stands at 32 + 37 times the length: 32 + 74 = 106 for two slots.
    EXPECT_EQ(form->PanelSplit->Left(), 106);
}

TEST_F(MainWindowTest, DraggingRightStopsAtTwelveSlots) {
    TMain* form = Start();
    // Eight and four make twelve, the last slot, with the handle at 32 + 37 * 12 = 476. The next
    // drag must change neither.
    DragHandle(4, true);
    EXPECT_EQ(form->Puzzle().AnswerLength(), 12);
    EXPECT_EQ(Mouse->CursorPos(), PointerOnHandle());
    DragHandle(3, true);
    EXPECT_EQ(form->Puzzle().AnswerLength(), 12);
    EXPECT_EQ(SlotVisibility(form), FirstVisible(12));
    EXPECT_EQ(form->PanelSplit->Left(), 476);
}

TEST_F(MainWindowTest, EachMoveTakesOneStep) {
    TMain* form = Start();
    // One step moves the handle by one slot's width of 37 pixels, from 328 to 291. Three steps
    // back to the right take it to 402, for ten slots.
    DragHandle(1, false);
    EXPECT_EQ(form->Puzzle().AnswerLength(), 7);
    EXPECT_EQ(form->PanelSplit->Left(), 291);
    DragHandle(3, true);
    EXPECT_EQ(form->Puzzle().AnswerLength(), 10);
    EXPECT_EQ(form->PanelSplit->Left(), 402);
}

// On a busy machine the window answers its events late, and the pointer is already further
// on when it reads where it is. A move from before the press (the pointer resting on the
// handle since start-up) takes no step; the press that follows still lands on the handle,
// and the drag's moves step it.
TEST_F(MainWindowTest, AMoveAnsweredLateBeforeThePressTakesNoStepAndTheDragGoesOn) {
    TMain* form = Start();
    const TPoint onHandle = At(form->ImageSplit, 15, 25);
    const TPoint pointer = Mouse->CursorPos();
    // The hand has pressed and moved 40 pixels right before the window reads its events.
    Mouse->SetCursorPos({pointer.X + 40, pointer.Y});
    // The event still carries the old place on the handle, while the real pointer is already 40
    // pixels further on, well past the 18 that make a step to the right. Without a press this must
    // not count.
    PlatformTest::MouseMove(form, onHandle.X, onHandle.Y);
    EXPECT_EQ(form->Puzzle().AnswerLength(), 8) << "a move without a press stepped the handle";
    PlatformTest::MouseDown(form, onHandle.X, onHandle.Y);
    // The capture shows that the press reached the handle, and it keeps later moves going there
    // even when they leave its area.
    EXPECT_EQ(GetCaptureControl(), form->ImageSplit) << "the press missed the handle";
    PlatformTest::MouseMove(form, onHandle.X + 40, onHandle.Y);
    EXPECT_EQ(form->Puzzle().AnswerLength(), 9);
    EXPECT_EQ(Mouse->CursorPos(), PointerOnHandle());
    // The step has moved the handle, so its place in the form has to be worked out again. The old
    // point would now lie to its left.
    const TPoint next = At(form->ImageSplit, 15, 25);
    // After a step the window puts the pointer back on the handle, so the next 40 pixels have to
    // be added anew.
    Mouse->SetCursorPos({Mouse->CursorPos().X + 40, Mouse->CursorPos().Y});
    PlatformTest::MouseMove(form, next.X + 40, next.Y);
    EXPECT_EQ(form->Puzzle().AnswerLength(), 10);
    PlatformTest::MouseUp(form, next.X + 40, next.Y);
}

// Moves over the handle with no button down step nothing, wherever the pointer is by the
// time the window reads it.
TEST_F(MainWindowTest, MovesWithoutAPressTakeNoStep) {
    TMain* form = Start();
    const TPoint onHandle = At(form->ImageSplit, 15, 25);
    // All four distances lie beyond the thresholds for a step, in both directions, so the missing
    // press is what holds the handle still.
    for (int dx : {-80, -40, 40, 80}) {
        Mouse->SetCursorPos({PointerOnHandle().X + dx, PointerOnHandle().Y});
        PlatformTest::MouseMove(form, onHandle.X, onHandle.Y);
        EXPECT_EQ(form->Puzzle().AnswerLength(), 8) << dx;
    }
}

TEST_F(MainWindowTest, MovesWithinTheHandleTakeNoStep) {
    TMain* form = Start();
    const TPoint press = At(form->ImageSplit, 15, 25);
    PlatformTest::MouseDown(form, press.X, press.Y);
    // The step thresholds lie 21 pixels left and 18 pixels right of the pointer's place.
    for (int dx : {-20, -5, 0, 5, 17}) {
        // The ends of the table, -20 and 17, are the last distances before a step. The moves are
        // measured from the press and not added up, or -20 followed by -5 would already have
        // stepped.
        PlatformTest::MouseMove(form, press.X + dx, press.Y);
        EXPECT_EQ(form->Puzzle().AnswerLength(), 8) << dx;
    }
    // One pixel more than the -20 tried above, and the first distance that steps to the left.
    PlatformTest::MouseMove(form, press.X - 21, press.Y);
    EXPECT_EQ(form->Puzzle().AnswerLength(), 7);
    PlatformTest::MouseUp(form, press.X, press.Y);
}

TEST_F(MainWindowTest, FindUsesTheLengthSetByTheHandle) {
    TMain* form = Start();
    Type("trainspotxel");
    // Down from eight to two, so the same twelve letters now give two-letter words.
    DragHandle(6, false);
    Click(form->sbFind);
    const std::vector<TRow> twoLetters{{"1", "at", "in or near a place"},
                                       {"2", "ax", "a tool for chopping wood"}};
    EXPECT_EQ(Rows(), twoLetters);

    Click(form->sbClear);
    Type("holdstrangle");
    // Clear keeps the length, so the drag starts from two and ten steps lead to twelve. The
    // letters typed are those of "stranglehold" in another order, and all of them are needed.
    DragHandle(10, true);
    Click(form->sbFind);
    // The extra parentheses are needed because the preprocessor would split the macro's arguments
    // at the commas inside the braces.
    EXPECT_EQ(Rows(), (std::vector<TRow>{{"1", "stranglehold", "a firm grip"}}));
}

// Copies the pixel data row by row, so the result stays as it was when the bitmap is tinted later.
// Two pictures are equal only if every byte of every row is.
std::vector<std::uint8_t> Pixels(TBitmap* bitmap) {
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < bitmap->Height(); ++y)
        bytes.insert(bytes.end(), bitmap->ScanLine(y), bitmap->ScanLine(y) + bitmap->RowBytes());
    return bytes;
}

TEST_F(MainWindowTest, PressTintsTheHandleAndReleaseRestoresItExactly) {
    for (TMouseButton button : {mbLeft, mbRight}) {
        SCOPED_TRACE(button);
        TMain* form = Start();
        TBitmap* picture = form->ImageSplit->Picture()->Bitmap();
        const std::vector<std::uint8_t> designed = Pixels(picture);
        const TPoint p = At(form->ImageSplit, 15, 25);
        PlatformTest::MouseDown(form, p.X, p.Y, button);
        EXPECT_EQ(form->DragStartX(), Mouse->CursorPos().X);
        // The bitmap is asked for again after the press, so the check does not depend on whether
        // the tint changed it in place or put another one there.
        picture = form->ImageSplit->Picture()->Bitmap();
        // This corner is white in the designed picture. The tint keeps its blue nearly full and
        // lowers red and green, so the three bounds together mean a clear blue.
        const TColor white = picture->PixelAt(0, picture->Height() - 1);
        EXPECT_GT(GetBValue(white), 250);
        EXPECT_LT(GetRValue(white), 165);
        EXPECT_LT(GetGValue(white), 165);
        PlatformTest::MouseUp(form, p.X, p.Y, button);
        // Compared byte by byte, since a tint undone by arithmetic could leave rounding errors
        // that nobody would see at first but that would grow with each press.
        EXPECT_EQ(Pixels(form->ImageSplit->Picture()->Bitmap()), designed);
        EXPECT_EQ(form->Puzzle().AnswerLength(), 8);
        EXPECT_EQ(form->DragStartX(), -1);
        // The next button needs a new window, so that neither the tint nor the drag state of this
        // one carries over.
        Form.reset();
    }
}

// ---- the length by the wheel ---------------------------------------------------------------

struct TWheelCase {
    const char* Name;
    // A function and not a control, because the table is built before any form exists. The test
    // calls it with the form it has created.
    TControl* (*Over)(TMain*); // where the pointer rests
    std::vector<int> Turns;    // 120 a notch, positive away from the user
    // The length expected after all turns, starting from eight.
    int Length;
};

class WheelTest : public MainWindowTest, public testing::WithParamInterface<TWheelCase> {};

TEST_P(WheelTest, StepsTheAnswerLength) {
    TMain* form = Start();
    TControl* over = GetParam().Over(form);
    const TPoint at = At(over, over->Width() / 2, over->Height() / 2);
    for (int turn : GetParam().Turns)
        PlatformTest::MouseWheel(form, at.X, at.Y, turn);
    EXPECT_EQ(form->Puzzle().AnswerLength(), GetParam().Length);
    EXPECT_EQ(SlotVisibility(form), FirstVisible(GetParam().Length));
    // The handle must follow the wheel just as it follows a drag: nine slots put it at 32 + 37 * 9
    // = 365.
    EXPECT_EQ(form->PanelSplit->Left(), 32 + 37 * GetParam().Length);
}

// Six notches from eight would reach fourteen, so stopsAtTwelve shows the limit. Three turns of 40
// make one full notch of 120, so the remainder must be kept between events and not dropped. The
// lambdas name their return type because each control has a type of its own, while the function
// pointer needs TControl*.
INSTANTIATE_TEST_SUITE_P(
    Table, WheelTest,
    testing::Values(
        TWheelCase{
            "awayOverTheHandle", [](TMain* f) -> TControl* { return f->ImageSplit; }, {120}, 9},
        TWheelCase{"towardOverTheHandle",
                   [](TMain* f) -> TControl* { return f->ImageSplit; },
                   {-120, -120},
                   6},
        TWheelCase{"overASlot", [](TMain* f) -> TControl* { return f->Slot(3); }, {-120}, 7},
        TWheelCase{"overASlotsNumber",
                   [](TMain* f) -> TControl* { return f->Slot(5)->CaptionLabel(); },
                   {120},
                   9},
        TWheelCase{"stopsAtTwelve",
                   [](TMain* f) -> TControl* { return f->ImageSplit; },
                   {120, 120, 120, 120, 120, 120},
                   12},
        TWheelCase{"aTouchpadsSmallStepsAddUp",
                   [](TMain* f) -> TControl* { return f->ImageSplit; },
                   {40, 40, 40},
                   9},
        TWheelCase{
            "elsewhereNothing", [](TMain* f) -> TControl* { return f->sbFind; }, {120, 120}, 8}),
    TestSupport::RowName());

// The tips say what the mouse does: the wheel over the handle and the slots, the logo's
// About box, a tile's mending.
TEST_F(MainWindowTest, TheHandleTheSlotsTheTilesAndTheLogoSayWhatTheyDoInTheirTips) {
    TMain* form = Start();
    EXPECT_EQ(form->ImageSplit->Hint(),
              "Drag, or turn the wheel, to set the answer length (拖动或滚动滚轮设置答案长度)");
    EXPECT_TRUE(form->ImageSplit->ShowHint());
    // The first slot, the last one visible at the start and the last of all. Slot 12 is hidden at
    // a length of eight but must have its tip ready for when it appears.
    for (int n : {1, 8, 12}) {
        EXPECT_EQ(
            form->Slot(n)->Hint(),
            "Click to pin a known letter; the wheel sets the length (点击固定字母，滚轮设置长度)")
            << n;
        EXPECT_TRUE(form->Slot(n)->ShowHint()) << n;
        // The tip belongs to the image inside the tile, not to the tile's panel.
        EXPECT_EQ(form->Tile(n)->Image()->Hint(),
                  "Click a letter, then type the right one (点击字母后输入正确的字母)")
            << n;
        EXPECT_TRUE(form->Tile(n)->Image()->ShowHint()) << n;
    }
    EXPECT_EQ(form->VistaForm_SmallLogo->Hint(), "About Wordkite Helper (关于本软件)");
    EXPECT_TRUE(form->VistaForm_SmallLogo->ShowHint());
}

// ---- failed start-ups ----------------------------------------------------------------------

TEST_F(MainWindowTest, MissingDictionaryIsReportedWithItsPathOnceAndEndsTheProgram) {
    // The second argument keeps the fixture from writing the file, so nothing is there when the
    // window looks for it.
    TMain* form = StartWithFile("", false);
    ASSERT_EQ(Dialogs.size(), 1u);
    // The same box as a damaged or empty file's: the error icon, the program's name.
    EXPECT_EQ(Dialogs[0].Kind, dkErrorBox);
    EXPECT_EQ(Dialogs[0].Flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(Dialogs[0].Text,
              "Data file not found!\nlooked for \"" + Folder.Path("data.zvk") + "\"");
    EXPECT_EQ(Dialogs[0].Caption, "Wordkite Helper");
    // Records whether the program had already been ended while the box was open. It must wait for
    // the answer, or the message could vanish unread.
    EXPECT_FALSE(EndedWhileOpen[0]);
    // The ending comes from the event loop after the box is answered, so one more turn is needed
    // before it can be checked.
    PlatformTest::ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Application->ExitCode(), EXIT_FAILURE);
    EXPECT_EQ(form->WordList()->Count(), 0);
    // The rest of the start-up still ran.
    EXPECT_NE(form->Tile(12), nullptr);
    EXPECT_EQ(form->Puzzle().AnswerLength(), 8);
    EXPECT_EQ(form->PanelSplit->Left(), 328);
}

// Files that are there but give no words: each is told in the error box by name once the
// window shows; the box stays until it is answered, and then the program ends with a
// failure status.
struct TUnusableDictionaryCase {
    const char* Name;
    std::string Content;
    std::string Message; // "FILE" stands for the file's path
};

class UnusableDictionaryTest : public MainWindowTest,
                               public testing::WithParamInterface<TUnusableDictionaryCase> {};

TEST_P(UnusableDictionaryTest, IsReportedByNameUntilAnsweredThenEndsTheProgram) {
    const std::string path = Folder.Path("data.zvk");
    TMain* form = CreateWithFile(GetParam().Content);
    // Creating the window does not touch the file, so no complaint may come before it is shown.
    EXPECT_TRUE(Dialogs.empty());
    form->Show();
    PlatformTest::ProcessMessages();
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Kind, dkErrorBox);
    std::string expected = GetParam().Message;
    // Every message in the table has to contain FILE. If it were missing, find would return npos
    // and replace would throw std::out_of_range. The 4 is the length of that word.
    expected.replace(expected.find("FILE"), 4, path);
    EXPECT_EQ(Dialogs[0].Text, expected);
    EXPECT_EQ(Dialogs[0].Flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(Dialogs[0].Caption, "Wordkite Helper");
    EXPECT_FALSE(EndedWhileOpen[0]) << "the box closed before the user answered it";
    PlatformTest::ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Application->ExitCode(), EXIT_FAILURE);
    EXPECT_EQ(form->WordList()->Count(), 0);
    EXPECT_FALSE(form->DictionaryReady());
}

// The cases fall into three kinds with different messages: content that does not unpack, content
// that unpacks but holds too many entries, and content that gives no entry at all. Four bytes
// count as the last kind and are not called damaged.
INSTANTIATE_TEST_SUITE_P(
    Table, UnusableDictionaryTest,
    testing::Values(
        TUnusableDictionaryCase{
            "damaged", DamagedDictionaryFile(),
            "SDecomp: Data Error!\n\"FILE\" is damaged or is not a dictionary file."},
        TUnusableDictionaryCase{
            "randomBytes", RandomBytes(2000),
            "SDecomp: Data Error!\n\"FILE\" is damaged or is not a dictionary file."},
        TUnusableDictionaryCase{
            "moreEntriesThanAFileMayHold", TooManyEntriesFile(),
            "Cannot read the dictionary file \"FILE\": Too large (more than 4,194,304 entries)."},
        TUnusableDictionaryCase{"noBytes", "", "The dictionary file \"FILE\" holds no words."},
        TUnusableDictionaryCase{"fourBytes", "abcd",
                                "The dictionary file \"FILE\" holds no words."},
        TUnusableDictionaryCase{"onlyLineBreaks", PackDictionaryText("\r\n\n"),
                                "The dictionary file \"FILE\" holds no words."}),
    TestSupport::RowName());

TEST_F(MainWindowTest, AFolderInPlaceOfTheDictionaryIsReportedAsAFolder) {
    const std::string path = Folder.Path("data.zvk");
    ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    // The path is set and the form created by hand, because CreateWithFile would try to write a
    // file where the folder stands.
    TDictionaryKeeper::SetPath(path);
    Form.reset(Create<TMain>(nullptr));
    Form->Show();
    PlatformTest::ProcessMessages();
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Kind, dkErrorBox);
    EXPECT_EQ(Dialogs[0].Text,
              "Cannot read the dictionary file \"" + path + "\": it is a folder, not a file.");
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Application->ExitCode(), EXIT_FAILURE);
}

TEST_F(MainWindowTest, DamagedDictionaryFoundByAnEarlyFindIsReportedOnce) {
    TMain* form = CreateWithFile(DamagedDictionaryFile());
    // The window has not been shown yet, so it is Find that starts the read, and the damage is
    // found before the first paint.
    Type("TRAINSPOTXEL");
    Click(form->sbFind);
    PlatformTest::ProcessMessages();
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Text, "SDecomp: Data Error!\n\"" + Folder.Path("data.zvk") +
                                   "\" is damaged or is not a dictionary file.");
    EXPECT_FALSE(EndedWhileOpen[0]);
    // Showing the window would normally start the read. It must notice that the file has already
    // failed, or the user would see the same box twice.
    form->Show();
    PlatformTest::ProcessMessages();
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Dialogs.size(), 1u);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(Rows().empty());
}

TEST_F(MainWindowTest, DictionaryTooLargeToReadIsReportedByNameAndEndsTheProgram) {
    const std::string path = Folder.Write("data.zvk", "");
    // Lengthens the empty file to 2,147,483,648 bytes, one more than a signed 32-bit integer can
    // hold. No data is written, so the test stays quick. The shift is done in off_t, because 1 <<
    // 31 does not fit in an int.
    ASSERT_EQ(::truncate(path.c_str(), off_t{1} << 31), 0);
    TMain* form = StartWithFile("", false);
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Kind, dkErrorBox);
    EXPECT_EQ(Dialogs[0].Text,
              "Cannot read the dictionary file \"" + path + "\": File too large (2 GiB or more).");
    PlatformTest::ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(form->WordList()->Count(), 0);
    EXPECT_FALSE(form->DictionaryReady());
}

TEST_F(MainWindowTest, DamagedDictionaryLeavesAWindowThatIgnoresInput) {
    TMain* form = StartWithFile(DamagedDictionaryFile());
    // Thirteen letters and a Backspace: enough to reach the refusal and the removal as well, had
    // the window still taken input.
    Type("abcdefghijklm\b");
    Click(form->sbClear);
    Type("abcdefghijkl");
    DragHandle(3, true);
    DragHandle(3, false);
    Click(form->sbFind);
    EXPECT_EQ(form->Puzzle().AnswerLength(), 8);
    EXPECT_TRUE(form->Puzzle().Letters().empty());
    EXPECT_TRUE(Rows().empty());
    // The one box is that of the failed start-up. Find must not report the damage a second time.
    EXPECT_EQ(Dialogs.size(), 1u);
}

// ---- first paint first ---------------------------------------------------------------------

TEST_F(MainWindowTest, ReadsTheDictionaryRightAfterTheFirstPaint) {
    // Starts as true, the failing value, so the test cannot pass unless the hook has really run
    // and stored false.
    bool readyAtFirstPaint = true;
    int paints = 0;
    // The hook refers to local variables of this test and therefore has to be removed before they
    // go out of scope. It ignores paints of other forms and looks at the first paint of this one
    // alone.
    PlatformTest::SetPaintedHook([&](TForm* painted) {
        if (painted == Form.get() && paints++ == 0) readyAtFirstPaint = Form->DictionaryReady();
    });
    TMain* form = CreateWithFile(PackDictionaryText(FixtureText));
    EXPECT_FALSE(form->DictionaryReady());
    EXPECT_EQ(form->WordList()->Count(), 0);
    form->Show();
    // A bounded wait: if the read never finishes, the loop gives up after a hundred turns and the
    // check below fails instead of the test hanging.
    for (int i = 0; i < 100 && !form->DictionaryReady(); ++i)
        PlatformTest::ProcessMessages();
    PlatformTest::SetPaintedHook(nullptr);
    EXPECT_GT(paints, 0);
    EXPECT_FALSE(readyAtFirstPaint);
    EXPECT_TRUE(form->DictionaryReady());
    EXPECT_EQ(form->WordList()->Count(), 11);
    EXPECT_TRUE(Dialogs.empty());
}

// ---- a slow read ---------------------------------------------------------------------------

// Runs the event loop without waiting for work beside, as the real loop does, until `done`
// or for at most ten seconds.
template <class Done> bool LoopUntil(Done done) {
    // The steady clock is used because a change of the system time must not shorten or stretch the
    // wait.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        Application->ProcessMessages();
        // The pause leaves the processor to the thread that reads, and the loop still turns often
        // enough to answer events.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asks once more, so a condition that came true just as the time ran out still counts.
    return done();
}

// Find pressed with keys while the read beside the window is held back: the list says that
// the dictionary is loading and the pointer is busy; keys and clicks are answered
// meanwhile; the rows come when the read ends.
TEST_F(MainWindowTest, FindDuringASlowReadListsRowsWhenItEndsWhileTheWindowAnswers) {
    // Atomic, because the test sets it while the reading thread looks at it.
    std::atomic<bool> release = false;
    TDictionaryKeeper::SetReadStepHook([&release] {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    TMain* form = CreateWithFile(PackDictionaryText(FixtureText));
    form->Show();
    // Waits until the read has really begun. Find pressed earlier would test the start of a read,
    // not a search made during one.
    ASSERT_TRUE(LoopUntil(
        [form] { return form->Dictionary()->State() == TDictionaryKeeper::TState::Reading; }));
    Type("trainspotxel");
    PlatformTest::PressKey(form, "Return");
    EXPECT_EQ(form->Note(), "Loading the dictionary…");
    EXPECT_EQ(Screen->Cursor(), crAppStart);
    // One step longer makes slot 9 visible, so that it can be clicked. Escape and Left then undo
    // both changes, because the waiting search has to run with eight letters and no slot chosen.
    PlatformTest::PressKey(form, "Right");
    EXPECT_EQ(form->Puzzle().AnswerLength(), 9);
    Click(form->Slot(9));
    EXPECT_EQ(form->Puzzle().SelectedSlot(), 9);
    PlatformTest::PressKey(form, "Escape");
    PlatformTest::PressKey(form, "Left");
    EXPECT_EQ(form->Puzzle().AnswerLength(), 8);
    EXPECT_TRUE(Rows().empty());
    // Until now the hook has held the read at a step, so the empty list above was certain and not
    // a matter of speed.
    release = true;
    ASSERT_TRUE(LoopUntil([this] { return !Rows().empty(); })) << "no rows after the read";
    EXPECT_EQ(Rows().size(), 4u);
    EXPECT_EQ(Rows()[0].Word, "patients");
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_TRUE(Dialogs.empty());
}

// Closing the window while the read goes on stops the read at its next step: the window
// goes at once, however long the read would have taken.
TEST_F(MainWindowTest, ClosingDuringASlowReadStopsTheReadAtOnce) {
    std::atomic<int> steps = 0;
    TDictionaryKeeper::SetReadStepHook([&steps] {
        ++steps;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    TMain* form = CreateWithFile(PackDictionaryText(FixtureText));
    form->Show();
    // At least one step must have begun, or closing would merely cancel a read that had not
    // started.
    ASSERT_TRUE(LoopUntil([&steps] { return steps > 0; }));
    const auto before = std::chrono::steady_clock::now();
    Form.reset();
    const auto took = std::chrono::steady_clock::now() - before;
    // Taken right after the window has gone, to compare with the count a little later.
    const int stepsAtTheEnd = steps;
    EXPECT_LT(took, std::chrono::seconds(2)) << "a generous bound: a step takes 50 ms";
    // Longer than two steps of 50 ms, so a read that was still running would have raised the count
    // by then.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_EQ(steps, stepsAtTheEnd) << "the read went on after the window had gone";
    EXPECT_TRUE(Dialogs.empty());
}

struct EarlyCommand {
    const char* Name;
    // A plain function pointer, filled with the static methods of EarlyCommandTest. The running
    // test is passed in as the argument.
    void (*Run)(MainWindowTest&);
    std::vector<TRow> Expected;
};

class EarlyCommandTest : public MainWindowTest, public testing::WithParamInterface<EarlyCommand> {
public:
    static void Find(MainWindowTest& test) { test.TypeAndFind("TRAINSPOTXEL"); }
    static void Dict(MainWindowTest& test) { test.AnswerAndDict("apple"); }
};

// Pressed before the first paint, the command starts the read and runs once it has ended;
// meanwhile the list says that the dictionary is being loaded and the pointer is busy.
TEST_P(EarlyCommandTest, RunsOnceTheDictionaryIsReadWhenPressedBeforeTheFirstPaint) {
    TMain* form = CreateWithFile(PackDictionaryText(FixtureText));
    ASSERT_FALSE(form->DictionaryReady());
    // The command returns before there are any rows. It has only started the read, as the loading
    // note and the busy pointer show.
    GetParam().Run(*this);
    EXPECT_FALSE(form->DictionaryReady());
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(form->Note(), "Loading the dictionary…");
    EXPECT_EQ(Screen->Cursor(), crAppStart);
    // This call also waits for the work done beside the window, unlike the loop in LoopUntil, so a
    // single turn is enough for the read to end and the command to run.
    PlatformTest::ProcessMessages();
    EXPECT_TRUE(form->DictionaryReady());
    EXPECT_EQ(Rows(), GetParam().Expected);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // The read after the first paint finds the list already there.
    form->Show();
    PlatformTest::ProcessMessages();
    PlatformTest::ProcessMessages();
    // Still eleven entries: had the file been read again after the first paint, its words could
    // stand in the list twice.
    EXPECT_EQ(form->WordList()->Count(), 11);
    EXPECT_TRUE(Dialogs.size() <= 1u); // Dict's input box only
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EarlyCommandTest,
    testing::Values(EarlyCommand{"Find",
                                 &EarlyCommandTest::Find,
                                 {{"1", "patients", "people under medical care"},
                                  {"2", "painters", "artists who paint pictures"},
                                  {"3", "notaries", "public officers who certify documents"},
                                  {"4", "entrails", "internal organs"}}},
                    EarlyCommand{"Dict",
                                 &EarlyCommandTest::Dict,
                                 {{"1", "Apple", "a round fruit"},
                                  {"2", "apple", "the fruit of the apple tree"}}}),
    TestSupport::RowName());

// ---- dictionary path -----------------------------------------------------------------------

TEST(DictionaryPath, IsBesideTheExecutableUnlessATestNamesAnother) {
    EXPECT_EQ(TDictionaryKeeper::Path(), ExpandAppPath("data.zvk"));
    TDictionaryKeeper::SetPath("/tmp/elsewhere.zvk");
    EXPECT_EQ(TDictionaryKeeper::Path(), "/tmp/elsewhere.zvk");
    // The path is static and outlasts this test, so the default has to be put back for the tests
    // that run later.
    TDictionaryKeeper::SetPath("");
    EXPECT_EQ(TDictionaryKeeper::Path(), ExpandAppPath("data.zvk"));
}

} // namespace
