/*
 * Keeps a font's values and reports real changes: a setter given the current value returns at
 * once, otherwise it stores the value and runs OnChange. Size has no field of its own; it is
 * worked out from the height on reading and turned into a height on writing.
 */
#include "platform/graphics/Font.h"

#include <cmath>

namespace {

// Points and pixels at 96 pixels per inch, rounded half away from zero as the usual
// MulDiv-based conversion does.
int MulDivRounded(int value, int numerator, int denominator) {
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

} // namespace

void TFont::SetName(const std::string& value) {
    if (value == FName) return;
    FName = value;
    Changed();
}

void TFont::SetHeight(int value) {
    if (value == FHeight) return;
    FHeight = value;
    Changed();
}

// Height -11 gives -11 * 72 / 96 = -8.25, rounded to -8 and negated to 8. Several heights can
// share a size: -10 also reads as 8. A positive height reads as a negative size.
int TFont::Size() const {
    return -MulDivRounded(FHeight, 72, PixelsPerInch);
}

// 8 points are 10.67 pixels, so the height becomes -11.
void TFont::SetSize(int points) {
    SetHeight(-MulDivRounded(points, PixelsPerInch, 72));
}

void TFont::SetColor(TColor value) {
    if (value == FColor) return;
    FColor = value;
    Changed();
}

void TFont::SetStyle(TFontStyles value) {
    if (value == FStyle) return;
    FStyle = value;
    Changed();
}

bool TFont::SameAs(const TFont& other) const {
    return FName == other.FName && FHeight == other.FHeight && FColor == other.FColor &&
           FStyle == other.FStyle;
}

void TFont::Assign(const TFont& source) {
    if (SameAs(source)) return;
    FName = source.FName;
    FHeight = source.FHeight;
    FColor = source.FColor;
    FStyle = source.FStyle;
    Changed();
}

void TFont::Changed() {
    if (OnChange) OnChange();
}
