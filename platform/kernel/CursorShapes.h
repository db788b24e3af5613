#pragma once

// The Qt pointer shape of each of our pointer shapes (crDefault and unknown ones: the
// arrow). Only platform/ includes this header (it pulls in Qt): the screen's override
// pointer and the forms' windows use it.

#include "platform/kernel/Control.h"

#include <QtCore/qnamespace.h>

Qt::CursorShape QtCursorShape(TCursor cursor);
