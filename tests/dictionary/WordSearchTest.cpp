#include "dictionary/WordSearch.h"

#include "dictionary/DictionaryFile.h"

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

TRows Find(const TStrBasic& words, const std::string& letters, int length) {
    TMemoryResultList results;
    FindWords(words, letters, length, results);
    return results.Rows();
}

TRows Lookup(const TStrBasic& words, const std::string& word) {
    TMemoryResultList results;
    LookupWord(words, word, results);
    return results.Rows();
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
