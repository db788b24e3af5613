// Names, days, abbreviations and joined compounds of the shipped dictionary, found in the
// window as a player finds them: the letters typed, the length stepped with the keys, Find
// pressed; and looked up with Dict in any case. Each shows as the dictionary writes it.

#include "tests/app/MainWindowFixture.h"
#include "tests/support/RowNames.h"

#include <algorithm>

namespace {

// Named after the word as the dictionary writes it.
struct TWordCase {
    const char* Name;
};

using TestSupport::PrintTo;

const TWordCase WordCases[] = {
    {"Monday"},   {"Friday"},  {"June"}, {"Christmas"}, {"Norway"}, {"Tokyo"},   {"Thor"},
    {"Einstein"}, {"Kleenex"}, {"NASA"}, {"FBI"},       {"DVD"},    {"icecube"}, {"teddybear"},
};

class ShippedWordsWindowTest : public MainWindowTest,
                               public testing::WithParamInterface<TWordCase> {
protected:
    void StartOnShippedDictionary() {
        TDictionaryKeeper::SetPath(WORDKITE_SHIPPED_DICTIONARY);
        Form.reset(Create<TMain>(nullptr));
        Form->Show();
        PlatformTest::ProcessMessages();
    }

    void StepLengthTo(int length) {
        for (int guard = 0; guard < 12 && Form->Puzzle().AnswerLength() != length; ++guard)
            PlatformTest::PressKey(Form.get(),
                                   Form->Puzzle().AnswerLength() < length ? "plus" : "minus");
        ASSERT_EQ(Form->Puzzle().AnswerLength(), length);
    }

    const TRow* RowOf(const std::vector<TRow>& rows, const std::string& word) {
        const auto found = std::find_if(rows.begin(), rows.end(),
                                        [&](const TRow& row) { return row.Word == word; });
        return found == rows.end() ? nullptr : &*found;
    }
};

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST_P(ShippedWordsWindowTest, FindListsItAsWrittenWithAMeaning) {
    const std::string written = GetParam().Name;
    StartOnShippedDictionary();
    StepLengthTo(static_cast<int>(written.size()));
    // Its own letters, typed in lower case as a player may type them.
    TypeAndFind(Lower(written));

    const std::vector<TRow> rows = Rows();
    const TRow* row = RowOf(rows, written);
    ASSERT_NE(row, nullptr) << written << " is not among the " << rows.size() << " rows";
    EXPECT_FALSE(row->Meaning.empty());
}

TEST_P(ShippedWordsWindowTest, DictFindsItInAnyCase) {
    const std::string written = GetParam().Name;
    StartOnShippedDictionary();
    for (const std::string& asked : {Lower(written), Upper(written)}) {
        AnswerAndDict(asked);
        const std::vector<TRow> rows = Rows();
        const TRow* row = RowOf(rows, written);
        ASSERT_NE(row, nullptr) << "Dict for \"" << asked << "\" did not show " << written;
        EXPECT_FALSE(row->Meaning.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ShippedWordsWindowTest, testing::ValuesIn(WordCases),
                         TestSupport::RowName());

} // namespace
