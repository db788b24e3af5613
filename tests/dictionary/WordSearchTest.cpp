#include "dictionary/WordSearch.h"

#include "dictionary/DictionaryFile.h"
#include "dictionary/WordIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TRow {
    std::string Caption;
    std::string Word;
    std::string Meaning;
    bool operator==(const TRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TRow& row) {
    return out << '{' << row.Caption << '|' << row.Word << '|' << row.Meaning << '}';
}

using TRows = std::vector<TRow>;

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
    explicit TWordList(const std::string& text) {
        SplitDictionaryText(text, *this);
        TagDictionaryLines(*this);
    }
};

// Every search runs twice: walking the list, and through an index of it, which must give
// the very same rows.
TRows Find(const TStrBasic& words, const std::string& letters, int length) {
    TMemoryResultList walked;
    TMemoryResultList indexed;
    FindWords(words, letters, length, walked);
    FindWords(TWordIndex(words), letters, length, indexed);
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

TEST(FindWordsTest, ListsWordsTheLettersSpellCountingRepeatedLetters) {
    const TWordList words("ab*x\nabba*a group\nbaaa*three a\nabab*two pairs\nabcd*d\n"
                          "abbaa*five\n");
    EXPECT_EQ(Find(words, "AABBCDEFGHIJ", 4),
              (TRows{{"1", "abba", "a group"}, {"2", "abab", "two pairs"}, {"3", "abcd", "d"}}));
}

TEST(FindWordsTest, TreatsEveryLetterCaseAlikeAndKeepsTheWordAsWritten) {
    const TWordList words("ABBA*upper\nAbBa*mixed\nabba*lower\n");
    EXPECT_EQ(Find(words, "AABBCDEFGHIJ", 4),
              (TRows{{"1", "ABBA", "upper"}, {"2", "AbBa", "mixed"}, {"3", "abba", "lower"}}));
}

TEST(FindWordsTest, TrimsWordAndMeaningButMatchesByTheRawTag) {
    const TWordList words("cat *  a pet \t\ndog*x\n");
    EXPECT_EQ(Find(words, "CATXXXXXXXXX", 4), (TRows{{"1", "cat", "a pet"}}));
    EXPECT_EQ(Find(words, "CATXXXXXXXXX", 3), TRows{});
    EXPECT_EQ(Lookup(words, "cat"), TRows{});
}

TEST(FindWordsTest, ALineWithoutAStarIsAllWord) {
    const TWordList words("tea\ntee*x*y\n");
    EXPECT_EQ(Find(words, "TEAEXXXXXXXX", 3), (TRows{{"1", "tea", ""}, {"2", "tee", "x*y"}}));
}

TEST(FindWordsTest, WordsWithOtherBytesAreNeverSpelled) {
    const TWordList words("a-b*hyphen\na b*blank\nab'*apostrophe\n\xc3\xa9t*accent\n");
    EXPECT_EQ(Find(words, "ABTEEEEEEEEE", 3), TRows{});
}

TEST(FindWordsTest, StopsAtTheFirstLongerEntry) {
    const TWordList words("ab*first\nabc*longer\nba*never reached\n");
    EXPECT_EQ(Find(words, "ABCDEFGHIJKL", 2), (TRows{{"1", "ab", "first"}}));
}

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

TEST(FindWordsTest, AnEmptyListFindsNothing) {
    const TStrBasic words;
    TMemoryResultList results;
    FindWords(words, "ABCDEFGHIJKL", 8, results);
    EXPECT_EQ(results.Rows(), TRows{});
    EXPECT_EQ(results.Clears(), 1);
}

// ---- the index gives the walk's rows -------------------------------------------------------

struct IndexCase {
    const char* Name;
    const char* Text;
    // Tags set by hand afterwards: index, value.
    std::vector<std::pair<int32_t, int32_t>> Tags;
};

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

TEST_P(IndexTest, GivesTheRowsOfTheWalk) {
    TWordList words(GetParam().Text);
    for (const auto& [index, tag] : GetParam().Tags)
        words.SetTag(index, tag);
    for (const char* pool :
         {"TRAINSPOTXEL", "AABBCDEFGHIJ", "DONTCOPABCDE", "CATCATCATCAT", "ABC'-1 DEFGH", ""})
        for (int length = -1; length <= 14; ++length)
            Find(words, pool, length);
    std::vector<std::string> lookups{"zzz",   "cat",   "CAT", "cat ", "ab",          "AB",
                                     "apple", "don't", "*",   "tab",  "no star line"};
    for (int32_t i = 0; i < words.Count(); ++i)
        lookups.push_back(words.GetString(i).substr(0, words.GetString(i).find('*')));
    for (const std::string& word : lookups)
        Lookup(words, word);
}

INSTANTIATE_TEST_SUITE_P(Lists, IndexTest, testing::ValuesIn(IndexCases),
                         [](const testing::TestParamInfo<IndexCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(IndexTest, OutOfOrderListStopsWhereTheWalkStops) {
    // The walk for length 2 stops at abcd; for 3 it stops at abcd as well.
    TWordList words("ab*x\nabcd*y\nba*z\nabc*w\n");
    TMemoryResultList results;
    FindWords(TWordIndex(words), "ABCDXXXXXXXX", 2, results);
    EXPECT_EQ(results.Rows(), (TRows{{"1", "ab", "x"}}));
    FindWords(TWordIndex(words), "ABCDXXXXXXXX", 3, results);
    EXPECT_TRUE(results.Rows().empty());
    LookupWord(TWordIndex(words), "ba", results);
    EXPECT_TRUE(results.Rows().empty());
}

TEST(IndexTest, AListChangedAfterwardsIsSearchedAsItIsNow) {
    TWordList words("ab*x\ncd*y\n");
    const TWordIndex index(words);
    EXPECT_TRUE(index.Covers(words));
    words.SetTag(words.Add("ba*added"), 2);
    EXPECT_FALSE(index.Covers(words));
    TMemoryResultList results;
    FindWords(index, "ABXXXXXXXXXX", 2, results);
    EXPECT_EQ(results.Rows(), (TRows{{"1", "ab", "x"}, {"2", "ba", "added"}}));
    LookupWord(index, "BA", results);
    EXPECT_EQ(results.Rows(), (TRows{{"1", "ba", "added"}}));
}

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

TEST(LookupWordTest, FindsALineWithoutAStar) {
    EXPECT_EQ(Lookup(TWordList("zebra\n"), "ZEBRA"), (TRows{{"1", "zebra", ""}}));
}

struct TSpellCase {
    const char* Name;
    std::string Word;
    std::string Pool;
    bool Spelled;
};

// Test names show the row's name, not its bytes.
void PrintTo(const TSpellCase& row, std::ostream* os) {
    *os << row.Name;
}

class CanSpellWordTest : public testing::TestWithParam<TSpellCase> {};

TEST_P(CanSpellWordTest, IsMultisetContainment) {
    EXPECT_EQ(CanSpellWord(GetParam().Word, GetParam().Pool), GetParam().Spelled);
}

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
    [](const testing::TestParamInfo<TSpellCase>& info) { return info.param.Name; });

TEST(CanSpellWordTest, ChangesNeitherArgumentOfTheCaller) {
    std::string word = "abba";
    std::string pool = "AABBCDEFGHIJ";
    EXPECT_TRUE(CanSpellWord(word, pool));
    EXPECT_EQ(word, "abba");
    EXPECT_EQ(pool, "AABBCDEFGHIJ");
}

} // namespace
