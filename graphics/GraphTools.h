#pragma once

#include <cstdint>

#include "platform/core/Types.h"
#include "platform/core/WinTypes.h"
#include "platform/graphics/Color.h"
#include "platform/kernel/Control.h"

class TCanvas;
class TGraphic;
class TLabel;

// Colour arithmetic on $00BBGGRR colour values. System colours are resolved
// before any channel is read; every colour built from channels has a zero top byte.

// Hue, saturation and lightness on a 0..240 scale.
void SplitHsl(TColor Color, std::uint8_t& H, std::uint8_t& S, std::uint8_t& L);
TColor MergeHsl(std::uint8_t H, std::uint8_t S, std::uint8_t L);

// Lightness reduced by Percent % (100 and above give black).
TColor ShadeColor(TColor Color, std::uint8_t Percent);
// Moved Percent % of the way to white; Percent <= 0 returns Color as it came.
TColor TintToWhite(TColor Color, std::int32_t Percent);
// Amount taken off every channel (green gets 2 back), clamped to 0..255.
TColor DimColor(TColor Color, std::int32_t Amount);
// Weight / 255 of Color1 and the rest of Color2.
TColor MixColors(TColor Color1, TColor Color2, std::uint8_t Weight);

// Canvas helpers used while painting. None keeps state between calls.

// Blends every pixel of a bitmap picture with Color: Weight / 255 of Color, the rest of the
// pixel. Pictures of other kinds are left alone.
void TintGraphic(TGraphic* Graphic, TColor Color, std::uint8_t Weight);
// Fills Rect one row at a time, starting with Color and lightening toward white by
// Amount / height percent per row: upward from the bottom row (FromBottom), downward from
// the top row, or from the middle row downward and then upward (FromMiddle, which wins).
// Leaves the brush clear when it painted.
void PaintGradientBand(TCanvas* Canvas, const TRect& Rect, TColor Color, std::int32_t Amount,
                       bool FromBottom, bool FromMiddle);
// A horizontal or vertical line (or a dot) as a one-pixel-wide brush fill from (X1, Y1)
// toward (X2, Y2), leaving the brush clear; any other line with the pen. Either way the
// end point is left out, except that a dot is painted.
void DrawLineOrBar(TCanvas* Canvas, int X1, int Y1, int X2, int Y2, TColor Color);
// Makes a top-level window layered: Percent 0 is opaque, 100 invisible; with a KeyColor
// other than clNone only that colour is made transparent. Needs an NT 5 or later system and
// the user library; every other extended style of the window is dropped.
void ApplyWindowTransparency(HWND Handle, std::int32_t Percent, TColor KeyColor);
// Draws the label's caption again over itself, after a grey shadow one pixel down and right
// (Mode 1) or a four-pass halo darkened from what lies beneath (any other Mode).
void PaintEmbossedCaption(TLabel* Label, std::int32_t Mode, TAlignment Alignment);
// The pixel (X, Y) of any picture kind; 0 without a picture, clInvalid outside it.
TColor PixelOfGraphic(const TGraphic* Graphic, int X, int Y);
