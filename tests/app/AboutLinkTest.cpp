#include "tests/app/MainWindowFixture.h"
#include "tests/support/RowNames.h"
#include "tests/tools/TempFolder.h"

#include "platform/system/Shell.h"
#include "tools/StrTools.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using TestSupport::PrintTo;

TEST(HomeAddress, EncodedFormHas27SymbolsAndRevealsTheAddress) {
    EXPECT_EQ(std::string(EncodedHomeAddress).size(), 27u);
    EXPECT_EQ(std::string(HomeAddress).size(), 20u);
    EXPECT_EQ(RevealText(EncodedHomeAddress), HomeAddress);
    EXPECT_EQ(std::string(EncodedHomeAddress).find("example"), std::string::npos);
}

TEST_F(MainWindowTest, AboutTextReadsTitleBlankLinePlatformLineTwoBlankLinesThenCredits) {
    TMain* form = Start();
    const std::string text = form->AboutText();
    const std::string head = "Wordkite Helper v1.0\r\r    适用于 Linux（X11 和 Wayland）\r\r\r";
    ASSERT_EQ(text.substr(0, head.size()), head);
    const std::string credits = text.substr(head.size());
    EXPECT_EQ(std::count(credits.begin(), credits.end(), '\r'), 7);
    EXPECT_EQ(credits.back(), '\r');
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(credits.find("Wordkite Helper project"), std::string::npos);
    EXPECT_NE(credits.find(HomeAddress), std::string::npos);
}

TEST_F(MainWindowTest, SmallLogoShowsTheAboutBox) {
    TMain* form = Start();
    Click(form->VistaForm_SmallLogo);
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Kind, dkMessageBox);
    EXPECT_EQ(Dialogs[0].Caption, "About");
    EXPECT_EQ(Dialogs[0].Text, form->AboutText());
    EXPECT_EQ(Dialogs[0].Flags, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(Dialogs[0].Owner, Application->Handle());
}

// Records every program start instead of making it.
class SpawnRecorder {
public:
    SpawnRecorder()
        : FPrevious(SetSpawnHook([this](const TSpawnRequest& request) {
              Requests.push_back(request);
              return 0;
          })) {}
    ~SpawnRecorder() { SetSpawnHook(std::move(FPrevious)); }
    SpawnRecorder(const SpawnRecorder&) = delete;
    SpawnRecorder& operator=(const SpawnRecorder&) = delete;

    std::vector<TSpawnRequest> Requests;

private:
    TSpawnHook FPrevious;
};

bool IsShell(const std::string& program) {
    const std::string name = std::filesystem::path(program).filename().string();
    return name == "sh" || name == "bash" || name == "dash" || name == "zsh";
}

TEST_F(MainWindowTest, LinkOpensTheHomePageWithoutAShell) {
    TMain* form = Start();
    SpawnRecorder spawns;
    Click(form->LabelLink);
    PlatformTest::ProcessMessages();
    ASSERT_FALSE(spawns.Requests.empty());
    const TSpawnRequest& last = spawns.Requests.back();
    ASSERT_FALSE(last.Argv.empty());
    EXPECT_FALSE(IsShell(last.Argv[0])) << last.Argv[0];
    EXPECT_EQ(last.Argv.back(), HomeAddress);
    EXPECT_TRUE(Dialogs.empty());
    EXPECT_EQ(form->WindowState(), wsNormal);
}

// Where a click in the band under the title lands: on the link's text it opens the home
// page; beside it the header is the window's own (it moves it) and opens nothing.
struct LinkClickCase {
    const char* Name;
    bool FromRight; // X counts from the link's right edge instead of its left
    int X;
    bool Opens;
};

class LinkClickTest : public MainWindowTest, public testing::WithParamInterface<LinkClickCase> {};

TEST_P(LinkClickTest, OpensOnlyOverTheLinksText) {
    TMain* form = Start();
    TLabel* link = form->LabelLink;
    const int x = GetParam().X + (GetParam().FromRight ? link->Width() : 0);
    const TRect r = link->FormRect();
    SpawnRecorder spawns;
    PlatformTest::Click(form, r.Left + x, r.Top + link->Height() / 2);
    PlatformTest::ProcessMessages();
    EXPECT_EQ(!spawns.Requests.empty(), GetParam().Opens);
    EXPECT_TRUE(Dialogs.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, LinkClickTest,
                         testing::Values(LinkClickCase{"firstLetter", false, 2, true},
                                         LinkClickCase{"lastLetter", true, -2, true},
                                         LinkClickCase{"justRightOfTheText", true, 6, false},
                                         LinkClickCase{"farRight", false, 400, false}),
                         TestSupport::RowName());

// A desktop where no program can be started: no browser, no opener.
class NoPrograms {
public:
    NoPrograms() : FPrevious(SetSpawnHook([](const TSpawnRequest&) { return ENOENT; })) {}
    ~NoPrograms() { SetSpawnHook(std::move(FPrevious)); }
    NoPrograms(const NoPrograms&) = delete;
    NoPrograms& operator=(const NoPrograms&) = delete;

private:
    TSpawnHook FPrevious;
};

TEST_F(MainWindowTest, LinkWithoutABrowserSaysSoInABox) {
    TMain* form = Start();
    NoPrograms desktop;
    Click(form->LabelLink);
    PlatformTest::ProcessMessages();
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Kind, dkMessageBox);
    EXPECT_EQ(Dialogs[0].Caption, Application->Title());
    EXPECT_EQ(Dialogs[0].Text,
              std::string("No web browser could be started to open the home page:\n") +
                  HomeAddress);
    EXPECT_EQ(Dialogs[0].Flags, MB_OK | MB_ICONWARNING);
    EXPECT_FALSE(Application->Terminated());
}

// A desktop whose opener (xdg-open) waits for a gate file and then ends with `status`, as
// xdg-open ends with a failure when it finds no browser; no browser is named for HTML.
class GatedOpener {
public:
    explicit GatedOpener(int status) : FOldPath(std::getenv("PATH") ? std::getenv("PATH") : "") {
        FBin.Write("xdg-mime", "#!/bin/sh\nexit 0\n");
        FBin.Write("xdg-open", "#!/bin/sh\nwhile [ ! -e '" + Gate() +
                                   "' ]; do sleep 0.02; done\ntouch '" + FBin.Path("ended") +
                                   "'\nexit " + std::to_string(status) + "\n");
        for (const char* name : {"xdg-mime", "xdg-open"})
            std::filesystem::permissions(FBin.Path(name), std::filesystem::perms::owner_all);
        ::setenv("PATH", (FBin.Path("") + ":/usr/bin:/bin").c_str(), 1);
    }
    ~GatedOpener() { ::setenv("PATH", FOldPath.c_str(), 1); }
    GatedOpener(const GatedOpener&) = delete;
    GatedOpener& operator=(const GatedOpener&) = delete;

    void Open() const { FBin.Write("gate", ""); }
    bool Ended() const { return std::filesystem::exists(FBin.Path("ended")); }

private:
    std::string Gate() const { return FBin.Path("gate"); }
    TTempFolder FBin;
    std::string FOldPath;
};

// Runs the event loop until `done` or for at most ten seconds.
template <class Done> bool RunUntil(Done done) {
    for (int round = 0; round < 500 && !done(); ++round) {
        PlatformTest::ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

struct TOpenerCase {
    const char* Name;
    int Status;    // how the opener ends
    bool BoxShows; // whether the no-browser box follows
};

class LinkOpenerTest : public MainWindowTest, public testing::WithParamInterface<TOpenerCase> {};

// The click returns while the opener still decides; its verdict comes to the window later.
TEST_P(LinkOpenerTest, TheWindowGoesOnWhileTheOpenerDecides) {
    // Openers that other tests started are decided and their verdicts taken first.
    ASSERT_TRUE(RunUntil([] { return CollectOpenerVerdicts().Awaited == 0; }));
    TMain* form = Start();
    GatedOpener opener(GetParam().Status);
    Click(form->LabelLink);
    EXPECT_TRUE(Dialogs.empty());
    EXPECT_FALSE(opener.Ended());
    Type("ab");
    EXPECT_EQ(form->Puzzle().Letters(), "AB");
    opener.Open();
    ASSERT_TRUE(RunUntil([&opener] { return opener.Ended(); }));
    if (GetParam().BoxShows) {
        ASSERT_TRUE(RunUntil([this] { return !Dialogs.empty(); })) << "no box came";
        EXPECT_EQ(Dialogs[0].Text,
                  std::string("No web browser could be started to open the home page:\n") +
                      HomeAddress);
    } else {
        // Some rounds of the watch after the end: still no box.
        for (int round = 0; round < 10; ++round) {
            PlatformTest::ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    EXPECT_EQ(Dialogs.size(), GetParam().BoxShows ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, LinkOpenerTest,
                         testing::Values(TOpenerCase{"noBrowser", 3, true},
                                         TOpenerCase{"browserFound", 0, false}),
                         TestSupport::RowName());

} // namespace
