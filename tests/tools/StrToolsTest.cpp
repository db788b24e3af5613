/*
 * Tests the small string helpers: cutting a text at a chosen delimiter, the partial reversal,
 * trimming, and the ASCII-only case and letter functions. The first two run over tables of named
 * rows, and each also has a property checked: the cut parts join back into the text, and a second
 * reversal restores the input. Bytes above 127 recur in the other tests because the helpers must
 * leave UTF-8 text intact.
 */
#include "tools/StrTools.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// `N` counts occurrences from 1, from the left when positive and from the right when negative.
// `Before` and `After` leave out the delimiter that was cut at.
struct TFieldCase {
    const char* Name;
    std::string Text;
    int32_t N;
    char Delimiter;
    std::string Before;
    std::string After;
};

using TestSupport::PrintTo;

class FieldTest : public testing::TestWithParam<TFieldCase> {};

TEST_P(FieldTest, CutsAtTheNthOccurrence) {
    const TFieldCase& c = GetParam();
    EXPECT_EQ(FieldBefore(c.Text, c.N, c.Delimiter), c.Before);
    EXPECT_EQ(FieldAfter(c.Text, c.N, c.Delimiter), c.After);
}

// When the occurrence does not exist, the whole text lands on the side the count came from: 3 in
// "1-2-3" gives it to Before, -3 to After. Zero gives two empty parts. INT32_MIN has no positive
// counterpart in 32 bits, so the count cannot simply be negated.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldTest,
    testing::Values(TFieldCase{"first", "1-2-3", 1, '-', "1", "2-3"},
                    TFieldCase{"second", "1-2-3", 2, '-', "1-2", "3"},
                    TFieldCase{"beyondEnd", "1-2-3", 3, '-', "1-2-3", ""},
                    TFieldCase{"zero", "1-2-3", 0, '-', "", ""},
                    TFieldCase{"lastFromRight", "1-2-3", -1, '-', "1-2", "3"},
                    TFieldCase{"secondFromRight", "1-2-3", -2, '-', "1", "2-3"},
                    TFieldCase{"beforeStart", "1-2-3", -3, '-', "", "1-2-3"},
                    TFieldCase{"emptyText", "", 1, '-', "", ""},
                    TFieldCase{"emptyTextFromRight", "", -1, '-', "", ""},
                    TFieldCase{"endsInDelimiter", "abc*", 1, '*', "abc", ""},
                    TFieldCase{"startsWithDelimiter", "*abc", 1, '*', "", "abc"},
                    TFieldCase{"noDelimiter", "abc", 1, '*', "abc", ""},
                    TFieldCase{"meaningKeepsLaterStars", "a*b*c", 1, '*', "a", "b*c"},
                    TFieldCase{"caseSensitive", "aXbx", 1, 'x', "aXb", ""},
                    TFieldCase{"lowestN", "1-2", INT32_MIN, '-', "", "1-2"}),
    TestSupport::RowName());

TEST(FieldTest, PartsAroundAnExistingOccurrenceGiveBackTheText) {
    // Four delimiters, two of them adjacent and one at each end, so empty parts occur too. The
    // counts stay within 4, as a missing occurrence would add a delimiter to the joined text.
    const std::string text = "-a--b-";
    for (int32_t n : {1, 2, 3, 4, -1, -2, -3, -4})
        EXPECT_EQ(FieldBefore(text, n, '-') + '-' + FieldAfter(text, n, '-'), text) << n;
}

struct TReverseCase {
    const char* Name;
    std::string Input;
    std::string Expected;
};

class PartialReverseTest : public testing::TestWithParam<TReverseCase> {};

TEST_P(PartialReverseTest, LeavesTheInnermostPairInPlace) {
    std::string data = GetParam().Input;
    PartialReverse(data);
    EXPECT_EQ(data, GetParam().Expected);
    PartialReverse(data);
    EXPECT_EQ(data, GetParam().Input);
}

// From four bytes on, n / 2 - 1 outer pairs are swapped: for "12345678" three, leaving 4 and 5 in
// place. Two or three bytes are fully reversed.
INSTANTIATE_TEST_SUITE_P(
    Table, PartialReverseTest,
    testing::Values(TReverseCase{"empty", "", ""}, TReverseCase{"one", "1", "1"},
                    TReverseCase{"two", "12", "21"}, TReverseCase{"three", "123", "321"},
                    TReverseCase{"four", "1234", "4231"}, TReverseCase{"five", "12345", "52341"},
                    TReverseCase{"seven", "1234567", "7634521"},
                    TReverseCase{"eight", "12345678", "87645321"}),
    TestSupport::RowName());

TEST(TrimTest, RemovesControlBytesAndBlanksAtBothEndsOnly) {
    EXPECT_EQ(Trim(" \t\r\n cat  dog \x01\x1f"), "cat  dog");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(Trim(""), "");
    // Where char is signed, 0xe4 is negative and would pass for a control byte in a plain
    // comparison with ' '.
    EXPECT_EQ(Trim("\xe4\xb8\xad "), "\xe4\xb8\xad"); // bytes above 127 stay
}

TEST(UpperCaseTest, FoldsOnlyAsciiLetters) {
    // '{' and '`' are the neighbours of 'z' and 'a', so a range one too wide would change them.
    EXPECT_EQ(UpperCase("abc-xyz' \xe4\xb8\xad{`"), "ABC-XYZ' \xe4\xb8\xad{`");
}

TEST(SameTextTest, ComparesAsciiLettersWithoutCase) {
    EXPECT_TRUE(SameText("Apple", "aPPLE"));
    EXPECT_TRUE(SameText("", ""));
    EXPECT_FALSE(SameText("apple", "apples"));
    // '[' and '{' differ by 0x20, just like a letter's two cases, so ignoring that bit everywhere
    // would match them.
    EXPECT_FALSE(SameText("[", "{")); // only letters are folded
    EXPECT_FALSE(SameText("\xc4", "\xe4"));
}

TEST(AsciiLettersTest, KeepsTheLettersInOrderAndCaseAndNothingElse) {
    EXPECT_EQ(AsciiLetters("TRAIN spot-XEL"), "TRAINspotXEL");
    EXPECT_EQ(AsciiLetters("\t1. a_b@c[d`e{z}Z\r\n"), "abcdezZ"); // neighbours of A-Z and a-z
    EXPECT_EQ(AsciiLetters("\xc3\x89t\xc3\xa9"), "t"); // bytes of other scripts are left out
    // A zero byte does not end the scan; the 'b' behind it is kept.
    EXPECT_EQ(AsciiLetters(std::string("a\0b", 3)), "ab");
    EXPECT_EQ(AsciiLetters(""), "");
}

} // namespace
