// Pointer and keys: who gets the events, the capture a press takes, clicks and double
// clicks, key preview, the window procedure's hit test and the move and resize loop.

#include "ControlsFixture.h"
#include "tests/platform/ListViewFixture.h"
#include "tests/support/RowNames.h"

#include "platform/controls/Image.h"
#include "platform/controls/Panel.h"
#include "platform/host/FormHost.h"
#include "platform/host/ListView.h"
#include "platform/kernel/InputDispatcher.h"
#include "platform/kernel/Mouse.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTextDocument>
#include <QThread>
#include <QToolTip>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Writes one log line per event, such as "image down 5,5": the name given in Watch, the event and
// the position in the sender's coordinates. Watched controls share the same handlers, and the
// sender tells them apart.
class TRecorder : public TObject {
public:
    void Down(TObject* s, TMouseButton b, TShiftState shift, int x, int y) {
        Add(s, "down" + std::string(b == mbRight ? "R" : "") +
                   (shift.Contains(ssDouble) ? "2" : "") + At(x, y));
    }
    void Move(TObject* s, TShiftState, int x, int y) { Add(s, "move" + At(x, y)); }
    void Up(TObject* s, TMouseButton, TShiftState, int x, int y) { Add(s, "up" + At(x, y)); }
    void Click(TObject* s) { Add(s, "click"); }
    void DblClick(TObject* s) { Add(s, "dblclick"); }
    void Wheel(TObject* s, TShiftState, int delta, TPoint, bool& handled) {
        Add(s, "wheel " + std::to_string(delta));
        // With WheelHandler left null no sender matches, so the event stays unhandled and can go
        // on to the parent.
        handled = s == WheelHandler;
    }
    void Key(TObject* s, char& key) {
        Add(s, std::string("key ") + key);
        // Setting the key to 0 is how a handler eats it. The line is logged first, so a swallowed
        // key still shows up under the control that took it.
        if (key == 'x' && s == Swallower) key = 0;
    }

    void Watch(TControl* c, const std::string& name) {
        Names.emplace_back(c, name);
        c->OnMouseDown = {this, &TRecorder::Down};
        c->OnMouseMove = {this, &TRecorder::Move};
        c->OnMouseUp = {this, &TRecorder::Up};
        c->OnClick = {this, &TRecorder::Click};
        c->OnDblClick = {this, &TRecorder::DblClick};
        c->OnMouseWheel = {this, &TRecorder::Wheel};
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->OnKeyPress = {this, &TRecorder::Key};
    }

    std::vector<std::string> Log;
    TObject* Swallower = nullptr;
    TObject* WheelHandler = nullptr;

private:
    static std::string At(int x, int y) {
        return " " + std::to_string(x) + "," + std::to_string(y);
    }
    void Add(TObject* sender, const std::string& what) {
        std::string name = "?";
        // The stored pointers are compared and not followed, so an entry may outlast its control.
        // A sender that is not watched is logged as "?".
        for (auto& [c, n] : Names)
            if (c == sender) name = n;
        Log.push_back(name + " " + what);
    }
    std::vector<std::pair<TObject*, std::string>> Names;
};

// A form whose window procedure makes a 5-pixel band at the left edge resize the window
// and the top 10 rows move it.
class TBandForm : public TForm {
public:
    using TForm::TForm;
    void WndProc(TMessage& Message) override {
        // The inherited answer comes first and stands wherever no band matches. The hit test
        // carries screen coordinates, hence the conversion below.
        TForm::WndProc(Message);
        if (Message.Msg != WM_NCHITTEST) return;
        const TPoint p =
            ScreenToClient({GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
        // The left band is tested first, so in the corner, at (2, 3) for example, the form resizes
        // and does not move.
        if (p.X < 5)
            Message.Result = HTLEFT;
        else if (p.Y < 10)
            Message.Result = HTCAPTION;
    }
};

// In both directions of the form the panel covers 20 to 119 and the image 30 to 59, so (35, 35)
// lies on the image, (25, 25) on the panel beside it and (5, 5) on the bare form.
class InputDispatch : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        Form = MakeForm(200, 150);
        Panel = new TPanel(Form.get());
        Panel->SetParent(Form.get());
        Panel->SetBounds(20, 20, 100, 100);
        Image = new TImage(Form.get());
        Image->SetParent(Panel);
        Image->SetBounds(10, 10, 30, 30);
        Log.Watch(Form.get(), "form");
        Log.Watch(Panel, "panel");
        Log.Watch(Image, "image");
    }

    TOwnedPtr<TForm> Form;
    TPanel* Panel = nullptr;
    TImage* Image = nullptr;
    TRecorder Log;
};

// The three points lie 5 right and 6 down from the corner of the image, the panel and the form: 35
// - 30, 25 - 20 and 5 - 0.
TEST_F(InputDispatch, EventsReachTheControlUnderThePointerInItsCoordinates) {
    PlatformTest::MouseMove(Form.get(), 35, 36);
    PlatformTest::MouseMove(Form.get(), 25, 26);
    PlatformTest::MouseMove(Form.get(), 5, 6);
    EXPECT_EQ(Log.Log,
              (std::vector<std::string>{"image move 5,6", "panel move 5,6", "form move 5,6"}));
}

// The captured image gets the far events in its own coordinates, beyond its 30 by 30 size: 150 -
// 30 = 120 and 140 - 30 = 110. After the release the same point belongs to the form.
TEST_F(InputDispatch, APressOnAGraphicControlCapturesTheMouseUntilRelease) {
    PlatformTest::MouseDown(Form.get(), 35, 35);
    EXPECT_EQ(GetCaptureControl(), Image);
    PlatformTest::MouseMove(Form.get(), 150, 140);
    PlatformTest::MouseUp(Form.get(), 150, 140);
    EXPECT_EQ(GetCaptureControl(), nullptr);
    PlatformTest::MouseMove(Form.get(), 150, 140);
    EXPECT_EQ(Log.Log, (std::vector<std::string>{"image down 5,5", "image move 120,110",
                                                 "image up 120,110", "form move 150,140"}))
        << "no click: the release was outside";
}

// The wheel reaches the control under the pointer, and its parents while none handles it.
TEST_F(InputDispatch, TheWheelGoesUpFromTheControlUnderThePointerUntilOneHandlesIt) {
    struct TRow {
        const char* Name;
        TObject* Handler;
        std::vector<std::string> Expected;
    };
    const TRow rows[] = {
        {"noneHandlesIt", nullptr, {"image wheel -120", "panel wheel -120", "form wheel -120"}},
        {"theParentHandlesIt", Panel, {"image wheel -120", "panel wheel -120"}},
        {"theControlHandlesIt", Image, {"image wheel -120"}},
    };
    for (const auto& [name, handler, expected] : rows) {
        SCOPED_TRACE(name);
        Log.Log.clear();
        Log.WheelHandler = handler;
        PlatformTest::MouseWheel(Form.get(), 35, 36, -120);
        EXPECT_EQ(Log.Log, expected);
    }
    Log.Log.clear();
    PlatformTest::MouseWheel(Form.get(), 5, 6, 240);
    EXPECT_EQ(Log.Log, (std::vector<std::string>{"form wheel 240"}));
}

// The release may be at another point of the control: (36, 37) is still on the image. A right
// press and release give no click.
TEST_F(InputDispatch, ClickFollowsTheReleaseOverThePressedControl) {
    PlatformTest::MouseDown(Form.get(), 35, 35);
    PlatformTest::MouseUp(Form.get(), 36, 37);
    PlatformTest::MouseDown(Form.get(), 35, 35, mbRight);
    PlatformTest::MouseUp(Form.get(), 35, 35, mbRight);
    EXPECT_EQ(Log.Log, (std::vector<std::string>{"image down 5,5", "image up 6,7", "image click",
                                                 "image downR 5,5", "image up 5,5"}));
}

// The first press and release give the click. The second press gives dblclick before its own down
// event, and its release gives no further click.
TEST_F(InputDispatch, DoubleClickGivesOneClickThenDblClick) {
    PlatformTest::DoubleClick(Form.get(), 35, 35);
    EXPECT_EQ(Log.Log, (std::vector<std::string>{"image move 5,5", "image down 5,5", "image up 5,5",
                                                 "image click", "image dblclick", "image down2 5,5",
                                                 "image up 5,5"}));
}

TEST_F(InputDispatch, ReleaseCaptureInAHandlerLetsTheNextEventsGoWhereThePointerIs) {
    struct TReleaser : TObject {
        void Down(TObject*, TMouseButton, TShiftState, int, int) { ReleaseCapture(); }
    } releaser;
    Image->OnMouseDown = {&releaser, &TReleaser::Down};
    PlatformTest::MouseDown(Form.get(), 35, 35);
    EXPECT_EQ(GetCaptureControl(), nullptr);
    // With the capture still held, this move would go to the image as -25,-25; now it goes to the
    // form.
    PlatformTest::MouseMove(Form.get(), 5, 5);
    EXPECT_EQ(Log.Log.back(), "form move 5,5");
}

TEST_F(InputDispatch, KeyPreviewGivesTheFormEveryKeyFirst) {
    Form->SetKeyPreview(true);
    Form->SetActiveControl(Panel);
    // The form swallows 'x' by setting it to 0, so the panel sees 'a' and not 'x'.
    Log.Swallower = Form.get();
    PlatformTest::TypeText(Form.get(), "ax");
    EXPECT_EQ(Log.Log, (std::vector<std::string>{"form key a", "panel key a", "form key x"}));

    Log.Log.clear();
    Form->SetKeyPreview(false);
    PlatformTest::KeyPress(Form.get(), 'b');
    EXPECT_EQ(Log.Log, (std::vector<std::string>{"panel key b"}));

    Log.Log.clear();
    Form->SetActiveControl(nullptr);
    PlatformTest::KeyPress(Form.get(), '\b');
    EXPECT_EQ(Log.Log, (std::vector<std::string>{"form key \b"}));
}

// A key typed into the list view, as the window system hands it to the focused widget.
struct TListKey {
    const char* Name;
    int Key;
    const char* Text;
    const char* Logged;
};

using TestSupport::PrintTo;

class ListViewKeys : public InputDispatch, public ::testing::WithParamInterface<TListKey> {};

TEST_P(ListViewKeys, ReachTheFormOnceWhetherTheListUsesThemOrNot) {
    const TListKey& typed = GetParam();
    Form->SetKeyPreview(true);
    TListView* list = AddReportList(
        Form.get(), {.Bounds = Bounds(0, 120, 200, 30), .Columns = {{"No", 50}}, .Rows = {{"1"}}});
    Form->Show();
    PlatformTest::ProcessMessages();
    QWidget* widget = TreeOf(list);
    ASSERT_EQ(widget->window(), HostOf(Form.get())) << "the list lives in the form's window";

    QKeyEvent press(QEvent::KeyPress, typed.Key, Qt::NoModifier, QString::fromUtf8(typed.Text));
    QCoreApplication::sendEvent(widget, &press);
    // Qt passes a key that a widget does not accept on to its parents, which could bring it to the
    // form a second time. One entry means that it came once, used by the list or not.
    EXPECT_EQ(Log.Log, (std::vector<std::string>{std::string("form key ") + typed.Logged}));
}

INSTANTIATE_TEST_SUITE_P(InputDispatch, ListViewKeys,
                         ::testing::Values(TListKey{"Backspace", Qt::Key_Backspace, "\b", "\b"},
                                           TListKey{"Letter", Qt::Key_Q, "q", "q"},
                                           TListKey{"Return", Qt::Key_Return, "\r", "\r"},
                                           TListKey{"Escape", Qt::Key_Escape, "\x1b", "\x1b"}),
                         TestSupport::RowName());

// A key of the keyboard as the window system hands it over: Qt's key, the keycode of the
// key pressed (0 where the platform gives none) and the modifiers.
struct TLayoutKey {
    const char* Name;
    int Key;
    // In the rows below 10, 11 and 18 are the places of '1', '2' and '9', and 19 is that of '0';
    // 24 is a letter and 87 a key of the keypad.
    quint32 Keycode;
    Qt::KeyboardModifiers Modifiers;
    const char* Text;
    // The key code that the form's OnKeyDown must get. For digits and letters it is the character
    // itself, letters in upper case, so a typed "a" gives 'A'.
    WORD Expected;
};

class TKeyDownRecorder : public TObject {
public:
    void KeyDown(TObject*, WORD& key, TShiftState) { Downs.push_back(key); }
    std::vector<WORD> Downs;
};

class LayoutKeys : public InputDispatch, public ::testing::WithParamInterface<TLayoutKey> {};

// The row of digits gives its digits by the key's place, whatever the layout types with it;
// letters and the keypad stay what they type.
TEST_P(LayoutKeys, GiveTheDigitOfTheirPlaceInTheDigitRow) {
    const TLayoutKey& typed = GetParam();
    Form->SetKeyPreview(true);
    TKeyDownRecorder recorder;
    Form->OnKeyDown = {&recorder, &TKeyDownRecorder::KeyDown};
    Form->Show();
    PlatformTest::ProcessMessages();
    // The keycode goes in as the native scan code; the native virtual key and the native modifiers
    // stay 0.
    QKeyEvent press(QEvent::KeyPress, typed.Key, typed.Modifiers, typed.Keycode, 0, 0,
                    QString::fromUtf8(typed.Text));
    QCoreApplication::sendEvent(HostOf(Form.get()), &press);
    EXPECT_EQ(recorder.Downs, std::vector<WORD>{typed.Expected});
    // The recorder is a local object and the form outlives it, so the handler is taken off before
    // the test ends.
    Form->OnKeyDown = {};
}

// The AZERTY layout types '&' on the key of '1', so Qt's key alone would not give the digit; the
// place, 10, does. Keycode 0 tells nothing about the place, and that row expects the digit of Qt's
// key, '3'.
INSTANTIATE_TEST_SUITE_P(
    InputDispatch, LayoutKeys,
    ::testing::Values(
        TLayoutKey{"UsCtrl1", Qt::Key_1, 10, Qt::ControlModifier, "1", '1'},
        TLayoutKey{"AzertyCtrlAmpersand", Qt::Key_Ampersand, 10, Qt::ControlModifier, "&", '1'},
        TLayoutKey{"AzertyCtrlShift1", Qt::Key_1, 10, Qt::ControlModifier | Qt::ShiftModifier, "1",
                   '1'},
        TLayoutKey{"AzertyCtrlEacute", Qt::Key_Eacute, 11, Qt::ControlModifier, "\xc3\xa9", '2'},
        TLayoutKey{"AzertyCtrlAgrave", Qt::Key_Agrave, 19, Qt::ControlModifier, "\xc3\xa0", '0'},
        TLayoutKey{"GermanCtrl9", Qt::Key_9, 18, Qt::ControlModifier, "9", '9'},
        TLayoutKey{"AzertyLetterA", Qt::Key_A, 24, Qt::NoModifier, "a", 'A'},
        TLayoutKey{"KeypadOne", Qt::Key_1, 87, Qt::KeypadModifier, "1", '1'},
        TLayoutKey{"NoKeycode", Qt::Key_3, 0, Qt::ControlModifier, "3", '3'}),
    TestSupport::RowName());

// Gives each row's second sub-item as its tip; rows whose sub-item is empty get none.
class TTipSource : public TObject {
public:
    void InfoTip(TObject*, TListItem* item, std::string& tip) {
        Asked.push_back(item->Caption());
        tip = item->ColumnText(2);
    }
    std::vector<std::string> Asked;
};

class ListViewTips : public InputDispatch {
protected:
    void SetUp() override {
        InputDispatch::SetUp();
        // The two long meanings are much wider than their 60-pixel column, one meaning is empty,
        // and the last holds characters that HTML would treat as markup.
        List = AddReportList(
            Form.get(),
            {.Bounds = Bounds(0, 40, 200, 110),
             .Columns = {{"No", 50}, {"Word", 60}, {"Meaning", 60}},
             .Rows = {{"1", "cat", "feline mammal usually having thick soft fur"},
                      {"2", "dog", ""},
                      {"3", "ox", "an adult castrated bull <of the genus Bos> & more"}}});
        Form->Show();
        PlatformTest::ProcessMessages();
        Tree = TreeOf(List);
    }
    void TearDown() override {
        // The tip belongs to the application and not to the form, so one left showing could be
        // read by the next test.
        HideTip();
        InputDispatch::TearDown();
    }

    // Rests the pointer on a row (-1: below the last row) and returns the tip shown.
    QString TipOver(int row) {
        HideTip();
        QRect rect = Tree->visualItemRect(Tree->topLevelItem(row < 0 ? 2 : row));
        QPoint at = rect.center();
        // Row 2 is the last one; three row heights below its bottom edge there is no row left to
        // hit.
        if (row < 0) at.setY(rect.bottom() + 3 * rect.height());
        QHelpEvent help(QEvent::ToolTip, at, Tree->viewport()->mapToGlobal(at));
        // An item view gets its tooltip events at the viewport, in viewport coordinates. sendEvent
        // returns after the event is handled, so the tip can be read in the next line.
        QCoreApplication::sendEvent(Tree->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // Qt hides a tip after a short fade; waits for that so no earlier tip is read.
    static void HideTip() {
        QToolTip::hideText();
        QElapsedTimer waited;
        waited.start();
        // Gives up after five seconds, so a tip that stays cannot hang the run. The fade needs the
        // event loop, so events are processed between the short sleeps.
        while (QToolTip::isVisible() && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
    }

    TListView* List = nullptr;
    QTreeWidget* Tree = nullptr;
    TTipSource Source;
};

// The tip's lines as it shows them.
QStringList TipLines(const QString& tip) {
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText().replace(QChar(0x2028), QLatin1Char('\n')).split('\n');
}

TEST_F(ListViewTips, ShowTheWholeTextTheHandlerGivesForTheRowUnderThePointer) {
    List->OnInfoTip = {&Source, &TTipSource::InfoTip};
    const QString first = TipOver(0);
    EXPECT_EQ(TipLines(first).join(' '), "feline mammal usually having thick soft fur")
        << first.toStdString();
    const QString third = TipOver(2);
    // Read as HTML, the part in angle brackets would be taken for an unknown tag and vanish from
    // the lines.
    EXPECT_EQ(TipLines(third).join(' '), "an adult castrated bull <of the genus Bos> & more")
        << "the text is shown as it is, not read as markup: " << third.toStdString();
    EXPECT_EQ(Source.Asked, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(List->Columns()->Items(2)->Width(), 60) << "the column keeps its width";
}

// A long tip is broken into lines as wide as the rows' area at most, each but the last
// wider than half of it: one box beside the pointer, not a narrow column over the rows.
TEST_F(ListViewTips, BreakALongTextIntoLinesAsWideAsTheRows) {
    List->OnInfoTip = {&Source, &TTipSource::InfoTip};
    const QStringList lines = TipLines(TipOver(0));
    ASSERT_GE(lines.size(), 2);
    const QFontMetrics metrics(QToolTip::font());
    const int widest = std::max(Tree->viewport()->width(), 20 * metrics.averageCharWidth());
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_LE(metrics.horizontalAdvance(lines[i]), widest) << lines[i].toStdString();
        if (i + 1 < lines.size()) {
            EXPECT_GT(metrics.horizontalAdvance(lines[i]), widest / 2) << lines[i].toStdString();
        }
    }
}

TEST_F(ListViewTips, ShowNothingForAnEmptyTipOrNoRowOrNoHandler) {
    EXPECT_TRUE(TipOver(0).isEmpty()) << "no handler";
    List->OnInfoTip = {&Source, &TTipSource::InfoTip};
    EXPECT_FALSE(TipOver(0).isEmpty());
    EXPECT_TRUE(TipOver(1).isEmpty()) << "the handler gave no text";
    EXPECT_TRUE(TipOver(-1).isEmpty()) << "below the rows";
    // Without a handler nothing is asked, and below the rows the handler is not called, as there
    // is no item to give it.
    EXPECT_EQ(Source.Asked, (std::vector<std::string>{"1", "2"}));
}

TEST_F(InputDispatch, EdgeBandsFromTheWindowProcedureResizeTheWindow) {
    TOwnedPtr<TBandForm> form(Create<TBandForm>(nullptr));
    // Without a border the client area starts at the window's corner, so client (2, 50) is (302,
    // 250) on the screen.
    form->SetBorderStyle(bsNone);
    form->SetBounds(300, 200, 200, 150);
    form->Constraints()->SetMinWidth(120);
    form->Handle();
    auto& dispatcher = TInputDispatcher::Instance();
    EXPECT_EQ(dispatcher.CursorAt(form.get(), {2, 50}, form->ClientToScreen({2, 50})), crSizeWE);
    EXPECT_EQ(dispatcher.CursorAt(form.get(), {50, 50}, form->ClientToScreen({50, 50})), crDefault);

    // No window manager here: platform/'s own loop follows the pointer until release.
    PlatformTest::MouseDown(form.get(), 2, 50);
    ASSERT_TRUE(dispatcher.InMoveLoop());
    // The loop goes by the screen position, so the client position is left empty. Moving 30 to the
    // left of the press takes the left edge from 300 to 270 and the width from 200 to 230; the
    // right edge stays at 500.
    dispatcher.MouseMove(form.get(), {}, {}, {300 + 2 - 30, 200 + 50});
    EXPECT_EQ(form->BoundsRect(), Bounds(270, 200, 230, 150));
    // Counted from the press, 150 to the right would leave a width of 50. The minimum of 120 holds
    // instead, and the left edge stops at 500 - 120 = 380.
    dispatcher.MouseMove(form.get(), {}, {}, {300 + 2 + 150, 200 + 50});
    EXPECT_EQ(form->BoundsRect(), Bounds(380, 200, 120, 150)) << "kept to the minimum width";
    dispatcher.MouseUp(form.get(), mbLeft, {}, {}, {300 + 2 + 150, 200 + 50});
    EXPECT_FALSE(dispatcher.InMoveLoop());

    PlatformTest::MouseDown(form.get(), 50, 3);
    ASSERT_TRUE(dispatcher.InMoveLoop()) << "HTCAPTION moves";
    // The press at client (50, 3) was at (430, 203) on the screen. The pointer moves by (20, 10)
    // and the form with it, from (380, 200) to (400, 210), at the same size.
    dispatcher.MouseMove(form.get(), {}, {}, {380 + 50 + 20, 200 + 3 + 10});
    EXPECT_EQ(form->BoundsRect(), Bounds(400, 210, 120, 150));
    dispatcher.MouseUp(form.get(), mbLeft, {}, {}, {380 + 50 + 20, 200 + 3 + 10});
}

TEST_F(InputDispatch, SystemMoveCommandFromAHandlerMovesTheWindow) {
    struct TMover : TObject {
        TForm* Form = nullptr;
        void Down(TObject*, TMouseButton, TShiftState, int, int) {
            // The press has given the panel the capture; it is let go before the form's move loop
            // takes over the pointer.
            ReleaseCapture();
            SendMessage(Form->Handle(), WM_SYSCOMMAND, 0xF012, 0);
        }
    } mover;
    mover.Form = Form.get();
    Panel->OnMouseDown = {&mover, &TMover::Down};
    PlatformTest::MouseDown(Form.get(), 25, 25);
    auto& dispatcher = TInputDispatcher::Instance();
    ASSERT_TRUE(dispatcher.InMoveLoop());
    // The point is given in the form's coordinates before the move, so the form moves by (30, 20);
    // it stood at (100, 80).
    PlatformTest::MouseMove(Form.get(), 25 + 30, 25 + 20);
    EXPECT_EQ(Form->BoundsRect(), Bounds(130, 100, 200, 150));
    // In the moved form (25, 25) is where the pointer already is: on the screen 130 + 25 equals
    // 100 + 55, and 100 + 25 equals 80 + 45. So the release moves nothing further.
    PlatformTest::MouseUp(Form.get(), 25, 25);
    EXPECT_FALSE(dispatcher.InMoveLoop());
    EXPECT_EQ(Form->BoundsRect(), Bounds(130, 100, 200, 150));
}

TEST_F(InputDispatch, ControlsFreedDuringAPressAreForgotten) {
    PlatformTest::MouseDown(Form.get(), 35, 35);
    ASSERT_EQ(GetCaptureControl(), Image);
    // Frees the image while it holds the capture. The release then goes to the control under the
    // pointer, the panel, at 35 - 20 = 15.
    Image->Free();
    Image = nullptr;
    EXPECT_EQ(GetCaptureControl(), nullptr);
    PlatformTest::MouseUp(Form.get(), 35, 35);
    EXPECT_EQ(Log.Log.back(), "panel up 15,15");
}

// ---- Handlers that free their own control or form ----------------------------------------

// Frees a control or a whole form from inside one of its handlers, as a program may (a
// button that closes and frees its dialog, a tile that removes itself).
class TFreer : public TObject {
public:
    void Notify(TObject*) { FreeVictim(); }
    void Mouse(TObject*, TMouseButton, TShiftState, int, int) { FreeVictim(); }
    void Move(TObject*, TShiftState, int, int) { FreeVictim(); }
    void Key(TObject*, char&) { FreeVictim(); }

    TComponent* Victim = nullptr;
    int Calls = 0;

private:
    void FreeVictim() {
        ++Calls;
        // The pointer is cleared before Free runs, so a handler called again during or after the
        // freeing counts the call and frees nothing twice.
        if (TComponent* victim = std::exchange(Victim, nullptr)) victim->Free();
    }
};

enum class TFreeingEvent {
    MouseDown,
    MouseUp,
    Click,
    DblClick,
    MouseMove,
    MouseEnter,
    MouseLeave,
    KeyPress
};
// The order must match the victims array in the test, which is indexed by these values.
enum class TFreed { Form, Image, Panel };

struct TFreeCase {
    const char* Name;
    TFreeingEvent Event;
    TFreed Freed;
    bool OnPanel = false; // the handler belongs to the panel instead of the image
};

class HandlerFreesTest : public ControlsTest, public testing::WithParamInterface<TFreeCase> {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The handler may free the form, so the fixture keeps a plain pointer, and FormAlive tells
        // TearDown whether the form is still there to free.
        Form = MakeForm(200, 150).release();
        Panel = new TPanel(Form);
        Panel->SetParent(Form);
        Panel->SetBounds(20, 20, 100, 100);
        Image = new TImage(Form);
        Image->SetParent(Panel);
        Image->SetBounds(10, 10, 30, 30);
        FormAlive = TComponentWatch(Form);
    }
    void TearDown() override {
        if (FormAlive.Alive()) Form->Free();
        ControlsTest::TearDown();
    }

    void Bind(TControl* control, TFreeingEvent event) {
        switch (event) {
        case TFreeingEvent::MouseDown:
            control->OnMouseDown = {&Freer, &TFreer::Mouse};
            break;
        case TFreeingEvent::MouseUp:
            control->OnMouseUp = {&Freer, &TFreer::Mouse};
            break;
        case TFreeingEvent::Click:
            control->OnClick = {&Freer, &TFreer::Notify};
            break;
        case TFreeingEvent::DblClick:
            control->OnDblClick = {&Freer, &TFreer::Notify};
            break;
        case TFreeingEvent::MouseMove:
            control->OnMouseMove = {&Freer, &TFreer::Move};
            break;
        case TFreeingEvent::MouseEnter:
            control->OnMouseEnter = {&Freer, &TFreer::Notify};
            break;
        case TFreeingEvent::MouseLeave:
            control->OnMouseLeave = {&Freer, &TFreer::Notify};
            break;
        case TFreeingEvent::KeyPress:
            // The cast is unchecked, so a key event may be bound to a windowed control only; the
            // test passes the panel or the form.
            static_cast<TWinControl*>(control)->OnKeyPress = {&Freer, &TFreer::Key};
            break;
        }
    }

    // The gesture a person makes to fire the event, over the image, or over the panel
    // beside the image; it ends where the form is gone, as its window then is.
    void Fire(TFreeingEvent event, bool onPanel) {
        // 25 is on the panel beside the image, which starts at 30, and 35 is on the image; move(5)
        // goes to the bare form.
        const int at = onPanel ? 25 : 35;
        const auto move = [this](int x) {
            return [this, x] { PlatformTest::MouseMove(Form, x, x); };
        };
        const auto down = [this, at] { PlatformTest::MouseDown(Form, at, at); };
        const auto up = [this, at] { PlatformTest::MouseUp(Form, at, at); };
        const auto doubleDown = [this, at] {
            // Goes to the dispatcher directly, so that the last argument can mark the press as the
            // second of a double click.
            TInputDispatcher::Instance().MouseDown(Form, mbLeft, {ssLeft}, {at, at},
                                                   Form->ClientToScreen({at, at}), true);
        };
        std::vector<std::function<void()>> steps;
        switch (event) {
        case TFreeingEvent::DblClick:
            steps = {move(at), down, up, doubleDown, up};
            break;
        case TFreeingEvent::MouseEnter:
        case TFreeingEvent::MouseMove:
            steps = {move(5), move(at)};
            break;
        case TFreeingEvent::MouseLeave:
            steps = {move(at), move(5)};
            break;
        case TFreeingEvent::KeyPress:
            steps = {[this] { PlatformTest::KeyPress(Form, 'a'); }};
            break;
        default:
            // The release follows even where the press has freed the image or the click is not the
            // event tested, so the dispatcher also meets a release whose pressed control is gone.
            steps = {move(at), down, up};
            break;
        }
        // Checked before each step and not just once, since a step may free the form and the next
        // one would use a dangling pointer.
        for (const auto& step : steps)
            if (FormAlive.Alive()) step();
    }

    TForm* Form = nullptr;
    TComponentWatch FormAlive{nullptr};
    TPanel* Panel = nullptr;
    TImage* Image = nullptr;
    TFreer Freer;
};

TEST_P(HandlerFreesTest, DispatchStopsTouchingWhatTheHandlerFreed) {
    const TFreeCase& c = GetParam();
    TControl* owner = c.Event == TFreeingEvent::KeyPress ? static_cast<TControl*>(Panel)
                      : c.OnPanel                        ? static_cast<TControl*>(Panel)
                                                         : static_cast<TControl*>(Image);
    if (c.Event == TFreeingEvent::KeyPress) Form->SetActiveControl(Panel);
    // For a key to free the form, the handler sits on the form itself, and key preview brings the
    // key there before the active panel.
    if (c.Event == TFreeingEvent::KeyPress && c.Freed == TFreed::Form) {
        Form->SetKeyPreview(true);
        owner = Form;
    }
    Bind(owner, c.Event);
    TComponent* const victims[] = {Form, Image, Panel};
    Freer.Victim = victims[static_cast<int>(c.Freed)];
    // The watches are made while the three objects still exist; after Fire the plain pointers may
    // dangle, and the watches are what can be asked.
    const TComponentWatch form(Form), image(Image), panel(Panel);

    Fire(c.Event, c.OnPanel);

    // One call even where the gesture goes on after the freeing: no later step reaches the handler
    // of a freed control.
    EXPECT_EQ(Freer.Calls, 1);
    EXPECT_EQ(form.Alive(), c.Freed != TFreed::Form);
    EXPECT_FALSE(image.Alive()) << "it goes with the form or the panel, or by itself";
    EXPECT_EQ(panel.Alive(), c.Freed != TFreed::Form && c.Freed != TFreed::Panel);
    EXPECT_EQ(GetCaptureControl(), nullptr);
    if (!form.Alive()) return;
    // What is left goes on working: the pointer and keys reach it, nothing stale.
    TRecorder log;
    log.Watch(Form, "form");
    Form->SetKeyPreview(false);
    // The image is gone in each case, so the click lands on the panel or, where that was freed
    // too, on the form itself.
    PlatformTest::Click(Form, 35, 35);
    PlatformTest::KeyPress(Form, 'b');
    PlatformTest::MouseMove(Form, 150, 140);
    EXPECT_EQ(log.Log.back(), "form move 150,140");
    if (panel.Alive())
        EXPECT_EQ(Form->ActiveControl(), c.Event == TFreeingEvent::KeyPress ? Panel : nullptr);
    else
        EXPECT_EQ(Form->ActiveControl(), nullptr) << "no key goes to a freed control";
}

INSTANTIATE_TEST_SUITE_P(
    InputDispatch, HandlerFreesTest,
    testing::Values(
        TFreeCase{"FormFromMouseUp", TFreeingEvent::MouseUp, TFreed::Form},
        TFreeCase{"FormFromClick", TFreeingEvent::Click, TFreed::Form},
        TFreeCase{"FormFromClickOfAWindowedControl", TFreeingEvent::Click, TFreed::Form, true},
        TFreeCase{"FormFromMouseDown", TFreeingEvent::MouseDown, TFreed::Form},
        TFreeCase{"FormFromDblClick", TFreeingEvent::DblClick, TFreed::Form},
        TFreeCase{"FormFromMouseMove", TFreeingEvent::MouseMove, TFreed::Form},
        TFreeCase{"FormFromMouseEnter", TFreeingEvent::MouseEnter, TFreed::Form},
        TFreeCase{"FormFromMouseLeave", TFreeingEvent::MouseLeave, TFreed::Form},
        TFreeCase{"FormFromItsKeyPreview", TFreeingEvent::KeyPress, TFreed::Form},
        TFreeCase{"ControlFromMouseUp", TFreeingEvent::MouseUp, TFreed::Image},
        TFreeCase{"ControlFromClick", TFreeingEvent::Click, TFreed::Image},
        TFreeCase{"WindowedControlFromItsClick", TFreeingEvent::Click, TFreed::Panel, true},
        TFreeCase{"ParentOfTheControlFromMouseUp", TFreeingEvent::MouseUp, TFreed::Panel},
        TFreeCase{"ControlFromMouseDown", TFreeingEvent::MouseDown, TFreed::Image},
        TFreeCase{"ControlFromDblClick", TFreeingEvent::DblClick, TFreed::Image},
        TFreeCase{"ControlFromMouseMove", TFreeingEvent::MouseMove, TFreed::Image},
        TFreeCase{"ControlFromMouseEnter", TFreeingEvent::MouseEnter, TFreed::Image},
        TFreeCase{"ControlFromMouseLeave", TFreeingEvent::MouseLeave, TFreed::Image},
        TFreeCase{"ActiveControlFromItsKeyPress", TFreeingEvent::KeyPress, TFreed::Panel}),
    TestSupport::RowName());

// The same through the form's real window: a click delivered by Qt frees the form, and the
// window goes once that event has been handled.
TEST_F(InputDispatch, AFormFreedByAClickInItsWindowTakesTheWindowAlong) {
    TForm* form = MakeForm(200, 150).release();
    auto* image = new TImage(form);
    image->SetParent(form);
    image->SetBounds(10, 10, 30, 30);
    TFreer freer;
    freer.Victim = form;
    image->OnClick = {&freer, &TFreer::Notify};
    form->Show();
    // Turns null by itself when the widget is destroyed, so the window can be checked after the
    // form is gone.
    const QPointer<QWidget> window(HostOf(form));
    const TComponentWatch formAlive(form);
    const QPointF at(20, 20);
    const QPointF global = window->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    // The click handler frees the form inside this call, while the window is still handling the
    // event, so the window itself must not be destroyed before the call returns.
    QCoreApplication::sendEvent(window, &release);
    EXPECT_EQ(freer.Calls, 1);
    EXPECT_FALSE(formAlive.Alive());
    // Processing events outside a running event loop does not carry out deferred deletions, so
    // they are sent by hand before the window is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PlatformTest::ProcessMessages();
    EXPECT_TRUE(window.isNull()) << "the window is deleted once its event returned";
}

} // namespace
