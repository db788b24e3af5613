#pragma once

// The mouse pointer: Mouse->CursorPos() and the window calls SetCursorPos/GetCursorPos, in
// screen coordinates. Without a display (none open yet) the position is only remembered.
// On Wayland the pointer cannot be placed (SetCursorPos leaves it where it is) and is seen
// only over the program's own windows: once it has left them, it is reported just outside
// the edge it crossed.

#include "platform/core/Types.h"

class TMouse {
public:
    TPoint CursorPos() const;
    void SetCursorPos(const TPoint& value);
};

class TMouseRef {
public:
    TMouse* operator->() const { return Get(); }
    static TMouse* Get();
};
inline constexpr TMouseRef Mouse{};

bool SetCursorPos(int X, int Y);
bool GetCursorPos(TPoint* Point);
