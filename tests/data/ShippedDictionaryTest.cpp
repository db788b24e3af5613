// Checks the dictionary the build writes beside the program: its order, its words and
// their meanings, and that the searches reach what it holds.
#include "dictionary/DictionaryFile.h"
#include "dictionary/StrList.h"
#include "dictionary/WordSearch.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The limit is inclusive: a meaning of exactly 200 bytes passes and one of 201 fails.
constexpr size_t MaxMeaningLength = 200;

struct TRow {
    std::string Caption;
    std::string Word;
    std::string Meaning;
};

// Stands in for a result view: the searches write into it through TResultList, and it keeps the
// rows in the order they arrive, so a test can read an index as a rank.
class TRows : public TResultList {
public:
    void Clear() override { Rows.clear(); }
    void AddRow(const std::string& caption, const std::string& word,
                const std::string& meaning) override {
        Rows.push_back({caption, word, meaning});
    }

    // Copies the word column in row order, so position 0 is the row listed first.
    std::vector<std::string> Words() const {
        std::vector<std::string> words;
        for (const TRow& row : Rows)
            words.push_back(row.Word);
        return words;
    }

    std::vector<TRow> Rows;
};

// A line is a word, a star and a meaning: "cat*n. feline mammal" gives "cat". Without a star, find
// returns npos and substr yields the whole line.
std::string WordOf(const std::string& line) {
    return line.substr(0, line.find('*'));
}

// Cuts at the first star, so later stars stay in the meaning. A missing star and a star at the end
// both give an empty string, so callers that must tell them apart look for the star themselves.
std::string MeaningOf(const std::string& line) {
    const size_t star = line.find('*');
    return star == std::string::npos ? std::string() : line.substr(star + 1);
}

// The empty check is needed because all_of is true for an empty range. Only a to z pass, so
// capitals, apostrophes, accents and digits all rule a word out.
bool IsLowerCaseWord(const std::string& word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Letters only, in either case: names and abbreviations keep their capitals (Norway, NASA).
bool IsWordOfLetters(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// Takes its argument by value and edits the copy, leaving the caller's word alone. Only A to Z
// change: 'N' is 78, and 78 - 65 + 97 = 110 is 'n'.
std::string LowerCased(std::string word) {
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return word;
}

// Accepts space to tilde, codes 32 to 126. Bytes from 128 up fail whether char is signed (they
// turn negative) or unsigned (they exceed the tilde). Empty text passes, so a missing meaning is
// not an error here.
bool IsPrintable(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// Base of all the fixtures below. Loading is done once per test suite, not once per test, and the
// tests share the result, so they must leave Words unchanged. Each derived fixture is a suite of
// its own and inherits the set-up and tear-down, so the file is loaded anew for it into the same
// static members.
class ShippedDictionary : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Words = std::make_unique<TStrBasic>();
        LoadDictionaryFile(WORDKITE_SHIPPED_DICTIONARY, *Words);
    }
    static void TearDownTestSuite() {
        Words.reset();
        // Must go together with Words: LineOf fills the index only when it is empty, so a leftover
        // one would give the next suite line numbers from an earlier load.
        Lines.clear();
    }

    // The line number of the word in any letter case, -1 when the dictionary lacks it.
    static int32_t LineOf(const std::string& word) {
        // The index is built on the first call, so suites that never ask for a line number don't
        // pay for the scan. emplace keeps the first line when two words differ only in case.
        if (Lines.empty())
            for (int32_t i = 0; i < Words->Count(); ++i)
                Lines.emplace(LowerCased(WordOf(Words->GetString(i))), i);
        const auto found = Lines.find(LowerCased(word));
        return found == Lines.end() ? -1 : found->second;
    }

    // Owned by the running suite: set before its first test and null again after its last.
    static std::unique_ptr<TStrBasic> Words;
    // Maps the lower-cased word to its line index; the spelling as written is still read from
    // Words.
    static std::unordered_map<std::string, int32_t> Lines;
};

std::unique_ptr<TStrBasic> ShippedDictionary::Words;
std::unordered_map<std::string, int32_t> ShippedDictionary::Lines;

TEST_F(ShippedDictionary, HoldsTensOfThousandsOfWordsOfEveryAnswerLength) {
    ASSERT_GT(Words->Count(), 50000);
    // Thirteen slots let a tag from 0 to 12 serve directly as the index.
    std::vector<int> perLength(13, 0);
    for (int32_t i = 0; i < Words->Count(); ++i)
        if (Words->GetTag(i) <= 12) ++perLength[Words->GetTag(i)];
    for (int length = 2; length <= 12; ++length)
        EXPECT_GE(perLength[length], 40) << "length " << length;
    // Slots 0 and 1 are counted just for this check: no entry may be empty or a single letter.
    EXPECT_EQ(perLength[0] + perLength[1], 0);
}

TEST_F(ShippedDictionary, LinesAreOrderedByTagAndHoldEachWordOnceInAnyCase) {
    // One entry per spelling: china and China are one row, not two.
    std::set<std::string> seen;
    for (int32_t i = 0; i < Words->Count(); ++i) {
        // Equal neighbours are fine, as many words share a tag; a step down is not. The first line
        // has nothing before it to compare with.
        if (i > 0) {
            ASSERT_GE(Words->GetTag(i), Words->GetTag(i - 1))
                << "line " << i << ": " << Words->GetString(i);
        }
        // insert reports false in second when the set already holds the key. Lower-casing the key
        // first is what makes China collide with china.
        ASSERT_TRUE(seen.insert(LowerCased(WordOf(Words->GetString(i)))).second)
            << "line " << i << ": " << Words->GetString(i);
    }
}

TEST_F(ShippedDictionary, EveryLineIsAWordOfLettersWithABoundedMeaning) {
    // Counted over the whole dictionary and compared at the end. With 60,000 entries the limit is
    // 12,000, so 11,999 pass and 12,000 fail.
    int32_t withoutMeaning = 0;
    for (int32_t i = 0; i < Words->Count(); ++i) {
        const std::string& line = Words->GetString(i);
        const std::string word = WordOf(line), meaning = MeaningOf(line);
        ASSERT_TRUE(IsWordOfLetters(word)) << "line " << i << ": " << line;
        // The tag is the word's length without star or meaning, so "cat*n. feline mammal" must
        // carry 3. Ordering by tag is therefore ordering by length, which the length-based
        // searches and loops depend on.
        ASSERT_EQ(Words->GetTag(i), static_cast<int32_t>(word.size())) << line;
        // The star is required even when no meaning follows; MeaningOf alone would not reveal its
        // absence.
        ASSERT_NE(line.find('*'), std::string::npos) << line;
        ASSERT_LE(meaning.size(), MaxMeaningLength) << line;
        // Tabs would break the command line's columns, control bytes the list view.
        ASSERT_TRUE(IsPrintable(meaning)) << line;
        if (meaning.empty()) ++withoutMeaning;
    }
    // Only the rare words no source explains go without a meaning.
    EXPECT_LT(withoutMeaning, Words->Count() / 5);
}

// Within one length the likelier answer of a picture game comes first: a thing a picture
// shows before a word no picture shows, an everyday word before a rare one, a word before its
// forms.
struct TOrderedPair {
    const char* Name;
    std::string First;
    std::string Later;
};

// GoogleTest finds this overload through the parameter's namespace and uses it to describe a
// failing row, so it has to stay in the same namespace as the struct.
void PrintTo(const TOrderedPair& c, std::ostream* os) {
    *os << c.First << " before " << c.Later;
}

// ShippedDictionary already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base. The other table-driven
// fixtures are built the same way.
class LikelierAnswerFirst : public ShippedDictionary,
                            public testing::WithParamInterface<TOrderedPair> {};

TEST_P(LikelierAnswerFirst, ListsItFirst) {
    const int32_t first = LineOf(GetParam().First), later = LineOf(GetParam().Later);
    // Both words must exist before their lines are compared: an absent first word has line -1,
    // which is below every real line and would make the order check pass.
    ASSERT_GE(first, 0) << GetParam().First;
    ASSERT_GE(later, 0) << GetParam().Later;
    EXPECT_LT(first, later);
}

// The last argument generates the test names, which GoogleTest requires to be unique within the
// table. Two pairs, explain with explains and cat with cats, differ in length and so are already
// settled by the order of tags; the others compare words of equal length.
INSTANTIATE_TEST_SUITE_P(
    Table, LikelierAnswerFirst,
    testing::Values(TOrderedPair{"thingBeforePreposition", "kite", "into"},
                    TOrderedPair{"thingBeforeConjunction", "tree", "than"},
                    TOrderedPair{"fruitBeforeDeterminer", "apple", "these"},
                    TOrderedPair{"instrumentBeforePastForm", "guitar", "wanted"},
                    TOrderedPair{"instrumentBeforeParticiple", "piano", "using"},
                    TOrderedPair{"buildingBeforeModal", "castle", "should"},
                    TOrderedPair{"everydayBeforeDrugName", "explains", "atropine"},
                    TOrderedPair{"everydayBeforeAnatomy", "explains", "asterion"},
                    TOrderedPair{"threeLetters", "cat", "cay"},
                    TOrderedPair{"fourLetters", "time", "tome"},
                    TOrderedPair{"baseBeforeRareWord", "explain", "explant"},
                    TOrderedPair{"baseBeforeItsThirdPerson", "explain", "explains"},
                    TOrderedPair{"baseBeforeItsPlural", "cat", "cats"},
                    TOrderedPair{"pluralBeforeRareWord", "cats", "cate"},
                    TOrderedPair{"wordListBeforeWordNetOnly", "people", "peplos"},
                    TOrderedPair{"fiveLetters", "water", "wader"},
                    TOrderedPair{"everydayBeforeName", "water", "Tokyo"},
                    TOrderedPair{"everydayBeforeAbbreviation", "ask", "CEO"},
                    TOrderedPair{"everydayBeforeCompound", "kitchen", "icecube"}),
    TestSupport::RowName());

TEST_F(ShippedDictionary, TrainspotxelOpensWithEverydayWords) {
    TRows rows;
    FindWords(*Words, "TRAINSPOTXEL", 8, rows);
    const std::vector<std::string> found = rows.Words();
    const auto explains = std::find(found.begin(), found.end(), "explains");
    // Stops here when the word is missing, since end() would count as position found.size(), which
    // could pass the next check if the list were short.
    ASSERT_NE(explains, found.end());
    // Positions start at 0, so the word must be among the first five rows.
    EXPECT_LT(explains - found.begin(), 5);
}

TEST_F(ShippedDictionary, APicturePuzzleListsItsAnswerNearTheTop) {
    // Classic picture puzzles: the answer's letters and filler letters drawn as they occur in
    // English text, shuffled, as a game's tiles show them. Listed commonest word first, castle
    // stood at row 15 and apple at row 11.
    const struct {
        // Twelve tiles, with the answer's letters somewhere among them: RTEURTGAATEI holds g, u,
        // i, t, a and r.
        const char* Letters;
        std::string Answer;
    } puzzles[] = {{"RTEURTGAATEI", "guitar"},  {"ODTNLWSCLUEA", "castle"},
                   {"OIAPAOXIAAND", "piano"},   {"VKPTEAFLEPNO", "apple"},
                   {"BEADHPILOSON", "dolphin"}, {"PSANOIMTAYWN", "snowman"}};
    for (const auto& puzzle : puzzles) {
        TRows rows;
        // The search gets the answer's length, as a player would know it, so the answer competes
        // only with words of that length.
        FindWords(*Words, puzzle.Letters, static_cast<int>(puzzle.Answer.size()), rows);
        const std::vector<std::string> found = rows.Words();
        const auto answer = std::find(found.begin(), found.end(), puzzle.Answer);
        ASSERT_NE(answer, found.end()) << puzzle.Answer;
        // Allows rows 1 to 10. The message adds how many words were found, to show how crowded the
        // list was.
        EXPECT_LT(answer - found.begin(), 10) << puzzle.Answer << " of " << found.size();
    }
}

// The standard word list and SCOWL's lists up to size 70 are all held, less the
// abbreviations and roman numerals SCOWL marks as such.
std::vector<std::string> LowerCaseWordsOf(const std::string& path) {
    // A path that can't be opened yields an empty list rather than an error, so each caller checks
    // the size or emptiness of what it gets.
    std::ifstream file(path);
    std::vector<std::string> words;
    std::string line;
    // Keeps lines of two or more characters made wholly of a to z, which drops names, possessives
    // such as "cat's" and single letters.
    while (std::getline(file, line))
        if (line.size() >= 2 && IsLowerCaseWord(line)) words.push_back(line);
    return words;
}

TEST_F(ShippedDictionary, HoldsAlmostAllOfTheStandardWordList) {
    const std::vector<std::string> standard = LowerCaseWordsOf(WORDKITE_WORD_LIST);
    // Guards the ratio below: with an empty list nothing would be absent and the test would pass
    // without checking a word.
    ASSERT_GT(standard.size(), 50000u);
    size_t absent = 0;
    // LineOf ignores case, so a word the dictionary holds only with a capital still counts as
    // present.
    for (const std::string& word : standard)
        if (LineOf(word) < 0) ++absent;
    // Allows five absent words per thousand, in whole numbers to avoid rounding. For 60,000 words,
    // 300 absent give 300,000 on both sides and pass; 301 fail.
    EXPECT_LE(absent * 1000, standard.size() * 5) << absent << " of " << standard.size();
}

// The word lists' noise: two-letter entries (kept only with a meaning, see below) and
// roman numerals (kept only where they are words of their own, like mix).
bool MayBeLeftOut(const std::string& word) {
    // Groups for thousands, hundreds, tens and units, each of which may be empty. regex_match
    // needs the whole word to fit: mix reads as m and ix and is excused, while livid reads as l
    // and iv with "id" left over and must be held. Being static, the pattern is compiled once.
    static const std::regex numeral("m{0,3}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})");
    return word.size() == 2 || std::regex_match(word, numeral);
}

TEST_F(ShippedDictionary, HoldsEveryScowlWordUpToSize70) {
    for (const char* list : {"english-words", "american-words"}) {
        for (int size : {10, 20, 35, 40, 50, 55, 60, 70}) {
            // Builds names such as english-words.10, sixteen in all from two lists and eight
            // sizes.
            const std::string path =
                std::string(WORDKITE_SCOWL_DIR) + "/" + list + "." + std::to_string(size);
            const std::vector<std::string> words = LowerCaseWordsOf(path);
            // An unreadable or empty list is reported but doesn't end the test, so the remaining
            // lists are still checked.
            EXPECT_FALSE(words.empty()) << path;
            for (const std::string& word : words)
                if (!MayBeLeftOut(word)) {
                    // The first absent word ends the whole test, which keeps a badly built
                    // dictionary from printing thousands of failures.
                    ASSERT_GE(LineOf(word), 0) << word << " of " << path;
                }
        }
    }
}

struct TKnownWord {
    const char* Name;
    std::string Word;
    // Every part must occur somewhere in the meaning; their order and what stands between them are
    // not checked.
    std::vector<std::string> MeaningHolds;
};

void PrintTo(const TKnownWord& c, std::ostream* os) {
    *os << c.Word;
}

class KnownWord : public ShippedDictionary, public testing::WithParamInterface<TKnownWord> {};

TEST_P(KnownWord, IsOneEntryWithItsMeaning) {
    TRows rows;
    LookupWord(*Words, GetParam().Word, rows);
    // A spelling with several senses or bases is still one row, its meanings joined in one text.
    // This also has to hold before Rows[0] is read.
    ASSERT_EQ(rows.Rows.size(), 1u) << GetParam().Word;
    // Captions number the rows from 1, so a single result is captioned "1".
    EXPECT_EQ(rows.Rows[0].Caption, "1");
    EXPECT_EQ(rows.Rows[0].Word, GetParam().Word);
    for (const std::string& part : GetParam().MeaningHolds)
        EXPECT_NE(rows.Rows[0].Meaning.find(part), std::string::npos)
            << GetParam().Word << ": '" << rows.Rows[0].Meaning << "' lacks '" << part << "'";
}

// Inflected forms name their base and repeat its meaning. Forms with two readings list both parts:
// axes must mention axis and axe, and saw must be a past tense as well as a noun.
INSTANTIATE_TEST_SUITE_P(
    Table, KnownWord,
    testing::Values(
        TKnownWord{"noun", "cat", {"n. feline mammal"}},
        TKnownWord{"verbAndNoun", "run", {"v. move fast", "n. "}},
        TKnownWord{"adjective", "happy", {"adj. enjoying"}},
        TKnownWord{"adverb", "quickly", {"adv. "}}, TKnownWord{"twoLetters", "ox", {"n. "}},
        TKnownWord{"regularPlural", "cats", {"plural of cat: n. feline mammal"}},
        TKnownWord{"irregularPlural", "geese", {"plural of goose: n. "}},
        TKnownWord{"pluralInMen", "firemen", {"plural of fireman: n. "}},
        TKnownWord{"pluralInVes", "lives", {"plural of life: n. "}},
        TKnownWord{"thirdPerson", "runs", {"3rd person singular of run: v. move fast"}},
        TKnownWord{"irregularPast", "ran", {"past tense of run: v. move fast"}},
        TKnownWord{"pastParticiple", "eaten", {"past participle of eat: v. "}},
        TKnownWord{"doubledPast", "hopped", {"past tense of hop: v. "}},
        TKnownWord{"pastOfSilentE", "hoped", {"past tense of hope: v. "}},
        TKnownWord{"doubledPresentParticiple", "running", {"present participle of run: v. "}},
        TKnownWord{"comparative", "happier", {"comparative of happy: adj. enjoying"}},
        TKnownWord{"superlative", "happiest", {"superlative of happy: adj. enjoying"}},
        TKnownWord{"doubledComparative", "bigger", {"comparative of big: adj. "}},
        TKnownWord{"baseAndInflection", "saw", {"past tense of see: v. ", "n. "}},
        TKnownWord{"formOfTwoBases", "axes", {"plural of axis: n. ", "plural of axe: n. "}},
        TKnownWord{"compoundWrittenAsOne", "babysits", {"3rd person singular of babysit: v. "}},
        TKnownWord{"functionWord", "their", {"det. belonging to them"}},
        TKnownWord{"modalAndItsNoun", "can", {"v. (modal) be able to", "n. "}},
        TKnownWord{"adverbOfAnAdjective", "thunderously", {"from thunderous: adj. loud enough"}},
        TKnownWord{"adjectiveOfAVerb", "downloadable", {"from download: v. transfer a file"}},
        TKnownWord{
            "formOfADerivation", "outarguing", {"present participle of outargue, from argue: v. "}},
        TKnownWord{"vowellessWordOfTheWordList", "nth", {"adj. last or greatest"}},
        TKnownWord{"spokenWord", "eh", {"interj. "}}, TKnownWord{"thanks", "ta", {"interj. thank"}},
        TKnownWord{"numeralThatIsAlsoANote", "mi", {"n. "}},
        TKnownWord{"numeralThatIsALetter", "xi", {"n. the 14th letter"}},
        TKnownWord{"numeralThatIsAWord", "mix", {"v. mix together"}}),
    TestSupport::RowName());

// A meaning starts with the sense a picture shows where WordNet's tagged counts do not
// decide, and with a noun a picture shows before a verb of the same spelling.
struct TFirstSense {
    const char* Name;
    std::string Word;
    std::string MeaningStart;
};

void PrintTo(const TFirstSense& c, std::ostream* os) {
    *os << c.Word;
}

class FirstSense : public ShippedDictionary, public testing::WithParamInterface<TFirstSense> {};

TEST_P(FirstSense, MeaningStartsWithIt) {
    TRows rows;
    LookupWord(*Words, GetParam().Word, rows);
    ASSERT_EQ(rows.Rows.size(), 1u) << GetParam().Word;
    // rfind with position 0 can match only at the very start, so it returns 0 when the meaning
    // begins with the text and npos otherwise, even if the text occurs further on.
    EXPECT_EQ(rows.Rows[0].Meaning.rfind(GetParam().MeaningStart, 0), 0u) << rows.Rows[0].Meaning;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirstSense,
    testing::Values(
        // Untagged: the toy before the altered bank check WordNet lists first.
        TFirstSense{"toyBeforeBankCheck", "kite", "n. plaything consisting of a light frame"},
        // Tagged once as money: once decides nothing.
        TFirstSense{"cabbageBeforeSlangForMoney", "kale", "n. a hardy cabbage"},
        // The verb was tagged more often, but a picture shows the animal.
        TFirstSense{"animalBeforeVerb", "bat", "n. nocturnal mouselike mammal"},
        TFirstSense{"toolBeforePastOfSee", "saw", "n. hand tool having a toothed blade"},
        // WordNet's counts decide among the noun's senses: the timepiece before the vigil.
        TFirstSense{"countsDecideAmongNouns", "watch", "n. a small portable timepiece"},
        // No picture: the commoner part of speech first.
        TFirstSense{"noPictureCountsDecide", "run", "v. move fast"}),
    TestSupport::RowName());

// Answers a picture game asks for besides everyday words: names, abbreviations and joined
// compounds, each shown as the dictionary writes it, found by Find from its letters in any
// case and by Dict in any case.
struct TNameEntry {
    const char* Name;
    // The exact spelling in the dictionary, capitals included. The tests derive the typed forms
    // and the tiles from it.
    std::string Shown;
    std::string MeaningHolds;
};

void PrintTo(const TNameEntry& c, std::ostream* os) {
    *os << c.Shown;
}

class NameEntry : public ShippedDictionary, public testing::WithParamInterface<TNameEntry> {};

// The reverse of LowerCased, again for ASCII letters only.
std::string UpperCased(std::string word) {
    for (char& c : word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return word;
}

TEST_P(NameEntry, DictFindsItInAnyCase) {
    const TNameEntry& c = GetParam();
    // Typing fbi, FBI or the shown form must lead to the same row. For names written all in
    // capitals two of the three forms coincide, which merely repeats a check.
    for (const std::string& typed : {LowerCased(c.Shown), UpperCased(c.Shown), c.Shown}) {
        TRows rows;
        LookupWord(*Words, typed, rows);
        ASSERT_EQ(rows.Rows.size(), 1u) << typed;
        // The row must carry the dictionary's spelling, not the typed one: nasa comes back as
        // NASA.
        EXPECT_EQ(rows.Rows[0].Word, c.Shown) << typed;
        EXPECT_NE(rows.Rows[0].Meaning.find(c.MeaningHolds), std::string::npos)
            << c.Shown << ": '" << rows.Rows[0].Meaning << "' lacks '" << c.MeaningHolds << "'";
    }
}

TEST_P(NameEntry, FindListsItFromItsLettersAsWritten) {
    // Thor becomes THOR plus the first eight fillers, THORQZXJKVWQ. The filler string is itself
    // twelve long, so any shorter name is filled up; a name of more than twelve letters would lose
    // some of its own.
    const TNameEntry& c = GetParam();
    // The game's twelve letters: the answer's, upper-cased, then others up to twelve.
    const std::string letters = (UpperCased(c.Shown) + "QZXJKVWQZXJK").substr(0, 12);
    TRows rows;
    FindWords(*Words, letters, static_cast<int>(c.Shown.size()), rows);
    // Compares with case, so a row spelled norway would not count as Norway.
    const auto row = std::find_if(rows.Rows.begin(), rows.Rows.end(),
                                  [&c](const TRow& r) { return r.Word == c.Shown; });
    ASSERT_NE(row, rows.Rows.end()) << letters;
    EXPECT_FALSE(row->Meaning.empty());
}

// In the last row the entry stays lower-case, because a spelling has one line whatever its case;
// the month's meaning is therefore looked for inside the entry for march.
INSTANTIATE_TEST_SUITE_P(
    Table, NameEntry,
    testing::Values(
        TNameEntry{"dayOfTheWeek", "Monday", "n. the second day of the week"},
        TNameEntry{"anotherDay", "Friday", "n. the sixth day of the week"},
        TNameEntry{"month", "June", "n. the month following May"},
        TNameEntry{"holiday", "Christmas", "n. "}, TNameEntry{"country", "Norway", "n. "},
        TNameEntry{"capital", "Tokyo", "capital and largest city of Japan"},
        TNameEntry{"godOfMyth", "Thor", "god of thunder"},
        TNameEntry{"famousPerson", "Einstein", "physicist"},
        TNameEntry{"nameBecomeACommonWord", "Kleenex", "n. "},
        TNameEntry{"people", "Norwegian", "Norway"}, TNameEntry{"language", "Swahili", "Bantu"},
        TNameEntry{"abbreviationSaidAsAWord", "NASA", "National Aeronautics and Space"},
        TNameEntry{"spelledAbbreviation", "FBI", "Federal Bureau of Investigation"},
        TNameEntry{"abbreviationOfOneWord", "DVD", "videodisk: n. "},
        TNameEntry{"abbreviationWithItsExpansion", "DNA", "deoxyribonucleic acid: n. "},
        TNameEntry{"abbreviationOfAPerson", "CEO", "chief executive officer"},
        TNameEntry{"twoLetterAbbreviation", "PC", "personal computer"},
        TNameEntry{"anotherTwoLetterAbbreviation", "IQ", "intelligence quotient"},
        TNameEntry{"abbreviationWordNetLacks", "BBQ", "barbecue: n. "},
        TNameEntry{"abbreviationOfAProcedure", "MRI", "magnetic resonance imaging"},
        TNameEntry{"joinedCompound", "icecube", "ice cube: n. "},
        TNameEntry{"compoundOfALessCommonPart", "teddybear", "teddy bear: n. "},
        TNameEntry{"everydayWordKeepsItsSpellingAndGainsTheName", "march", "March: n. the month"}),
    TestSupport::RowName());

TEST_F(ShippedDictionary, AWordNoSourceExplainsHasAnEmptyMeaning) {
    // crowdfund is in no WordNet entry: nothing is made up for crowdfunding.
    TRows rows;
    LookupWord(*Words, "crowdfunding", rows);
    // The word itself is still listed; it is just the meaning column that stays empty.
    ASSERT_EQ(rows.Rows.size(), 1u);
    EXPECT_EQ(rows.Rows[0].Meaning, "");
}

TEST_F(ShippedDictionary, EveryTwoLetterEntryHasAMeaning) {
    // Letter names (es, ls), symbols (ln) and foreign words (ja) come meaningless from the
    // word lists; a two-letter word a player may be asked for always says what it is.
    int twoLetterWords = 0;
    // Entries are ordered by tag, so the loop can stop at the first one longer than two letters
    // instead of walking the whole dictionary.
    for (int32_t i = 0; i < Words->Count() && Words->GetTag(i) <= 2; ++i) {
        if (Words->GetTag(i) != 2) continue;
        ++twoLetterWords;
        const std::string line = Words->GetString(i);
        // Two letters and the star make three characters, so "ox*" fails and anything longer has
        // some meaning text.
        EXPECT_GT(line.size(), 3u) << "no meaning: " << line;
    }
    // Without this the test would pass on a dictionary that holds no two-letter words at all.
    EXPECT_GT(twoLetterWords, 40);
}

TEST_F(ShippedDictionary, InflectionsKeepToTheirOwnBase) {
    // hoped could be read as hop + ed, but hop's past is hopped.
    TRows rows;
    LookupWord(*Words, "hoped", rows);
    ASSERT_EQ(rows.Rows.size(), 1u);
    // The colon matters: "of hope:" does not contain "of hop:", so the right base passes and the
    // wrong one is caught.
    EXPECT_EQ(rows.Rows[0].Meaning.find("of hop:"), std::string::npos) << rows.Rows[0].Meaning;
}

struct TAbsentWord {
    const char* Name;
    std::string Word;
};

void PrintTo(const TAbsentWord& c, std::ostream* os) {
    *os << c.Word;
}

class AbsentWord : public ShippedDictionary, public testing::WithParamInterface<TAbsentWord> {};

TEST_P(AbsentWord, IsNotListed) {
    TRows rows;
    // The stale row shows that LookupWord clears the list even when it finds nothing; otherwise an
    // earlier result would stay on view beside a failed lookup.
    rows.AddRow("stale", "stale", "stale");
    LookupWord(*Words, GetParam().Word, rows);
    EXPECT_TRUE(rows.Rows.empty()) << GetParam().Word;
}

// Lookups ignore case, so a row here also rules out capitalised entries: neither es nor ES may be
// present.
INSTANTIATE_TEST_SUITE_P(
    Table, AbsentWord,
    testing::Values(TAbsentWord{"singleLetter", "a"}, TAbsentWord{"taxonomicName", "Nauclea"},
                    TAbsentWord{"nameWrittenWithASpace", "newyork"},
                    TAbsentWord{"compoundOfARarePart", "satinwalnut"},
                    TAbsentWord{"compoundLongerThanAnAnswer", "washingmachine"},
                    TAbsentWord{"abbreviationNoListHolds", "AHPCRC"},
                    TAbsentWord{"unitAbbreviation", "kg"}, TAbsentWord{"romanNumeral", "xiv"},
                    TAbsentWord{"unconfirmedRegularForm", "childs"},
                    TAbsentWord{"notAWord", "zzxq"}, TAbsentWord{"letterName", "es"},
                    TAbsentWord{"letterNameAtSize10", "cs"}, TAbsentWord{"logSymbol", "ln"},
                    TAbsentWord{"foreignWord", "ja"}, TAbsentWord{"numeralAndUnitSymbol", "lx"}),
    TestSupport::RowName());

TEST_F(ShippedDictionary, LookupIgnoresLetterCase) {
    TRows rows;
    LookupWord(*Words, "Geese", rows);
    // Comparing the whole list checks two things at once: there is exactly one row, and it has the
    // dictionary's spelling.
    ASSERT_EQ(rows.Words(), std::vector<std::string>{"geese"});
}

struct TFindCase {
    const char* Name;
    std::string Letters;
    int Length;
    // Words that must be among the results; others may appear too, so a growing dictionary does
    // not break the table.
    std::vector<std::string> Expected;
};

void PrintTo(const TFindCase& c, std::ostream* os) {
    *os << c.Letters << ' ' << c.Length;
}

class FindInShipped : public ShippedDictionary, public testing::WithParamInterface<TFindCase> {};

TEST_P(FindInShipped, ListsTheExpectedWordsAndOnlySpellableOnes) {
    const TFindCase& c = GetParam();
    TRows rows;
    FindWords(*Words, c.Letters, c.Length, rows);
    const std::vector<std::string> found = rows.Words();
    for (const std::string& word : c.Expected)
        EXPECT_NE(std::find(found.begin(), found.end(), word), found.end()) << word;
    for (size_t i = 0; i < rows.Rows.size(); ++i) {
        // Captions must run 1, 2, 3 without gaps, in the order the rows were added.
        EXPECT_EQ(rows.Rows[i].Caption, std::to_string(i + 1));
        EXPECT_EQ(rows.Rows[i].Word.size(), static_cast<size_t>(c.Length));
        // Checks every row, not just the expected ones, so a word needing a letter more often than
        // the tiles supply it fails here.
        EXPECT_TRUE(CanSpellWord(rows.Rows[i].Word, c.Letters)) << rows.Rows[i].Word;
    }
}

// The rows also try letter counts and the upper limit: happiest needs both Ps of HAPPIERSTUNG, ran
// takes its letters from CAT and RUN, and entertaining uses up all twelve tiles.
INSTANTIATE_TEST_SUITE_P(
    Table, FindInShipped,
    testing::Values(
        TFindCase{"eightFromTrainspotxel", "TRAINSPOTXEL", 8, {"entrails", "explains", "latrines"}},
        TFindCase{"inflectionsFromPool", "HAPPIERSTUNG", 8, {"happiest"}},
        TFindCase{"threeLetters", "CATDOGRUNSEW", 3, {"cat", "dog", "run", "ran", "sew"}},
        TFindCase{"twelveLetters", "ENTERTAINING", 12, {"entertaining"}}),
    TestSupport::RowName());

TEST_F(ShippedDictionary, FindReachesEverySpellableWordOfTheLength) {
    // The walk stops at the first longer entry: the file's order must hide nothing.
    const std::string letters = "RETAINSLOPED";
    for (int length : {4, 7}) {
        std::vector<std::string> expected;
        // Builds the expected list the slow way, reading every line and never stopping early, so
        // it does not depend on the order that FindWords relies on.
        for (int32_t i = 0; i < Words->Count(); ++i) {
            const std::string word = WordOf(Words->GetString(i));
            if (static_cast<int>(word.size()) == length && CanSpellWord(word, letters))
                expected.push_back(word);
        }
        TRows rows;
        FindWords(*Words, letters, length, rows);
        // Vectors compare element by element, so FindWords must return the same words in
        // dictionary order, with none missing, added or repeated.
        EXPECT_EQ(rows.Words(), expected) << "length " << length;
        // Makes sure the comparison covered a real number of words, as two empty lists would also
        // be equal.
        EXPECT_GT(expected.size(), 10u) << "length " << length;
    }
}

} // namespace
