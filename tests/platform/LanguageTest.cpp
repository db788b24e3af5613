// The language of the program's texts follows the locale variables in the order desktop
// programs read them, whether or not the locale is installed.

#include "platform/system/Language.h"
#include "tests/support/RowNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// One row of the table: the four variables, filled by position, and the language they must lead
// to. An empty string stands for a variable that is not set.
struct LanguageCase {
    const char* Name;
    TLocaleEnvironment Environment; // LC_ALL, LC_MESSAGES, LANG, LANGUAGE
    TLanguage Expected;
};

using TestSupport::PrintTo;

constexpr TLanguage Source = TLanguage::Source;
constexpr TLanguage English = TLanguage::English;

class LanguageForTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageForTest, ChoosesTheTextsOfTheLocale) {
    EXPECT_EQ(LanguageFor(GetParam().Environment), GetParam().Expected);
}

// The rows pin down the order of precedence. LC_ALL beats LC_MESSAGES, which beats LANG; a
// Chinese, C or absent locale gives Source and other locales give English. LANGUAGE is a
// colon-separated list that goes before the locale, except when the locale is C or absent. Its
// entries are tried from the left, passing over empty ones and languages other than Chinese and
// English: "fr:de:zh_TW" skips two entries and gives Source. If no entry fits, the locale decides,
// so "fr:de" with zh_CN gives Source.
INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageForTest,
    ::testing::Values(
        LanguageCase{"NothingSet", {"", "", "", ""}, Source},
        LanguageCase{"LangC", {"", "", "C", ""}, Source},
        LanguageCase{"LangPosix", {"", "", "POSIX", ""}, Source},
        LanguageCase{"LangCUtf8", {"", "", "C.UTF-8", ""}, Source},
        LanguageCase{"LangCUtf8Lower", {"", "", "C.utf8", ""}, Source},
        LanguageCase{"LangChinese", {"", "", "zh_CN.UTF-8", ""}, Source},
        LanguageCase{"LangChineseTaiwan", {"", "", "zh_TW.Big5", ""}, Source},
        LanguageCase{"LangChineseBare", {"", "", "zh", ""}, Source},
        LanguageCase{"LangEnglish", {"", "", "en_US.UTF-8", ""}, English},
        LanguageCase{"LangEnglishBare", {"", "", "en", ""}, English},
        LanguageCase{"LangGerman", {"", "", "de_DE.UTF-8", ""}, English},
        LanguageCase{"LangJapanese", {"", "", "ja_JP.UTF-8", ""}, English},
        LanguageCase{"LangWithModifier", {"", "", "zh_CN.UTF-8@stroke", ""}, Source},
        LanguageCase{"MessagesBeforeLang", {"", "en_GB.UTF-8", "zh_CN.UTF-8", ""}, English},
        LanguageCase{
            "AllBeforeMessages", {"zh_CN.UTF-8", "en_GB.UTF-8", "en_US.UTF-8", ""}, Source},
        LanguageCase{"AllCBeforeEnglish", {"C", "", "en_US.UTF-8", ""}, Source},
        LanguageCase{"LanguageListFirst", {"", "", "zh_CN.UTF-8", "en_GB:en"}, English},
        LanguageCase{"LanguageListChinese", {"", "", "en_US.UTF-8", "zh_CN:en_US"}, Source},
        LanguageCase{"LanguageListSkipsUnknown", {"", "", "en_US.UTF-8", "fr:de:zh_TW"}, Source},
        LanguageCase{"LanguageListAllUnknown", {"", "", "zh_CN.UTF-8", "fr:de"}, Source},
        LanguageCase{"LanguageListUnknownEnglishLocale", {"", "", "fr_FR.UTF-8", "fr"}, English},
        LanguageCase{"LanguageListEmptyEntries", {"", "", "de_DE.UTF-8", "::zh"}, Source},
        LanguageCase{"LanguageIgnoredInC", {"", "", "C.UTF-8", "en_US"}, Source},
        LanguageCase{"LanguageIgnoredWithNothingSet", {"", "", "", "en"}, Source}),
    TestSupport::RowName());

// The process's own variables, as the program reads them at start.
TEST(LocaleEnvironmentTest, ReadsTheProcessVariables) {
    // All four variables are set or removed, so the locale of the machine running the test cannot
    // change the result. The last argument, 1, overwrites an existing value.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "de_DE", 1);
    setenv("LANG", "zh_CN.UTF-8", 1);
    unsetenv("LANGUAGE");
    const TLocaleEnvironment environment = TLocaleEnvironment::OfProcess();
    EXPECT_EQ(environment.LcAll, "");
    EXPECT_EQ(environment.LcMessages, "de_DE");
    EXPECT_EQ(environment.Lang, "zh_CN.UTF-8");
    // A removed variable reads as an empty string, just like LC_ALL, which was set to one.
    EXPECT_EQ(environment.Language, "");
    // The empty LC_ALL is passed over, and de_DE in LC_MESSAGES then wins over the Chinese LANG,
    // giving English.
    EXPECT_EQ(LanguageFor(environment), TLanguage::English);
}

} // namespace
