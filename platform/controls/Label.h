#pragma once

// A text control.
//  - Caption drawn in Font, placed by Alignment (horizontal) and Layout (vertical); WordWrap
//    breaks lines at the control's width. Without Transparent the background is filled with
//    Color (by default the parent's colour).
//  - AutoSize (default on) fits the control to its text (keeping the width with WordWrap).
//  - Defaults: 65 x 17 before AutoSize, ParentColor, ParentFont, taLeftJustify, tlTop.

#include "platform/kernel/GraphicControl.h"

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

protected:
    void Paint() override;
    bool CanAutoSize(int& NewWidth, int& NewHeight) override;
    void TextChanged() override;
    void FontChanged() override;

private:
    unsigned TextFlags() const;

    TAlignment FAlignment = taLeftJustify;
    TTextLayout FLayout = tlTop;
    bool FWordWrap = false;
    bool FTransparent = false;
};
