#pragma once

#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"

// A panel that carries a picture at its top-left corner and a label filling it, and can
// draw a two-pixel border of a chosen colour along its edge. The main window reaches the
// fields directly.
class TBorderPanel : public TPanel {
public:
    explicit TBorderPanel(TComponent* AOwner);
    ~TBorderPanel() override;

    // Shows or hides the border, repainting at once when that changes.
    void SetShowBorder(bool Value);

    // Takes effect at the next painting.
    TColor FBorderColor = clNone;
    TImage* FImage = nullptr;
    bool FShowBorder = false;
    TLabel* FCaptionLabel = nullptr;

protected:
    void Paint() override;
};
