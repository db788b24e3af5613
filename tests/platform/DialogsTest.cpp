// The Qt dialogs the program shows, read while they wait for an answer: the window they
// open over, and their standard buttons in the language of the program's texts.

#include "ControlsFixture.h"
#include "tests/support/RowNames.h"

#include "platform/host/Dialogs.h"
#include "platform/host/FormHost.h"
#include "platform/kernel/Translation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// What a dialog on the screen showed; it is cancelled once read.
struct TShownDialog {
    bool Shown = false;
    QWidget* Parent = nullptr;
    std::vector<std::string> Buttons;
};

TShownDialog ShowAndRead(const TDialogRequest& request) {
    TShownDialog shown;
    QTimer reader;
    reader.setInterval(10);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        reader.stop();
        shown.Shown = true;
        shown.Parent = dialog->parentWidget();
        if (auto* box = dialog->findChild<QDialogButtonBox*>())
            for (QAbstractButton* button : box->buttons())
                shown.Buttons.push_back(button->text().remove(QLatin1Char('&')).toStdString());
        dialog->reject();
    });
    reader.start();
    ShowSystemDialog(request);
    return shown;
}

TDialogRequest Request(TDialogKind kind, HWND owner = 0) {
    TDialogRequest request;
    request.Kind = kind;
    request.Caption = "Title";
    request.Text = "Text";
    request.Flags = kind == dkInputQuery ? MB_OKCANCEL : MB_OKCANCEL | MB_ICONINFORMATION;
    request.Owner = owner;
    return request;
}

class DialogsTest : public ControlsTest {
protected:
    void TearDown() override {
        SetUiLanguage(TLanguage::Source);
        ControlsTest::TearDown();
    }
};

// Wayland places a dialog without a parent anywhere on the output: a dialog that names no
// window of its own opens over the main form.
TEST_F(DialogsTest, ADialogWithoutAnOwnerOpensOverTheMainForm) {
    TOwnedPtr<TForm> other = MakeForm(100, 80);
    TOwnedPtr<TForm> main = MakeForm(200, 150);
    Application->SetMainForm(main.get());
    main->Show();
    PlatformTest::ProcessMessages();

    for (TDialogKind kind : {dkMessageBox, dkInputQuery}) {
        const TShownDialog shown = ShowAndRead(Request(kind));
        ASSERT_TRUE(shown.Shown);
        EXPECT_EQ(shown.Parent, HostOf(main.get())) << kind;
    }
    other->Show();
    PlatformTest::ProcessMessages();
    EXPECT_EQ(ShowAndRead(Request(dkMessageBox, other->Handle())).Parent, HostOf(other.get()));
    Application->SetMainForm(nullptr);
}

struct TButtonCase {
    const char* Name;
    TLanguage Language;
    TDialogKind Kind;
    std::vector<std::string> Buttons;
};

using TestSupport::PrintTo;

class DialogButtonsTest : public DialogsTest, public testing::WithParamInterface<TButtonCase> {};

// Where the program's texts show as written (partly Chinese), Qt's buttons are Chinese too;
// elsewhere both are English.
TEST_P(DialogButtonsTest, SpeakTheLanguageOfTheProgramsTexts) {
    const TButtonCase& c = GetParam();
    SetUiLanguage(c.Language);
    const TShownDialog shown = ShowAndRead(Request(c.Kind));
    ASSERT_TRUE(shown.Shown);
    std::vector<std::string> buttons = shown.Buttons;
    std::sort(buttons.begin(), buttons.end());
    std::vector<std::string> expected = c.Buttons;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(buttons, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogButtonsTest,
    testing::Values(TButtonCase{"chineseBox", TLanguage::Source, dkMessageBox, {"确定", "取消"}},
                    TButtonCase{"chineseQuery", TLanguage::Source, dkInputQuery, {"确定", "取消"}},
                    TButtonCase{"englishBox", TLanguage::English, dkMessageBox, {"OK", "Cancel"}},
                    TButtonCase{
                        "englishQuery", TLanguage::English, dkInputQuery, {"OK", "Cancel"}}),
    TestSupport::RowName());

} // namespace
