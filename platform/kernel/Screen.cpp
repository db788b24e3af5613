/*
 * Keeps the ordered list of forms and the pointer shape override, and reads screen sizes from the
 * window system on each call. The list holds plain pointers, so a form must be removed before it
 * is freed. WorkAreaChanged walks a copy of the list and checks it against the live one.
 */
#include "platform/kernel/Screen.h"

#include "platform/kernel/Application.h"
#include "platform/kernel/Form.h"
#include "platform/kernel/Messages.h"
#include "platform/kernel/WindowSystem.h"

#include <algorithm>

namespace {

// Where no screen can be asked, a common small one.
const TScreenAreas NoScreen{Rect(0, 0, 1024, 768), Rect(0, 0, 1024, 768)};

TScreenAreas PrimaryScreen() {
    Application->Initialize();
    return WindowSystem().PrimaryScreen().value_or(NoScreen);
}

} // namespace

TScreen* TScreenRef::Get() {
    static TScreen screen;
    return &screen;
}

TForm* TScreen::Forms(int index) const {
    // Negative values are refused before the cast to an unsigned index.
    if (index < 0 || index >= FormCount())
        throw EComponentError("List index out of bounds (" + std::to_string(index) + ")");
    return FForms[static_cast<std::size_t>(index)];
}

void TScreen::SetCursor(TCursor value) {
    if (value == FCursor) return;
    FCursor = value;
    if (HasWindowSystem()) WindowSystem().SetOverridePointerShape(value);
}

TRect TScreen::WorkAreaRect() const {
    return PrimaryScreen().Work;
}

int TScreen::Width() const {
    return PrimaryScreen().Whole.Width();
}

int TScreen::Height() const {
    return PrimaryScreen().Whole.Height();
}

void TScreen::WorkAreaChanged() {
    // A copy: a handler may free a form or make one.
    const std::vector<TForm*> forms = FForms;
    for (TForm* form : forms) {
        // Tested before the form is touched, since an earlier handler may have freed it; only
        // pointers are compared here.
        if (std::find(FForms.begin(), FForms.end(), form) == FForms.end()) continue;
        if (!form->HandleAllocated()) continue;
        Application->Guard([form] { form->Perform(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0); });
    }
}

void TScreen::AddForm(TForm* form) {
    if (std::find(FForms.begin(), FForms.end(), form) == FForms.end()) FForms.push_back(form);
}

void TScreen::RemoveForm(TForm* form) {
    FForms.erase(std::remove(FForms.begin(), FForms.end(), form), FForms.end());
}

// With forms A, B, C, raising A gives B, C, A; a form not yet listed is added.
void TScreen::BringFormToTop(TForm* form) {
    RemoveForm(form);
    FForms.push_back(form);
}
