/*
 * Checks the dictionary search functions against small word lists built from text. TWordList
 * splits and tags the text, TMemoryResultList records the rows a search delivers, and the helpers
 * Find, Lookup and FindPinned run each search twice, over the list and through a TWordIndex,
 * expecting equal rows. Tests that look at clearing or at a changed list call the search functions
 * directly instead. The tables cover the pure functions beneath the searches: FitsPattern,
 * CanSpellWord and NoWordsNote.
 */
#include "dictionary/WordSearch.h"
#include "tests/support/RowNames.h"

#include "dictionary/DictionaryFile.h"
#include "dictionary/WordIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The defaulted comparison is what lets EXPECT_EQ compare whole row lists, so a wrong caption
// fails a test just as a wrong word does.
struct TRow {
    std::string Caption;
    std::string Word;
    std::string Meaning;
    bool operator==(const TRow&) const = default;
};

// gtest picks this up to print rows in a failure message; without it a mismatch would show up as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const TRow& row) {
    return out << '{' << row.Caption << '|' << row.Word << '|' << row.Meaning << '}';
}

using TRows = std::vector<TRow>;

// Besides the rows it counts the calls of Clear, so that a test can tell a search that empties the
// results once from one that does so again or not at all.
class TMemoryResultList : public TResultList {
public:
    void Clear() override {
        FRows.clear();
        ++FClears;
    }
    void AddRow(const std::string& caption, const std::string& word,
                const std::string& meaning) override {
        FRows.push_back({caption, word, meaning});
    }
    const TRows& Rows() const { return FRows; }
    int Clears() const { return FClears; }

private:
    TRows FRows;
    int FClears = 0;
};

// A word list as the loader leaves it: lines in text order, tagged by word length.
class TWordList : public TStrBasic {
public:
    // The order matters: tagging works on lines that the split has already put into the list.
    explicit TWordList(const std::string& text) {
        SplitDictionaryText(text, *this);
        TagDictionaryLines(*this);
    }
};

// Every search runs twice: walking the list, and through an index of it, which must give
// the very same rows.
TRows Find(const TStrBasic& words, const std::string& letters, int length) {
    // Two separate lists, since a search empties the list it is given and the first result would
    // be lost before the comparison.
    TMemoryResultList walked;
    TMemoryResultList indexed;
    FindWords(words, letters, length, walked);
    FindWords(TWordIndex(words), letters, length, indexed);
    // EXPECT and not ASSERT: ASSERT leaves by a bare return, which does not compile in a function
    // that returns rows. The walk's rows go back to the caller even after a mismatch.
    EXPECT_EQ(indexed.Rows(), walked.Rows()) << "through the index: " << letters << " " << length;
    return walked.Rows();
}

TRows Lookup(const TStrBasic& words, const std::string& word) {
    TMemoryResultList walked;
    TMemoryResultList indexed;
    LookupWord(words, word, walked);
    LookupWord(TWordIndex(words), word, indexed);
    EXPECT_EQ(indexed.Rows(), walked.Rows()) << "through the index: '" << word << "'";
    return walked.Rows();
}

// Captions count the hits, not the lines: abab is the fourth line but row 2. The pool holds two
// a's, so baaa, which needs three, is left out although its length is right; ab is too short and
// abbaa, with five letters, too long.
TEST(FindWordsTest, ListsWordsTheLettersSpellCountingRepeatedLetters) {
    const TWordList words("ab*x\nabba*a group\nbaaa*three a\nabab*two pairs\nabcd*d\n"
                          "abbaa*five\n");
    EXPECT_EQ(Find(words, "AABBCDEFGHIJ", 4),
              (TRows{{"1", "abba", "a group"}, {"2", "abab", "two pairs"}, {"3", "abcd", "d"}}));
}

// The pool is in upper case throughout, so the lower-case letters of the words have to be folded
// for the comparison only; the rows still show the three spellings as they stand in the list.
TEST(FindWordsTest, TreatsEveryLetterCaseAlikeAndKeepsTheWordAsWritten) {
    const TWordList words("ABBA*upper\nAbBa*mixed\nabba*lower\n");
    EXPECT_EQ(Find(words, "AABBCDEFGHIJ", 4),
              (TRows{{"1", "ABBA", "upper"}, {"2", "AbBa", "mixed"}, {"3", "abba", "lower"}}));
}

// The blank before the star counts for the tag, so "cat " is an entry of length 4. It is found at
// 4 from a pool without a blank, because the letters are checked on the trimmed word, and neither
// a search for length 3 nor a lookup of "cat" reaches it.
TEST(FindWordsTest, TrimsWordAndMeaningButMatchesByTheRawTag) {
    const TWordList words("cat *  a pet \t\ndog*x\n");
    EXPECT_EQ(Find(words, "CATXXXXXXXXX", 4), (TRows{{"1", "cat", "a pet"}}));
    EXPECT_EQ(Find(words, "CATXXXXXXXXX", 3), TRows{});
    EXPECT_EQ(Lookup(words, "cat"), TRows{});
}

// Only the first star divides a line, so the meaning of tee keeps its own star as "x*y".
TEST(FindWordsTest, ALineWithoutAStarIsAllWord) {
    const TWordList words("tea\ntee*x*y\n");
    EXPECT_EQ(Find(words, "TEAEXXXXXXXX", 3), (TRows{{"1", "tea", ""}, {"2", "tee", "x*y"}}));
}

// All four words are three bytes long, the accented one because its first letter takes two bytes
// in UTF-8. Length 3 therefore reaches each of them, and it is the letter check that turns them
// down.
TEST(FindWordsTest, WordsWithOtherBytesAreNeverSpelled) {
    const TWordList words("a-b*hyphen\na b*blank\nab'*apostrophe\n\xc3\xa9t*accent\n");
    EXPECT_EQ(Find(words, "ABTEEEEEEEEE", 3), TRows{});
}

// The pool could spell ba, but abc with tag 3 ends the search for length 2 before it. A word list
// therefore has to be ordered by length for a search to see all of it.
TEST(FindWordsTest, StopsAtTheFirstLongerEntry) {
    const TWordList words("ab*first\nabc*longer\nba*never reached\n");
    EXPECT_EQ(Find(words, "ABCDEFGHIJKL", 2), (TRows{{"1", "ab", "first"}}));
}

// One result list serves three searches: the stale row must go, the numbering must start again at
// 1, and a search without hits must still clear. Three calls give exactly three clears.
TEST(FindWordsTest, EmptiesTheResultsFirstAndNumbersFromOneInEachCall) {
    const TWordList words("ab*1\nba*2\n");
    TMemoryResultList results;
    results.AddRow("9", "stale", "row");
    FindWords(words, "ABXXXXXXXXXX", 2, results);
    EXPECT_EQ(results.Rows(), (TRows{{"1", "ab", "1"}, {"2", "ba", "2"}}));
    FindWords(words, "ABXXXXXXXXXX", 2, results);
    EXPECT_EQ(results.Rows(), (TRows{{"1", "ab", "1"}, {"2", "ba", "2"}}));
    FindWords(words, "QQQQQQQQQQQQ", 2, results);
    EXPECT_EQ(results.Rows(), TRows{});
    EXPECT_EQ(results.Clears(), 3);
}

// No entry means no row, yet the results are still emptied once.
TEST(FindWordsTest, AnEmptyListFindsNothing) {
    const TStrBasic words;
    TMemoryResultList results;
    FindWords(words, "ABCDEFGHIJKL", 8, results);
    EXPECT_EQ(results.Rows(), TRows{});
    EXPECT_EQ(results.Clears(), 1);
}

// ---- letters pinned in their places --------------------------------------------------------

TRows FindPinned(const TStrBasic& words, const std::string& letters, int length,
                 const std::string& pattern) {
    TMemoryResultList walked;
    TMemoryResultList indexed;
    FindWords(words, letters, length, pattern, walked);
    FindWords(TWordIndex(words), letters, length, pattern, indexed);
    EXPECT_EQ(indexed.Rows(), walked.Rows()) << "through the index: " << letters << " " << pattern;
    return walked.Rows();
}

// The unpinned rows whose word fits, numbered again from 1: what a pinned Find must give.
TRows UnpinnedRowsThatFit(const TStrBasic& words, const std::string& letters, int length,
                          const std::string& pattern) {
    TRows kept;
    // The caption is made from the size before the push, so the first row kept becomes "1" even if
    // it was "4" in the unpinned search.
    for (const TRow& row : Find(words, letters, length))
        if (FitsPattern(row.Word, pattern))
            kept.push_back({std::to_string(kept.size() + 1), row.Word, row.Meaning});
    return kept;
}

struct TPinCase {
    const char* Name;
    std::string Letters;
    int Length;
    std::string Pattern;
    std::vector<std::string> Words; // the words listed, in this order
};

using TestSupport::PrintTo;

// Shared by all the pin cases and never changed. The lengths rise from 3 through 5 to 6, so a
// search for one length is not cut short by a longer entry placed too early.
const TWordList PinWords("tan*a colour\nTrain*rails\ntrail*a path\nstain*a mark\nsaint*holy\n"
                         "satin*cloth\nRATIO*a share\nAPRON*cloth\npatio*yard\npiano*keys\n"
                         "trap s*blank inside\n");

class PinnedFindTest : public testing::TestWithParam<TPinCase> {};

// Checks the rows in two independent ways: against the words written in the table, and against an
// unpinned search filtered by FitsPattern. The second also covers the meanings, which the table
// leaves out.
TEST_P(PinnedFindTest, KeepsTheRowsThatFitInTheirOrderNumberedFromOne) {
    const TPinCase& row = GetParam();
    const TRows rows = FindPinned(PinWords, row.Letters, row.Length, row.Pattern);
    std::vector<std::string> listed;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Caption, std::to_string(i + 1));
        listed.push_back(rows[i].Word);
    }
    EXPECT_EQ(listed, row.Words);
    EXPECT_EQ(rows, UnpinnedRowsThatFit(PinWords, row.Letters, row.Length, row.Pattern));
}

// Places count from the left and include blanks: in "trap s" the s is in place 6, so "....S." asks
// for it where the blank is and finds nothing. "..A.." keeps piano, whose third letter is a, but
// drops saint, where a is second. "...t" pins a fourth place that tan, a word of three letters,
// does not have.
INSTANTIATE_TEST_SUITE_P(
    Table, PinnedFindTest,
    testing::Values(
        TPinCase{"nothingPinned",
                 "TRAINSPOXELQ",
                 5,
                 ".....",
                 {"Train", "trail", "stain", "saint", "satin", "RATIO", "APRON", "patio", "piano"}},
        TPinCase{"emptyPatternPinsNothing",
                 "TRAINSPOXELQ",
                 5,
                 "",
                 {"Train", "trail", "stain", "saint", "satin", "RATIO", "APRON", "patio", "piano"}},
        TPinCase{"firstPlace", "TRAINSPOXELQ", 5, "s....", {"stain", "saint", "satin"}},
        TPinCase{"pinInUpperCaseWordInMixedCase",
                 "TRAINSPOXELQ",
                 5,
                 "..A..",
                 {"Train", "trail", "stain", "piano"}},
        TPinCase{"twoPins", "TRAINSPOXELQ", 5, "T...N", {"Train"}},
        TPinCase{"lastPlace", "TRAINSPOXELQ", 5, "....o", {"RATIO", "patio", "piano"}},
        TPinCase{"pinThePoolCannotGive", "TRAINSPOXELQ", 5, "..z..", {}},
        TPinCase{"pinTheWordsLackThere", "TRAINSPOXELQ", 5, "x....", {}},
        TPinCase{"fewerLettersThanTwelve", "PATIO", 5, "p....", {"patio"}},
        TPinCase{"fewerLettersThanTheLength", "TRAI", 5, ".....", {}},
        TPinCase{"wordWithABlankKeepsItsPlaces", "TRAPS ", 6, "....S.", {}},
        TPinCase{"wordWithABlankAndAnOpenPlace", "TRAPS ", 6, "t.....", {"trap s"}},
        TPinCase{"pinOnTheBlank", "TRAPS ", 6, ". ....", {}},
        TPinCase{"shortPatternLeavesTheRestOpen", "TRAINSPOXELQ", 5, "sa", {"saint", "satin"}},
        TPinCase{"pinBeyondTheWord", "TRAINSPOXELQ", 3, "...t", {}}),
    TestSupport::RowName());

struct TFitCase {
    const char* Name;
    std::string Word;
    std::string Pattern;
    bool Fits;
};

class FitsPatternTest : public testing::TestWithParam<TFitCase> {};

TEST_P(FitsPatternTest, ComparesEachPinnedPlaceInAnyCase) {
    EXPECT_EQ(FitsPattern(GetParam().Word, GetParam().Pattern), GetParam().Fits);
}

// Past the end of the word an open place is harmless and a pin is not: "wo" fits "w..." but not
// "..r". Folding applies to letters only; a byte such as 0xC3 has to be equal as it is.
INSTANTIATE_TEST_SUITE_P(Table, FitsPatternTest,
                         testing::Values(TFitCase{"emptyPattern", "word", "", true},
                                         TFitCase{"allOpen", "word", "....", true},
                                         TFitCase{"lowerPinUpperWord", "WORD", "..r.", true},
                                         TFitCase{"upperPinLowerWord", "word", "W...", true},
                                         TFitCase{"wrongLetter", "word", "...t", false},
                                         TFitCase{"pinBeyondTheEnd", "wo", "..r", false},
                                         TFitCase{"openBeyondTheEnd", "wo", "w...", true},
                                         TFitCase{"otherBytesCompareExactly", "\xc3\xa9t", "\xc3..",
                                                  true},
                                         TFitCase{"emptyWordAndAPin", "", "a", false}),
                         TestSupport::RowName());

// ---- the index gives the walk's rows -------------------------------------------------------

struct IndexCase {
    const char* Name;
    const char* Text;
    // Tags set by hand afterwards: index, value.
    std::vector<std::pair<int32_t, int32_t>> Tags;
};

// Each list strains the index in another way. In outOfOrder, ba comes after the longer abcd, and
// the walk for length 2 never gets to it. In tagsSetByHand the four words keep two letters each
// while their tags become 2, 5, 1 and 5, so an index that measured the words instead of reading
// the tags would give other rows.
const IndexCase IndexCases[] = {
    {"ordered",
     "at*in or near\nax*a tool\nant*insect\ntan*colour\nnat*x\nrate*speed\n"
     "tear*drop\ntrain*rail\nApple*fruit\napple*tree\nAPPLE*c\n",
     {}},
    {"outOfOrder", "ab*x\nabcd*y\nba*z\nabc*w\nabcd*v\nab*late\nabcde*e\nab*later\n", {}},
    {"tagsSetByHand", "ab*x\ncd*y\nef*z\ngh*w\n", {{1, 5}, {2, 1}, {3, 5}}},
    {"blanksStarsAndNoStars",
     " cat *x\ncat*y\n*empty word\nno star line\na*b*c\n\tTAB*t\n"
     "cat \ncat*\n",
     {}},
    {"otherBytes", "don't*x\nco-op*y\n\xC3\x84pfel*z\nab1*d\n", {}},
    {"empty", "", {}},
};

class IndexTest : public testing::TestWithParam<IndexCase> {};

// Expects no particular rows: the comparison inside Find and Lookup is the whole check, which is
// why their results are dropped here.
TEST_P(IndexTest, GivesTheRowsOfTheWalk) {
    TWordList words(GetParam().Text);
    for (const auto& [index, tag] : GetParam().Tags)
        words.SetTag(index, tag);
    // Six pools with the lengths -1 to 14 make 96 searches for each list. The lengths run past
    // both ends on purpose, to cover a negative length, zero, and more than any pool holds.
    for (const char* pool :
         {"TRAINSPOTXEL", "AABBCDEFGHIJ", "DONTCOPABCDE", "CATCATCATCAT", "ABC'-1 DEFGH", ""})
        for (int length = -1; length <= 14; ++length)
            Find(words, pool, length);
    std::vector<std::string> lookups{"zzz",   "cat",   "CAT", "cat ", "ab",          "AB",
                                     "apple", "don't", "*",   "tab",  "no star line"};
    // Looks up every word of the list as it is written, blanks included. Without a star, find
    // gives npos and substr takes the whole line; a line that starts with a star gives the empty
    // word.
    for (int32_t i = 0; i < words.Count(); ++i)
        lookups.push_back(words.GetString(i).substr(0, words.GetString(i).find('*')));
    for (const std::string& word : lookups)
        Lookup(words, word);
}

INSTANTIATE_TEST_SUITE_P(Lists, IndexTest, testing::ValuesIn(IndexCases), TestSupport::RowName());

// The table above is instantiated under the prefix Lists, so its cases belong to Lists/IndexTest
// and do not clash with the plain tests named IndexTest.
TEST(IndexTest, OutOfOrderListStopsWhereTheWalkStops) {
    // The walk for length 2 stops at abcd; for 3 it stops at abcd as well.
    TWordList words("ab*x\nabcd*y\nba*z\nabc*w\n");
    TMemoryResultList results;
    FindWords(TWordIndex(words), "ABCDXXXXXXXX", 2, results);
    EXPECT_EQ(results.Rows(), (TRows{{"1", "ab", "x"}}));
    FindWords(TWordIndex(words), "ABCDXXXXXXXX", 3, results);
    EXPECT_TRUE(results.Rows().empty());
    // A lookup stops early as well: ba has two letters, and abcd with tag 4 stands before it.
    LookupWord(TWordIndex(words), "ba", results);
    EXPECT_TRUE(results.Rows().empty());
}

// The index is built once and the list grows afterwards. Covers tells that the two no longer
// agree, and the searches must still find the new line, so the index has to refer to the list
// itself, which must outlive it.
TEST(IndexTest, AListChangedAfterwardsIsSearchedAsItIsNow) {
    TWordList words("ab*x\ncd*y\n");
    const TWordIndex index(words);
    EXPECT_TRUE(index.Covers(words));
    // The loader's tagging ran in the constructor only, so the added line gets its length 2 by
    // hand.
    words.SetTag(words.Add("ba*added"), 2);
    EXPECT_FALSE(index.Covers(words));
    TMemoryResultList results;
    FindWords(index, "ABXXXXXXXXXX", 2, results);
    EXPECT_EQ(results.Rows(), (TRows{{"1", "ab", "x"}, {"2", "ba", "added"}}));
    LookupWord(index, "BA", results);
    EXPECT_EQ(results.Rows(), (TRows{{"1", "ba", "added"}}));
}

// "Apple * company" is missing from the rows because the blank before its star makes its raw word
// six bytes long, not five.
TEST(LookupWordTest, ListsEveryEntryOfTheWordInAnyCaseDuplicatesIncluded) {
    const TWordList words("ape*x\napple*a fruit\nAPPLE*shouted\napply*no\n"
                          "apple*again\nApple * company\n");
    EXPECT_EQ(
        Lookup(words, "Apple"),
        (TRows{{"1", "apple", "a fruit"}, {"2", "APPLE", "shouted"}, {"3", "apple", "again"}}));
}

TEST(LookupWordTest, AWordNotInTheDictionaryEmptiesTheResults) {
    const TWordList words("ape*x\napple*a fruit\n");
    TMemoryResultList results;
    results.AddRow("1", "old", "row");
    LookupWord(words, "pear", results);
    EXPECT_EQ(results.Rows(), TRows{});
    EXPECT_EQ(results.Clears(), 1);
}

// The temporary list lives until the end of the whole expression, so it is still there for both
// lookups.
TEST(LookupWordTest, FindsALineWithoutAStar) {
    EXPECT_EQ(Lookup(TWordList("zebra\n"), "ZEBRA"), (TRows{{"1", "zebra", ""}}));
}

struct TSpellCase {
    const char* Name;
    std::string Word;
    std::string Pool;
    bool Spelled;
};

class CanSpellWordTest : public testing::TestWithParam<TSpellCase> {};

TEST_P(CanSpellWordTest, IsMultisetContainment) {
    EXPECT_EQ(CanSpellWord(GetParam().Word, GetParam().Pool), GetParam().Spelled);
}

// Each letter of the word uses up one of the pool: baaa needs three a's and finds two. Only the
// word is folded to upper case, so a caller has to pass the pool in upper case; "CAB" is not
// spelled from "abcxxxxxxxxx". A blank counts as a letter that the pool must supply.
INSTANTIATE_TEST_SUITE_P(
    Table, CanSpellWordTest,
    testing::Values(TSpellCase{"empty", "", "ABC", true}, TSpellCase{"emptyPool", "a", "", false},
                    TSpellCase{"twiceFromTwo", "abba", "AABBCDEFGHIJ", true},
                    TSpellCase{"threeFromTwo", "baaa", "AABBCDEFGHIJ", false},
                    TSpellCase{"lowerCase", "cab", "ABCXXXXXXXXX", true},
                    TSpellCase{"poolIsNotFolded", "CAB", "abcxxxxxxxxx", false},
                    TSpellCase{"wholePool", "trainspotxel", "TRAINSPOTXEL", true},
                    TSpellCase{"blank", "a b", "AB XXXXXXXXX", true},
                    TSpellCase{"blankNotInPool", "a b", "ABXXXXXXXXXX", false},
                    TSpellCase{"hyphen", "a-b", "ABXXXXXXXXXX", false}),
    TestSupport::RowName());

// Checking off letters must happen on copies, since a caller uses the same pool for one word after
// another.
TEST(CanSpellWordTest, ChangesNeitherArgumentOfTheCaller) {
    std::string word = "abba";
    std::string pool = "AABBCDEFGHIJ";
    EXPECT_TRUE(CanSpellWord(word, pool));
    EXPECT_EQ(word, "abba");
    EXPECT_EQ(pool, "AABBCDEFGHIJ");
}

// What Find says when it lists nothing: the length, and the pinned letters by slot.
struct TNoWordsNoteCase {
    const char* Name;
    int Length;
    const char* Pattern;
    const char* Note;
};

class NoWordsNoteTest : public testing::TestWithParam<TNoWordsNoteCase> {};

TEST_P(NoWordsNoteTest, NamesTheLengthAndThePins) {
    EXPECT_EQ(NoWordsNote(GetParam().Length, GetParam().Pattern), GetParam().Note);
}

// Slots count from 1, so the C at index 11 of ".A.B.......C" is in slot 12. Pins are joined by
// commas with "and" before the last, and a pattern of dots reads like no pattern.
INSTANTIATE_TEST_SUITE_P(
    Table, NoWordsNoteTest,
    testing::Values(
        TNoWordsNoteCase{"noPattern", 12, "", "No 12-letter words in these letters."},
        TNoWordsNoteCase{"allOpen", 4, "....", "No 4-letter words in these letters."},
        TNoWordsNoteCase{"onePin", 6, "Z.....",
                         "No 6-letter words with Z in slot 1 in these letters."},
        TNoWordsNoteCase{"twoPins", 8, "P......Q",
                         "No 8-letter words with P in slot 1 and Q in slot 8 in these letters."},
        TNoWordsNoteCase{"threePins", 12, ".A.B.......C",
                         "No 12-letter words with A in slot 2, B in slot 4 and C in slot 12 in "
                         "these letters."}),
    TestSupport::RowName());

} // namespace
