#pragma once

// Windowed controls that paint themselves: Paint draws on Canvas() after the background
// has been filled with Color.

#include "platform/kernel/WinControl.h"

class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);

    using TControl::Canvas;

protected:
    virtual void Paint() {}
    void PaintWindow() override;
};
