#pragma once

// The caption buttons of a skinned form: the minimise, maximise/restore and close images in
// its top-right corner. Each is painted from scratch on every change of its state (normal,
// hot under the pointer, pressed) with the glyph painters of VistaButton, in colours taken
// from the form's properties and its source picture.
//
// The buttons belong to one form and read its images and properties at each painting; they
// keep no state of their own beyond the images' last painting.

#include "platform/graphics/Color.h"

#include <optional>

class TImage;
class TObject;
class TVistaForm;

// The values are the frame's button numbers: 1 minimise, 2 maximise/restore, 3 close.
enum class TCaptionButton { Minimize = 1, Maximize = 2, Close = 3 };

enum class TCaptionButtonState { Normal, Hot, Pressed };

class TVistaCaptionButtons {
public:
    explicit TVistaCaptionButtons(TVistaForm& Form) : FForm(Form) {}

    TImage* Image(TCaptionButton Button) const;
    // The button whose image Control is; none for any other control.
    std::optional<TCaptionButton> ButtonOf(const TObject* Control) const;
    // Where the button stands among the visible ones: 1 left end, 2 middle, 3 right end,
    // 4 single (also for a value that names no button).
    int Position(TCaptionButton Button) const;
    // The face colour in the normal state.
    TColor BaseColor(TCaptionButton Button) const;
    // The outer outline colour, the same for all buttons.
    TColor FrameColor() const;

    // The maximise image shows the restore glyph while the form is maximised.
    void Paint(TCaptionButton Button, TCaptionButtonState State);
    // Every visible button in the normal state.
    void PaintVisible();
    // Control in State when it is one of the caption images; any other control is ignored.
    void PaintControl(const TObject* Control, TCaptionButtonState State);

private:
    TVistaForm& FForm;
};
