#pragma once

// The pen a canvas draws lines and outlines with.
//  - Color (default clBlack), Width in pixels (default 1; values below 1 count as 1),
//    Style psSolid (default) or psClear (draws nothing).
//  - Wide pens: a line stamps a Width x Width square at every point; outlines of
//    Rectangle/RoundRect lie inside the box.
//  - Setters follow "same? return; store; notify": OnChange runs after a real change.

#include "platform/graphics/Color.h"

#include <functional>

enum TPenStyle { psSolid, psClear };

class TPen {
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    int Width() const { return FWidth; }
    void SetWidth(int value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle value);

    // Copies colour, width and style (not OnChange).
    void Assign(const TPen& source);

    std::function<void()> OnChange;

private:
    void Changed();

    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
};
