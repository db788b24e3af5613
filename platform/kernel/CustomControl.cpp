/*
 * Runs the inherited window painting first, so Paint draws over it.
 */
#include "platform/kernel/CustomControl.h"

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TCustomControl::PaintWindow() {
    TWinControl::PaintWindow();
    Paint();
}
