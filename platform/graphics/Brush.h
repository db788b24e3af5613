#pragma once

// The brush a canvas fills with.
//  - Color (default clWhite), Style bsSolid (default) or bsClear (fills nothing; text is
//    then drawn without a background box).
//  - Setters follow "same? return; store; notify": OnChange runs after a real change.

#include "platform/graphics/Color.h"

#include <functional>

enum TBrushStyle { bsSolid, bsClear };

class TBrush {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle value);

    // Copies colour and style (not OnChange).
    void Assign(const TBrush& source);

    std::function<void()> OnChange;

private:
    void Changed();

    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
};
