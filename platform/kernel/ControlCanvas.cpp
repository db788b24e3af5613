/*
 * Ties a canvas to a control's place in its form's bitmap. Bind works out target, origin and
 * visible clip and hands them to the base canvas when one of them has changed; Prepare repeats
 * that check. Changed reports drawing done outside a paint.
 */
#include "platform/kernel/ControlCanvas.h"

#include "platform/kernel/Control.h"
#include "platform/kernel/Form.h"

TControlCanvas::TControlCanvas(TControl* control) {
    SetControl(control);
}

TControlCanvas::~TControlCanvas() = default;

void TControlCanvas::SetControl(TControl* control) {
    FControl = control;
    FBound = false;
    Bind();
}

void TControlCanvas::Bind() {
    TForm* form = FControl ? FControl->ParentForm() : nullptr;
    TBitmap* target = form ? form->PaintTarget() : nullptr;
    TPoint origin;
    TRect clip;
    if (target) {
        const TRect place = FControl->FormRect();
        origin = place.TopLeft();
        clip = FControl->VisibleFormRect();
        if (const auto paintClip = form->PaintClip()) clip = clip.Intersect(*paintClip);
    }
    // A clip the caller set stays as long as the control's place is the same.
    if (FBound && target == FBoundBitmap && origin == FBoundOrigin && clip == FBoundClip) return;
    FBound = true;
    FBoundBitmap = target;
    FBoundOrigin = origin;
    FBoundClip = clip;
    SetBitmap(target);
    SetOrigin(origin);
    // The clip moves into canvas coordinates: a left edge of 30 with the origin at 20 becomes 10.
    SetClipRect(clip.Translated(-origin.X, -origin.Y));
}

void TControlCanvas::Prepare() {
    Bind();
}

void TControlCanvas::Changed() {
    TCanvas::Changed();
    if (!FControl) return;
    TForm* form = FControl->ParentForm();
    // During a paint, PaintPending reports the painted area itself.
    if (form && !form->PaintClip()) form->ScreenChanged(FBoundClip);
}
