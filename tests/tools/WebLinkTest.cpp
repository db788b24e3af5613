#include "tools/WebLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string Address = "https://example.org/";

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
    std::vector<std::intptr_t> Results;
    std::vector<Launch> Launches;
    int CommandReads = 0;

    TWebLinkServices Services() {
        return {[this] {
                    ++CommandReads;
                    return Command;
                },
                [this](const std::string& file, const std::string& parameters, int show) {
                    Launches.push_back({file, parameters, show});
                    const std::size_t n = Launches.size() - 1;
                    return n < Results.size() ? Results[n] : std::intptr_t{42};
                }};
    }
};

struct LinkCase {
    const char* Name;
    std::string Command;
    std::vector<std::intptr_t> Results;
    std::vector<Launch> Expected;
};

class OpenWebLinkTest : public testing::TestWithParam<LinkCase> {};

TEST_P(OpenWebLinkTest, LaunchesInOrder) {
    FakeDesktop desktop{GetParam().Command, GetParam().Results, {}, 0};
    OpenWebLink(Address, true, desktop.Services());
    EXPECT_EQ(desktop.Launches, GetParam().Expected);
}

const std::string Firefox = "/usr/bin/firefox";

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
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.Name); });

TEST(OpenWebLink, EmptyAddressDoesNothing) {
    FakeDesktop desktop{"\"/usr/bin/firefox\" %1", {}, {}, 0};
    OpenWebLink("", true, desktop.Services());
    EXPECT_TRUE(desktop.Launches.empty());
    EXPECT_EQ(desktop.CommandReads, 0);
}

TEST(OpenWebLink, HiddenLaunchesUseTheHideCommand) {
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

INSTANTIATE_TEST_SUITE_P(
    Commands, BrowserPathTest,
    testing::Values(PathCase{"QuotedPathWithBlanks",
                             "\"C:\\Program Files\\Web\\web.exe\" -- \"%1\"",
                             "C:\\Program Files\\Web\\web.exe"},
                    PathCase{"QuotedPartInTheMiddle", "env \"/opt/browser\" %1", "/opt/browser"},
                    PathCase{"NoQuotes", "/usr/bin/firefox %1", ""},
                    PathCase{"OneQuote", "\"/usr/bin/firefox %1", ""},
                    PathCase{"EmptyQuotes", "\"\" %1", ""}, PathCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.Name); });

} // namespace
