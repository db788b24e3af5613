/*
 * Answers a paint message by counting it, then calling Paint.
 */
#include "platform/kernel/GraphicControl.h"

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

void TGraphicControl::WMPaint(TMessage&) {
    CountPaint();
    Paint();
}
