#pragma once

// Painters of the skinned form's caption images and of its border.
//
// A caption image is painted from scratch on every state change: a glassy face (a vertical
// gradient of the face colour, lightest at the top) whose outline depends on where the button
// stands in the group of visible buttons, then a glyph.
//
// Position codes: 1 left end, 2 middle, 3 right end, 4 single; 5..8 are the same shapes
// without the outer outline on a ground of ButtonKeyColor. Percent is how far toward white
// the lightest face row goes.

#include "platform/graphics/Color.h"

class TControl;
class TImage;
class TPanel;

// Painted where a caption image must show what lies behind it: the images are transparent
// and take their transparent colour from the bottom-left pixel.
inline constexpr TColor ButtonKeyColor = 0x0000000B;

// Columns of the face's gradient rows: L .. R - 1, with a lighter edge pixel at L - 1 and R.
void ButtonFaceSpan(int Position, int Width, int& L, int& R);

void PaintButtonFace(TImage* Image, TColor FaceColor, TColor FrameColor, int Position, int Percent);
void PaintMinimizeGlyph(TImage* Image, TColor FaceColor, TColor FrameColor, int Position,
                        int Percent);
void PaintMaximizeGlyph(TImage* Image, TColor FaceColor, TColor FrameColor, int Position,
                        int Percent);
void PaintRestoreGlyph(TImage* Image, TColor FaceColor, TColor FrameColor, int Position,
                       int Percent);
void PaintCloseGlyph(TImage* Image, TColor FaceColor, TColor FrameColor, int Position, int Percent);

// True when Form is among Control's parents (its parent, the parent's parent, ...).
bool IsInsideForm(const TControl* Control, const TControl* Form);

// The two rings around the main panel, the light and dark window edges, the dark outline
// with rounded top corners (all four when AllRound) and the hand-set corner pixels.
void PaintFrameBorder(TImage* Image, TPanel* Panel, bool AllRound);
