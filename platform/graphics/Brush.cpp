/*
 * Changes the brush's colour and style; Assign stores both before it notifies, so a listener hears
 * one call and never sees a half-copied brush.
 */
#include "platform/graphics/Brush.h"

void TBrush::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Changed();
}

void TBrush::SetStyle(TBrushStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

void TBrush::Assign(const TBrush& source) {
    if (FColor == source.FColor && FStyle == source.FStyle) return;
    FColor = source.FColor;
    FStyle = source.FStyle;
    Changed();
}

void TBrush::Changed() {
    if (OnChange) OnChange();
}
