// The dictionary's loading states, without a window.

#include "app/DictionaryLoader.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/StrList.h"
#include "tests/tools/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using TState = TDictionaryLoader::TState;

class DictionaryLoaderTest : public testing::Test {
protected:
    void TearDown() override { TDictionaryLoader::SetPath(""); }

    TTempFolder Folder;
};

TEST_F(DictionaryLoaderTest, FindsTheFileWithoutReadingIt) {
    TDictionaryLoader::SetPath(Folder.Write("data.zvk", PackDictionaryText("at*a place\r\n")));
    TDictionaryLoader loader;
    ASSERT_TRUE(loader.Locate());
    EXPECT_EQ(loader.State(), TState::Unread);
    EXPECT_EQ(loader.WordList().Count(), 0);
    EXPECT_EQ(loader.Index(), nullptr);
}

TEST_F(DictionaryLoaderTest, ReadsOnceWhenFirstNeeded) {
    TDictionaryLoader::SetPath(
        Folder.Write("data.zvk", PackDictionaryText("at*a place\r\ncat*a pet\r\n")));
    TDictionaryLoader loader;
    loader.Locate();
    loader.Ensure();
    EXPECT_TRUE(loader.Ready());
    EXPECT_EQ(loader.WordList().Count(), 2);
    EXPECT_NE(loader.Index(), nullptr);
    loader.Ensure();
    EXPECT_EQ(loader.WordList().Count(), 2);
}

TEST_F(DictionaryLoaderTest, AMissingFileLeavesAnEmptyListToSearch) {
    TDictionaryLoader::SetPath(Folder.Path("data.zvk"));
    TDictionaryLoader loader;
    EXPECT_FALSE(loader.Locate());
    EXPECT_TRUE(loader.Ready());
    EXPECT_EQ(loader.WordList().Count(), 0);
    EXPECT_NE(loader.Index(), nullptr);
}

TEST_F(DictionaryLoaderTest, ADamagedFileFailsAndStaysFailed) {
    TDictionaryLoader::SetPath(Folder.Write("data.zvk", std::string(2000, '\x5a')));
    TDictionaryLoader loader;
    ASSERT_TRUE(loader.Locate());
    EXPECT_ANY_THROW(loader.Ensure());
    EXPECT_TRUE(loader.Failed());
    EXPECT_NO_THROW(loader.Ensure());
    EXPECT_TRUE(loader.Failed());
}

// Nothing read yet is not ready: its index is null until a reading has made it.
TEST_F(DictionaryLoaderTest, StartsUnreadAndReadsWhenNeededEvenWithoutLocate) {
    TDictionaryLoader::SetPath(Folder.Write("data.zvk", PackDictionaryText("at*a place\r\n")));
    TDictionaryLoader loader;
    EXPECT_EQ(loader.State(), TState::Unread);
    EXPECT_FALSE(loader.Ready());
    EXPECT_EQ(loader.Index(), nullptr);
    loader.Ensure();
    EXPECT_TRUE(loader.Ready());
    EXPECT_NE(loader.Index(), nullptr);
    EXPECT_EQ(loader.WordList().Count(), 1);
}

TEST_F(DictionaryLoaderTest, AFolderIsThereAndFailsWhenRead) {
    const std::string folder = Folder.Path("data.zvk");
    std::filesystem::create_directory(folder);
    TDictionaryLoader::SetPath(folder);
    TDictionaryLoader loader;
    ASSERT_TRUE(loader.Locate());
    EXPECT_THROW(loader.Ensure(), EDictionaryReadError);
    EXPECT_TRUE(loader.Failed());
}

TEST_F(DictionaryLoaderTest, AFileWithoutWordsFails) {
    TDictionaryLoader::SetPath(Folder.Write("data.zvk", PackDictionaryText("\r\n")));
    TDictionaryLoader loader;
    ASSERT_TRUE(loader.Locate());
    EXPECT_THROW(loader.Ensure(), EDictionaryEmpty);
    EXPECT_TRUE(loader.Failed());
    EXPECT_EQ(loader.Index(), nullptr);
}

} // namespace
