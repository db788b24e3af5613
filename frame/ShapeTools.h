#pragma once

// Folder frame/: the skinned borderless base form TVistaForm: layout, moving and resizing,
// frame painting and the caption buttons; over graphics/ and platform/.

// Window regions of the skinned form: the outline the window manager clips the window to.

#include "platform/core/Types.h"

class TWinControl;

// Rounded top corners along a Diameter x Diameter ellipse; square bottom corners.
void SetTopRoundRegion(TWinControl* Control, const TRect& Bounds, int Diameter);
// All four corners rounded.
void SetRoundRegion(TWinControl* Control, const TRect& Bounds, int Diameter);
// Moves the rectangle to the origin, keeping its size.
void ZeroOriginRect(TRect& Rect);
