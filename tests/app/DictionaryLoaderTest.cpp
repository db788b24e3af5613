// The dictionary's loading states, without a window.

#include "app/DictionaryLoader.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/StrList.h"
#include "dictionary/WordIndex.h"
#include "tests/tools/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>
#include <thread>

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

// ---- reading on a thread of its own ----------------------------------------------------

// Starts the reading on a thread that waits for `go` first, so that the test decides
// whether Ensure comes before or after the reading.
TDictionaryLoader::TThreadStarter HeldStarter(std::shared_future<void> go) {
    return [go](std::function<void()> reading) {
        return std::thread([go, reading = std::move(reading)] {
            go.wait();
            reading();
        });
    };
}

TEST_F(DictionaryLoaderTest, EnsureWaitsForTheReadingThreadAndTakesItsList) {
    TDictionaryLoader::SetPath(
        Folder.Write("data.zvk", PackDictionaryText("at*a place\r\ncat*a pet\r\n")));
    TDictionaryLoader loader;
    ASSERT_TRUE(loader.Locate());
    std::promise<void> go;
    loader.StartReading(HeldStarter(go.get_future().share()));
    EXPECT_TRUE(loader.Reading());
    EXPECT_EQ(loader.State(), TState::Unread);
    EXPECT_EQ(loader.Index(), nullptr);
    std::thread release([&go] { go.set_value(); });
    loader.Ensure();
    release.join();
    EXPECT_FALSE(loader.Reading());
    EXPECT_TRUE(loader.Ready());
    EXPECT_EQ(loader.WordList().Count(), 2);
    ASSERT_NE(loader.Index(), nullptr);
    EXPECT_TRUE(loader.Index()->Covers(loader.WordList()));
}

// What the reading thread met is thrown by Ensure on the caller's thread, with the message a
// reading there gives.
TEST_F(DictionaryLoaderTest, AReadingThreadsErrorIsThrownByEnsure) {
    TDictionaryLoader::SetPath(Folder.Write("data.zvk", std::string(2000, '\x5a')));
    std::string expected;
    {
        TDictionaryLoader here;
        try {
            here.Ensure();
        } catch (const std::exception& error) {
            expected = error.what();
        }
    }
    ASSERT_FALSE(expected.empty());
    TDictionaryLoader loader;
    ASSERT_TRUE(loader.Locate());
    std::promise<void> go;
    go.set_value();
    loader.StartReading(HeldStarter(go.get_future().share()));
    try {
        loader.Ensure();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_EQ(error.what(), expected);
    }
    EXPECT_TRUE(loader.Failed());
    EXPECT_EQ(loader.WordList().Count(), 0);
    EXPECT_NO_THROW(loader.Ensure());
}

// A loader going away while its thread reads waits for the thread: a thread left running
// would end the program, and one left writing into the freed loader shows in the sanitizer
// builds.
TEST_F(DictionaryLoaderTest, GoingAwayWhileReadingWaitsForTheThread) {
    TDictionaryLoader::SetPath(Folder.Write("data.zvk", PackDictionaryText("at*a place\r\n")));
    std::promise<void> go;
    {
        TDictionaryLoader loader;
        loader.StartReading(HeldStarter(go.get_future().share()));
        go.set_value();
    }
}

} // namespace
