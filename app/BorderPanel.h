#pragma once

#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"

// A panel that carries a picture at its top-left corner and a label filling it, and can
// draw a two-pixel border of a chosen colour along its edge. The picture and the label
// belong to the panel; the main window sets them up through Image() and CaptionLabel().
class TBorderPanel : public TPanel {
public:
    explicit TBorderPanel(TComponent* AOwner);
    ~TBorderPanel() override;

    // Shows or hides the border; a change repaints the panel.
    bool ShowBorder() const { return FShowBorder; }
    void SetShowBorder(bool Value);
    // The border's colour; a change repaints the panel.
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);

    TImage* Image() const { return FImage; }
    TLabel* CaptionLabel() const { return FCaptionLabel; }

protected:
    void Paint() override;

private:
    TColor FBorderColor = clNone;
    TImage* FImage = nullptr;
    bool FShowBorder = false;
    TLabel* FCaptionLabel = nullptr;
};
