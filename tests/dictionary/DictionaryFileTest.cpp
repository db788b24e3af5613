#include "dictionary/DictionaryFile.h"

#include "tests/tools/TempFolder.h"
#include "tools/Tools.h"

#include <gtest/gtest.h>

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
    uLongf length = compressBound(text.size());
    std::string packed(4 + length, '\0');
    for (int i = 0; i < 4; ++i)
        packed[i] = static_cast<char>(static_cast<uint32_t>(estimate) >> (8 * i));
    compress2(reinterpret_cast<Bytef*>(&packed[4]), &length,
              reinterpret_cast<const Bytef*>(text.data()), text.size(), 6);
    packed.resize(4 + length);

    const std::size_t n = packed.size();
    for (std::size_t i = 1; i <= std::max<std::size_t>(1, n / 2 - 1); ++i)
        std::swap(packed[i - 1], packed[n - i]);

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
    TEntries Load(const std::string& fileContent) {
        TStrBasic words;
        LoadDictionaryFile(Folder.Write("data.zvk", fileContent), words);
        EXPECT_TRUE(words.Sorted());
        return Entries(words);
    }

    TTempFolder Folder;
};

const std::string TagText = "abc*\nabc\n abc *x\na*b*c\n*lone star\nxy*\xe4\xb8\xad\xe6\x96\x87\n";
const TEntries TagEntries = {{"abc*", 3},  {"abc", 3},        {" abc *x", 5},
                             {"a*b*c", 1}, {"*lone star", 0}, {"xy*\xe4\xb8\xad\xe6\x96\x87", 2}};

TEST_F(DictionaryFileTest, TagsEachLineWithTheBytesBeforeItsFirstStar) {
    EXPECT_EQ(Load(PackDictionaryText(TagText)), TagEntries);
}

TEST_F(DictionaryFileTest, ReadsTheFormatAsLaidDown) {
    EXPECT_EQ(Load(ReferenceFile(TagText, 0)), TagEntries);
    EXPECT_EQ(PackDictionaryText(TagText, 0).size(), ReferenceFile(TagText, 0).size());
}

TEST_F(DictionaryFileTest, AnyEstimateLoadsTheSameList) {
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += std::string(1 + i / 100, 'a') + "*meaning " + std::to_string(i) + "\n";
    const auto exact = static_cast<int32_t>(text.size());
    const TEntries expected = Load(PackDictionaryText(text));
    ASSERT_EQ(expected.size(), 500u);
    for (int32_t estimate : {0, exact, exact / 3, 1, -5})
        EXPECT_EQ(Load(PackDictionaryText(text, estimate)), expected) << estimate;
}

TEST_F(DictionaryFileTest, KeepsFileOrderAndEveryKindOfLine) {
    const std::string text = "zz*last?\r\n;comment*kept\r\rb*x\n\na*y";
    EXPECT_EQ(Load(PackDictionaryText(text)),
              (TEntries{{"zz*last?", 2}, {";comment*kept", 8}, {"b*x", 1}, {"a*y", 1}}));
}

TEST_F(DictionaryFileTest, FilesOfFourBytesOrLessLoadEmpty) {
    for (std::size_t size = 0; size <= 4; ++size)
        EXPECT_TRUE(Load(std::string(size, '\x11')).empty()) << size;
}

TEST_F(DictionaryFileTest, AMissingFileLoadsEmpty) {
    TStrBasic words;
    words.SetText("old", false);
    LoadDictionaryFile(Folder.Path("missing.zvk"), words);
    EXPECT_EQ(words.Count(), 0);
}

TEST_F(DictionaryFileTest, ADamagedFileRaisesAndLeavesTheListAlone) {
    const std::string text = "cat*a small animal\ndog*a larger one\n";
    for (std::size_t position : {std::size_t{0}, std::size_t{2}, std::size_t{9}}) {
        std::string stored = PackDictionaryText(text);
        // The last bytes of the packed text, the Adler-32 trailer, are stored at the front.
        stored[position] ^= 0x04;
        TStrBasic words;
        words.SetText("kept*line", false);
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
    EXPECT_THROW(PackDictionaryText(std::string("a*b\n\0c*d", 8)), Exception);
}

TEST(PackDictionaryTextTest, AnEmptyTextMakesAFileThatLoadsEmpty) {
    const TTempFolder folder;
    TStrBasic words;
    LoadDictionaryFile(folder.Write("empty.zvk", PackDictionaryText("")), words);
    EXPECT_EQ(words.Count(), 0);
}

} // namespace
