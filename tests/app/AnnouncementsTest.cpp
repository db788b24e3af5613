// The words the main window says to a screen reader after a command or a refused key.

#include "app/Announcements.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

namespace {

// The length, the second argument, appears in the words just when nothing was found: 0 with 12
// names the 12, while 449 with 8 leaves the 8 out.
TEST(Announcements, CountWordsInTheSingularAndPlural) {
    EXPECT_EQ(LengthAnnouncement(8), "8 letters");
    EXPECT_EQ(FindAnnouncement(449, 8), "449 words");
    EXPECT_EQ(FindAnnouncement(1, 8), "1 word");
    EXPECT_EQ(FindAnnouncement(0, 12), "No 12-letter words in these letters.");
}

// With entries, the text uses the found spelling, so typing "apple" says "Apple"; with none it
// repeats the typed word. An empty meaning also drops the colon, giving "1 entry. cat".
TEST(Announcements, DictSaysHowManyEntriesAndTheFirst) {
    EXPECT_EQ(DictAnnouncement("apple", 2, "Apple", "a round fruit"),
              "2 entries. Apple: a round fruit");
    EXPECT_EQ(DictAnnouncement("cat", 1, "cat", ""), "1 entry. cat");
    EXPECT_EQ(DictAnnouncement("zzz", 0, "", ""), "zzz: not in the dictionary");
}

struct KeyCase {
    const char* Name;
    char Key;
    int Letters;
    const char* Said;
};

class RefusedKey : public testing::TestWithParam<KeyCase> {};

// An empty string means the key is accepted and nothing is said. The letter count decides: with
// room for 12, 'q' after 11 fits and 'Q' after 12 is refused.
TEST_P(RefusedKey, SaysWhyOnlyWhenTheKeyChangesNothing) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(RefusedKeyAnnouncement(c.Key, c.Letters, 12), c.Said);
}

// '\xc3' is negative where char is signed, so the letter test must cope with values below zero.
INSTANTIATE_TEST_SUITE_P(
    Keys, RefusedKey,
    testing::Values(KeyCase{"LetterThatFits", 'q', 11, ""},
                    KeyCase{"ThirteenthLetter", 'Q', 12, "Already 12 letters"},
                    KeyCase{"Digit", '7', 3, "Only letters A to Z"},
                    KeyCase{"Blank", ' ', 3, "Only letters A to Z"},
                    KeyCase{"ByteOfAnAccentedLetter", '\xc3', 3, "Only letters A to Z"},
                    KeyCase{"BackspaceWithLetters", '\b', 1, ""},
                    KeyCase{"BackspaceOnNone", '\b', 0, "No letters to remove"},
                    KeyCase{"Return", '\r', 12, ""}, KeyCase{"Plus", '+', 12, ""},
                    KeyCase{"Minus", '-', 0, ""}),
    TestSupport::RowName());

} // namespace
