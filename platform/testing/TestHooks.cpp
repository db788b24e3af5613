/*
 * Feeds input to forms and reads back what they show. Mouse events and typed characters go
 * straight into TInputDispatcher, while PressKey and HoldKey build Qt key events and send them to
 * a widget, so Qt's own key handling takes part. The accessibility functions query the interfaces
 * beneath the form's host widget afresh on each call and keep no pointers in between. The event
 * log is a process-wide list that a Qt update handler fills while a TAccessibleEventLog lives.
 * Whatever the input only posts or queues takes effect once ProcessMessages has run.
 */
#include "platform/testing/TestHooks.h"

#include "platform/host/FormHost.h"
#include "platform/host/ListView.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/Form.h"
#include "platform/kernel/InputDispatcher.h"
#include "platform/kernel/Mouse.h"
#include "platform/kernel/WindowSystem.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <stdexcept>
#include <utility>

namespace PlatformTest {

namespace {

// Moves the pointer as well as converting the point, so a handler that reads Mouse->CursorPos
// during the dispatch finds the place of the event. It therefore has to run before the dispatcher
// is called.
TPoint ScreenPoint(TForm* form, int x, int y) {
    const TPoint screen = form->ClientToScreen({x, y});
    Mouse->SetCursorPos(screen);
    return screen;
}

// A press reports its own button as held, as Windows mouse messages do. A button that is neither
// left nor right counts as the middle one.
TShiftState WithButton(TShiftState shift, TMouseButton button) {
    return shift + TShiftState{button == mbLeft ? ssLeft : button == mbRight ? ssRight : ssMiddle};
}

// Text is what the key event carries as typed text, empty for keys that type nothing. Keypad adds
// Qt::KeypadModifier, which is all that tells "KP_Subtract" from "minus".
struct TNamedKey {
    const char* Name;
    int Key;
    const char* Text;
    bool Keypad;
};

constexpr TNamedKey Keys[] = {
    {"Return", Qt::Key_Return, "\r", false},
    {"KP_Enter", Qt::Key_Enter, "\r", true},
    {"Delete", Qt::Key_Delete, "\x7f", false},
    {"Insert", Qt::Key_Insert, "", false},
    {"Escape", Qt::Key_Escape, "\x1b", false},
    {"BackSpace", Qt::Key_Backspace, "\b", false},
    {"Left", Qt::Key_Left, "", false},
    {"Right", Qt::Key_Right, "", false},
    {"Up", Qt::Key_Up, "", false},
    {"Down", Qt::Key_Down, "", false},
    {"minus", Qt::Key_Minus, "-", false},
    {"plus", Qt::Key_Plus, "+", false},
    {"KP_Subtract", Qt::Key_Minus, "-", true},
    {"KP_Add", Qt::Key_Plus, "+", true},
    {"Tab", Qt::Key_Tab, "\t", false},
    {"space", Qt::Key_Space, " ", false},
};

// A role without a name here comes out as its decimal number, so a test can still see and match
// it.
QString RoleName(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
        return "push button";
    case QAccessible::Link:
        return "link";
    case QAccessible::Slider:
        return "slider";
    case QAccessible::StaticText:
        return "static text";
    case QAccessible::EditableText:
        return "text";
    case QAccessible::Notification:
        return "notification";
    case QAccessible::Table:
        return "table";
    case QAccessible::Tree:
        return "tree";
    case QAccessible::TreeItem:
        return "tree item";
    case QAccessible::ColumnHeader:
        return "column header";
    default:
        return QString::number(role);
    }
}

// Selection and SelectionAdd share one word, so the log does not tell them apart. Types without a
// name come out as numbers.
QString EventName(QAccessible::Event type) {
    switch (type) {
    case QAccessible::Focus:
        return "focus";
    case QAccessible::ObjectShow:
        return "show";
    case QAccessible::ObjectHide:
        return "hide";
    case QAccessible::NameChanged:
        return "name";
    case QAccessible::DescriptionChanged:
        return "description";
    case QAccessible::ValueChanged:
        return "value";
    case QAccessible::StateChanged:
        return "state";
    case QAccessible::TextInserted:
        return "insert";
    case QAccessible::TextRemoved:
        return "remove";
    case QAccessible::TextUpdated:
        return "update";
    case QAccessible::TextCaretMoved:
        return "caret";
    case QAccessible::Selection:
    case QAccessible::SelectionAdd:
        return "select";
    default:
        return QString::number(type);
    }
}

// Qt takes the update handler as a plain function pointer, which cannot carry a log object, so the
// lines live in one static list. This is why two logs cannot live side by side.
std::vector<std::string>& LoggedEvents() {
    static std::vector<std::string> events;
    return events;
}

// What a screen reader's bridge does when it starts listening; headless there is none.
void SetAccessibilityActive(bool active) {
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    // Without a platform integration, or with one that offers no accessibility, the switch does
    // nothing.
    if (QPlatformAccessibility* accessibility =
            integration ? integration->accessibility() : nullptr)
        accessibility->setActive(active);
}

// Qt calls this for each accessibility update while a log is installed. Name and role are read at
// that moment, so a line keeps the name the object had then. The event type decides which subclass
// the event is cast to, so a new case needs the class that Qt uses for that type.
void LogAccessibleEvent(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    QString line = EventName(event->type());
    // An event whose object has no accessible interface is logged by its event word alone.
    if (iface) line += " " + RoleName(iface->role()) + " " + iface->text(QAccessible::Name);
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        line +=
            QString(" '%1' at %2").arg(inserted->textInserted()).arg(inserted->changePosition());
        break;
    }
    case QAccessible::TextRemoved: {
        const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        line += QString(" '%1' at %2").arg(removed->textRemoved()).arg(removed->changePosition());
        break;
    }
    case QAccessible::TextCaretMoved:
        line += QString(" at %1").arg(
            static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
        break;
    case QAccessible::ValueChanged:
        line += " " + static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
        break;
    default:
        break;
    }
    LoggedEvents().push_back(line.toStdString());
}

// Only a list view has a native widget here. Other controls, and a null control, give nullptr,
// which callers must check.
QWidget* NativeWidgetOf(TWinControl* control) {
    auto* view = dynamic_cast<TListView*>(control);
    return view ? static_cast<QWidget*>(view->NativeWidget()) : nullptr;
}

// Looks at the window's direct children only and takes the first whose name matches exactly, case
// included. When two children share a name, the later one cannot be reached this way.
QAccessibleInterface* AccessibleChild(TForm* form, const std::string& name) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(HostOf(form));
    if (!window) return nullptr;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        if (child && child->text(QAccessible::Name) == QString::fromStdString(name)) return child;
    }
    return nullptr;
}

} // namespace

void RenderForm(TForm* form, TBitmap* target) {
    form->RenderTo(target);
}

void MouseMove(TForm* form, int x, int y, TShiftState shift) {
    const TPoint screen = ScreenPoint(form, x, y);
    TInputDispatcher::Instance().MouseMove(form, shift, {x, y}, screen);
}

void MouseWheel(TForm* form, int x, int y, int delta) {
    // ScreenPoint is evaluated as an argument, so the pointer has already moved when the
    // dispatcher's MouseWheel starts.
    TInputDispatcher::Instance().MouseWheel(form, {}, delta, {x, y}, ScreenPoint(form, x, y));
}

void MouseDown(TForm* form, int x, int y, TMouseButton button, TShiftState shift) {
    const TPoint screen = ScreenPoint(form, x, y);
    // The last argument marks the second press of a double click, which only DoubleClick sends.
    TInputDispatcher::Instance().MouseDown(form, button, WithButton(shift, button), {x, y}, screen,
                                           false);
}

// The shift state goes through as given: the released button is not added, since it is no longer
// down.
void MouseUp(TForm* form, int x, int y, TMouseButton button, TShiftState shift) {
    const TPoint screen = ScreenPoint(form, x, y);
    TInputDispatcher::Instance().MouseUp(form, button, shift, {x, y}, screen);
}

void Click(TForm* form, int x, int y, TMouseButton button) {
    MouseMove(form, x, y);
    MouseDown(form, x, y, button);
    MouseUp(form, x, y, button);
}

void DoubleClick(TForm* form, int x, int y) {
    MouseMove(form, x, y);
    MouseDown(form, x, y);
    MouseUp(form, x, y);
    // Converted anew, because handlers of the first click may have moved the form.
    const TPoint screen = ScreenPoint(form, x, y);
    TInputDispatcher::Instance().MouseDown(form, mbLeft, {ssLeft}, {x, y}, screen, true);
    MouseUp(form, x, y);
}

void MouseLeave(TForm* form) {
    TInputDispatcher::Instance().MouseLeft(form);
}

// Sends the character alone. No key-down or key-up goes with it, so a test of those handlers calls
// KeyDown and KeyUp itself.
void KeyPress(TForm* form, char key) {
    TInputDispatcher::Instance().KeyChar(form, key);
}

void KeyDown(TForm* form, WORD key, TShiftState shift) {
    TInputDispatcher::Instance().KeyDown(form, key, shift);
}

void KeyUp(TForm* form, WORD key, TShiftState shift) {
    TInputDispatcher::Instance().KeyUp(form, key, shift);
}

namespace {

// A Code of 0 means that no key has been recognised yet.
struct TKeyStroke {
    int Code = 0;
    Qt::KeyboardModifiers Modifiers;
    QString Text;
};

// Strips the prefixes in a fixed order, ctrl first and then shift. "ctrl+shift+Tab" thus gets both
// modifiers, while "shift+ctrl+a" is left as "ctrl+a" after the loop, matches no key and throws.
TKeyStroke KeyStrokeOf(const std::string& key) {
    std::string name = key;
    TKeyStroke stroke;
    for (const auto& [prefix, modifier] :
         {std::pair{"ctrl+", Qt::ControlModifier}, std::pair{"shift+", Qt::ShiftModifier}}) {
        const std::string p = prefix;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (name.rfind(p, 0) == 0) {
            stroke.Modifiers |= modifier;
            name = name.substr(p.size());
        }
    }
    const bool ctrl = stroke.Modifiers & Qt::ControlModifier;
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        // Qt's letter codes are consecutive: "ctrl+c" gives Key_A + 2, which is Key_C, and the
        // text is character 3.
        stroke.Code = Qt::Key_A + (name[0] - 'a');
        // With Ctrl a letter types its control character.
        stroke.Text = ctrl ? QString(QChar(name[0] - 'a' + 1)) : QString::fromStdString(name);
    } else if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        stroke.Code = Qt::Key_0 + (name[0] - '0');
        stroke.Text = QString::fromStdString(name);
    } else {
        for (const TNamedKey& row : Keys) {
            if (name != row.Name) continue;
            stroke.Code = row.Key;
            stroke.Text = QString::fromLatin1(row.Text);
            if (row.Keypad) stroke.Modifiers |= Qt::KeypadModifier;
        }
    }
    // Upper-case letters end here too, as only "a" to "z" are accepted; a capital is asked for
    // with "shift+".
    if (!stroke.Code) throw std::invalid_argument("PressKey: no key named " + key);
    // Shift+Tab reaches Qt as Backtab.
    if (stroke.Code == Qt::Key_Tab && (stroke.Modifiers & Qt::ShiftModifier))
        stroke.Code = Qt::Key_Backtab;
    return stroke;
}

// A null target means the form's window. A control without a native widget throws instead of
// falling back to the window, so a test cannot press keys in the wrong place unnoticed.
QWidget* KeyTarget(TForm* form, TWinControl* target) {
    QWidget* widget = target ? NativeWidgetOf(target) : HostOf(form);
    if (!widget) throw std::invalid_argument("PressKey: the target has no native widget");
    return widget;
}

void SendKey(QWidget* widget, QEvent::Type type, const TKeyStroke& stroke, bool autoRepeat) {
    // The event can live on the stack because sendEvent delivers it before returning. It goes to
    // this widget whether or not the widget has the focus.
    QKeyEvent event(type, stroke.Code, stroke.Modifiers, stroke.Text, autoRepeat);
    QApplication::sendEvent(widget, &event);
}

} // namespace

void PressKey(TForm* form, const std::string& key, TWinControl* target) {
    HoldKey(form, key, 0, target);
}

// With repeats = 2 the widget gets press, release, press, release, press, release, the middle four
// marked as auto-repeat. With 0 it gets a plain press and release, which is what PressKey uses.
// Key and widget are resolved first, so a wrong name throws before anything is sent. The widget is
// looked up once and must outlive whatever the key sets off.
void HoldKey(TForm* form, const std::string& key, int repeats, TWinControl* target) {
    const TKeyStroke stroke = KeyStrokeOf(key);
    QWidget* widget = KeyTarget(form, target);
    SendKey(widget, QEvent::KeyPress, stroke, false);
    for (int i = 0; i < repeats; ++i) {
        SendKey(widget, QEvent::KeyRelease, stroke, true);
        SendKey(widget, QEvent::KeyPress, stroke, true);
    }
    SendKey(widget, QEvent::KeyRelease, stroke, false);
}

void FocusNative(TWinControl* control) {
    QWidget* widget = NativeWidgetOf(control);
    if (!widget) return;
    widget->activateWindow();
    widget->setFocus(Qt::OtherFocusReason);
    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    // The focus may not arrive while the window is inactive, so the widget is then sent the event
    // by hand and its focus-in handling still runs. That does not make it Qt's focus widget, so
    // HasNativeFocus can still be false.
    if (!widget->hasFocus()) QApplication::sendEvent(widget, &focus);
}

bool HasNativeFocus(TForm* form, TWinControl* control) {
    QWidget* widget = control ? NativeWidgetOf(control) : HostOf(form);
    return widget && widget->hasFocus();
}

void ActivateWindow(TForm* form) {
    // Activation is a request to the window system, and its outcome arrives as events, which
    // ProcessMessages then handles.
    HostOf(form)->activateWindow();
    ProcessMessages();
}

// Takes a snapshot of the window's direct children. The values are copied, so the result stays as
// it was when the form changes later. It is empty when the window has no accessible interface.
std::vector<TAccessibleChild> AccessibleChildren(TForm* form) {
    std::vector<TAccessibleChild> children;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(HostOf(form));
    if (!window) return children;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        if (!child) continue;
        TAccessibleChild item;
        item.Role = RoleName(child->role()).toStdString();
        item.Name = child->text(QAccessible::Name).toStdString();
        item.Description = child->text(QAccessible::Description).toStdString();
        item.Value = child->text(QAccessible::Value).toStdString();
        // A child without an action interface keeps empty Actions and Shortcut. Several key
        // bindings for the press action are joined with spaces.
        if (QAccessibleActionInterface* actions = child->actionInterface()) {
            for (const QString& action : actions->actionNames())
                item.Actions.push_back(action.toStdString());
            item.Shortcut = actions->keyBindingsForAction(QAccessibleActionInterface::pressAction())
                                .join(' ')
                                .toStdString();
        }
        item.Focusable = child->state().focusable;
        item.Focused = child->state().focused;
        const QRect r = child->rect();
        // The edges are computed from the width and height because QRect::right() is x + width -
        // 1: at x = 10 with a width of 5 it gives 14, while the right edge wanted here is 15.
        item.ScreenRect = Rect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
        children.push_back(item);
    }
    return children;
}

bool DoAccessibleAction(TForm* form, const std::string& name, const std::string& action) {
    QAccessibleInterface* child = AccessibleChild(form, name);
    QAccessibleActionInterface* actions = child ? child->actionInterface() : nullptr;
    const QString wanted = QString::fromStdString(action);
    // doAction returns nothing, so an action the child does not offer has to be caught beforehand.
    // A true result says that the action was asked for, not that its effect has happened.
    if (!actions || !actions->actionNames().contains(wanted)) return false;
    actions->doAction(wanted);
    return true;
}

bool SetAccessibleText(TForm* form, const std::string& name, const std::string& text) {
    QAccessibleInterface* child = AccessibleChild(form, name);
    QAccessibleEditableTextInterface* editable = child ? child->editableTextInterface() : nullptr;
    QAccessibleTextInterface* current = child ? child->textInterface() : nullptr;
    if (!editable || !current) return false;
    // Replaces the range from 0 to the current length, which is why the text interface is needed
    // beside the editable one. For "AB" that is the range 0 to 2.
    editable->replaceText(0, current->characterCount(), QString::fromStdString(text));
    return true;
}

int AccessibleCaret(TForm* form, const std::string& name) {
    QAccessibleInterface* child = AccessibleChild(form, name);
    QAccessibleTextInterface* text = child ? child->textInterface() : nullptr;
    return text ? text->cursorPosition() : -1;
}

bool SetAccessibleValue(TForm* form, const std::string& name, int value) {
    QAccessibleInterface* child = AccessibleChild(form, name);
    QAccessibleValueInterface* slider = child ? child->valueInterface() : nullptr;
    if (!slider) return false;
    // The call reports nothing back, so true means only that the child takes values. What the
    // value became can be read with AccessibleChildren.
    slider->setCurrentValue(value);
    return true;
}

// Works byte by byte, so a character that UTF-8 encodes in two bytes arrives as two KeyPress
// calls.
void TypeText(TForm* form, const std::string& text) {
    for (char c : text)
        KeyPress(form, c);
}

TAccessibleEventLog::TAccessibleEventLog() {
    LoggedEvents().clear();
    // The handler is in place before accessibility is turned on, so events raised by turning it on
    // are logged as well.
    QAccessible::installUpdateHandler(LogAccessibleEvent);
    SetAccessibilityActive(true);
}

// Undoes the constructor in reverse order. It leaves accessibility off and no handler installed,
// whatever stood before the log.
TAccessibleEventLog::~TAccessibleEventLog() {
    SetAccessibilityActive(false);
    QAccessible::installUpdateHandler(nullptr);
    LoggedEvents().clear();
}

// Returns a copy, which later events and Clear leave untouched.
std::vector<std::string> TAccessibleEventLog::Events() const {
    return LoggedEvents();
}

// A case-sensitive substring search that keeps the order of arrival; an empty part matches each
// line.
std::vector<std::string> TAccessibleEventLog::Matching(const std::string& part) const {
    std::vector<std::string> found;
    for (const std::string& event : LoggedEvents())
        if (event.find(part) != std::string::npos) found.push_back(event);
    return found;
}

// Drops the lines so far but goes on listening, so a test can look at just what its next step
// causes.
void TAccessibleEventLog::Clear() {
    LoggedEvents().clear();
}

// Twice: what the first round posts for right away (a zero timer, a queued call) is
// handled as well, as the event loop would before it waits. Work that the events started
// on other threads is waited for before the posted messages go out, so that what it posts
// is delivered in the same round, as on a machine fast enough to have finished it.
void ProcessMessages() {
    for (int round = 0; round < 2; ++round) {
        // Before the application has started, Qt's events are left alone, and only the work beside
        // and the posted messages are handled.
        if (Application->Started()) WindowSystem().ProcessEvents();
        Application->WaitForWorkBeside();
        Application->DeliverPostedMessages();
    }
}

void ResetApplication() {
    Application->ResetForTesting();
}

// There is one hook for all forms, and a new one replaces the last. A hook that captures a test's
// locals must be replaced with an empty one before they go out of scope.
void SetPaintedHook(std::function<void(TForm*)> hook) {
    TFormHost::PaintedHook() = std::move(hook);
}

} // namespace PlatformTest
