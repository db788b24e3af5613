/*
 * Copies a canvas's drawing state on construction and writes it back on destruction, so the canvas
 * must outlive the saver and nested savers must end in reverse order.
 */
#include "platform/CanvasStateSaver.h"

#include "platform/Canvas.h"

TCanvasStateSaver::TCanvasStateSaver(TCanvas* canvas)
    : FCanvas(canvas), FOrigin(canvas->FOrigin), FPenPos(canvas->FPenPos),
      FHasClip(canvas->FHasClip), FClip(canvas->FClip) {
    FPen.Assign(canvas->FPen);
    FBrush.Assign(canvas->FBrush);
    FFont.Assign(canvas->FFont);
}

TCanvasStateSaver::~TCanvasStateSaver() {
    FCanvas->FPen.Assign(FPen);
    FCanvas->FBrush.Assign(FBrush);
    FCanvas->FFont.Assign(FFont);
    FCanvas->FOrigin = FOrigin;
    FCanvas->FPenPos = FPenPos;
    FCanvas->FHasClip = FHasClip;
    FCanvas->FClip = FClip;
}
