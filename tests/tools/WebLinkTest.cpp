/*
 * Checks how a web address gets opened: OpenWebLink takes the browser from the desktop's command
 * or falls back to a fixed program name, and launches the address itself when that try fails. Most
 * tests hand it the Services() of a FakeDesktop, which supplies the command, scripts the launch
 * results and keeps the launches for comparison. BrowserPathFromCommand is also tested alone. The
 * last test uses the real services instead, so it changes the process's environment, working
 * folder and spawn hook around its calls.
 */
#include "tools/WebLink.h"
#include "tests/support/RowNames.h"

#include "platform/system/Shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string Address = "https://example.org/";

// Equality covers all three fields, so comparing two vectors checks the number, order and content
// of the launches.
struct Launch {
    std::string File;
    std::string Parameters;
    int ShowCommand;
    friend bool operator==(const Launch&, const Launch&) = default;
};

void PrintTo(const Launch& l, std::ostream* os) {
    *os << "{" << l.File << ", " << l.Parameters << ", " << l.ShowCommand << "}";
}

// Records every launch and answers with the next result of a script (success when the
// script has run out).
struct FakeDesktop {
    std::string Command;
    // Result n answers launch n; the cases below treat 32 and less as failure.
    std::vector<std::intptr_t> Results;
    std::vector<Launch> Launches;
    int CommandReads = 0;

    // Both functions capture this, so the FakeDesktop must stay alive and in place while they are
    // in use.
    TWebLinkServices Services() {
        return {[this] {
                    ++CommandReads;
                    return Command;
                },
                [this](const std::string& file, const std::string& parameters, int show) {
                    Launches.push_back({file, parameters, show});
                    // The launch is stored first, so its index is the size minus one: with Results
                    // {2}, the first launch gets 2 and the second gets 42.
                    const std::size_t n = Launches.size() - 1;
                    return n < Results.size() ? Results[n] : std::intptr_t{42};
                }};
    }
};

struct LinkCase {
    const char* Name;
    std::string Command;
    std::vector<std::intptr_t> Results;
    // Failed launches are listed too, because the fake records a launch before it answers.
    std::vector<Launch> Expected;
};

using TestSupport::PrintTo;

class OpenWebLinkTest : public testing::TestWithParam<LinkCase> {};

TEST_P(OpenWebLinkTest, LaunchesInOrder) {
    FakeDesktop desktop{GetParam().Command, GetParam().Results, {}, 0};
    OpenWebLink(Address, true, desktop.Services());
    EXPECT_EQ(desktop.Launches, GetParam().Expected);
}

const std::string Firefox = "/usr/bin/firefox";

// An empty command leads to Iexplore.exe, while a command without a pair of quotes goes straight
// to the address. Options and %1 are dropped: the address alone forms the parameters. The limit is
// pinned from both sides: 32 moves on to the address, 33 stops.
INSTANTIATE_TEST_SUITE_P(
    Commands, OpenWebLinkTest,
    testing::Values(
        LinkCase{"NoCommandStartsTheFallbackBrowser", "", {}, {{"Iexplore.exe", Address, 1}}},
        LinkCase{"FallbackBrowserFailsThenTheAddressOpensItself",
                 "",
                 {2},
                 {{"Iexplore.exe", Address, 1}, {Address, "", 1}}},
        LinkCase{"QuotedBrowserGetsTheAddressAsItsParameters",
                 "\"/usr/bin/firefox\" %1",
                 {},
                 {{Firefox, Address, 1}}},
        LinkCase{"QuotedBrowserFailsThenTheAddressOpensItself",
                 "\"/usr/bin/firefox\" -osint -url \"%1\"",
                 {32},
                 {{Firefox, Address, 1}, {Address, "", 1}}},
        LinkCase{"ResultAboveThirtyTwoIsSuccess",
                 "\"/usr/bin/firefox\" %1",
                 {33},
                 {{Firefox, Address, 1}}},
        LinkCase{"CommandWithoutQuotesOpensTheAddress", "firefox %1", {}, {{Address, "", 1}}},
        LinkCase{"CommandWithOneQuoteOpensTheAddress", "\"firefox %1", {}, {{Address, "", 1}}}),
    TestSupport::RowName());

// The caller tells the user when nothing opened; any launch that worked is an opening.
TEST(OpenWebLink, TellsWhetherAnythingOpened) {
    // With {2, 42} the browser fails but the second launch counts; with {2, 31} both tries fail.
    struct {
        const char* Name;
        std::string Command;
        std::vector<std::intptr_t> Results;
        bool Opened;
    } const rows[] = {
        {"browserStarts", "\"/usr/bin/firefox\" %1", {42}, true},
        {"addressOpensItself", "\"/usr/bin/firefox\" %1", {2, 42}, true},
        {"neitherStarts", "\"/usr/bin/firefox\" %1", {2, 31}, false},
        {"noBrowserNoOpener", "", {2, 31}, false},
    };
    for (const auto& row : rows) {
        FakeDesktop desktop{row.Command, row.Results, {}, 0};
        EXPECT_EQ(OpenWebLink(Address, true, desktop.Services()), row.Opened) << row.Name;
    }
    // The unscripted fake would answer 42, a success, so false here means the address was refused.
    FakeDesktop desktop{"", {}, {}, 0};
    EXPECT_FALSE(OpenWebLink("ftp://example.org/", true, desktop.Services()));
}

TEST(OpenWebLink, EmptyAddressDoesNothing) {
    FakeDesktop desktop{"\"/usr/bin/firefox\" %1", {}, {}, 0};
    OpenWebLink("", true, desktop.Services());
    EXPECT_TRUE(desktop.Launches.empty());
    // An empty address is turned away before the browser command is even read.
    EXPECT_EQ(desktop.CommandReads, 0);
}

// The list covers other schemes, bare paths and program names, a host without a scheme, and a
// leading blank, which is not trimmed away.
TEST(OpenWebLink, OpensNothingButAWebAddress) {
    for (const char* address : {"file:///etc/passwd", "/usr/bin/xterm", "Iexplore.exe",
                                "mailto:someone@example.org", "javascript:alert(1)",
                                "ftp://example.org/", "www.example.org", " https://example.org/"}) {
        FakeDesktop desktop{"\"/usr/bin/firefox\" %1", {}, {}, 0};
        OpenWebLink(address, true, desktop.Services());
        EXPECT_TRUE(desktop.Launches.empty()) << address;
    }
    // The scheme matches in either case, and the address reaches the browser with its capitals
    // unchanged.
    FakeDesktop desktop{"\"/usr/bin/firefox\" %1", {}, {}, 0};
    OpenWebLink("HTTP://EXAMPLE.ORG/", true, desktop.Services());
    EXPECT_EQ(desktop.Launches, (std::vector<Launch>{{Firefox, "HTTP://EXAMPLE.ORG/", 1}}));
}

TEST(OpenWebLink, HiddenLaunchesUseTheHideCommand) {
    // The scripted 0 fails the first launch, so the hide command is checked on both tries.
    FakeDesktop desktop{"", {0}, {}, 0};
    OpenWebLink(Address, false, desktop.Services());
    const std::vector<Launch> expected{{"Iexplore.exe", Address, 0}, {Address, "", 0}};
    EXPECT_EQ(desktop.Launches, expected);
}

struct PathCase {
    const char* Name;
    std::string Command;
    std::string Path;
};

class BrowserPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(BrowserPathTest, TakesTheFirstQuotedPart) {
    EXPECT_EQ(BrowserPathFromCommand(GetParam().Command), GetParam().Path);
}

// The path is what stands between the first two quotes, wherever they are. No quotes, one quote
// and empty quotes all give an empty path.
INSTANTIATE_TEST_SUITE_P(
    Commands, BrowserPathTest,
    testing::Values(PathCase{"QuotedPathWithBlanks",
                             "\"C:\\Program Files\\Web\\web.exe\" -- \"%1\"",
                             "C:\\Program Files\\Web\\web.exe"},
                    PathCase{"QuotedPartInTheMiddle", "env \"/opt/browser\" %1", "/opt/browser"},
                    PathCase{"NoQuotes", "/usr/bin/firefox %1", ""},
                    PathCase{"OneQuote", "\"/usr/bin/firefox %1", ""},
                    PathCase{"EmptyQuotes", "\"\" %1", ""}, PathCase{"Empty", "", ""}),
    TestSupport::RowName());

// The real launcher on a desktop without an HTML handler, started from a folder holding a
// program and a file named like the fallback browser, with an empty entry in PATH: the
// address goes to the desktop's opener and nothing of the folder is started or opened.
TEST(OpenWebLinkOnThisDesktop, WithoutAHandlerOpensOnlyTheAddress) {
    namespace fs = std::filesystem;
    // mkdtemp writes the final name over the X's, so the pattern must be a writable string.
    std::string pattern = (fs::temp_directory_path() / "wk-weblink-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    // If started from this folder, the script leaves a file named ran behind as evidence.
    std::ofstream(folder / "Iexplore.exe") << "#!/bin/sh\ntouch ran\n";
    fs::permissions(folder / "Iexplore.exe", fs::perms::owner_all);
    fs::create_directory(folder / "docs");
    std::ofstream(folder / "docs" / "Iexplore.exe") << "a plain file";
    // Copied into a string, since the setenv below may invalidate the pointer getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    const fs::path oldFolder = fs::current_path();
    std::vector<std::vector<std::string>> started;
    // The hook refers to the local list, so the previous hook must return before the list goes
    // away.
    const TSpawnHook previous = SetSpawnHook([&started](const TSpawnRequest& request) {
        started.push_back(request.Argv);
        return 0;
    });
    ::setenv("PATH", (":" + oldPath).c_str(), 1);
    // The desktop's settings and data are looked up in the temporary folder, which registers no
    // handler.
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
        ::setenv(name, folder.c_str(), 1);
    // The empty PATH entry means the working folder: the first round offers an executable
    // Iexplore.exe, the second a plain file of that name.
    for (const fs::path& working : {folder, folder / "docs"}) {
        fs::current_path(working);
        OpenWebLink(Address, true);
    }
    // State is put back before the checks, so a skip or a failure cannot bypass it; the working
    // folder must also be left before it is removed.
    fs::current_path(oldFolder);
    ::setenv("PATH", oldPath.c_str(), 1);
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
        ::unsetenv(name);
    SetSpawnHook(previous);
    // Looked up now because the next step deletes the evidence.
    const bool ran = fs::exists(folder / "ran");
    fs::remove_all(folder);

    EXPECT_FALSE(ran);
    const std::string opener = FindProgramOnPath("xdg-open");
    if (opener.empty()) GTEST_SKIP() << "xdg-open is not installed";
    const std::vector<std::string> openAddress{opener, Address};
    // One identical request is expected for each of the two working folders.
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{openAddress, openAddress}));
}

} // namespace
