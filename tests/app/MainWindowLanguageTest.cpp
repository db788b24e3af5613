// The window's texts follow the locale: a Chinese locale and the C locale show every text as
// the program writes it, byte for byte; any other locale shows English, and then no text,
// dialog or accessible name holds a Chinese character. The layout stays the same.
// A result row's word (or word and meaning) goes to the clipboard by Ctrl+C and by the
// row's menu.

#include "app/Unit1Texts.h"
#include "platform/graphics/Bitmap.h"
#include "platform/host/Clipboard.h"
#include "platform/kernel/ControlCanvas.h"
#include "platform/kernel/Translation.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/RowNames.h"

#include <algorithm>
#include <cstdlib>

namespace {

using PlatformTest::TAccessibleChild;

// The texts the window shows in one language.
struct TWindowTexts {
    // Each entry is checked twice, as a button's hint and as the accessible name of one of the
    // push buttons 3 to 5, so the order here must match both sets of checks.
    std::vector<std::string> Hints; // Clear, Find, Dict
    std::string Link;
    std::string LengthName;
    std::string LettersName;
    std::string DictCaption;
    std::string DictPrompt;
    std::string AlreadyThere;  // the hover tracker's duplicate box ends with it
    std::string AboutPlatform; // the About box's line of what the program runs on
    std::string HandleTip;
    std::string SlotTip;
    std::string LogoTip;
    std::string TileTip;
    std::string StartNote;
    std::string StaleNote;
};

// The values stand in the order the fields are declared. The fields after Hints are all
// std::string, so two swapped lines would still compile. The padding blanks count, as the
// comparisons are exact.
const TWindowTexts AsWritten{
    {"Clear (清除)", "Find (查找)", "Dict (字典)"},
    "软件免费下载: https://example.org/",
    "Answer length (答案长度)",
    "Letters (字母)",
    "Dict(查字典)   ",
    "请输入单词:        ",
    " 已经存在",
    "    适用于 Linux（X11 和 Wayland）",
    "Drag, or turn the wheel, to set the answer length (拖动或滚动滚轮设置答案长度)",
    "Click to pin a known letter; the wheel sets the length (点击固定字母，滚轮设置长度)",
    "About Wordkite Helper (关于本软件)",
    "Click a letter, then type the right one (点击字母后输入正确的字母)",
    "Type the game's letters, set the length and press Find (输入字母、设长度、按查找)",
    "Rows of the last Find: press Find again (上次查找的结果，请重新查找)"};
// DictCaption and DictPrompt drop the trailing blanks they have in AsWritten, while AlreadyThere
// and AboutPlatform keep their leading ones, as they are joined to other text.
const TWindowTexts InEnglish{{"Clear", "Find", "Dict"},
                             "Free download: https://example.org/",
                             "Answer length",
                             "Letters",
                             "Dict",
                             "Enter a word:",
                             " already exists",
                             "    For Linux, on X11 and Wayland",
                             "Drag, or turn the wheel, to set the answer length",
                             "Click to pin a known letter; the wheel sets the length",
                             "About Wordkite Helper",
                             "Click a letter, then type the right one",
                             "Type the game's letters, set the length and press Find",
                             "Rows of the last Find: press Find again"};

struct LanguageCase {
    const char* Name;
    const char* Lang;
    // Must point at AsWritten or InEnglish itself, not at a copy: one test compares this address
    // with &InEnglish to learn which language the row expects.
    const TWindowTexts* Texts;
};

using TestSupport::PrintTo;

// The first character of 清除 is E6 B8 85, so its lead byte 0xE6 matches. UTF-8 continuation bytes
// lie in 0x80..0xBF and cannot match by accident. The loop variable is unsigned because a signed
// char would make these bytes negative and the range test would fail.
bool HoldsChinese(const std::string& text) {
    // Every CJK ideograph and CJK punctuation mark is a three-byte UTF-8 sequence led by
    // 0xE3..0xE9; the window's other texts are ASCII.
    for (unsigned char c : text)
        if (c >= 0xE3 && c <= 0xE9) return true;
    return false;
}

// Sets the locale variables as a desktop session would and lets the program choose again.
class TLocaleScope {
public:
    // Clears all four variables before setting LANG, since a leftover LC_ALL, LC_MESSAGES or
    // LANGUAGE would take precedence over it.
    explicit TLocaleScope(const char* lang) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
            const char* value = std::getenv(name);
            // The value is copied into a string before unsetenv, as the pointer from getenv may
            // not outlive a change to the environment. An unset variable is stored as nullopt,
            // which keeps it apart from one set to an empty text.
            FSaved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        setenv("LANG", lang, 1);
        // Comes after setenv, because the language is worked out from the process environment as
        // it stands at this call.
        SetUiLanguage(LanguageFor(TLocaleEnvironment::OfProcess()));
    }
    // Puts back the variables that had a value and removes those that had none, then chooses the
    // language again so that later tests don't inherit this one's.
    ~TLocaleScope() {
        for (const auto& [name, value] : FSaved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        SetUiLanguage(LanguageFor(TLocaleEnvironment::OfProcess()));
    }
    // A copy would write the saved values back a second time when it is destroyed, perhaps over
    // the settings of another scope.
    TLocaleScope(const TLocaleScope&) = delete;
    TLocaleScope& operator=(const TLocaleScope&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

class MainWindowLanguageTest : public MainWindowTest,
                               public ::testing::WithParamInterface<LanguageCase> {
protected:
    std::vector<TAccessibleChild> Children() const {
        return PlatformTest::AccessibleChildren(Form.get());
    }
    std::string NameOf(const std::string& role, std::size_t nth = 0) const {
        for (const TAccessibleChild& child : Children())
            if (child.Role == role && nth-- == 0) return child.Name;
        return "<none>";
    }
};

TEST_P(MainWindowLanguageTest, WindowDialogAndAccessibleTextsFollowTheLocale) {
    // Stands before Start() so that the window is built with the row's language already chosen.
    TLocaleScope locale(GetParam().Lang);
    const TWindowTexts& expected = *GetParam().Texts;
    Start();
    EXPECT_EQ((std::vector<std::string>{Form->sbClear->Hint(), Form->sbFind->Hint(),
                                        Form->sbDict->Hint()}),
              expected.Hints);
    EXPECT_EQ(Form->LabelLink->Caption(), expected.Link);
    EXPECT_EQ(Form->ImageSplit->Hint(), expected.HandleTip);
    EXPECT_EQ(Form->Slot(1)->Hint(), expected.SlotTip);
    // The window starts with eight slots shown, so this also covers the hint of a slot that is
    // hidden at the start, and of the label that lies on it.
    EXPECT_EQ(Form->Slot(12)->CaptionLabel()->Hint(), expected.SlotTip);
    EXPECT_EQ(Form->VistaForm_SmallLogo->Hint(), expected.LogoTip);
    EXPECT_EQ(Form->Tile(1)->Hint(), expected.TileTip);
    EXPECT_EQ(Form->Tile(12)->CaptionLabel()->Hint(), expected.TileTip);
    EXPECT_EQ(Form->Note(), expected.StartNote);

    EXPECT_EQ(NameOf("slider"), expected.LengthName);
    // The indices 3 to 5 depend on the order in which the window reports its push buttons. A new
    // button reported ahead of these three would shift them.
    EXPECT_EQ(NameOf("push button", 3), expected.Hints[0]);
    EXPECT_EQ(NameOf("push button", 4), expected.Hints[1]);
    EXPECT_EQ(NameOf("push button", 5), expected.Hints[2]);
    EXPECT_EQ(NameOf("link"), expected.Link);
    // The letters' text field follows the answer slots' fields.
    EXPECT_EQ(NameOf("text", Form->Puzzle().AnswerLength()), expected.LettersName);

    // The reply has to be queued before the click, since the click is what opens the dialog.
    AnswerNext({IDCANCEL, ""});
    Click(Form->sbDict);
    // ASSERT ends the test here when no dialog came up, before Dialogs[0] is read.
    ASSERT_EQ(Dialogs.size(), 1u);
    EXPECT_EQ(Dialogs[0].Caption, expected.DictCaption);
    EXPECT_EQ(Dialogs[0].Text, expected.DictPrompt);
    // Looks the fragment up directly, so the duplicate box need not be opened. Under a Chinese or
    // C locale the result is the argument itself.
    EXPECT_EQ(Tr(" 已经存在"), expected.AlreadyThere);

    const std::string about = Form->AboutText();
    // Compares just the text ahead of the first "\r\r\r". Without that mark find() gives npos and
    // the whole text would be compared, and so fail.
    EXPECT_EQ(about.substr(0, about.find("\r\r\r")),
              "Wordkite Helper v1.0\r\r" + expected.AboutPlatform);

    TypeAndFind("trainspotxel");
    // Removing a letter after Find leaves rows on show that no longer belong to the letters, which
    // is when the stale note is due.
    Type("\b");
    EXPECT_EQ(Form->ListView1->RowsNote(), expected.StaleNote);
}

// Runs for the Chinese and C rows as well. There it checks the opposite, that some collected text
// does hold Chinese, which shows that the collecting and HoldsChinese work.
TEST_P(MainWindowLanguageTest, EnglishHasNoChineseCharacterAnywhere) {
    TLocaleScope locale(GetParam().Lang);
    Start();
    std::vector<std::string> texts{Form->Caption(), Form->LabelLink->Caption(), Form->AboutText()};
    for (TSpeedButton* button : {Form->sbClear, Form->sbFind, Form->sbDict})
        texts.push_back(button->Hint());
    texts.push_back(Form->ImageSplit->Hint());
    texts.push_back(Form->Slot(1)->Hint());
    for (const TAccessibleChild& child : Children()) {
        texts.push_back(child.Name);
        texts.push_back(child.Description);
    }
    for (int i = 0; i < Form->PopupResults->Items()->Count(); ++i)
        texts.push_back(Form->PopupResults->Items()->Items(i)->Caption());
    AnswerNext({IDCANCEL, ""});
    Click(Form->sbDict);
    Click(Form->VistaForm_SmallLogo);
    for (const TDialogRequest& dialog : Dialogs) {
        texts.push_back(dialog.Caption);
        texts.push_back(dialog.Text);
    }
    ASSERT_EQ(Dialogs.size(), 2u);
    const bool english = GetParam().Texts == &InEnglish;
    bool anyChinese = false;
    for (const std::string& text : texts) {
        if (english) {
            EXPECT_FALSE(HoldsChinese(text)) << text;
        }
        anyChinese = anyChinese || HoldsChinese(text);
    }
    // English rows need anyChinese to be false, the others need it true. A HoldsChinese that
    // matched nothing would pass the loop above but fail here for zh_CN.
    EXPECT_EQ(anyChinese, !english);
}

INSTANTIATE_TEST_SUITE_P(Locales, MainWindowLanguageTest,
                         ::testing::Values(LanguageCase{"English", "en_US.UTF-8", &InEnglish},
                                           LanguageCase{"German", "de_DE.UTF-8", &InEnglish},
                                           LanguageCase{"Chinese", "zh_CN.UTF-8", &AsWritten},
                                           LanguageCase{"CLocale", "C.UTF-8", &AsWritten},
                                           LanguageCase{"Posix", "POSIX", &AsWritten}),
                         TestSupport::RowName());

// Both languages paint the same window: the same pixels everywhere but in the link (sized
// to its text in each) and in the empty list, which says where to start.
TEST_F(MainWindowTest, EnglishAndChinesePaintTheSameWindowButTheLinkAndTheNote) {
    TBitmap chinese;
    TBitmap english;
    TRect link;
    TRect list;
    {
        TLocaleScope locale("zh_CN.UTF-8");
        Start();
        PlatformTest::RenderForm(Form.get(), &chinese);
        link = Form->LabelLink->FormRect();
        // The first window is destroyed while its locale still holds, and before Start() builds
        // the second. The link's rectangle was copied out above, so it outlives the form.
        Form.reset();
    }
    {
        TLocaleScope locale("en_US.UTF-8");
        Start();
        PlatformTest::RenderForm(Form.get(), &english);
        EXPECT_LE(Form->LabelLink->Canvas()->TextWidth(Form->LabelLink->Caption()),
                  Form->LabelLink->Width());
        const TRect englishLink = Form->LabelLink->FormRect();
        EXPECT_EQ(englishLink.Left, link.Left);
        // Both links start at the same left edge, so taking the larger right edge gives one
        // rectangle that covers the two. With right edges of 200 and 150 it would end at 200.
        link.Right = std::max(link.Right, englishLink.Right);
        list = Form->ListView1->FormRect();
    }
    // The loop below walks the Chinese picture's bounds and reads both pictures at the same point,
    // so the sizes have to agree first.
    ASSERT_EQ(chinese.Width(), english.Width());
    ASSERT_EQ(chinese.Height(), english.Height());
    int differentOutside = 0;
    int differentInLink = 0;
    int differentInList = 0;
    // Right and Bottom are exclusive: a rectangle from 10 to 20 holds the columns 10 to 19.
    auto inside = [](const TRect& r, int x, int y) {
        return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
    };
    for (int y = 0; y < chinese.Height(); ++y)
        for (int x = 0; x < chinese.Width(); ++x) {
            // Equal pixels are skipped, and a differing one is counted once, with the link tested
            // before the list.
            if (chinese.Canvas()->Pixels(x, y) == english.Canvas()->Pixels(x, y)) continue;
            (inside(link, x, y)   ? differentInLink
             : inside(list, x, y) ? differentInList
                                  : differentOutside)++;
        }
    EXPECT_EQ(differentOutside, 0);
    // Guards against a false pass: if both windows came up in the same language, nothing would
    // differ and the check on the outside would still hold.
    EXPECT_GT(differentInLink, 0);
    EXPECT_GT(differentInList, 0);
}

// ---- copying a result --------------------------------------------------------------------

class MainWindowCopyTest : public MainWindowTest {
protected:
    // Leaves a finished Find with the given zero-based row selected; -1 selects none. An ASSERT
    // that fails here leaves this helper but not the test that called it.
    void FindAndSelect(int row, bool focusList = true) {
        Start();
        TypeAndFind("TRAINSPOTXEL");
        ASSERT_EQ(Rows().size(), 4u);
        Form->ListView1->SetItemIndex(row);
        if (focusList) PlatformTest::FocusNative(Form->ListView1);
        PlatformTest::ProcessMessages();
        // A known text goes in last, so a test can tell a copy that took place from one that did
        // not.
        Clipboard()->SetAsText("before");
    }

    // Right-clicks the selected row and picks the entry with that caption.
    void ChooseFromRowMenu(const std::string& caption) {
        std::vector<std::string> offered;
        // The hook answers in place of a user and must still exist when Popup() runs below. It
        // returns the index of the wanted caption, or -1 to choose nothing.
        TPopupHookScope choose([&](const std::vector<std::string>& captions) {
            offered = captions;
            for (std::size_t i = 0; i < captions.size(); ++i)
                if (captions[i] == caption) return static_cast<int>(i);
            return -1;
        });
        Form->PopupResults->Popup(0, 0);
        // Also catches a menu that was not offered, as the list would then still be empty.
        EXPECT_EQ(offered, (std::vector<std::string>{CopyWordCaption, CopyWordMeaningCaption}));
    }
};

TEST_F(MainWindowCopyTest, CtrlCInTheListCopiesTheSelectedWord) {
    FindAndSelect(1);
    PlatformTest::PressKey(Form.get(), "ctrl+c", Form->ListView1);
    EXPECT_EQ(Clipboard()->AsText(), "painters");
}

TEST_F(MainWindowCopyTest, CopyWordEntryCopiesTheWord) {
    FindAndSelect(2);
    ChooseFromRowMenu(CopyWordCaption);
    EXPECT_EQ(Clipboard()->AsText(), "notaries");
}

TEST_F(MainWindowCopyTest, CopyWordAndMeaningEntryCopiesOneLineWithATab) {
    FindAndSelect(3);
    ChooseFromRowMenu(CopyWordMeaningCaption);
    EXPECT_EQ(Clipboard()->AsText(), "entrails\tinternal organs");
}

TEST_F(MainWindowCopyTest, TheRowMenuCopiesTheRowItWasOpenedOn) {
    FindAndSelect(0);
    // Row 0 is selected but the menu entry runs for row 2. The copy follows the row the menu
    // belongs to, and the selection moves there too.
    ASSERT_TRUE(Form->ListView1->RunRowMenuEntry(2, CopyWordMeaningCaption));
    EXPECT_EQ(Clipboard()->AsText(), "notaries\tpublic officers who certify documents");
    EXPECT_EQ(Form->ListView1->ItemIndex(), 2);
}

TEST_F(MainWindowCopyTest, NothingSelectedLeavesTheClipboardAlone) {
    // With no row selected, the key and both menu entries are tried in turn, and the text put in
    // by FindAndSelect must survive all three.
    FindAndSelect(-1);
    PlatformTest::PressKey(Form.get(), "ctrl+c", Form->ListView1);
    Form->miCopyWord->Click();
    Form->miCopyWordMeaning->Click();
    EXPECT_EQ(Clipboard()->AsText(), "before");
}

// Outside the list Ctrl+C is no command of the window: the letters stay, nothing is copied.
TEST_F(MainWindowCopyTest, CtrlCOutsideTheListCopiesNothing) {
    FindAndSelect(1, false);
    // Checks the starting condition: with the list focused, Ctrl+C would copy and the test would
    // say nothing about the rest of the window.
    ASSERT_FALSE(Form->ListView1->Focused());
    PlatformTest::PressKey(Form.get(), "ctrl+c");
    EXPECT_EQ(Clipboard()->AsText(), "before");
    EXPECT_EQ(Form->Puzzle().Letters(), "TRAINSPOTXEL");
}

} // namespace
