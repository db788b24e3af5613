/*
 * Checks that dictionary text packed into file bytes comes back as the same lines and tags, and
 * that bad or oversized input is refused without touching the caller's list. Most tests pack a
 * text, write it to a temporary folder and load it into a TStrBasic, then compare text and tag
 * pairs in file order. A second, independent writer builds the same format by hand, so a mistake
 * shared by packer and loader would still show. The table at the end runs texts at and just over
 * the size limits through both sides, which must agree on what is acceptable.
 */
#include "dictionary/DictionaryFile.h"

#include "tests/support/RowNames.h"
#include "tests/tools/TempFolder.h"
#include "tools/Tools.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>
#include <zlib.h>

namespace {

using TEntries = std::vector<std::pair<std::string, int32_t>>;

TEntries Entries(const TStrBasic& words) {
    TEntries entries;
    for (int32_t i = 0; i < words.Count(); ++i)
        entries.emplace_back(words.GetString(i), words.GetTag(i));
    return entries;
}

// The file format written out step by step, without the program's own writer: estimate
// and zlib stream, the partial reversal, then the position-by-position scramble.
std::string ReferenceFile(const std::string& text, int32_t estimate) {
    // compressBound gives the worst-case size, so the buffer is large enough for any result;
    // compress2 then overwrites length with the real size, and the resize below cuts off the
    // unused tail.
    uLongf length = compressBound(text.size());
    std::string packed(4 + length, '\0');
    // The estimate is stored low byte first: 1 becomes 01 00 00 00, and -5 becomes FB FF FF FF
    // through the unsigned cast.
    for (int i = 0; i < 4; ++i)
        packed[i] = static_cast<char>(static_cast<uint32_t>(estimate) >> (8 * i));
    compress2(reinterpret_cast<Bytef*>(&packed[4]), &length,
              reinterpret_cast<const Bytef*>(text.data()), text.size(), 6);
    packed.resize(4 + length);

    const std::size_t n = packed.size();
    // Swaps mirrored bytes from the ends inwards but stops before the middle. With n = 12, i runs
    // from 1 to 5 and bytes 5 and 6 stay put; with an odd n, the three middle bytes stay.
    for (std::size_t i = 1; i <= std::max<std::size_t>(1, n / 2 - 1); ++i)
        std::swap(packed[i - 1], packed[n - i]);

    // The generator advances once per byte, so a byte's shift depends on its final position. That
    // is why the swapping must come first. Odd 1-based positions add the draw and even ones
    // subtract it: with a draw of 5, 0x41 becomes 0x46 at position 1 but 0x3C at position 2. Sums
    // wrap within a byte.
    uint32_t state = DictionarySeed;
    for (std::size_t i = 1; i <= n; ++i) {
        state = state * 22695477u + 1u;
        const auto draw = static_cast<int>((state >> 16) % 16);
        packed[i - 1] = static_cast<char>(packed[i - 1] + (i % 2 == 1 ? draw : -draw));
    }
    return packed;
}

class DictionaryFileTest : public testing::Test {
protected:
    // Every load through this helper also checks that the loader leaves the list flagged as
    // sorted. The flag does not reorder anything, so the entries returned are still in file order.
    TEntries Load(const std::string& fileContent) {
        TStrBasic words;
        LoadDictionaryFile(Folder.Write("data.zvk", fileContent), words);
        EXPECT_TRUE(words.Sorted());
        return Entries(words);
    }

    TTempFolder Folder;
};

const std::string TagText = "abc*\nabc\n abc *x\na*b*c\n*lone star\nxy*\xe4\xb8\xad\xe6\x96\x87\n";
// A line without a star is tagged with its whole length, so "abc" gets 3. Blanks count, giving 5
// for " abc *x", and a leading star gives 0.
const TEntries TagEntries = {{"abc*", 3},  {"abc", 3},        {" abc *x", 5},
                             {"a*b*c", 1}, {"*lone star", 0}, {"xy*\xe4\xb8\xad\xe6\x96\x87", 2}};

TEST_F(DictionaryFileTest, TagsEachLineWithTheBytesBeforeItsFirstStar) {
    EXPECT_EQ(Load(PackDictionaryText(TagText)), TagEntries);
}

// The loader must read the handmade file, and the program's packer must produce a file of the same
// size. The bytes themselves are not compared.
TEST_F(DictionaryFileTest, ReadsTheFormatAsLaidDown) {
    EXPECT_EQ(Load(ReferenceFile(TagText, 0)), TagEntries);
    EXPECT_EQ(PackDictionaryText(TagText, 0).size(), ReferenceFile(TagText, 0).size());
}

TEST_F(DictionaryFileTest, AnyEstimateLoadsTheSameList) {
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += std::string(1 + i / 100, 'a') + "*meaning " + std::to_string(i) + "\n";
    // The 500 lines come to 7,890 bytes, so the estimates tried are none, exact, too small (2,630
    // and 1) and negative. The stored estimate may not influence the result.
    const auto exact = static_cast<int32_t>(text.size());
    const TEntries expected = Load(PackDictionaryText(text));
    ASSERT_EQ(expected.size(), 500u);
    for (int32_t estimate : {0, exact, exact / 3, 1, -5})
        EXPECT_EQ(Load(PackDictionaryText(text, estimate)), expected) << estimate;
}

// Covers a comment line, which is kept, empty lines, which are dropped, and a last line without an
// end. "zz" stays first although the list is flagged as sorted.
TEST_F(DictionaryFileTest, KeepsFileOrderAndEveryKindOfLine) {
    const std::string text = "zz*last?\r\n;comment*kept\r\rb*x\n\na*y";
    EXPECT_EQ(Load(PackDictionaryText(text)),
              (TEntries{{"zz*last?", 2}, {";comment*kept", 8}, {"b*x", 1}, {"a*y", 1}}));
}

// Four bytes hold only the estimate and leave no room for a zlib stream, so such files count as
// empty instead of damaged.
TEST_F(DictionaryFileTest, FilesOfFourBytesOrLessLoadEmpty) {
    for (std::size_t size = 0; size <= 4; ++size)
        EXPECT_TRUE(Load(std::string(size, '\x11')).empty()) << size;
}

TEST_F(DictionaryFileTest, AMissingFileLoadsEmpty) {
    TStrBasic words;
    // The old line proves that a missing file empties the list rather than leaving it unchanged.
    words.SetText("old", false);
    LoadDictionaryFile(Folder.Path("missing.zvk"), words);
    EXPECT_EQ(words.Count(), 0);
}

TEST_F(DictionaryFileTest, ADamagedFileRaisesAndLeavesTheListAlone) {
    const std::string text = "cat*a small animal\ndog*a larger one\n";
    // Positions 0 and 2 fall in the checksum trailer, position 9 in the compressed data before it.
    // Both kinds of damage must raise the same error.
    for (std::size_t position : {std::size_t{0}, std::size_t{2}, std::size_t{9}}) {
        std::string stored = PackDictionaryText(text);
        // The last bytes of the packed text, the Adler-32 trailer, are stored at the front.
        stored[position] ^= 0x04;
        TStrBasic words;
        words.SetText("kept*line", false);
        // SetText leaves the tag at 0, so it is set by hand; the comparison after the failed load
        // then covers tags as well as text.
        words.SetTag(0, 4);
        const std::string path = Folder.Write("damaged.zvk", stored);
        try {
            LoadDictionaryFile(path, words);
            ADD_FAILURE() << "no error for a change at " << position;
        } catch (const EZDecompressionError& error) {
            EXPECT_STREQ(error.what(), "SDecomp: Data Error!");
        }
        EXPECT_EQ(Entries(words), (TEntries{{"kept*line", 4}})) << position;
    }
}

TEST(PackDictionaryTextTest, RefusesTextThatCouldNotComeBackWhole) {
    // The explicit length of 8 carries the NUL into the string. Line splitting stops at a NUL, so
    // "c*d" would be lost on loading.
    EXPECT_THROW(PackDictionaryText(std::string("a*b\n\0c*d", 8)), Exception);
}

TEST(PackDictionaryTextTest, AnEmptyTextMakesAFileThatLoadsEmpty) {
    const TTempFolder folder;
    TStrBasic words;
    LoadDictionaryFile(folder.Write("empty.zvk", PackDictionaryText("")), words);
    EXPECT_EQ(words.Count(), 0);
}

// ---- the bounds that pack and the loader share -------------------------------------------

// A text at or beyond a bound: pack writes it exactly when the loader reads it back. The
// file of a refused text is made by the writer's lower steps, as another program could.
struct TBoundCase {
    const char* Name;
    // A function rather than a string, so that a text of up to 256 MiB is built only when its row
    // runs, not while the table is initialised.
    std::function<std::string()> Text;
    std::string PackRefusal; // empty: packed
    std::string LoadRefusal; // empty: loaded with `Entries` entries
    int64_t Entries = 0;
};

// `count` entries "a", ended in turn by CR LF, a lone CR and an LF with an empty line after
// it; the last one without an end.
std::string EntriesEndedEveryWay(int64_t count) {
    // The ending is picked by i % 3 from the second entry on, so four entries give
    // "a\ra\n\na\r\na". Counting breaks instead of non-empty lines would give a wrong total.
    static const std::string ends[] = {"\r\n", "\r", "\n\n"};
    std::string text;
    for (int64_t i = 0; i < count; ++i)
        text.append(i == 0 ? "" : ends[i % 3]).append("a");
    return text;
}

// One entry of exactly `length` bytes of text.
std::string OneEntryOfLength(int64_t length) {
    // "a*" and the final line feed take three bytes, hence length - 3 fillers; length must be at
    // least 3.
    std::string text = "a*" + std::string(static_cast<std::size_t>(length - 3), 'x') + "\n";
    return text;
}

std::string RepeatedLine(const std::string& line, int64_t count) {
    std::string text;
    text.reserve(line.size() * static_cast<std::size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        text += line;
    return text;
}

const std::string TooManyEntriesLoaded = "Too large (more than 4,194,304 entries)";
const std::string TextTooLongLoaded = "Too large (more than 256 MiB of text)";

// Each limit is tested exactly at its value and one above it. The packer's message names the
// actual amount, while the loader's names only the limit. The final line feed counts towards the
// text length.
const TBoundCase BoundCases[] = {
    {"entriesAtTheBound", [] { return RepeatedLine("a\n", MaxDictionaryLines); }, "", "",
     MaxDictionaryLines},
    {"oneEntryOverTheBound", [] { return RepeatedLine("a\n", MaxDictionaryLines + 1); },
     "4,194,305 entries, more than the 4,194,304 a dictionary file may hold", TooManyEntriesLoaded},
    {"entriesEndedEveryWayAtTheBound", [] { return EntriesEndedEveryWay(MaxDictionaryLines); }, "",
     "", MaxDictionaryLines},
    {"entriesEndedEveryWayOverTheBound",
     [] { return EntriesEndedEveryWay(MaxDictionaryLines + 1); },
     "4,194,305 entries, more than the 4,194,304 a dictionary file may hold", TooManyEntriesLoaded},
    {"textAtTheBound", [] { return OneEntryOfLength(MaxDictionaryTextLength); }, "", "", 1},
    {"textOneByteOverTheBound", [] { return OneEntryOfLength(MaxDictionaryTextLength + 1); },
     "268,435,457 bytes of text, more than the 268,435,456 a dictionary file may hold",
     TextTooLongLoaded},
};

using TestSupport::PrintTo;

class DictionaryBoundsTest : public testing::TestWithParam<TBoundCase> {
protected:
    TTempFolder Folder;
};

TEST_P(DictionaryBoundsTest, PackWritesExactlyWhatTheLoaderReads) {
    const TBoundCase& row = GetParam();
    const std::string text = row.Text();
    std::string file;
    std::string packRefusal;
    try {
        file = PackDictionaryText(text);
    } catch (const EDictionaryTextTooLarge& error) {
        packRefusal = error.what();
        // The packer refused, so the file is assembled from the lower steps, with an estimate of
        // 0. The loader therefore has to find the excess itself.
        file = ScrambleData(CompressSized(text, 0));
    }
    EXPECT_EQ(packRefusal, row.PackRefusal);

    const std::string path = Folder.Write("data.zvk", file);
    TStrBasic words;
    words.SetText("kept*line", false);
    std::string loadRefusal;
    try {
        LoadWordList(path, words);
    } catch (const EDictionaryTooLarge& error) {
        loadRefusal = error.what();
    }
    if (row.LoadRefusal.empty()) {
        EXPECT_EQ(loadRefusal, "");
        EXPECT_EQ(words.Count(), row.Entries);
    } else {
        EXPECT_EQ(loadRefusal,
                  "Cannot read the dictionary file \"" + path + "\": " + row.LoadRefusal + ".");
        EXPECT_EQ(words.Count(), 1) << "a refused file leaves the list as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DictionaryBoundsTest, testing::ValuesIn(BoundCases),
                         TestSupport::RowName());

} // namespace
