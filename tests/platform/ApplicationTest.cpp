// The application object: idle before the loop waits, posted messages in order after the
// running handler, the guard and its error box, dialogs answered by the test hook.

#include "ControlsFixture.h"

#include "platform/controls/Image.h"
#include "platform/controls/Panel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

namespace {

using ApplicationLoop = ControlsTest;

// Ends the loop on its second call. The first sets done to false, so the loop must call again
// before it waits; the second leaves it true and terminates, without which Run would not return.
class TIdleProbe : public TObject {
public:
    void Idle(TObject* sender, bool& done) {
        EXPECT_EQ(sender, static_cast<TObject*>(Application));
        EXPECT_TRUE(done) << "Done starts true";
        if (++Calls == 1) {
            done = false; // asks to run again before the loop waits
            return;
        }
        Application->Terminate();
    }
    int Calls = 0;
};

TEST_F(ApplicationLoop, IdleRunsWhenTheLoopIsAboutToWait) {
    TIdleProbe probe;
    Application->OnIdle = {&probe, &TIdleProbe::Idle};
    Application->Run();
    // The handler points at a probe on this test's stack, while Application lives on, so it is
    // taken off before the probe goes.
    Application->OnIdle = nullptr;
    EXPECT_EQ(probe.Calls, 2);
    EXPECT_TRUE(Application->Terminated());
}

// Terminate is called with no loop running. The request is kept until Run, which still shows the
// main form once, then stops and frees it. From there on main points at a form that is gone.
TEST_F(ApplicationLoop, TerminateBeforeRunEndsTheLoopRightAfterShowingTheMainForm) {
    struct TShowProbe : TObject {
        void Shown(TObject*) { ++Shows; }
        int Shows = 0;
    } probe;
    TForm* main = nullptr;
    Application->CreateForm(main);
    main->OnShow = {&probe, &TShowProbe::Shown};
    Application->Terminate();
    EXPECT_FALSE(Application->Terminated()) << "the request waits for the loop";
    Application->Run();
    EXPECT_EQ(probe.Shows, 1);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Application->ComponentCount(), 0) << "the run frees the forms at its end";
    EXPECT_EQ(Application->MainForm(), nullptr);
}

// A form that logs the user messages its window procedure gets.
class TLogForm : public TForm {
public:
    using TForm::TForm;
    void WndProc(TMessage& Message) override {
        // Takes the hundred messages from WM_USER to WM_USER + 99; the rest go to TForm, which
        // needs them to work as a window.
        if (Message.Msg >= WM_USER && Message.Msg < WM_USER + 100) {
            Log.push_back(static_cast<int>(Message.Msg - WM_USER));
            if (Message.Msg == WM_USER) {
                // Posting from inside the handler shows the queue at work: if a post were
                // delivered at once, 1, 2 and 3 would land in the log before the -1.
                for (int i = 1; i <= 3; ++i)
                    PostMessage(Handle(), WM_USER + i, 0, 0);
                Log.push_back(-1); // the handler ends here
            }
            // An arbitrary mark that SendMessage has to hand back to its caller.
            Message.Result = 7;
            return;
        }
        TForm::WndProc(Message);
    }
    std::vector<int> Log;
};

TEST_F(ApplicationLoop, PostedMessagesArriveInOrderAfterTheCurrentHandler) {
    TOwnedPtr<TLogForm> form(Create<TLogForm>(nullptr));
    EXPECT_EQ(SendMessage(form->Handle(), WM_USER, 0, 0), 7);
    EXPECT_EQ(form->Log, (std::vector<int>{0, -1}));
    // The three posts are still waiting, since SendMessage ran the handler alone and did not empty
    // the queue.
    EXPECT_EQ(Application->PostedMessageCount(), 3);
    PlatformTest::ProcessMessages();
    EXPECT_EQ(form->Log, (std::vector<int>{0, -1, 1, 2, 3}));
}

TEST_F(ApplicationLoop, MessagesForAWindowThatIsGoneAreDropped) {
    TOwnedPtr<TLogForm> form(Create<TLogForm>(nullptr));
    // Copied while the form exists, because the test goes on using the handle after the form is
    // freed.
    const HWND handle = form->Handle();
    EXPECT_TRUE(PostMessage(handle, WM_USER + 5, 0, 0));
    // Freed with one message still queued. Processing must drop that one, and later calls on the
    // dead handle report it by their results: false from PostMessage, 0 from SendMessage.
    form.reset();
    EXPECT_EQ(FindControl(handle), nullptr);
    PlatformTest::ProcessMessages();
    EXPECT_FALSE(PostMessage(handle, WM_USER + 5, 0, 0));
    EXPECT_EQ(SendMessage(handle, WM_USER + 5, 0, 0), 0);
}

// Click handlers for the two kinds of failure: Fail throws the platform's Exception with a text to
// show, FailOddly an int, which a handler catching just Exception would let through.
class TThrower : public TObject {
public:
    void Fail(TObject*) { throw Exception("SDecomp: Data Error!"); }
    void FailOddly(TObject*) { throw 42; }
    void Count(TObject*) { ++Clicks; }
    int Clicks = 0;
};

// Two panels lie side by side, x 0 to 99 failing and 100 to 199 working, so the clicks at 50 and
// 150 reach one each. The click on the second proves that events are still handled after the first
// has thrown.
TEST_F(ApplicationLoop, AnExceptionInAHandlerIsShownAndTheProgramGoesOn) {
    auto form = MakeForm(200, 100);
    auto* failing = new TPanel(form.get());
    failing->SetParent(form.get());
    failing->SetBounds(0, 0, 100, 100);
    auto* working = new TPanel(form.get());
    working->SetParent(form.get());
    working->SetBounds(100, 0, 100, 100);
    TThrower thrower;
    failing->OnClick = {&thrower, &TThrower::Fail};
    working->OnClick = {&thrower, &TThrower::Count};

    PlatformTest::Click(form.get(), 50, 50);
    ASSERT_EQ(Dialogs.Requests.size(), 1u);
    EXPECT_EQ(Dialogs.Requests[0].Kind, dkErrorBox);
    EXPECT_EQ(Dialogs.Requests[0].Text, "SDecomp: Data Error!");
    EXPECT_EQ(Dialogs.Requests[0].Caption, Application->Title());
    EXPECT_EQ(Dialogs.Requests[0].Flags & MB_ICONERROR, MB_ICONERROR);

    PlatformTest::Click(form.get(), 150, 50);
    EXPECT_EQ(thrower.Clicks, 1);

    failing->OnClick = {&thrower, &TThrower::FailOddly};
    PlatformTest::Click(form.get(), 50, 50);
    ASSERT_EQ(Dialogs.Requests.size(), 2u);
    // An int carries no message, so the kind of box is checked and its text left open.
    EXPECT_EQ(Dialogs.Requests[1].Kind, dkErrorBox);
}

class TFailingForm : public TForm {
public:
    explicit TFailingForm(TComponent* owner) : TForm(owner) {
        // Set in the constructor, so the handler is in place by the time Create raises OnCreate.
        OnCreate = {this, &TFailingForm::FormCreate};
    }
    void FormCreate(TObject*) {
        Steps = 1;
        throw Exception("broken at step 1");
    }
    int Steps = 0;
};

// The exception must stop at the guard and not leave Create, or there would be no form to return.
// Steps at 1 shows that the handler ran up to its throw, and the request count after Show that it
// did not run again.
TEST_F(ApplicationLoop, AnExceptionInOnCreateIsShownAndTheFormStillExists) {
    TOwnedPtr<TFailingForm> form(Create<TFailingForm>(nullptr));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Steps, 1);
    ASSERT_EQ(Dialogs.Requests.size(), 1u);
    EXPECT_EQ(Dialogs.Requests[0].Text, "broken at step 1");
    form->Show();
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(Dialogs.Requests.size(), 1u) << "OnCreate runs once";
}

TEST_F(ApplicationLoop, TitleIsTheExecutableNameWithoutExtension) {
    EXPECT_EQ(Application->Title(), "test_platform_controls");
    // Searched for within the name, as the path and extension around it depend on the platform.
    EXPECT_NE(Application->ExeName().find("test_platform_controls"), std::string::npos);
}

using DialogHook = ControlsTest;

TEST_F(DialogHook, ShowMessageIsTitledWithTheApplicationsTitle) {
    ShowMessage("Data file not found!");
    ASSERT_EQ(Dialogs.Requests.size(), 1u);
    EXPECT_EQ(Dialogs.Requests[0].Kind, dkShowMessage);
    EXPECT_EQ(Dialogs.Requests[0].Caption, Application->Title());
    EXPECT_EQ(Dialogs.Requests[0].Text, "Data file not found!");
    EXPECT_EQ(Dialogs.Requests[0].Flags, MB_OK);
}

// The answers are used in the order queued. The value goes both ways: the second request shows the
// "  Apple " that the first call stored, spaces and all, and cancelling leaves it untouched
// although the answer carried a text.
TEST_F(DialogHook, InputQueryGivesTheTextOnOkAndKeepsItOnCancel) {
    Dialogs.Queue({IDOK, "  Apple "});
    Dialogs.Queue({IDCANCEL, "ignored"});
    std::string value;
    EXPECT_TRUE(InputQuery("Dict(查字典)   ", "请输入单词:        ", value));
    EXPECT_EQ(value, "  Apple ");
    EXPECT_FALSE(InputQuery("Dict", "Word:", value));
    EXPECT_EQ(value, "  Apple ");
    ASSERT_EQ(Dialogs.Requests.size(), 2u);
    EXPECT_EQ(Dialogs.Requests[0].Kind, dkInputQuery);
    EXPECT_EQ(Dialogs.Requests[0].Caption, "Dict(查字典)   ");
    EXPECT_EQ(Dialogs.Requests[0].Text, "请输入单词:        ");
    EXPECT_EQ(Dialogs.Requests[0].Value, "");
    EXPECT_EQ(Dialogs.Requests[1].Value, "  Apple ");
}

// The real input dialog, no hook: its layout would hold it to the width of its rows, and a
// title bar in a larger type than the dialog's (Qt's own on Wayland) then cut the title.
class RealDialog : public ::testing::Test {
protected:
    void SetUp() override {
        Application->Initialize();
        PlatformTest::ResetApplication();
    }
    void TearDown() override { PlatformTest::ResetApplication(); }
};

TEST_F(RealDialog, InputQueryIsWideEnoughForItsWholeTitle) {
    QString title;
    int width = 0;
    int titleWidth = 0;
    // InputQuery blocks until its dialog closes, so the look at the dialog is queued first and
    // runs inside the modal loop. The captured locals are still alive then, because this function
    // is waiting in that call.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // Leaves title empty, which the ASSERT_EQ on it below reports.
        if (!dialog) return;
        QFont bold = dialog->font();
        // Bold text usually runs wider than the dialog's own, which makes this a stricter measure
        // of the room needed.
        bold.setBold(true);
        title = dialog->windowTitle();
        titleWidth = QFontMetrics(bold).horizontalAdvance(title);
        width = dialog->width();
        // Closing without a button counts as cancel: it lets InputQuery return false and keeps the
        // value.
        dialog->close();
    });
    std::string value = "kept";
    EXPECT_FALSE(InputQuery("Dict(查字典)   ", "请输入单词:        ", value));
    EXPECT_EQ(value, "kept");
    ASSERT_EQ(title, QString::fromUtf8("Dict(查字典)   ")) << "no dialog showed";
    // A centred title clear of the three buttons (about 70 px) on either side.
    EXPECT_GE(width, titleWidth + 2 * 70) << "title " << titleWidth << " px";
}

TEST_F(DialogHook, MessageBoxesReturnTheButtonPressed) {
    // One answer for two boxes: the first returns the queued IDNO, the second finds the queue
    // empty and gets IDOK.
    Dialogs.Queue({IDNO, {}});
    EXPECT_EQ(MessageBoxA(Application->Handle(), "Line 1\rLine 2", "About",
                          MB_YESNO | MB_ICONINFORMATION),
              IDNO);
    EXPECT_EQ(Application->MessageBox("Error(OnImageIdleList.Insert) : x 已经存在", "Insert Error",
                                      MB_OK),
              IDOK);
    ASSERT_EQ(Dialogs.Requests.size(), 2u);
    EXPECT_EQ(Dialogs.Requests[0].Text, "Line 1\rLine 2");
    EXPECT_EQ(Dialogs.Requests[0].Caption, "About");
    EXPECT_EQ(Dialogs.Requests[0].Flags, MB_YESNO | MB_ICONINFORMATION);
    EXPECT_EQ(Dialogs.Requests[1].Caption, "Insert Error");
}

} // namespace
