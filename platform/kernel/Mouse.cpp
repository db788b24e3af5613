#include "platform/kernel/Mouse.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

TPoint& RememberedPos() {
    static TPoint pos;
    return pos;
}

bool HasGui() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

TMouse* TMouseRef::Get() {
    static TMouse mouse;
    return &mouse;
}

TPoint TMouse::CursorPos() const {
    if (!HasGui()) return RememberedPos();
    const QPoint pos = QCursor::pos();
    return {pos.x(), pos.y()};
}

void TMouse::SetCursorPos(const TPoint& value) {
    RememberedPos() = value;
    if (HasGui()) QCursor::setPos(value.X, value.Y);
}

bool SetCursorPos(int X, int Y) {
    Mouse->SetCursorPos({X, Y});
    return true;
}

bool GetCursorPos(TPoint* Point) {
    if (!Point) return false;
    *Point = Mouse->CursorPos();
    return true;
}
