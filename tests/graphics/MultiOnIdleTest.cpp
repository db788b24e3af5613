/*
 * Checks the idle-time hover tracker by placing the cursor over a real form and running tracking
 * passes by hand. Results are seen on two paths: callbacks, which a TRecorder logs during the
 * pass, and WM_IDLEHOVER messages, which THoverForm collects once posted messages are delivered.
 * The fixture registers its recorder with the global manager, which lives on between tests, so
 * each test must begin and end with nothing hovered and no callback left behind. Further tests
 * cover the rules for which controls count, the handler lists, and the manager's start and end.
 */
#include "graphics/MultiOnIdle.h"

#include "platform/controls/Image.h"
#include "platform/controls/Panel.h"
#include "platform/host/Dialogs.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/Form.h"
#include "platform/kernel/Mouse.h"
#include "platform/kernel/Screen.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A form that keeps the WM_IDLEHOVER messages it receives.
class THoverForm : public TForm {
public:
    // Without a border, the client area begins at the form's own corner, which Over relies on. A
    // covers 10 to 60 and B 100 to 150 across the form, so there is bare form between them.
    explicit THoverForm(TComponent* AOwner) : TForm(AOwner) {
        SetBorderStyle(bsNone);
        SetBounds(100, 100, 300, 200);
        A = MakeImage("A", 10, 10);
        B = MakeImage("B", 100, 10);
    }

    // The message carries the control's pointer in WParam and the kind of change in LParam. Hover
    // messages stop here; the rest must reach TForm for the form to work as a window.
    void WndProc(TMessage& Message) override {
        if (Message.Msg == WM_IDLEHOVER) {
            Received.push_back({reinterpret_cast<TControl*>(Message.WParam), Message.LParam});
            return;
        }
        TForm::WndProc(Message);
    }

    // The form is both owner and parent. Ownership matters to the tracker, which does not report a
    // control owned by something other than a form.
    TImage* MakeImage(const std::string& name, int left, int top) {
        auto* image = new TImage(this);
        image->SetName(name);
        image->SetParent(this);
        image->SetBounds(left, top, 50, 50);
        return image;
    }

    // Screen point over the middle of a control of this form.
    TPoint Over(const TControl* control) const {
        // Left and Top of a control are relative to its parent, so this holds only for direct
        // children of the form. For A it gives 100 + 10 + 25 = 135 in both directions.
        return {Left() + control->Left() + control->Width() / 2,
                Top() + control->Top() + control->Height() / 2};
    }

    struct TReceived {
        TControl* Control;
        LPARAM Kind;
        friend bool operator==(const TReceived&, const TReceived&) = default;
    };
    std::vector<TReceived> Received;
    TImage* A = nullptr;
    TImage* B = nullptr;
};

// Records the callbacks it gets, in order, as "enter A" / "leave B".
class TRecorder {
public:
    void Enter(TControl* Control) { Log.push_back("enter " + Control->Name()); }
    void Leave(TControl* Control) { Log.push_back("leave " + Control->Name()); }
    // Stands for a faulty handler, to see whether the callbacks after it still run.
    void Throw(TControl*) { throw std::runtime_error("callback failed"); }
    void Idle(TObject*, bool&) { Log.push_back("idle " + Tag); }

    std::vector<std::string> Log;
    std::string Tag;
};

class MultiOnIdleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application->Initialize();
        Application->ResetForTesting();
        // TearDown does not finalise the manager, so this also runs while one from an earlier test
        // is still in place.
        InitializeMultiOnIdle();
        ASSERT_NE(MultiOnIdleMan, nullptr);
        Form.reset(Create<THoverForm>(nullptr));
        Form->Show();
        // The tracker outlives the tests: start from "hovering nothing".
        MoveTo({0, 0});
        ASSERT_EQ(MultiOnIdleMan->HoverControl(), nullptr);
        // Registered only after the move to the corner, so the log starts empty even if that pass
        // reported something.
        ASSERT_TRUE(AddImageIdleHandler("recorder", {&Recorder, &TRecorder::Enter},
                                        {&Recorder, &TRecorder::Leave}));
    }

    // The order matters. The recorder goes first, since the manager outlives it and would
    // otherwise keep a pointer to it. Capture is released before the move because it limits
    // tracking, and the cursor leaves the form while its controls still exist. Messages left in
    // the queue are delivered last. The result of the removal is ignored, as one test has already
    // removed the callback.
    void TearDown() override {
        RemoveImageIdleHandler({&Recorder, &TRecorder::Enter}, nullptr);
        ReleaseCapture();
        MoveTo({0, 0});
        Form.reset();
        Application->DeliverPostedMessages();
    }

    // Runs one tracking pass at once, without waiting for the application to become idle.
    void MoveTo(TPoint p) {
        SetCursorPos(p.X, p.Y);
        MultiOnIdleMan->TrackHover();
    }

    TRecorder Recorder;
    TOwnedPtr<THoverForm> Form;
};

TEST_F(MultiOnIdleTest, MovingFromOneControlToAnotherReportsLeaveThenEnter) {
    MoveTo(Form->Over(Form->A));
    EXPECT_EQ(Recorder.Log, (std::vector<std::string>{"enter A"}));
    EXPECT_EQ(MultiOnIdleMan->HoverControl(), Form->A);
    EXPECT_EQ(MultiOnIdleMan->HoverForm(), Form.get());
    EXPECT_EQ(MultiOnIdleMan->HoverName(), "A");
    // Delivers and drops the messages of the first move, so that only those of the second are
    // compared below.
    Application->DeliverPostedMessages();
    Form->Received.clear();
    Recorder.Log.clear();

    MoveTo(Form->Over(Form->B));
    EXPECT_EQ(Recorder.Log, (std::vector<std::string>{"leave A", "enter B"}));
    // Posted, not sent: the window gets them only after both callbacks ran.
    EXPECT_TRUE(Form->Received.empty());
    Application->DeliverPostedMessages();
    const std::vector<THoverForm::TReceived> expected{{Form->A, IdleHoverLeft},
                                                      {Form->B, IdleHoverEntered}};
    EXPECT_EQ(Form->Received, expected);
}

// The tracker compares controls, not cursor positions: three passes over A give a single enter.
TEST_F(MultiOnIdleTest, StayingOnTheSameControlReportsNothing) {
    MoveTo(Form->Over(Form->A));
    MoveTo(Form->Over(Form->A)); // the same place again
    TPoint p = Form->Over(Form->A);
    MoveTo({p.X + 3, p.Y + 3}); // another point of the same control
    EXPECT_EQ(Recorder.Log, (std::vector<std::string>{"enter A"}));
}

TEST_F(MultiOnIdleTest, BarePartOfAFormIsNotReported) {
    MoveTo(Form->Over(Form->A));
    Recorder.Log.clear();
    MoveTo({Form->Left() + 250, Form->Top() + 150}); // no control there: the form itself
    EXPECT_EQ(Recorder.Log, (std::vector<std::string>{"leave A"}));
    EXPECT_EQ(MultiOnIdleMan->HoverControl(), nullptr);
}

// The image sits inside the form through its parent chain, yet its owner is the panel, and that
// decides. In form coordinates it spans 20 to 70 across and 110 to 160 down, so (45, 135) is its
// middle.
TEST_F(MultiOnIdleTest, ControlOwnedByANonFormIsNeverReported) {
    auto* panel = new TPanel(Form.get());
    panel->SetParent(Form.get());
    panel->SetBounds(10, 100, 200, 80);
    auto* image = new TImage(panel); // owned by the panel, not by the form
    image->SetName("C");
    image->SetParent(panel);
    image->SetBounds(10, 10, 50, 50);
    MoveTo({Form->Left() + 45, Form->Top() + 135});
    EXPECT_TRUE(Recorder.Log.empty());
    EXPECT_EQ(MultiOnIdleMan->HoverControl(), nullptr);
}

TEST_F(MultiOnIdleTest, CaptureLimitsReportsToTheCapturingControl) {
    MoveTo(Form->Over(Form->A));
    Form->A->SetMouseCapture(true);
    ASSERT_EQ(GetCaptureControl(), Form->A);
    Recorder.Log.clear();

    // While A holds the capture, moving to B counts as leaving A, but B is not entered. The log is
    // not cleared before the return to A, so the second check sees both entries.
    MoveTo(Form->Over(Form->B));
    EXPECT_EQ(Recorder.Log, (std::vector<std::string>{"leave A"}));
    EXPECT_EQ(MultiOnIdleMan->HoverControl(), nullptr);

    MoveTo(Form->Over(Form->A));
    EXPECT_EQ(Recorder.Log, (std::vector<std::string>{"leave A", "enter A"}));
}

// The second argument is the control holding the capture. With none, any control counts; otherwise
// only that same control does, and a null control is refused either way.
TEST_F(MultiOnIdleTest, HoverNotifiableRules) {
    TImage* a = Form->A;
    TImage* b = Form->B;
    EXPECT_FALSE(TMultiOnIdleMan::HoverNotifiable(nullptr, nullptr));
    EXPECT_TRUE(TMultiOnIdleMan::HoverNotifiable(a, nullptr));
    EXPECT_TRUE(TMultiOnIdleMan::HoverNotifiable(a, a));
    EXPECT_FALSE(TMultiOnIdleMan::HoverNotifiable(b, a));
    EXPECT_FALSE(TMultiOnIdleMan::HoverNotifiable(nullptr, a));
}

// A window handle of 0 means there is no form to post to.
TEST_F(MultiOnIdleTest, TargetWindowIsTheTopLevelFormsHandle) {
    EXPECT_EQ(TMultiOnIdleMan::HoverTargetWindow(Form->A), Form->Handle());
    EXPECT_EQ(TMultiOnIdleMan::HoverTargetWindow(nullptr), 0u);
    // The form itself has no parent, and is not owned by a form.
    EXPECT_EQ(TMultiOnIdleMan::HoverTargetWindow(Form.get()), 0u);
}

TEST_F(MultiOnIdleTest, RetiredComponentsDoNotCount) {
    EXPECT_TRUE(TMultiOnIdleMan::IsLiveFormComponent(Form->A));
    Form->A->SetDesigning(true);
    EXPECT_TRUE(TMultiOnIdleMan::IsComponentRetired(Form->A));
    EXPECT_FALSE(TMultiOnIdleMan::IsLiveFormComponent(Form->A));
    // Designing is switched off again so that the last check depends on the free notification
    // alone. That link marks A as retired although it still exists.
    Form->A->SetDesigning(false);
    Form->A->FreeNotification(Form->B);
    EXPECT_TRUE(TMultiOnIdleMan::IsComponentRetired(Form->A));
}

TEST_F(MultiOnIdleTest, ADestroyedControlIsOnlyComparedNeverTouched) {
    MoveTo(Form->Over(Form->A));
    // The tracker still holds this pointer as its hovered control. A leave callback would read the
    // control's name from freed memory, so the log must contain no leave entry.
    Form->A->Free();
    Form->A = nullptr;
    Recorder.Log.clear();
    MoveTo(Form->Over(Form->B));
    // The leave of the freed control is dropped; the new control is entered.
    EXPECT_EQ(Recorder.Log, (std::vector<std::string>{"enter B"}));
}

TEST_F(MultiOnIdleTest, DuplicateEnterCallbackIsRefusedWithAMessageBox) {
    std::vector<TDialogRequest> shown;
    // The hook collects the requests and answers them itself, so the test can check the text, the
    // caption and the flags.
    TDialogHookScope hook([&](const TDialogRequest& r) {
        shown.push_back(r);
        return TDialogAnswer{};
    });
    TRecorder other;
    // Only OnEnter decides: another leave callback and name do not help.
    EXPECT_FALSE(
        AddImageIdleHandler("frame", {&Recorder, &TRecorder::Enter}, {&other, &TRecorder::Leave}));
    ASSERT_EQ(shown.size(), 1u);
    // The name in the text is that of the refused entry, not of the one already registered.
    EXPECT_EQ(shown[0].Text, "Error(OnImageIdleList.Insert) : frame 已经存在");
    EXPECT_EQ(shown[0].Caption, "Insert Error");
    EXPECT_EQ(shown[0].Flags, MB_OK);

    // The list is unchanged: one enter per pass.
    MoveTo(Form->Over(Form->A));
    EXPECT_EQ(Recorder.Log, (std::vector<std::string>{"enter A"}));
}

// A callback is identified by its object together with its method: the same method on another
// recorder does not match.
TEST_F(MultiOnIdleTest, RemovingAnUnknownCallbackChangesNothing) {
    TRecorder other;
    EXPECT_FALSE(RemoveImageIdleHandler({&other, &TRecorder::Enter}, nullptr));
    MoveTo(Form->Over(Form->A));
    EXPECT_EQ(Recorder.Log, (std::vector<std::string>{"enter A"}));
}

TEST_F(MultiOnIdleTest, RemovedCallbacksAreNotCalled) {
    EXPECT_TRUE(RemoveImageIdleHandler({&Recorder, &TRecorder::Enter}, nullptr));
    EXPECT_FALSE(RemoveImageIdleHandler({&Recorder, &TRecorder::Enter}, nullptr));
    MoveTo(Form->Over(Form->A));
    EXPECT_TRUE(Recorder.Log.empty());
}

// The thrower is registered between the two recorders, so the second one gets its enter only if
// the exception does not end the pass.
TEST_F(MultiOnIdleTest, CallbacksRunInRegistrationOrderAndExceptionsAreSwallowed) {
    TRecorder thrower;
    TRecorder second;
    ASSERT_TRUE(AddImageIdleHandler("", {&thrower, &TRecorder::Throw}, nullptr));
    ASSERT_TRUE(AddImageIdleHandler("", {&second, &TRecorder::Enter}, nullptr));
    MoveTo(Form->Over(Form->A));
    EXPECT_EQ(Recorder.Log, (std::vector<std::string>{"enter A"}));
    EXPECT_EQ(second.Log, (std::vector<std::string>{"enter A"}));
    // Both objects are local, so they must be taken out before the test returns, or the manager
    // would keep pointers to them.
    RemoveImageIdleHandler({&thrower, &TRecorder::Throw}, nullptr);
    RemoveImageIdleHandler({&second, &TRecorder::Enter}, nullptr);
}

TEST_F(MultiOnIdleTest, IdleEventRunsPlainHandlersNewestFirstThenTheHoverPass) {
    TRecorder first;
    first.Tag = "first";
    TRecorder second;
    second.Tag = "second";
    MultiOnIdleMan->AddIdleHandler("first", {&first, &TRecorder::Idle});
    MultiOnIdleMan->AddIdleHandler("second", {&second, &TRecorder::Idle});
    // The cursor is placed without MoveTo, so the hover report can only come from the pass that
    // Idle starts.
    SetCursorPos(Form->Over(Form->A).X, Form->Over(Form->A).Y);
    Application->Idle(); // the manager is the application's idle handler
    EXPECT_EQ(second.Log, (std::vector<std::string>{"idle second"}));
    EXPECT_EQ(first.Log, (std::vector<std::string>{"idle first"}));
    EXPECT_EQ(Recorder.Log, (std::vector<std::string>{"enter A"}));
    EXPECT_TRUE(MultiOnIdleMan->RemoveIdleHandler({&first, &TRecorder::Idle}));
    EXPECT_TRUE(MultiOnIdleMan->RemoveIdleHandler({&second, &TRecorder::Idle}));
}

TEST_F(MultiOnIdleTest, NothingHappensOnceTheApplicationTerminates) {
    Application->Terminate();
    // Pending messages are processed before the flag is checked, and HandleIdle is then called
    // directly.
    Application->ProcessMessages();
    ASSERT_TRUE(Application->Terminated());
    SetCursorPos(Form->Over(Form->A).X, Form->Over(Form->A).Y);
    bool done = true;
    MultiOnIdleMan->HandleIdle(nullptr, done);
    EXPECT_TRUE(Recorder.Log.empty());
    // Done here because TearDown still runs a tracking pass of its own.
    Application->ResetForTesting();
}

// Uses no fixture, since it takes down the manager the fixture depends on. Once it is gone, adding
// and removing must both simply return false.
TEST(MultiOnIdleUnitTest, AfterFinalisationTheUnitCallsReturnFalse) {
    TRecorder recorder;
    InitializeMultiOnIdle();
    FinalizeMultiOnIdle();
    EXPECT_EQ(MultiOnIdleMan, nullptr);
    EXPECT_FALSE(AddImageIdleHandler("", {&recorder, &TRecorder::Enter}, nullptr));
    EXPECT_FALSE(RemoveImageIdleHandler({&recorder, &TRecorder::Enter}, nullptr));
    EXPECT_FALSE(Application->OnIdle); // unhooked

    // A second start must hook the new manager into OnIdle again and accept callbacks. It also
    // leaves a manager in place, and the recorder is removed before it goes out of scope.
    InitializeMultiOnIdle();
    ASSERT_NE(MultiOnIdleMan, nullptr);
    EXPECT_TRUE(Application->OnIdle == TIdleEvent(MultiOnIdleMan, &TMultiOnIdleMan::HandleIdle));
    EXPECT_TRUE(AddImageIdleHandler("", {&recorder, &TRecorder::Enter}, nullptr));
    EXPECT_TRUE(RemoveImageIdleHandler({&recorder, &TRecorder::Enter}, nullptr));
}

} // namespace
