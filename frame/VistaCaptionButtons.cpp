/*
 * Turns a button and its state into colours, a shape code and a call to the matching glyph
 * painter. Paint does the work; PaintVisible and PaintControl only choose which buttons reach it.
 * Colours, visibility and window state are read from the form at each painting, so a change there
 * shows only after the next one. The form's three images must exist before anything is painted.
 */
#include "frame/VistaCaptionButtons.h"

#include "frame/VistaButton.h"
#include "frame/VistaForm.h"
#include "graphics/GraphTools.h"
#include "platform/controls/Image.h"

namespace {

constexpr TCaptionButton CaptionButtons[] = {TCaptionButton::Minimize, TCaptionButton::Maximize,
                                             TCaptionButton::Close};

constexpr int NormalPercent = 70;
constexpr int HotPercent = 85;
constexpr int CloseHotPercent = 90;

} // namespace

TImage* TVistaCaptionButtons::Image(TCaptionButton Button) const {
    switch (Button) {
    case TCaptionButton::Minimize:
        return FForm.VistaForm_ImageMin;
    case TCaptionButton::Maximize:
        return FForm.VistaForm_ImageMax;
    case TCaptionButton::Close:
        return FForm.VistaForm_ImageClose;
    }
    return nullptr;
}

std::optional<TCaptionButton> TVistaCaptionButtons::ButtonOf(const TObject* Control) const {
    for (const TCaptionButton button : CaptionButtons)
        if (Control && Control == Image(button)) return button;
    return std::nullopt;
}

// A button's shape depends on its neighbours: with only minimise and close visible they get 1 and
// 3, and once minimise is hidden close becomes 4. After a change of visibility the remaining
// buttons therefore need repainting too.
int TVistaCaptionButtons::Position(TCaptionButton Button) const {
    const bool min = FForm.VistaForm_ImageMin->Visible();
    const bool max = FForm.VistaForm_ImageMax->Visible();
    const bool close = FForm.VistaForm_ImageClose->Visible();
    switch (Button) {
    case TCaptionButton::Minimize:
        return max || close ? 1 : 4;
    case TCaptionButton::Maximize:
        if (min && close) return 2;
        if (min) return 3;
        if (close) return 1;
        return 4;
    case TCaptionButton::Close:
        return min || max ? 3 : 4;
    }
    return 4;
}

TColor TVistaCaptionButtons::BaseColor(TCaptionButton Button) const {
    if (Button == TCaptionButton::Close) return FForm.CloseButtonColor();
    if (FForm.SourcePicture()) return ShadeColor(FForm.SampleColor(), 40);
    // Without a source picture there is nothing to sample, so a fixed green is used.
    return ColorToRGB(0x00008000);
}

TColor TVistaCaptionButtons::FrameColor() const {
    const TColor c = FForm.SourcePicture() ? FForm.SampleColor() : ColorToRGB(FForm.Color());
    return MixColors(c, 0x00FFFFFF, 150);
}

void TVistaCaptionButtons::Paint(TCaptionButton Button, TCaptionButtonState State) {
    TImage* image = Image(Button);
    if (!image) return;
    const bool close = Button == TCaptionButton::Close;
    TColor face = BaseColor(Button);
    int percent = NormalPercent;
    if (State == TCaptionButtonState::Hot) {
        face = close ? FForm.CloseButtonHotColor() : FForm.ButtonHotColor();
        percent = close ? CloseHotPercent : HotPercent;
    } else if (State == TCaptionButtonState::Pressed) {
        // Pressed darkens the normal face, not the hot one, and keeps the normal percentage.
        face = ShadeColor(face, close ? 40 : 50);
    }
    const TColor frame = FrameColor();
    const int position = Position(Button);
    switch (Button) {
    case TCaptionButton::Minimize:
        PaintMinimizeGlyph(image, face, frame, position, percent);
        break;
    case TCaptionButton::Maximize:
        // The glyph shows what a click will do, and the accessible name is changed with it so that
        // both agree.
        if (FForm.WindowState() == wsMaximized) {
            PaintRestoreGlyph(image, face, frame, position, percent);
            image->SetAccessibleName("Restore");
        } else {
            PaintMaximizeGlyph(image, face, frame, position, percent);
            image->SetAccessibleName("Maximize");
        }
        break;
    case TCaptionButton::Close:
        PaintCloseGlyph(image, face, frame, position, percent);
        break;
    }
}

void TVistaCaptionButtons::PaintVisible() {
    // A hot or pressed look is lost here until the next pointer event paints it again.
    for (const TCaptionButton button : CaptionButtons)
        if (Image(button)->Visible()) Paint(button, TCaptionButtonState::Normal);
}

void TVistaCaptionButtons::PaintControl(const TObject* Control, TCaptionButtonState State) {
    if (const auto button = ButtonOf(Control)) Paint(*button, State);
}
