#include "platform/host/Pointer.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <algorithm>

namespace {

bool HasGui() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Wayland lets no client place the pointer, nor see it outside the client's own windows:
// Qt knows it only from the events of our windows, and keeps its last position there after
// it has gone.
bool PointerOnlyInOwnWindows() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The point just outside Frame nearest to Last: where the pointer crossed the edge when
// it left the window.
QPoint JustOutside(const QRect& Frame, const QPoint& Last) {
    const int x = std::clamp(Last.x(), Frame.left(), Frame.right());
    const int y = std::clamp(Last.y(), Frame.top(), Frame.bottom());
    const int toLeft = x - Frame.left();
    const int toRight = Frame.right() - x;
    const int toTop = y - Frame.top();
    const int toBottom = Frame.bottom() - y;
    const int nearest = std::min({toLeft, toRight, toTop, toBottom});
    if (nearest == toLeft) return {Frame.left() - 1, y};
    if (nearest == toRight) return {Frame.right() + 1, y};
    if (nearest == toTop) return {x, Frame.top() - 1};
    return {x, Frame.bottom() + 1};
}

// Follows the pointer into and out of the program's windows where the system tells no
// more: after it has left them all, it stands just outside the window it left, so nothing
// of ours counts as under it.
class TPointerWatch : public QObject {
public:
    static TPointerWatch& Instance() {
        static TPointerWatch* watch = [] {
            auto* created = new TPointerWatch(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(created);
            return created;
        }();
        return *watch;
    }

    QPoint Pos() const { return FOutside ? FOutsidePos : QCursor::pos(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window) return false;
        if (event->type() == QEvent::Enter) {
            FInside = window;
            FOutside = false;
        } else if (event->type() == QEvent::Leave && FInside == window) {
            FOutsidePos = JustOutside(window->frameGeometry(), QCursor::pos());
            FInside = nullptr;
            FOutside = true;
        }
        return false;
    }

private:
    using QObject::QObject;

    QPointer<QWindow> FInside;
    QPoint FOutsidePos;
    bool FOutside = false;
};

} // namespace

std::optional<TPoint> QtPointerPos() {
    if (!HasGui()) return std::nullopt;
    const QPoint pos = PointerOnlyInOwnWindows() ? TPointerWatch::Instance().Pos() : QCursor::pos();
    return TPoint{pos.x(), pos.y()};
}

void QtSetPointerPos(const TPoint& pos) {
    if (!HasGui()) return;
    // Where the pointer cannot be placed it stays where the user left it; the watch starts
    // here, before the window shows, so it sees the pointer's first entry.
    if (PointerOnlyInOwnWindows()) {
        TPointerWatch::Instance();
        return;
    }
    QCursor::setPos(pos.X, pos.Y);
}
