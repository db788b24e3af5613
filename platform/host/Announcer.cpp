/*
 * Keeps the text of an announcement in a hidden child widget of the form's window and presents it
 * to Qt as that widget's accessible name. Announce finds or makes the widget, stores the text and,
 * while accessibility is active, hides and shows the widget; LastAnnouncement reads the stored
 * text back. Both go through AnnouncementOf, which installs the interface factory before it makes
 * a widget.
 */
#include "platform/host/Announcer.h"

#include "platform/host/FormHost.h"
#include "platform/kernel/Form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

namespace {

// The invisible object of one window that carries its announcements.
class TAnnouncement : public QWidget {
public:
    explicit TAnnouncement(QWidget* window) : QWidget(window) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        // An explicit hide keeps the widget from appearing together with a window that is shown
        // later.
        hide();
    }

    QString Text;

protected:
    void paintEvent(QPaintEvent*) override {}
};

class TAnnouncementAccessible : public QAccessibleWidget {
public:
    explicit TAnnouncementAccessible(TAnnouncement* widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        // Read from the widget at each request, so a new text needs no new interface.
        if (t == QAccessible::Name) return static_cast<TAnnouncement*>(widget())->Text;
        return {};
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = false;
        return state;
    }
};

QAccessibleInterface* AnnouncementFactory(const QString&, QObject* object) {
    if (auto* announcement = dynamic_cast<TAnnouncement*>(object))
        return new TAnnouncementAccessible(announcement);
    // Null lets Qt ask the other installed factories about objects of another class.
    return nullptr;
}

void InstallFactory() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(AnnouncementFactory);
}

TAnnouncement* AnnouncementOf(TForm* form, bool create) {
    TFormHost* host = form ? HostOf(form) : nullptr;
    if (!host) return nullptr;
    // The class has no meta-object of its own, so Qt's casts cannot tell it from other
    // widgets.
    for (QObject* child : host->children())
        if (auto* found = dynamic_cast<TAnnouncement*>(child)) return found;
    // A mere question for the last text leaves the window without a widget.
    if (!create) return nullptr;
    InstallFactory();
    return new TAnnouncement(host);
}

} // namespace

void Announce(TForm* form, const std::string& text) {
    TAnnouncement* announcement = AnnouncementOf(form, true);
    if (!announcement) return;
    // Stored before the check for a listener, so LastAnnouncement also answers without a screen
    // reader.
    announcement->Text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (!QAccessible::isActive()) return;
    // Showing it again is what makes a screen reader speak it, the same text too.
    announcement->hide();
    announcement->show();
}

std::string LastAnnouncement(TForm* form) {
    TAnnouncement* announcement = AnnouncementOf(form, false);
    return announcement ? announcement->Text.toStdString() : std::string();
}
