/*
 * Runs OnChange for pictures; setting an unchanged transparency stays silent.
 */
#include "platform/graphics/Graphic.h"

void TGraphic::SetTransparent(bool value) {
    if (value == FTransparent) return;
    FTransparent = value;
    Modified();
}

void TGraphic::Modified() {
    if (OnChange) OnChange();
}
