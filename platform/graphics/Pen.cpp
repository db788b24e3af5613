/*
 * Stores the pen's values and runs OnChange only when one really changes.
 */
#include "platform/graphics/Pen.h"

#include <algorithm>

void TPen::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Changed();
}

void TPen::SetWidth(int value) {
    // Clamping comes before the comparison, so SetWidth(0) on a pen of width 1 changes nothing and
    // does not notify.
    value = std::max(value, 1);
    if (value == FWidth) return;
    FWidth = value;
    Changed();
}

void TPen::SetStyle(TPenStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

// Several differing values still cause a single notification.
void TPen::Assign(const TPen& source) {
    if (FColor == source.FColor && FWidth == source.FWidth && FStyle == source.FStyle) return;
    FColor = source.FColor;
    FWidth = source.FWidth;
    FStyle = source.FStyle;
    Changed();
}

void TPen::Changed() {
    if (OnChange) OnChange();
}
