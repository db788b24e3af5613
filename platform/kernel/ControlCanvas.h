#pragma once

// A canvas that draws on a control: into its form's bitmap, with the origin at the
// control's client (0, 0), clipped to what of the control can be seen (and, during a paint,
// to the area being painted). Drawing outside a paint shows at once and lasts until the
// control is painted again. A control that is not on a form has nothing to draw on: every
// primitive then does nothing and Pixels reads clInvalid.
//  - SetControl binds it; Bind() re-reads the control's place (primitives do it themselves
//    when the place changed; a clip set by the caller stays while the place is the same).

#include "platform/graphics/Canvas.h"

class TControl;

class TControlCanvas : public TCanvas {
public:
    TControlCanvas() = default;
    explicit TControlCanvas(TControl* control);
    ~TControlCanvas() override;

    TControl* Control() const { return FControl; }
    void SetControl(TControl* control);
    void Bind();

protected:
    void Prepare() override;
    void Changed() override;

private:
    TControl* FControl = nullptr;
    TBitmap* FBoundBitmap = nullptr;
    TPoint FBoundOrigin;
    TRect FBoundClip;
    bool FBound = false;
};
