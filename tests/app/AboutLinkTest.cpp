#include "tests/app/MainWindowFixture.h"

#include "platform/system/Shell.h"
#include "tools/StrTools.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace {

TEST(HomeAddress, EncodedFormHas27SymbolsAndRevealsTheAddress) {
    EXPECT_EQ(std::string(EncodedHomeAddress).size(), 27u);
    EXPECT_EQ(std::string(HomeAddress).size(), 20u);
    EXPECT_EQ(RevealText(EncodedHomeAddress), HomeAddress);
    EXPECT_EQ(std::string(EncodedHomeAddress).find("example"), std::string::npos);
}

TEST_F(MainWindowTest, AboutTextReadsTitleBlankLinePlatformLineTwoBlankLinesThenCredits) {
    TMain* form = Start();
    const std::string text = form->AboutText();
    const std::string head = "Wordkite Helper v1.0\r\r    For Win2000/XP/Vista/Win7\r\r\r";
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
    ASSERT_FALSE(spawns.Requests.empty());
    const TSpawnRequest& last = spawns.Requests.back();
    ASSERT_FALSE(last.Argv.empty());
    EXPECT_FALSE(IsShell(last.Argv[0])) << last.Argv[0];
    EXPECT_EQ(last.Argv.back(), HomeAddress);
    EXPECT_TRUE(Dialogs.empty());
    EXPECT_EQ(form->WindowState(), wsNormal);
}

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
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Kind, dkMessageBox);
    EXPECT_EQ(Dialogs[0].Caption, Application->Title());
    EXPECT_EQ(Dialogs[0].Text,
              std::string("No web browser could be started to open the home page:\n") +
                  HomeAddress);
    EXPECT_EQ(Dialogs[0].Flags, MB_OK | MB_ICONWARNING);
    EXPECT_FALSE(Application->Terminated());
}

} // namespace
