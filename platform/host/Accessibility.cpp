/*
 * Presents a form's painted controls, which have no Qt objects of their own, to assistive
 * technology through Qt's accessibility interfaces. The form's host window lists them as one flat
 * run of children, ahead of its native ones. Interfaces are made on demand and kept in one map
 * from control to Qt id, so a control keeps the same interface for as long as it lives. Requests
 * travel inwards to the control's own handlers, run under Application->Guard; changes travel
 * outwards through the observer and become Qt events only while accessibility is active.
 * InstallAccessibility sets up both directions, and AccessibleControlGone has to be called for a
 * control that goes away, because its interface holds a bare pointer.
 */
#include "platform/host/Accessibility.h"

#include "platform/host/FormHost.h"
#include "platform/kernel/AccessibilityObserver.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/Form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// Null when there is no control, when it sits on no form, or when the form has no host; callers
// use that one test for all three cases.
TFormHost* HostOf(const TControl* control) {
    TForm* form = control ? control->ParentForm() : nullptr;
    return form ? HostOf(form) : nullptr;
}

void CollectShown(const TWinControl* parent, std::vector<TControl*>& shown) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* control = parent->Controls(i);
        // A hidden control takes its whole subtree with it, since the recursion below is skipped.
        // A visible control with role arNone is only left out itself: its children are still
        // collected.
        if (!control->Visible()) continue;
        if (control->AccessibleRole() != arNone) shown.push_back(control);
        if (auto* windowed = dynamic_cast<const TWinControl*>(control))
            CollectShown(windowed, shown);
    }
}

// The controls a form shows to assistive technology, in the order of the control tree.
std::vector<TControl*> ShownControls(TForm* form) {
    std::vector<TControl*> shown;
    if (form) CollectShown(form, shown);
    return shown;
}

QAccessible::Role QtRole(TAccessibleRole role) {
    switch (role) {
    case arPushButton:
        return QAccessible::Button;
    case arLink:
        return QAccessible::Link;
    case arSlider:
        return QAccessible::Slider;
    case arStaticText:
        return QAccessible::StaticText;
    case arEditableText:
        return QAccessible::EditableText;
    default:
        return QAccessible::NoRole;
    }
}

// The form's focused control, while its window has the keyboard.
bool HasFocus(TControl* control) {
    // A form can have a focused control while its window lacks the keyboard, so both are checked.
    // A host implies a parent form, which makes the ParentForm() call below valid.
    TFormHost* host = HostOf(control);
    return host && host->hasFocus() && control->ParentForm()->FocusedControl() == control;
}

// Control texts are UTF-8 in std::string, while Qt counts in UTF-16 units. Offsets in this code
// are therefore worked out on the converted QString, never on the bytes.
QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What an edit did to a text: at Position, Removed gave way to Inserted.
struct TTextChange {
    // Counted in QString units from the start of the text, and the same in the old and the new
    // text because what precedes it is shared.
    int Position = 0;
    QString Removed;
    QString Inserted;
};

// The smallest change that turns before into after: what they share at both ends stays.
TTextChange ChangeBetween(const QString& before, const QString& after) {
    // From "cat" to "cart": head stops at 2, where t meets r, and tail is 1 for the shared t.
    // Nothing is removed and "r" is inserted at position 2.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    // The tail may use only what the head left over. From "aa" to "aaa" head is 2, so tail stays 0
    // and "a" is inserted at 2; without the limit tail would reach 2 as well and the removed
    // length would be 2 - 2 - 2 = -2.
    qsizetype tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {static_cast<int>(head), before.mid(head, before.size() - head - tail),
            after.mid(head, after.size() - head - tail)};
}

} // namespace

// One painted control as assistive technology sees it. It holds no Qt object; Qt keeps it
// under an id until the control goes away.
class TControlAccessible : public QAccessibleInterface,
                           public QAccessibleActionInterface,
                           public QAccessibleValueInterface,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit TControlAccessible(TControl* control) : FControl(control) {}

    TControl* Control() const { return FControl; }

    bool isValid() const override { return FControl && HostOf(FControl); }
    // With no QObject behind it, Qt cannot find this interface by object. InterfaceOf therefore
    // registers it by hand, and the events are built from the interface itself.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        TFormHost* host = HostOf(FControl);
        return host ? host->windowHandle() : nullptr;
    }
    // Always the form's host, even for a control nested in another painted one, to match the flat
    // list the host gives. That is also why the child methods below report none.
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(HostOf(FControl));
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!FControl) return {};
        switch (t) {
        case QAccessible::Name:
            return FromUtf8(FControl->AccessibleName());
        case QAccessible::Description:
            return FromUtf8(FControl->AccessibleDescription());
        // An editable text reports its content as its value and a slider its words or number; the
        // other roles have no value.
        case QAccessible::Value:
            if (FControl->AccessibleRole() == arEditableText) return OwnText();
            return FControl->AccessibleRole() == arSlider ? ValueText() : QString();
        default:
            return {};
        }
    }
    // Only asks for the change: the control's handler decides what becomes of it, and nothing is
    // stored here.
    void setText(QAccessible::Text t, const QString& value) override {
        if (t == QAccessible::Value && FControl && FControl->AccessibleRole() == arEditableText)
            RequestText(value);
    }

    QRect rect() const override {
        TFormHost* host = HostOf(FControl);
        if (!host || !FControl->Showing()) return {};
        // Both areas are in form coordinates, so they can be cut against each other before the
        // corner is mapped to the screen. A control wholly outside the visible part of its parent
        // gets an empty rectangle, which childAt can then never hit.
        const TRect shown = AreaInForm().Intersect(ParentArea());
        if (shown.IsEmpty()) return {};
        return {host->mapToGlobal(QPoint(shown.Left, shown.Top)),
                QSize(shown.Width(), shown.Height())};
    }

    QAccessible::Role role() const override {
        return FControl ? QtRole(FControl->AccessibleRole()) : QAccessible::NoRole;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!FControl) {
            state.invalid = true;
            return state;
        }
        state.invisible = !FControl->Showing();
        state.disabled = !FControl->Enabled();
        state.readOnly = FControl->AccessibleRole() == arStaticText;
        state.editable = FControl->AccessibleRole() == arEditableText;
        state.linked = FControl->AccessibleRole() == arLink;
        state.focusable = FControl->TabStop();
        state.focused = HasFocus(FControl);
        return state;
    }

    // Tells Qt which extra interfaces the role supports; null means not supported. A slider
    // answers to both actions and value. The casts matter because each base sits at its own
    // address inside this object: a plain this returned as void* would be read as the wrong base.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (!FControl) return nullptr;
        const TAccessibleRole role = FControl->AccessibleRole();
        if (type == QAccessible::ActionInterface && role != arStaticText && role != arEditableText)
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::ValueInterface && role == arSlider)
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::TextInterface && role == arEditableText)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface && role == arEditableText)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return nullptr;
    }

    // ---- actions ----
    QStringList actionNames() const override {
        if (!FControl) return {};
        switch (FControl->AccessibleRole()) {
        case arPushButton:
        case arLink:
            return {pressAction()};
        case arSlider:
            return {increaseAction(), decreaseAction()};
        default:
            return {};
        }
    }
    void doAction(const QString& name) override {
        // Only actions that the role offers get through, so the last branch below can only be a
        // press.
        if (!FControl || !actionNames().contains(name)) return;
        // A slider at 5 asks for 6, or for 4 on a decrease. The range is not applied here: the
        // wanted value reaches OnAccessibleValue as it is.
        if (name == increaseAction())
            RequestValue(FControl->AccessibleValue() + 1);
        else if (name == decreaseAction())
            RequestValue(FControl->AccessibleValue() - 1);
        else
            PressLater();
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (name != pressAction() || FControl->AccessibleShortcut().empty()) return {};
        return {FromUtf8(FControl->AccessibleShortcut())};
    }

    // ---- value ----
    QVariant currentValue() const override {
        return FControl ? FControl->AccessibleValue() : QVariant();
    }
    void setCurrentValue(const QVariant& value) override {
        bool ok = false;
        const int wanted = value.toInt(&ok);
        // A value that does not convert to an integer is dropped without a request.
        if (ok) RequestValue(wanted);
    }
    QVariant maximumValue() const override {
        return FControl ? FControl->AccessibleMax() : QVariant();
    }
    QVariant minimumValue() const override {
        return FControl ? FControl->AccessibleMin() : QVariant();
    }
    // Matches the step of one that doAction takes.
    QVariant minimumStepSize() const override { return 1; }

    // ---- text: an editable text's whole text, no selection, the caret at its end ----
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // Has to agree with the caret event that AccessibleTextChanged sends, which takes its position
    // from here.
    int cursorPosition() const override { return characterCount(); }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString whole = OwnText();
        // Start is brought into the text first, then end into start..size, so the length is never
        // negative. For a text of 5, offsets -2 and 99 give the whole text, while 3 and 1 give an
        // empty string at 3.
        startOffset = std::clamp(startOffset, 0, static_cast<int>(whole.size()));
        endOffset = std::clamp(endOffset, startOffset, static_cast<int>(whole.size()));
        return whole.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(OwnText().size()); }
    // Where single characters lie is not worked out, so each one reports the control's whole
    // visible rectangle.
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return 0; }
    void scrollToSubstring(int, int) override {}
    // Reports the whole text as one run without attributes, so a caller stepping from run to run
    // is done after one.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // ---- editable text: each change asks for the text it would leave ----
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& inserted) override {
        replaceText(offset, offset, inserted);
    }
    // Deleting and inserting both come through here, with an empty replacement or an empty range.
    // For "hello", replacing 1..3 by "a" asks for "halo". Only the local copy is edited; the
    // control changes if its handler accepts the new text.
    void replaceText(int startOffset, int endOffset, const QString& replacement) override {
        if (!FControl) return;
        QString whole = OwnText();
        startOffset = std::clamp(startOffset, 0, static_cast<int>(whole.size()));
        endOffset = std::clamp(endOffset, startOffset, static_cast<int>(whole.size()));
        RequestText(whole.replace(startOffset, endOffset - startOffset, replacement));
    }

private:
    // Read from the control at each call, so there is no cached text that could fall behind it.
    QString OwnText() const { return FControl ? FromUtf8(FControl->AccessibleText()) : QString(); }

    // The control's own wording wins; the bare number is the fallback when it has none.
    QString ValueText() const {
        const std::string& words = FControl->AccessibleValueText();
        return words.empty() ? QString::number(FControl->AccessibleValue()) : FromUtf8(words);
    }

    void RequestText(const QString& wanted) {
        // The handler may remove the control, and this interface with it, so the lambda captures a
        // local pointer instead of this. It refers to text by reference and so has to run before
        // this method returns.
        TControl* control = FControl;
        if (!control->OnAccessibleText) return;
        const std::string text = wanted.toStdString();
        Application->Guard([control, &text] { control->OnAccessibleText(control, text); });
    }

    // The area the control stands for, in its form's client coordinates.
    TRect AreaInForm() const {
        // AccessibleArea is relative to the control. With the control at left 100 and an area from
        // 5 to 25, the result runs from 105 to 125; an empty area stands for the whole control.
        const TRect own = FControl->FormRect();
        const TRect area = FControl->AccessibleArea();
        if (area.IsEmpty()) return own;
        return {own.Left + area.Left, own.Top + area.Top, own.Left + area.Right,
                own.Top + area.Bottom};
    }

    // What of the parent can be seen: the area is cut to it.
    TRect ParentArea() const {
        // Without a parent the control's own rectangle is used, so the intersection in rect() cuts
        // nothing off.
        const TWinControl* parent = FControl->Parent();
        return parent ? parent->VisibleFormRect() : FControl->FormRect();
    }

    void RequestValue(int value) {
        TControl* control = FControl;
        // A control without a handler ignores the request, as in RequestText.
        if (!control->OnAccessibleValue) return;
        Application->Guard([control, value] { control->OnAccessibleValue(control, value); });
    }

    // Runs the press once the request is answered; the control may be gone by then.
    void PressLater() {
        // The timer carries the id and not a pointer. If the control goes away first,
        // AccessibleControlGone deletes the interface, the lookup by id finds nothing, and the
        // press is dropped; a captured this would dangle.
        const QAccessible::Id id = QAccessible::uniqueId(this);
        QTimer::singleShot(0, qApp, [id] {
            // The cast also rejects an id that has since been given to some other kind of
            // interface.
            auto* self = dynamic_cast<TControlAccessible*>(QAccessible::accessibleInterface(id));
            if (!self || !self->Control()) return;
            TControl* control = self->Control();
            Application->Guard([control] { control->AccessiblePress(); });
        });
    }

    // Not owned. It stays usable only because AccessibleControlGone deletes this object when the
    // control goes.
    TControl* FControl;
};

namespace {

// Never freed: controls may still go away while the program's statics are torn down.
std::unordered_map<TControl*, QAccessible::Id>& Registered() {
    static auto* ids = new std::unordered_map<TControl*, QAccessible::Id>;
    return *ids;
}

// Gives the one interface of a control, making it on first use. The map is keyed by address, so an
// entry left behind by a dead control would be handed to a new control allocated at the same
// place; AccessibleControlGone prevents that by erasing it.
TControlAccessible* InterfaceOf(TControl* control) {
    auto& ids = Registered();
    if (auto it = ids.find(control); it != ids.end())
        return static_cast<TControlAccessible*>(QAccessible::accessibleInterface(it->second));
    auto* created = new TControlAccessible(control);
    // Registering hands the object to Qt, which keeps it until deleteAccessibleInterface is called
    // with its id.
    ids.emplace(control, QAccessible::registerAccessibleInterface(created));
    return created;
}

// A form's window: its painted controls first, then its native children (the list view).
class TFormHostAccessible : public QAccessibleWidget {
public:
    explicit TFormHostAccessible(TFormHost* host) : QAccessibleWidget(host, QAccessible::Window) {}

    // This count, child() and indexOfChild() have to share one numbering. With 3 painted and 2
    // native children the count is 5, child(3) is the first native one, and the second native one
    // has index 4.
    int childCount() const override {
        return static_cast<int>(Shown().size()) + QAccessibleWidget::childCount();
    }

    QAccessibleInterface* child(int index) const override {
        if (index < 0) return nullptr;
        const std::vector<TControl*> shown = Shown();
        const int painted = static_cast<int>(shown.size());
        if (index < painted) return InterfaceOf(shown[index]);
        return QAccessibleWidget::child(index - painted);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<TControl*> shown = Shown();
        // A painted control that is not shown at the moment has no index, even though its
        // interface still exists.
        if (auto* painted = dynamic_cast<const TControlAccessible*>(child)) {
            for (std::size_t i = 0; i < shown.size(); ++i)
                if (shown[i] == painted->Control()) return static_cast<int>(i);
            return -1;
        }
        const int native = QAccessibleWidget::indexOfChild(child);
        // The -1 for an unknown child must not be shifted: with 3 painted controls it would become
        // 2, the index of the last painted one.
        return native < 0 ? -1 : native + static_cast<int>(shown.size());
    }

    // The painted control with the focus; a native one answers for itself.
    QAccessibleInterface* focusChild() const override {
        // The cast holds because HostInterfaceFactory makes this interface for a TFormHost only.
        TForm* form = static_cast<TFormHost*>(widget())->Form();
        TControl* focused = form ? form->FocusedControl() : nullptr;
        // HasFocus fails when a native child has the keyboard, since the host widget itself then
        // lacks it; the call falls through to Qt's own answer.
        if (focused && focused->AccessibleRole() != arNone && HasFocus(focused))
            return InterfaceOf(focused);
        return QAccessibleWidget::focusChild();
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const std::vector<TControl*> shown = Shown();
        // The topmost control comes last in the tree.
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            TControlAccessible* painted = InterfaceOf(*it);
            // The point and rect() are both in screen coordinates, and rect() is already cut to
            // the visible part, so a control scrolled out of view does not catch the point.
            if (painted->rect().contains(x, y)) return painted;
        }
        return QAccessibleObject::childAt(x, y);
    }

private:
    // Collected anew at each call, so controls added, hidden or removed in between are taken into
    // account.
    std::vector<TControl*> Shown() const {
        return ShownControls(static_cast<TFormHost*>(widget())->Form());
    }
};

QAccessibleInterface* HostInterfaceFactory(const QString&, QObject* object) {
    // Null for any other object lets Qt go on to its other factories.
    if (auto* host = dynamic_cast<TFormHost*>(object)) return new TFormHostAccessible(host);
    return nullptr;
}

// Only an interface that assistive technology may already know is worth telling about.
TControlAccessible* ListenedInterface(TControl* control) {
    // With no assistive technology active this returns before any interface is made, so change
    // notices cost next to nothing. The control is dereferenced here, so callers must not pass
    // null.
    if (!QAccessible::isActive() || control->AccessibleRole() == arNone || !HostOf(control))
        return nullptr;
    return InterfaceOf(control);
}

// Passes the control tree's changes on to Qt's accessibility.
class TQtAccessibilityObserver : public TAccessibilityObserver {
public:
    // Each notice goes to the function of the matching name below, which decides whether an event
    // is sent.
    void NameChanged(TControl* control) override { AccessibleNameChanged(control); }
    void ValueChanged(TControl* control) override { AccessibleValueChanged(control); }
    void TextChanged(TControl* control, const std::string& oldText) override {
        AccessibleTextChanged(control, oldText);
    }
    void FocusChanged(TControl* control) override { AccessibleFocusChanged(control); }
    void ControlGone(TControl* control) override { AccessibleControlGone(control); }
};

} // namespace

void InstallAccessibility() {
    // Later calls do nothing, so the factory and the observer are installed only once.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(HostInterfaceFactory);
    // Never freed: controls may still go away while the program's statics are destroyed.
    static auto* observer = new TQtAccessibilityObserver;
    SetAccessibilityObserver(observer);
}

void AccessibleNameChanged(TControl* control) {
    if (TControlAccessible* iface = ListenedInterface(control)) {
        // The event says only that the name changed; the new name is read back through text().
        QAccessibleEvent event(iface, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void AccessibleValueChanged(TControl* control) {
    if (TControlAccessible* iface = ListenedInterface(control)) {
        // Unlike a name change, this event carries the new value itself.
        QAccessibleValueChangeEvent event(iface, control->AccessibleValue());
        QAccessible::updateAccessibility(&event);
    }
}

// To be called once the control already holds its new text: that text is read from the control,
// and only the old one is passed in.
void AccessibleTextChanged(TControl* control, const std::string& oldText) {
    TControlAccessible* iface = ListenedInterface(control);
    if (!iface) return;
    // Only the part that changed: a screen reader says what was typed or removed, not the
    // whole text again.
    const TTextChange change =
        ChangeBetween(FromUtf8(oldText), FromUtf8(control->AccessibleText()));
    // Equal texts send nothing at all, not even the caret event at the end.
    if (change.Removed.isEmpty() && change.Inserted.isEmpty()) return;
    if (change.Inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(iface, change.Position, change.Removed);
        QAccessible::updateAccessibility(&event);
    } else if (change.Removed.isEmpty()) {
        QAccessibleTextInsertEvent event(iface, change.Position, change.Inserted);
        QAccessible::updateAccessibility(&event);
    } else {
        // Both parts are filled when something was replaced. One update event reports that as a
        // single step instead of a removal followed by an insertion.
        QAccessibleTextUpdateEvent event(iface, change.Position, change.Removed, change.Inserted);
        QAccessible::updateAccessibility(&event);
    }
    // The caret stays at the end of the text.
    QAccessibleTextCursorEvent caret(iface, iface->cursorPosition());
    QAccessible::updateAccessibility(&caret);
}

void AccessibleFocusChanged(TControl* control) {
    // Null is checked first because ListenedInterface would dereference it.
    if (!control || control->DrawsOwnFocus()) return;
    if (TControlAccessible* iface = ListenedInterface(control)) {
        QAccessibleEvent event(iface, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

// Runs whether or not accessibility is active, since the interface may have been made while it
// was. The control serves only as a map key and is never dereferenced, so the call also works for
// one that is partly destroyed.
void AccessibleControlGone(TControl* control) {
    auto& ids = Registered();
    const auto it = ids.find(control);
    if (it == ids.end()) return;
    const QAccessible::Id id = it->second;
    // Erased before the interface is deleted, so the map never holds the id of a deleted one.
    ids.erase(it);
    // Qt may have dropped the interface already, so the id is looked up before the delete.
    if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
}
