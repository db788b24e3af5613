/*
 * Reads and places the pointer through the window system, backed by one remembered position that
 * is used when no system exists or it reports none.
 */
#include "platform/kernel/Mouse.h"

#include "platform/kernel/WindowSystem.h"

namespace {

TPoint& RememberedPos() {
    static TPoint pos;
    return pos;
}

} // namespace

TMouse* TMouseRef::Get() {
    static TMouse mouse;
    return &mouse;
}

TPoint TMouse::CursorPos() const {
    if (!HasWindowSystem()) return RememberedPos();
    return WindowSystem().PointerPos().value_or(RememberedPos());
}

void TMouse::SetCursorPos(const TPoint& value) {
    // Stored even with a window system, as CursorPos falls back on it.
    RememberedPos() = value;
    if (HasWindowSystem()) WindowSystem().SetPointerPos(value);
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
