#pragma once

// Controls without a window of their own (images, labels, speed buttons): their parent
// paints them, in z-order, after itself, and finds them under the pointer.
//  - Paint draws on Canvas(), which targets the form's bitmap at the control's place.

#include "platform/kernel/Control.h"

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);

    using TControl::Canvas;

protected:
    virtual void Paint() {}
    void WMPaint(TMessage& Message) override;
};
