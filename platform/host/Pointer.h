#pragma once

// The pointer as Qt sees it, in screen coordinates. On Wayland no client may place the
// pointer (SetPointerPos leaves it where it is), and it is seen only over the program's own
// windows: once it has left them, it is reported just outside the edge it crossed. Nothing
// is known, and nothing placed, while no Qt GUI application exists.

#include "platform/core/Types.h"

#include <optional>

std::optional<TPoint> QtPointerPos();
void QtSetPointerPos(const TPoint& pos);
