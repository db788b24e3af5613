// The dictionary's keeper without a window: finding the file, reading it beside the test's
// thread, what reaches the test's thread, and going away while it reads.

#include "app/DictionaryKeeper.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/StrList.h"
#include "dictionary/WordIndex.h"
#include "platform/testing/TestHooks.h"
#include "tests/support/RowNames.h"
#include "tests/tools/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using TState = TDictionaryKeeper::TState;
using namespace std::chrono_literals;

class DictionaryKeeperTest : public testing::Test {
protected:
    void SetUp() override { PlatformTest::ResetApplication(); }
    void TearDown() override {
        TDictionaryKeeper::SetPath("");
        TDictionaryKeeper::SetReadStepHook(nullptr);
        PlatformTest::ResetApplication();
    }

    // A keeper of `path` that counts how often it settled.
    std::unique_ptr<TDictionaryKeeper> KeeperOf(const std::string& path) {
        TDictionaryKeeper::SetPath(path);
        auto keeper = std::make_unique<TDictionaryKeeper>();
        keeper->SetOnSettled([this] { ++Settled; });
        return keeper;
    }

    // The message of the error the keeper holds, or "" when it holds none.
    static std::string ErrorOf(const TDictionaryKeeper& keeper) {
        if (!keeper.Error()) return "";
        try {
            std::rethrow_exception(keeper.Error());
        } catch (const std::exception& error) {
            return error.what();
        }
    }

    TTempFolder Folder;
    int Settled = 0;
};

TEST_F(DictionaryKeeperTest, FindsTheFileWithoutReadingIt) {
    auto keeper = KeeperOf(Folder.Write("data.zvk", PackDictionaryText("at*a place\r\n")));
    ASSERT_TRUE(keeper->LocateFile());
    EXPECT_EQ(keeper->State(), TState::Unread);
    EXPECT_TRUE(keeper->Pending());
    EXPECT_EQ(keeper->WordList().Count(), 0);
    EXPECT_EQ(keeper->Index(), nullptr);
}

TEST_F(DictionaryKeeperTest, AMissingFileLeavesAnEmptyListToSearch) {
    auto keeper = KeeperOf(Folder.Path("data.zvk"));
    EXPECT_FALSE(keeper->LocateFile());
    EXPECT_TRUE(keeper->Ready());
    EXPECT_EQ(keeper->WordList().Count(), 0);
    EXPECT_NE(keeper->Index(), nullptr);
    keeper->StartReading();
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Settled, 0) << "nothing to read";
}

// The read runs beside the test's thread; its outcome reaches the keeper on the test's
// thread only when the posted messages are delivered.
TEST_F(DictionaryKeeperTest, ReadsBesideAndSettlesWhenThePostedOutcomeIsDelivered) {
    auto keeper =
        KeeperOf(Folder.Write("data.zvk", PackDictionaryText("at*a place\r\ncat*a pet\r\n")));
    ASSERT_TRUE(keeper->LocateFile());
    keeper->StartReading();
    EXPECT_EQ(keeper->State(), TState::Reading);
    Application->WaitForWorkBeside();
    EXPECT_EQ(keeper->State(), TState::Reading) << "taken before delivery";
    EXPECT_EQ(keeper->Index(), nullptr);
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Settled, 1);
    ASSERT_TRUE(keeper->Ready());
    EXPECT_EQ(keeper->WordList().Count(), 2);
    ASSERT_NE(keeper->Index(), nullptr);
    EXPECT_TRUE(keeper->Index()->Covers(keeper->WordList()));
    keeper->StartReading();
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Settled, 1) << "read once";
}

struct TUnusableCase {
    const char* Name;
    std::string Content; // empty with Folder: a folder in the file's place
    bool Folder;
    std::string Message; // "FILE" stands for the path
};
using TestSupport::PrintTo;

class UnusableFileTest : public DictionaryKeeperTest,
                         public testing::WithParamInterface<TUnusableCase> {};

// The reading thread's error reaches the keeper with the message a reading gives, and the
// keeper stays failed.
TEST_P(UnusableFileTest, FailsWithTheReadersMessage) {
    const std::string path = Folder.Path("data.zvk");
    if (GetParam().Folder)
        std::filesystem::create_directory(path);
    else
        Folder.Write("data.zvk", GetParam().Content);
    auto keeper = KeeperOf(path);
    ASSERT_TRUE(keeper->LocateFile());
    keeper->StartReading();
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Settled, 1);
    EXPECT_TRUE(keeper->Failed());
    EXPECT_FALSE(keeper->Pending());
    std::string expected = GetParam().Message;
    expected.replace(expected.find("FILE"), 4, path);
    EXPECT_EQ(ErrorOf(*keeper), expected);
    EXPECT_EQ(keeper->WordList().Count(), 0);
    EXPECT_EQ(keeper->Index(), nullptr);
    keeper->StartReading();
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Settled, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnusableFileTest,
    testing::Values(
        TUnusableCase{"damaged", std::string(2000, '\x5a'), false,
                      "SDecomp: Data Error!\n\"FILE\" is damaged or is not a dictionary file."},
        TUnusableCase{"noWords", PackDictionaryText("\r\n"), false,
                      "The dictionary file \"FILE\" holds no words."},
        TUnusableCase{"folder", "", true,
                      "Cannot read the dictionary file \"FILE\": it is a folder, not a file."}),
    TestSupport::RowName());

// Going away while the thread reads asks it to stop: it ends at the next step instead of
// reading on, and nothing reaches the keeper that is gone. The hook makes each step slow.
TEST_F(DictionaryKeeperTest, GoingAwayWhileReadingStopsTheReadAtTheNextStep) {
    std::atomic<int> steps = 0;
    std::atomic<bool> reading = false;
    TDictionaryKeeper::SetReadStepHook([&] {
        reading = true;
        ++steps;
        std::this_thread::sleep_for(200ms);
    });
    auto keeper = KeeperOf(Folder.Write("data.zvk", PackDictionaryText("at*a place\r\n")));
    ASSERT_TRUE(keeper->LocateFile());
    keeper->StartReading();
    while (!reading)
        std::this_thread::sleep_for(1ms);
    const auto before = std::chrono::steady_clock::now();
    keeper.reset();
    const auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_EQ(steps, 1) << "read on after the stop";
    EXPECT_LT(waited, 2s) << "a generous bound: one step is 200 ms";
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Settled, 0);
}

// An outcome already posted when the keeper goes is dropped at delivery.
TEST_F(DictionaryKeeperTest, AnOutcomePostedForAKeeperThatWentIsDropped) {
    auto keeper = KeeperOf(Folder.Write("data.zvk", PackDictionaryText("at*a place\r\n")));
    ASSERT_TRUE(keeper->LocateFile());
    keeper->StartReading();
    Application->WaitForWorkBeside();
    EXPECT_EQ(Application->PostedMessageCount(), 1);
    keeper.reset();
    PlatformTest::ProcessMessages();
    EXPECT_EQ(Settled, 0);
}

} // namespace
