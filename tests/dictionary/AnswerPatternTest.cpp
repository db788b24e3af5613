// The answer's pattern: how a written pattern is read, and how pins change it.

#include "dictionary/AnswerPattern.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TReadCase {
    const char* Name;
    std::string Text;
    int Length;
    std::string Read;  // as the search reads it; "" when the text is refused
    std::string Fault; // a part of the message when refused
};

using TestSupport::PrintTo;

class AnswerPatternReadTest : public testing::TestWithParam<TReadCase> {};

TEST_P(AnswerPatternReadTest, ReadsLettersAndOpenMarksOrNamesTheFault) {
    const TReadCase& c = GetParam();
    // An empty Fault marks a row that must be read, so a refusal row needs a non-empty fragment
    // here; its Read is never compared.
    if (c.Fault.empty()) {
        EXPECT_EQ(TAnswerPattern::Read(c.Text, c.Length).Text(), c.Read);
        return;
    }
    try {
        TAnswerPattern::Read(c.Text, c.Length);
        // Reached only if Read returns. Without it a wrongly accepted text would pass, since the
        // catch block and its check would not run.
        ADD_FAILURE() << "read without complaint";
    } catch (const EBadPattern& error) {
        EXPECT_NE(error.Message().find(c.Fault), std::string::npos) << error.Message();
    }
}

// Rows that test a bad character have the right length, so only the character can cause the
// refusal. Length counts bytes: the two-byte letter in wideLetter plus one mark makes 3, and the
// message names its first byte.
INSTANTIATE_TEST_SUITE_P(
    Table, AnswerPatternReadTest,
    testing::Values(TReadCase{"allOpen", "....", 4, "....", ""},
                    TReadCase{"everyOpenMark", "?_.", 3, "...", ""},
                    TReadCase{"lettersUpperCased", "a_B?", 4, "A.B.", ""},
                    TReadCase{"allPinned", "abcdefghijkl", 12, "ABCDEFGHIJKL", ""},
                    TReadCase{"shorter", "..A", 4, "", "has 3 characters"},
                    TReadCase{"longer", ".....", 4, "", "needs exactly 4"},
                    TReadCase{"empty", "", 2, "", "has 0 characters"},
                    TReadCase{"digit", "a1..", 4, "", "holds '1'"},
                    TReadCase{"blank", "a ..", 4, "", "holds ' '"},
                    TReadCase{"star", "a*..", 4, "", "holds '*'"},
                    TReadCase{"wideLetter", "\xc3\xa9.", 3, "", "holds '\xc3'"}),
    TestSupport::RowName());

TEST(AnswerPatternTest, PinsAndUnpinsInsideItsPlacesOnly) {
    TAnswerPattern pattern(4);
    EXPECT_TRUE(pattern.Empty());
    EXPECT_TRUE(pattern.Pin(2, 'q'));
    EXPECT_EQ(pattern.Letter(2), 'Q');
    // Places count from 1, so 0 and 5 lie just outside a pattern of 4.
    EXPECT_FALSE(pattern.Pin(0, 'a'));
    EXPECT_FALSE(pattern.Pin(5, 'a'));
    // Place 3 exists and is open, so the refusal is due to the character.
    EXPECT_FALSE(pattern.Pin(3, '-'));
    EXPECT_EQ(pattern.Text(), ".Q..");
    EXPECT_FALSE(pattern.Empty());
    EXPECT_FALSE(pattern.Unpin(3)) << "open already";
    EXPECT_TRUE(pattern.Unpin(2));
    EXPECT_EQ(pattern.Letter(2), 0);
    // An open place and one outside the pattern both give 0.
    EXPECT_EQ(pattern.Letter(9), 0);
}

TEST(AnswerPatternTest, ShorteningDropsPinsAndLengtheningAddsOpenPlaces) {
    TAnswerPattern pattern = TAnswerPattern::Read("ab.d", 4);
    pattern.SetLength(2);
    EXPECT_EQ(pattern.Text(), "AB");
    // The D cut off at place 4 does not come back when that place does.
    pattern.SetLength(5);
    EXPECT_EQ(pattern.Text(), "AB...");
    // Clear opens the places but keeps the length of 5.
    pattern.Clear();
    EXPECT_EQ(pattern, TAnswerPattern(5));
}

TEST(AnswerPatternTest, ItsTextIsWhatTheSearchFitsWordsTo) {
    // Reads as ".A..", yet lower-case "take" fits, so case does not matter; "tike" fails at place
    // 2.
    const TAnswerPattern pattern = TAnswerPattern::Read("_a..", 4);
    EXPECT_TRUE(FitsPattern("take", pattern.Text()));
    EXPECT_FALSE(FitsPattern("tike", pattern.Text()));
}

} // namespace
