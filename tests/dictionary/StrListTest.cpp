/*
 * Pins down the behaviour of the string lists: splitting text into lines, ordered and unique
 * insertion, searching, and the integer tags that TStrBasic keeps beside each item. A table of
 * line-break cases is run through SetText and both forms of AdoptLines, which must split alike.
 * The remaining tests build small lists and check content, returned indexes and what happens
 * outside the bounds. Sorting and uniqueness are settings that act on Add; bulk loading ignores
 * them and keeps the text's own order.
 */
#include "dictionary/StrList.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Items(const TStrList& list) {
    std::vector<std::string> items;
    for (int32_t i = 0; i < list.Count(); ++i)
        items.push_back(list.GetString(i));
    return items;
}

using TLines = std::vector<std::string>;

// `text` in a buffer with room to spare, the spare room full of line-like bytes that must
// never be read as part of the text.
TTextBuffer BufferOf(const std::string& text) {
    TTextBuffer buffer(text.size() + 16);
    // The filler goes in before the text is copied over it. A splitter that ran past the set size
    // would return a last line with extra x bytes, so the comparison would fail.
    std::memset(buffer.Data(), 'x', buffer.Capacity());
    std::memcpy(buffer.Data(), text.data(), text.size());
    buffer.SetSize(text.size());
    return buffer;
}

// SkipComments and Expected serve only the plain SetText test; the two adoption tests reuse just
// the text.
struct TSplitCase {
    const char* Name;
    std::string Text;
    bool SkipComments;
    TLines Expected;
};

using TestSupport::PrintTo;

class SetTextTest : public testing::TestWithParam<TSplitCase> {};

TEST_P(SetTextTest, SplitsIntoNonEmptyLines) {
    TStrList list;
    list.SetText(GetParam().Text, GetParam().SkipComments);
    EXPECT_EQ(Items(list), GetParam().Expected);
}

TEST_P(SetTextTest, AdoptedTextSplitsAsSetTextKeepingComments) {
    TStrList kept;
    // Compared with a fresh SetText that keeps comments, not with Expected, because AdoptLines has
    // no skipping option. For ";c\nx\n ;y" both lists must hold three lines, although that row
    // expects two.
    kept.SetText(GetParam().Text, false);
    TStrBasic list;
    ASSERT_TRUE(list.AdoptLines(GetParam().Text, '*'));
    EXPECT_EQ(Items(list), Items(kept));
}

TEST_P(SetTextTest, AdoptedBufferSplitsAsAdoptedText) {
    TStrBasic fromText;
    ASSERT_TRUE(fromText.AdoptLines(GetParam().Text, '*'));
    TStrBasic list;
    ASSERT_TRUE(list.AdoptLines(BufferOf(GetParam().Text), '*'));
    // Comparing against the string form is enough for the lines, since the previous test ties that
    // form to SetText. The tags are compared as well.
    EXPECT_EQ(Items(list), Items(fromText));
    for (int32_t i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.GetTag(i), fromText.GetTag(i)) << i;
}

// Empty lines vanish whatever mix of breaks surrounds them. The NUL row passes its length of 11 so
// that the bytes after the NUL really reach the splitter. A comment is skipped only when the
// semicolon is the first byte, so " ;y" survives.
INSTANTIATE_TEST_SUITE_P(
    Table, SetTextTest,
    testing::Values(
        TSplitCase{"empty", "", false, {}}, TSplitCase{"onlyBreaks", "\r\n\n\r\r\n", false, {}},
        TSplitCase{"crLfTwice", "ab\r\n\r\ncd", false, {"ab", "cd"}},
        TSplitCase{"lfCr", "ab\n\rcd", false, {"ab", "cd"}},
        TSplitCase{"crCrLf", "ab\r\r\ncd", false, {"ab", "cd"}},
        TSplitCase{"loneCr", "ab\rcd\r", false, {"ab", "cd"}},
        TSplitCase{"mixedWithoutFinalBreak", "a\r\nb\rc\nd", false, {"a", "b", "c", "d"}},
        TSplitCase{"keepsBlanksAndTabs", " a b\t\r\n\t", false, {" a b\t", "\t"}},
        TSplitCase{"nulEndsTheText", std::string("ab\ncd\0ef\ngh", 11), false, {"ab", "cd"}},
        TSplitCase{"commentKept", ";c\nx", false, {";c", "x"}},
        TSplitCase{"commentSkipped", ";c\nx\n ;y", true, {"x", " ;y"}}),
    TestSupport::RowName());

TEST(StrListTest, SetTextReplacesTheContentInTextOrderEvenWhenSorted) {
    TStrList list;
    list.SetSorted(true);
    list.SetUnique(true);
    list.SetText("c\na\nb", false);
    list.SetText("z\ny\ny", false);
    EXPECT_EQ(Items(list), (TLines{"z", "y", "y"}));
    EXPECT_TRUE(list.Sorted());
    // The items are not in order here, but the binary search over three items looks at index 1
    // first and meets a y there.
    EXPECT_EQ(list.Add("y"), 1); // unique again: the first y the search probes is returned
    EXPECT_EQ(list.Count(), 3);
}

TEST(StrListTest, SwitchingSortedOnNeverReorders) {
    TStrList list;
    list.SetText("b\na", false);
    // The flag only tells later calls to assume order. A caller who switches it on over unordered
    // items gets searches that may miss.
    list.SetSorted(true);
    EXPECT_EQ(list.GetString(0), "b");
}

TEST(StrListTest, GetStringOutsideTheListRaises) {
    TStrList list;
    list.SetText("1\n2\n3\n4\n5", false);
    // These are the nearest invalid indexes on either side of the valid range 0 to 4. The message
    // must carry the offending index.
    for (int32_t index : {-1, 5}) {
        try {
            list.GetString(index);
            ADD_FAILURE() << "no error for " << index;
        } catch (const EStrListError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "StrList index out of bounds (" + std::to_string(index) + ")");
        }
    }
    EXPECT_EQ(list.Count(), 5);
}

TEST(StrListTest, SortedAddInsertsBeforeEqualItems) {
    TStrList list;
    list.SetSorted(true);
    list.Add("a");
    list.Add("c");
    EXPECT_EQ(list.Add("b"), 1);
    EXPECT_EQ(list.Add("A"), 0); // compares equal to a without case, goes before it
    EXPECT_EQ(Items(list), (TLines{"A", "a", "b", "c"}));
}

// The order must be chosen before items are added, as each Add places its item by the current
// comparison. Find has to follow the same reversed order: "B" matches "b" at index 2 of d, c, b,
// a.
TEST(StrListTest, DescendingOrderNegatesTheComparison) {
    TStrList list;
    list.SetAscending(false);
    list.SetSorted(true);
    for (const char* text : {"b", "d", "a", "c"})
        list.Add(text);
    EXPECT_EQ(Items(list), (TLines{"d", "c", "b", "a"}));
    int32_t index = -2;
    EXPECT_TRUE(list.Find("B", index));
    EXPECT_EQ(index, 2);
}

TEST(StrListTest, CaseSensitiveComparisonIsOrdinal) {
    TStrList list;
    list.SetCaseSensitive(true);
    list.SetSorted(true);
    // The byte 0xE4 must sort last, which holds only if bytes are compared as unsigned; as a
    // signed char it would be negative and come first.
    for (const char* text : {"b", "B", "a", "ab", "\xe4"})
        list.Add(text);
    EXPECT_EQ(Items(list), (TLines{"B", "a", "ab", "b", "\xe4"}));
}

// A failed Find overwrites the index with -1, so a stale value from an earlier hit cannot be
// mistaken for a result. On an empty list the insert position is 0.
TEST(StrListTest, FindSearchesBinaryWhenSortedAndLinearlyOtherwise) {
    TStrList list;
    list.SetText("pear\napple\nfig", false);
    int32_t index = 7;
    EXPECT_TRUE(list.Find("APPLE", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(list.Find("kiwi", index));
    EXPECT_EQ(index, -1);

    TStrList sorted;
    sorted.SetSorted(true);
    for (const char* text : {"pear", "apple", "fig", "kiwi"})
        sorted.Add(text);
    EXPECT_TRUE(sorted.Find("Kiwi", index));
    EXPECT_EQ(sorted.GetString(index), "kiwi");
    EXPECT_FALSE(sorted.Find("grape", index));
    EXPECT_EQ(index, -1);

    TStrList empty;
    EXPECT_FALSE(empty.Find("x", index));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(empty.IndexOf("x"), -1);
    EXPECT_EQ(empty.FindInsertPos("x"), 0);
}

// Uniqueness also works on an unsorted list and ignores case by default: "TWO" is not added, and
// the index of "two" is returned.
TEST(StrListTest, UniqueAddReturnsTheExistingIndex) {
    TStrList list;
    list.SetUnique(true);
    list.Add("one");
    list.Add("two");
    EXPECT_EQ(list.Add("TWO"), 1);
    EXPECT_EQ(list.Count(), 2);
}

// The hook records its arguments here. Both start at values the test does not expect, so a hook
// that was never called would fail the checks.
int LastCallReserved = -1;
char LastCallDelimiter = 0;

// Orders by the text after the delimiter.
int CompareAfterDelimiter(const std::string& s1, const std::string& s2, char delimiter,
                          int32_t reserved) {
    LastCallDelimiter = delimiter;
    LastCallReserved = reserved;
    // Without a delimiter, find returns npos and adding 1 wraps to 0, so the whole string is
    // compared.
    return s1.substr(s1.find(delimiter) + 1).compare(s2.substr(s2.find(delimiter) + 1));
}

TEST(StrListTest, TheComparisonHookGetsTheDelimiterAndZero) {
    TStrList list;
    list.SetCompareFunc(CompareAfterDelimiter);
    list.SetDelimiter('=');
    list.SetSorted(true);
    for (const char* text : {"a=3", "b=1", "c=2"})
        list.Add(text);
    EXPECT_EQ(Items(list), (TLines{"b=1", "c=2", "a=3"}));
    EXPECT_EQ(LastCallDelimiter, '=');
    EXPECT_EQ(LastCallReserved, 0);
}

TEST(StrListTest, InsertAtCountsANegativeIndexAsZero) {
    TStrList list;
    list.SetText("b", false);
    list.InsertAt(-3, "a");
    // Index 2 equals the count after the first insertion, so this one appends.
    list.InsertAt(2, "c");
    EXPECT_EQ(Items(list), (TLines{"a", "b", "c"}));
}

TEST(StrListTest, ManyAppendsKeepTheirOrder) {
    TStrList list;
    // Enough appends to make the storage grow beyond a small initial size; every 97th item is then
    // sampled to see that growing kept text and position together.
    for (int i = 0; i < 1000; ++i)
        list.Add(std::to_string(i));
    ASSERT_EQ(list.Count(), 1000);
    for (int i = 0; i < 1000; i += 97)
        EXPECT_EQ(list.GetString(i), std::to_string(i));
    EXPECT_GE(list.Capacity(), 1000);
}

// Clear must work on a list that has held nothing, and it gives the storage back as well as the
// items. An item added afterwards starts with tag 0.
TEST(StrListTest, ClearEmptiesAndIsHarmlessTwice) {
    TStrBasic list;
    list.Clear();
    list.SetText("a\nb", false);
    list.SetTag(1, 5);
    list.Clear();
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
    list.Add("c");
    EXPECT_EQ(list.GetTag(0), 0);
}

TEST(StrBasicTest, SetTagTwiceKeepsTheLastValue) {
    TStrBasic list;
    list.SetText("a\nb", false);
    list.SetTag(0, 3);
    list.SetTag(0, -7);
    list.SetTag(1, 9);
    EXPECT_EQ(list.GetTag(0), -7);
    EXPECT_EQ(list.GetTag(1), 9);
}

// Tag access is lenient where GetString raises: reading outside the list gives 0, and writing
// there is ignored without adding an item.
TEST(StrBasicTest, UntaggedItemsAndIndexesOutsideTheListReadAsZero) {
    TStrBasic list;
    list.SetText("a", false);
    EXPECT_EQ(list.GetTag(0), 0);
    list.SetTag(1, 4);
    list.SetTag(-1, 4);
    EXPECT_EQ(list.GetTag(1), 0);
    EXPECT_EQ(list.GetTag(-1), 0);
    EXPECT_EQ(list.Count(), 1);
}

// The tag travels with its text, so the 1 set on "a" is found at index 1 after the swap.
TEST(StrBasicTest, ExchangeSwapsTextAndTag) {
    TStrBasic list;
    list.SetText("a\nb", false);
    list.SetTag(0, 1);
    list.Exchange(0, 1);
    EXPECT_EQ(Items(list), (TLines{"b", "a"}));
    EXPECT_EQ(list.GetTag(1), 1);
    EXPECT_EQ(list.GetTag(0), 0);
    list.Exchange(0, 2); // outside: nothing happens
    EXPECT_EQ(Items(list), (TLines{"b", "a"}));
}

// A disposed item still occupies its index and reads as an empty text with tag 0, so later indexes
// do not shift. Unlike SetTag and Exchange, an index outside the list raises.
TEST(StrBasicTest, DisposeItemFreesTheRecordAndKeepsTheItem) {
    TStrBasic list;
    list.SetText("a\nb", false);
    list.SetTag(0, 8);
    list.DisposeItem(0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetString(0), "");
    EXPECT_EQ(list.GetTag(0), 0);
    EXPECT_THROW(list.DisposeItem(2), EStrListError);
    EXPECT_THROW(list.DisposeItem(-1), EStrListError);
}

TEST(StrBasicTest, AdoptedLinesCarryTheBytesBeforeTheirFirstMarkAsTag) {
    TStrBasic list;
    ASSERT_TRUE(list.AdoptLines("abc*\r\nabc\n abc *x\na*b*c\n*\n", '*'));
    EXPECT_EQ(Items(list), (TLines{"abc*", "abc", " abc *x", "a*b*c", "*"}));
    const int32_t expected[] = {3, 3, 5, 1, 0};
    for (int32_t i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list.GetTag(i), expected[i]) << i;
    list.SetTag(1, 9);
    EXPECT_EQ(list.GetTag(1), 9);
    // Only adoption derives a tag from the mark. A line added later gets 0 even though "new*x" has
    // three bytes before its star.
    EXPECT_EQ(list.Add("new*x"), 5);
    EXPECT_EQ(list.GetString(5), "new*x");
    EXPECT_EQ(list.GetTag(5), 0);
    EXPECT_EQ(list.GetString(2), " abc *x");
}

TEST(StrBasicTest, AddingToAnAdoptedBufferKeepsEveryText) {
    TStrBasic list;
    ASSERT_TRUE(list.AdoptLines(BufferOf("abc*d\nxy"), '*'));
    // The adopted lines are already in order, so the flag can be switched on. "b" then goes
    // between them, and "xy" must take its tag of 2 along to index 2.
    list.SetSorted(true);
    EXPECT_EQ(list.Add("b"), 1);
    EXPECT_EQ(list.Add("zz*"), 3);
    EXPECT_EQ(Items(list), (TLines{"abc*d", "b", "xy", "zz*"}));
    EXPECT_EQ(list.GetTag(0), 3);
    EXPECT_EQ(list.GetTag(2), 2);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    list.Add("again");
    EXPECT_EQ(Items(list), TLines{"again"});
}

// Three lines against a limit of 2 are refused before the old content is given up, tag included.
// Empty lines do not count towards the limit, so "a\n\nb\n" fits.
TEST(StrBasicTest, AdoptingMoreLinesThanAllowedLeavesTheListAsItWas) {
    TStrBasic list;
    list.Add("keep");
    list.SetTag(0, 4);
    EXPECT_FALSE(list.AdoptLines("a\nb\nc", '*', 2));
    EXPECT_EQ(Items(list), TLines{"keep"});
    EXPECT_EQ(list.GetTag(0), 4);
    EXPECT_TRUE(list.AdoptLines("a\n\nb\n", '*', 2));
    EXPECT_EQ(Items(list), (TLines{"a", "b"}));
}

TEST(StrBasicTest, ManyTinyLinesAreCountedAgainstTheLimitBeforeTheyAreKept) {
    std::string text;
    // Even indexes hold "a*" and odd ones "b", so the last line, 99,999, is "b". Each CR LF must
    // count as one break for the total to be exactly 100,000.
    for (int i = 0; i < 100'000; ++i)
        text += i % 2 ? "b\r\n" : "a*\n";
    TStrBasic list;
    EXPECT_FALSE(list.AdoptLines(text, '*', 99'999));
    EXPECT_EQ(list.Count(), 0);
    ASSERT_TRUE(list.AdoptLines(text, '*', 100'000));
    ASSERT_EQ(list.Count(), 100'000);
    EXPECT_EQ(list.GetString(99'998), "a*");
    EXPECT_EQ(list.GetString(99'999), "b");
    EXPECT_EQ(list.GetTag(99'998), 1);
}

TEST(StrBasicTest, EveryChangeOfItemsOrTagsIsCounted) {
    TStrBasic list;
    uint64_t seen = list.Changes();
    // Each call moves the reference value forward, so a check covers only the steps since the
    // previous one. Only growth is tested, not by how much.
    auto changed = [&] {
        const bool grew = list.Changes() > seen;
        seen = list.Changes();
        return grew;
    };
    list.AdoptLines("b*1\na*2", '*');
    EXPECT_TRUE(changed());
    list.Add("c*3");
    EXPECT_TRUE(changed());
    list.Exchange(0, 1);
    EXPECT_TRUE(changed());
    list.SetTag(0, 7);
    EXPECT_TRUE(changed());
    list.DisposeItem(2);
    EXPECT_TRUE(changed());
    list.GetString(0);
    // Reading an item and switching the sorted flag alter neither items nor tags, so the counter
    // must stand still.
    list.SetSorted(true);
    EXPECT_FALSE(changed());
    list.Clear();
    EXPECT_TRUE(changed());
}

} // namespace
