/*
 * Draws the frame of a skinned form: it cuts the window region, tiles the source picture into the
 * background image, shades that bitmap and takes the form colour from the same picture.
 * UpdateFrame runs the whole pass. ComposeBackground is its middle step and reads the title and
 * main-panel positions, so the layout has to be current first. The redraw lock is one count for
 * all windows, so every begin needs its end.
 */
#include "frame/VistaFramePainter.h"

#include "frame/ShapeTools.h"
#include "frame/VistaButton.h"
#include "frame/VistaForm.h"
#include "graphics/FastGraphTools.h"
#include "graphics/GraphTools.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/core/ScopeGuard.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/ResourceStream.h"
#include "platform/kernel/Application.h"
#include "platform/kernel/WindowApi.h"

namespace {

int RedrawLocks = 0;

constexpr int FrameDiameter = 11;
constexpr UINT RedrawAllFlags = RDW_INVALIDATE | RDW_NOINTERNALPAINT | RDW_ALLCHILDREN | RDW_FRAME;

} // namespace

void TVistaFramePainter::BeginRedrawLock(HWND Handle) {
    // Only the step from 0 to 1 sends the message; a nested lock just raises the count.
    if (RedrawLocks == 0) SendMessage(Handle, WM_SETREDRAW, 0, 0);
    ++RedrawLocks;
}

void TVistaFramePainter::EndRedrawLock(HWND Handle) {
    --RedrawLocks;
    if (RedrawLocks == 0) {
        SendMessage(Handle, WM_SETREDRAW, 1, 0);
        // Switching redrawing on paints nothing by itself, so the window is invalidated here with
        // its children and its non-client frame.
        RedrawWindow(Handle, nullptr, nullptr, RedrawAllFlags);
    }
}

int TVistaFramePainter::RedrawLockCount() {
    return RedrawLocks;
}

void TVistaFramePainter::UpdateFrame() {
    PaintRegionBackgroundAndBorder();
    if (FForm.IsShadowTitle()) {
        // Brings the pending painting forward, so that it does not cover the shadowed title drawn
        // next.
        FForm.Refresh();
        PaintShadowTitle();
    }
}

void TVistaFramePainter::PaintRegionBackgroundAndBorder() {
    // Redrawing comes back on when the update leaves, on every path.
    const HWND handle = FForm.Handle();
    BeginRedrawLock(handle);
    const TScopeGuard unlock([handle] { EndRedrawLock(handle); });
    if (FForm.AllCornerRound())
        SetRoundRegion(&FForm, FForm.BoundsRect(), FrameDiameter);
    else
        SetTopRoundRegion(&FForm, FForm.BoundsRect(), FrameDiameter);
    // A picture of another kind (the JPEG loaded at creation) gives way to a bitmap.
    FForm.VistaForm_ImageBackGround->Picture()->Bitmap();
    ComposeBackground();
    PaintFrameBorder(FForm.VistaForm_ImageBackGround, FForm.VistaForm_PanelMainArea,
                     FForm.AllCornerRound());
    // Without a source picture the sample would be 0, which is black, so the form keeps its
    // colour.
    if (FForm.SourcePicture()) FForm.SetColor(SampleColor());
}

void TVistaFramePainter::ComposeBackground() {
    const TPicture* source = FForm.SourcePicture();
    if (!source || !source->Graphic() || source->Graphic()->Empty()) return;
    TImage* background = FForm.VistaForm_ImageBackGround;
    TBitmap tile;
    // The source may hold a JPEG; the tiling reads from a bitmap copy.
    tile.Assign(source->Graphic());
    // Composed in place: the tiling covers every pixel, so the picture's own pixels (at
    // its size already, but for the first time and after a resize) are the canvas, and no
    // full-size copy is made.
    TBitmap* back = background->Picture()->Bitmap();
    back->SetPixelFormat(pf24bit);
    back->SetSize(background->Width(), background->Height());
    MirrorTileBitmap(back, &tile);
    // Also sets the title label's height. With the creation values it gives 6 + 40 = 46, so the
    // second band below starts at row 45.
    const int t = FForm.TitleBottom();
    FadeTopRows(back, t, FForm.TitleGradientLevel(), 10);
    LightenRows(back, t - 1, FForm.ClientTop() - 5, 20, 0, true, false);
    if (FForm.TitleGamma() != 1.0f) GammaBitmap(back, FForm.TitleGamma());
    back->Modified();
}

void TVistaFramePainter::LoadDefaultBackground() {
    TJPEGImage jpeg;
    TResourceStream stream(HInstance, "vista_defaultbackground", "jpg");
    jpeg.LoadFromStream(&stream);
    FForm.VistaForm_ImageBackGround->Picture()->SetGraphic(&jpeg);
}

TColor TVistaFramePainter::SampleColor() const {
    const TPicture* source = FForm.SourcePicture();
    if (!source) return 0;
    // A picture 200 pixels wide is sampled at column 167.
    return PixelOfGraphic(source->Graphic(), source->Width() - 33, 12);
}

void TVistaFramePainter::PaintShadowTitle() {
    TLabel* title = FForm.VistaForm_LabelHeadTitle;
    PaintEmbossedCaption(title, 1, title->Alignment());
}
