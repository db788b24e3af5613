#pragma once

// Saves a canvas's pen, brush, font, origin, clip and pen position and puts them back when
// it goes out of scope, on every path. A parent painting its children uses one per child:
//     TCanvasStateSaver saved(canvas);
//     canvas->MoveOrigin(child.Left, child.Top);
//     canvas->IntersectClipRect(Rect(0, 0, child.Width, child.Height));
//     child.Paint();

#include "platform/Brush.h"
#include "platform/Font.h"
#include "platform/Pen.h"
#include "platform/Types.h"

class TCanvas;

class TCanvasStateSaver {
public:
    explicit TCanvasStateSaver(TCanvas* canvas);
    ~TCanvasStateSaver();
    TCanvasStateSaver(const TCanvasStateSaver&) = delete;
    TCanvasStateSaver& operator=(const TCanvasStateSaver&) = delete;

private:
    TCanvas* FCanvas;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TPoint FOrigin;
    TPoint FPenPos;
    bool FHasClip;
    TRect FClip;
};
