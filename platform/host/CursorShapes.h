#pragma once

// The Qt pointer shape of each of our pointer shapes (crDefault and unknown ones: the
// arrow), for the pointer over every window and over each form's window.

#include "platform/kernel/Control.h"

#include <QtCore/qnamespace.h>

Qt::CursorShape QtCursorShape(TCursor cursor);
