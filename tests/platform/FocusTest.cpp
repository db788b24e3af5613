// Keyboard focus of a form's controls: the Tab order, Space and Return on a focused button,
// the focus mark the form draws, the list view's own focus, and what assistive technology
// hears of each move.

#include "ControlsFixture.h"
#include "tests/platform/ListViewFixture.h"

#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "platform/controls/SpeedButton.h"
#include "platform/host/FormHost.h"
#include "platform/host/ListView.h"
#include "tests/support/RowNames.h"

#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

namespace {

using TestSupport::PrintTo;

// Each kind of event has its own list, so order is known only within a list; enter and exit share
// Moves so that their order can be compared.
class TKeyLog : public TObject {
public:
    // The sender is cast without a check, so these handlers may be bound only to events of
    // controls.
    void Clicked(TObject* Sender) { Clicks.push_back(static_cast<TControl*>(Sender)->Name()); }
    void KeyDown(TObject*, WORD& Key, TShiftState) { Downs.push_back(Key); }
    void KeyPress(TObject*, char& Key) { Chars.push_back(Key); }
    void Entered(TObject* Sender) {
        Moves.push_back("enter " + static_cast<TControl*>(Sender)->Name());
    }
    void Left(TObject* Sender) {
        Moves.push_back("exit " + static_cast<TControl*>(Sender)->Name());
    }
    std::vector<std::string> Clicks;
    std::vector<WORD> Downs;
    std::string Chars;
    std::vector<std::string> Moves;
};

// A form laid out as a small version of the main window: a link above a panel with a
// slider and three buttons, a list below. The link is put first in the Tab order
// although it was placed after the panel.
class FocusTest : public ControlsTest {
protected:
    void SetUp() override {
        // The base set-up readies and resets the application, so it has to come before the first
        // form is made.
        ControlsTest::SetUp();
        Form = MakeForm(300, 200, clWhite);
        Form->SetKeyPreview(true);
        Form->OnKeyDown = {&Log, &TKeyLog::KeyDown};
        Form->OnKeyPress = {&Log, &TKeyLog::KeyPress};

        Panel = new TPanel(Form.get());
        Panel->SetName("Panel");
        Panel->SetParent(Form.get());
        Panel->SetBounds(10, 30, 280, 80);
        Panel->SetColor(clWhite);

        Slider = new TImage(Form.get());
        Slider->SetName("Length");
        Slider->SetParent(Panel);
        Slider->SetBounds(5, 5, 20, 40);
        Slider->SetAccessibleRole(arSlider);
        Slider->SetAccessibleName("Length");
        Slider->SetTabStop(true);

        int left = 40;
        for (const char* name : {"Clear", "Find", "Dict"}) {
            auto* button = new TSpeedButton(Form.get());
            button->SetName(name);
            button->SetParent(Panel);
            button->SetBounds(left, 5, 40, 40);
            button->SetHint(name);
            button->SetTabStop(true);
            button->OnClick = {&Log, &TKeyLog::Clicked};
            button->OnEnter = {&Log, &TKeyLog::Entered};
            button->OnExit = {&Log, &TKeyLog::Left};
            Buttons.push_back(button);
            left += 50;
        }

        Link = new TLabel(Form.get());
        Link->SetName("Link");
        Link->SetParent(Form.get());
        Link->SetAutoSize(false);
        Link->SetBounds(10, 5, 150, 20);
        Link->SetCaption("Home");
        Link->SetAccessibleRole(arLink);
        Link->SetTabStop(true);
        // The order counts among the form's own children, so the whole panel, with its slider and
        // buttons, now comes after the link.
        Link->SetTabOrder(0);
        Link->OnClick = {&Log, &TKeyLog::Clicked};

        List = AddReportList(
            Form.get(),
            {.Bounds = Bounds(10, 120, 280, 70), .Columns = {{"Word", 100}}, .Rows = {{"apple"}}});
        List->SetName("List");
        List->SetTabStop(true);
    }

    // Gives null for an unknown name, and the callers use the result without a check, so the name
    // must be one of the three buttons; the link, slider and list are not found here.
    TSpeedButton* Button(const std::string& name) const {
        for (TSpeedButton* button : Buttons)
            if (button->Name() == name) return button;
        return nullptr;
    }

    std::string FocusedName() const {
        TControl* focused = Form->FocusedControl();
        return focused ? focused->Name() : "(none)";
    }

    // The names the focus passes through on `count` presses of the key.
    std::vector<std::string> Walk(const std::string& key, int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            PlatformTest::PressKey(Form.get(), key);
            names.push_back(FocusedName());
        }
        return names;
    }

    // Shows the window and gives it the keyboard, as a click on it would.
    void ShowActive() {
        Form->Show();
        HostOf(Form.get())->activateWindow();
        PlatformTest::ProcessMessages();
        ASSERT_TRUE(HostOf(Form.get())->isActiveWindow());
    }

    QWidget* Tree() const { return TreeOf(List); }

    // Declared before Form and so destroyed after it: the controls' events stay bound to this
    // object until the form has freed them.
    TKeyLog Log;
    TOwnedPtr<TForm> Form;
    TPanel* Panel = nullptr;
    TImage* Slider = nullptr;
    // The form owns the buttons. A test that frees one must not call Button() afterwards, since
    // the old pointer stays in this list.
    std::vector<TSpeedButton*> Buttons;
    TLabel* Link = nullptr;
    TListView* List = nullptr;
};

struct TWalkCase {
    const char* Name;
    const char* Key;
    std::vector<std::string> Expected;
};

class FocusWalkTest : public FocusTest, public testing::WithParamInterface<TWalkCase> {};

// The walk starts with no focus, so Tab goes to the first stop and shift+Tab to the last. There
// are six stops and seven presses; the seventh shows the wrap.
TEST_P(FocusWalkTest, VisitsEveryStopInTabOrderAndWrapsAround) {
    const TWalkCase& c = GetParam();
    EXPECT_EQ(Walk(c.Key, static_cast<int>(c.Expected.size())), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FocusWalkTest,
    testing::Values(
        TWalkCase{"Tab", "Tab", {"Link", "Length", "Clear", "Find", "Dict", "List", "Link"}},
        TWalkCase{
            "ShiftTab", "shift+Tab", {"List", "Dict", "Find", "Clear", "Length", "Link", "List"}}),
    TestSupport::RowName());

TEST_F(FocusTest, TabOrderPlacesAControlAmongItsSiblings) {
    // The order counts within one parent: Length, Clear, Find, Dict becomes Find, Length, Clear,
    // Dict. The link stands before the panel in the form's order, so the walk still begins there.
    Button("Find")->SetTabOrder(0);
    EXPECT_EQ(Button("Find")->TabOrder(), 0);
    EXPECT_EQ(Slider->TabOrder(), 1);
    EXPECT_EQ(Link->TabOrder(), 0) << "the link's siblings are the form's children";
    EXPECT_EQ(Walk("Tab", 4), (std::vector<std::string>{"Link", "Find", "Length", "Clear"}));
    Button("Find")->SetTabOrder(99);
    EXPECT_EQ(Button("Find")->TabOrder(), 3) << "brought within the siblings";
}

TEST_F(FocusTest, HiddenDisabledAndPlainControlsAreNoStops) {
    Button("Clear")->SetEnabled(false);
    Button("Dict")->SetVisible(false);
    Slider->SetTabStop(false);
    // One stop is lost to each cause: Clear is disabled, Dict is hidden, the slider is no longer a
    // stop. Link, Find and List remain, and the fourth press wraps.
    EXPECT_EQ(Walk("Tab", 4), (std::vector<std::string>{"Link", "Find", "List", "Link"}));
    // The walk above left the focus on the link. Find is itself still visible, but its hidden
    // panel takes it out of the order.
    Panel->SetVisible(false);
    EXPECT_EQ(Walk("Tab", 2), (std::vector<std::string>{"List", "Link"}));
}

TEST_F(FocusTest, EnterAndExitRunAsTheFocusMoves) {
    Button("Clear")->SetFocus();
    PlatformTest::PressKey(Form.get(), "Tab");
    // SetFocus called in code runs the enter event as well, so the log starts with it; after that
    // the old control's exit comes before the new one's enter.
    EXPECT_EQ(Log.Moves, (std::vector<std::string>{"enter Clear", "exit Clear", "enter Find"}));
    EXPECT_TRUE(Button("Find")->Focused());
    EXPECT_FALSE(Button("Clear")->Focused());
}

TEST_F(FocusTest, TabIsNotTypedAndReachesThePreviewFirst) {
    PlatformTest::PressKey(Form.get(), "Tab");
    // Tab moves the focus but is still shown to the form's key-down handler; it makes no
    // character, so nothing reaches Chars.
    EXPECT_EQ(Log.Downs, std::vector<WORD>{VK_TAB});
    EXPECT_EQ(Log.Chars, "");
}

// Repeats is how often the held key repeats before its release: 0 is a quick tap, 6 a held key.
// Focus is a button's name or "Link".
struct TPressCase {
    const char* Name;
    const char* Focus;
    const char* Key;
    int Repeats;
};

class FocusPressTest : public FocusTest, public testing::WithParamInterface<TPressCase> {};

// A quick tap and a held key (which the keyboard repeats) both press once, on release; the
// form's preview never sees the key, so Return does not run its own command as well.
TEST_P(FocusPressTest, SpaceOrReturnPressTheFocusedButtonOnce) {
    const TPressCase& c = GetParam();
    // The link is not among the buttons, and pointers to a label and to a button have no common
    // type the conditional could choose by itself, hence the casts.
    TControl* target = std::string(c.Focus) == "Link" ? static_cast<TControl*>(Link)
                                                      : static_cast<TControl*>(Button(c.Focus));
    target->SetFocus();
    PlatformTest::HoldKey(Form.get(), c.Key, c.Repeats);
    EXPECT_EQ(Log.Clicks, std::vector<std::string>{c.Focus});
    EXPECT_TRUE(Log.Downs.empty());
    EXPECT_EQ(Log.Chars, "");
}

INSTANTIATE_TEST_SUITE_P(Keys, FocusPressTest,
                         testing::Values(TPressCase{"SpaceTapOnFind", "Find", "space", 0},
                                         TPressCase{"ReturnTapOnDict", "Dict", "Return", 0},
                                         TPressCase{"SpaceHeldOnFind", "Find", "space", 6},
                                         TPressCase{"ReturnHeldOnClear", "Clear", "Return", 6},
                                         TPressCase{"KeypadEnterOnFind", "Find", "KP_Enter", 0},
                                         TPressCase{"ReturnOnTheLink", "Link", "Return", 0}),
                         TestSupport::RowName());

TEST_F(FocusTest, ReturnWithoutAFocusedButtonGoesToThePreview) {
    // The slider can have the focus but is not pressed by Return, so the key is left to the form's
    // preview and no click follows.
    Slider->SetFocus();
    PlatformTest::PressKey(Form.get(), "Return");
    EXPECT_TRUE(Log.Clicks.empty());
    EXPECT_EQ(Log.Downs, std::vector<WORD>{VK_RETURN});
}

TEST_F(FocusTest, ALetterTypedWhileAButtonHasTheFocusIsPreviewedAndTyped) {
    Button("Find")->SetFocus();
    PlatformTest::PressKey(Form.get(), "a");
    EXPECT_EQ(Log.Chars, "a");
    EXPECT_TRUE(Log.Clicks.empty());
}

TEST_F(FocusTest, AKeyHeldWhileTheFocusMovesOnPressesNothing) {
    Button("Find")->SetFocus();
    PlatformTest::KeyDown(Form.get(), VK_SPACE);
    Button("Dict")->SetFocus();
    // The release lands on Dict, where no key went down, and Find gave up its press as the focus
    // left; a click needs both halves on one control.
    PlatformTest::KeyUp(Form.get(), VK_SPACE);
    EXPECT_TRUE(Log.Clicks.empty());
}

// Counts the pixels that differ within a rectangle in form coordinates, with Right and Bottom
// excluded; 0 means the pictures agree there. Both bitmaps must cover the rectangle. When the
// count for the whole form equals the count for one control, nothing outside that control changed.
int DifferingPixels(TBitmap& a, TBitmap& b, const TRect& inside) {
    int count = 0;
    for (int y = inside.Top; y < inside.Bottom; ++y)
        for (int x = inside.Left; x < inside.Right; ++x)
            if (a.Canvas()->Pixels(x, y) != b.Canvas()->Pixels(x, y)) ++count;
    return count;
}

// The button goes down with the key and comes up with it, as under a held mouse press.
TEST_F(FocusTest, AButtonLooksPressedWhileSpaceIsHeldOnIt) {
    TSpeedButton* find = Button("Find");
    find->SetFocus();
    // Taken with the focus already on Find, so the only thing that differs in the next picture is
    // the key being down.
    TBitmap before;
    PlatformTest::RenderForm(Form.get(), &before);

    PlatformTest::KeyDown(Form.get(), VK_SPACE);
    EXPECT_TRUE(find->Pressed());
    TBitmap held;
    PlatformTest::RenderForm(Form.get(), &held);
    const TRect face = find->FormRect();
    EXPECT_GT(DifferingPixels(before, held, face), 0) << "the frame is lowered";
    EXPECT_EQ(DifferingPixels(before, held, Form->ClientRect()),
              DifferingPixels(before, held, face))
        << "only the button changes";
    EXPECT_TRUE(Log.Clicks.empty()) << "the press comes with the release";

    PlatformTest::KeyUp(Form.get(), VK_SPACE);
    EXPECT_FALSE(find->Pressed());
    TBitmap after;
    PlatformTest::RenderForm(Form.get(), &after);
    EXPECT_EQ(DifferingPixels(before, after, Form->ClientRect()), 0);
    EXPECT_EQ(Log.Clicks, std::vector<std::string>{"Find"});
}

TEST_F(FocusTest, AButtonComesUpWhenTheFocusMovesOnWhileTheKeyIsHeld) {
    Button("Find")->SetFocus();
    PlatformTest::KeyDown(Form.get(), VK_RETURN);
    ASSERT_TRUE(Button("Find")->Pressed());
    // Tab moves the focus on with Return still down, and Find comes up at once. The later release
    // reaches Dict, which had no key-down, so neither button is clicked.
    PlatformTest::PressKey(Form.get(), "Tab");
    EXPECT_EQ(FocusedName(), "Dict");
    EXPECT_FALSE(Button("Find")->Pressed());
    EXPECT_FALSE(Button("Dict")->Pressed());
    PlatformTest::KeyUp(Form.get(), VK_RETURN);
    EXPECT_FALSE(Button("Dict")->Pressed());
    EXPECT_TRUE(Log.Clicks.empty());
}

// The key's release goes to the other window: the button must not stay down, nor be
// pressed by a later release.
TEST_F(FocusTest, AButtonComesUpWhenItsWindowLosesTheKeyboardWhileTheKeyIsHeld) {
    ShowActive();
    Button("Find")->SetFocus();
    PlatformTest::KeyDown(Form.get(), VK_SPACE);
    ASSERT_TRUE(Button("Find")->Pressed());
    TOwnedPtr<TForm> other = MakeForm(100, 100, clWhite);
    other->Show();
    // Space is still down as the other window takes the keyboard, so Find has to come up now. The
    // release after the way back then finds nothing held and clicks nothing.
    PlatformTest::ActivateWindow(other.get());
    ASSERT_FALSE(HostOf(Form.get())->isActiveWindow());
    EXPECT_FALSE(Button("Find")->Pressed());
    PlatformTest::ActivateWindow(Form.get());
    PlatformTest::KeyUp(Form.get(), VK_SPACE);
    EXPECT_TRUE(Log.Clicks.empty());
    EXPECT_FALSE(Button("Find")->Pressed());
}

TEST_F(FocusTest, ADisabledFocusedButtonIsNotPressed) {
    Button("Find")->SetFocus();
    Button("Find")->SetEnabled(false);
    PlatformTest::PressKey(Form.get(), "space");
    EXPECT_TRUE(Log.Clicks.empty());
}

// ---- the focus mark ----

TEST_F(FocusTest, NoMarkIsDrawnBeforeTheKeyboardMovesTheFocus) {
    TBitmap before;
    PlatformTest::RenderForm(Form.get(), &before);
    Button("Find")->SetFocus();
    TBitmap focused;
    PlatformTest::RenderForm(Form.get(), &focused);
    EXPECT_EQ(DifferingPixels(before, focused, Form->ClientRect()), 0);
    EXPECT_FALSE(Form->FocusMarkShown());
}

TEST_F(FocusTest, TheMarkIsADarkAndAWhiteRingInsideTheFocusedControl) {
    TBitmap before;
    PlatformTest::RenderForm(Form.get(), &before);
    Button("Clear")->SetFocus();
    // The focus is put on Clear in code and then moved by a key, because a focus set in code alone
    // shows no mark.
    PlatformTest::PressKey(Form.get(), "Tab");
    ASSERT_EQ(FocusedName(), "Find");
    TBitmap marked;
    PlatformTest::RenderForm(Form.get(), &marked);
    const TRect r = Button("Find")->FormRect();
    TCanvas* c = marked.Canvas();
    // Find lies at 100, 35 in the form (the panel's 10, 30 plus its own 90, 5) and is 40 square.
    // Right and Bottom are one past the last pixel, so the black ring runs from 100, 35 to 139,
    // 74, and the white one from 101, 36 to 138, 73.
    for (const TPoint& p : {TPoint{r.Left, r.Top}, TPoint{r.Right - 1, r.Top},
                            TPoint{r.Left, r.Bottom - 1}, TPoint{r.Right - 1, r.Bottom - 1},
                            TPoint{r.Left + 20, r.Top}, TPoint{r.Left, r.Top + 20}})
        EXPECT_EQ(c->Pixels(p.X, p.Y), clBlack) << p.X << "," << p.Y;
    for (const TPoint& p : {TPoint{r.Left + 1, r.Top + 1}, TPoint{r.Right - 2, r.Bottom - 2},
                            TPoint{r.Left + 20, r.Bottom - 2}, TPoint{r.Right - 2, r.Top + 20}})
        EXPECT_EQ(c->Pixels(p.X, p.Y), clWhite) << p.X << "," << p.Y;
    // This is the control's whole rectangle, not just its edge; the next one leaves out the two
    // pixels of the rings on each side.
    const TRect ring(r.Left, r.Top, r.Right, r.Bottom);
    const TRect inside(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
    EXPECT_EQ(DifferingPixels(before, marked, inside), 0) << "the face is left alone";
    EXPECT_EQ(DifferingPixels(before, marked, Form->ClientRect()),
              DifferingPixels(before, marked, ring))
        << "nothing outside the control changes";

    PlatformTest::PressKey(Form.get(), "Tab");
    TBitmap moved;
    PlatformTest::RenderForm(Form.get(), &moved);
    EXPECT_EQ(DifferingPixels(before, moved, ring), 0) << "the old control loses its mark";
    EXPECT_GT(DifferingPixels(before, moved, Button("Dict")->FormRect()), 0);
}

TEST_F(FocusTest, TheMarkFollowsTheFocusOnTheShownWindow) {
    Form->Show();
    PlatformTest::ProcessMessages();
    // Two presses from no focus go to the link and then to the slider, whose corner at 15, 35 in
    // the form is read below.
    PlatformTest::PressKey(Form.get(), "Tab");
    PlatformTest::PressKey(Form.get(), "Tab");
    PlatformTest::ProcessMessages();
    // What the window shows is its paint surface: the mark is drawn there too.
    TBitmap* shown = Form->PaintTarget();
    const TRect r = Slider->FormRect();
    EXPECT_EQ(shown->Canvas()->Pixels(r.Left, r.Top), clBlack);
    PlatformTest::PressKey(Form.get(), "Tab");
    PlatformTest::ProcessMessages();
    EXPECT_NE(Form->PaintTarget()->Canvas()->Pixels(r.Left, r.Top), clBlack);
}

// ---- the list view, a native widget ----

TEST_F(FocusTest, TheListTakesQtsFocusOnTabAndGivesItBackOnTabOut) {
    ShowActive();
    EXPECT_FALSE(Tree()->hasFocus()) << "activating the window gives the list nothing";
    Button("Dict")->SetFocus();
    // Dict is the last button, so Tab goes on to the list, where two kinds of focus must agree:
    // the form's and Qt's.
    PlatformTest::PressKey(Form.get(), "Tab");
    EXPECT_TRUE(List->Focused());
    EXPECT_TRUE(Tree()->hasFocus());
    // Tab typed into the list itself moves the form's focus on.
    PlatformTest::PressKey(Form.get(), "Tab", List);
    // The list is the last stop, so its Tab wraps to the link. Qt's focus has to return to the
    // form's widget, or the tree would go on receiving the keys.
    EXPECT_EQ(FocusedName(), "Link");
    EXPECT_FALSE(Tree()->hasFocus());
    EXPECT_TRUE(HostOf(Form.get())->hasFocus());
    PlatformTest::PressKey(Form.get(), "shift+Tab");
    PlatformTest::PressKey(Form.get(), "shift+Tab", List);
    EXPECT_EQ(FocusedName(), "Dict");
}

TEST_F(FocusTest, AClickInTheListGivesItTheFormsFocus) {
    ShowActive();
    Button("Find")->SetFocus();
    // Here the focus starts on Qt's side, the other way round from Tab, and the form has to follow
    // the native widget.
    PlatformTest::FocusNative(List);
    EXPECT_EQ(FocusedName(), "List");
    EXPECT_EQ(Form->ActiveControl(), List);
}

TEST_F(FocusTest, NoMarkIsDrawnOnTheListWhichShowsItsOwnFocus) {
    TBitmap before;
    PlatformTest::RenderForm(Form.get(), &before);
    List->SetFocus();
    // The mark is asked for outright: SetFocus alone shows none on any control, and the comparison
    // would then say nothing about the list.
    Form->ShowFocusMark();
    TBitmap after;
    PlatformTest::RenderForm(Form.get(), &after);
    const TRect r = List->FormRect();
    const TRect ring(r.Left, r.Top, r.Right, r.Top + 2);
    EXPECT_EQ(DifferingPixels(before, after, ring), 0);
}

// ---- assistive technology ----

TEST_F(FocusTest, AssistiveTechnologyHearsEachMoveAndSeesTheFocusedState) {
    ShowActive();
    // Made after the window is active, so it hears the three moves and not the activation itself.
    PlatformTest::TAccessibleEventLog log;
    PlatformTest::PressKey(Form.get(), "Tab");
    PlatformTest::PressKey(Form.get(), "Tab");
    PlatformTest::PressKey(Form.get(), "Tab");
    EXPECT_EQ(log.Matching("focus"),
              (std::vector<std::string>{"focus link Home", "focus slider Length",
                                        "focus push button Clear"}));
    for (const PlatformTest::TAccessibleChild& child :
         PlatformTest::AccessibleChildren(Form.get())) {
        EXPECT_EQ(child.Focused, child.Name == "Clear") << child.Name;
        EXPECT_TRUE(child.Focusable) << child.Name;
    }
}

TEST_F(FocusTest, ANonStopIsNotFocusable) {
    Slider->SetTabStop(false);
    for (const PlatformTest::TAccessibleChild& child :
         PlatformTest::AccessibleChildren(Form.get())) {
        if (child.Name != "Length") continue;
        EXPECT_FALSE(child.Focusable);
    }
}

TEST_F(FocusTest, TheWindowGettingTheKeyboardTellsWhichControlHasTheFocus) {
    Button("Find")->SetFocus();
    // The log starts before the window is shown, because the event wanted is the one that
    // activation sends. Other focus events may come ahead of it, so only the last one is compared.
    PlatformTest::TAccessibleEventLog log;
    ShowActive();
    PlatformTest::ProcessMessages();
    const std::vector<std::string> focus = log.Matching("focus");
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back(), "focus push button Find");
}

TEST_F(FocusTest, AFreedFocusedControlLeavesNoFocusBehind) {
    Button("Find")->SetFocus();
    Button("Find")->Free();
    EXPECT_EQ(Form->FocusedControl(), nullptr);
    // With no focus left, Tab starts over at the first stop and not at Dict, which came after the
    // freed button.
    PlatformTest::PressKey(Form.get(), "Tab");
    EXPECT_EQ(FocusedName(), "Link");
}

} // namespace
