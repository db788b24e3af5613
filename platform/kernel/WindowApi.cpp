/*
 * Carries out window calls on the form that FindControl gives for a handle; a handle without a
 * form gives 0. RedrawWindow alone also takes other windowed controls. RegisterWindowApiProcedures
 * enters four of the calls under their user32 names, for lookup at run time.
 */
#include "platform/kernel/WindowApi.h"

#include "platform/kernel/Form.h"
#include "platform/system/Library.h"

#include <memory>

namespace {

TForm* FormOf(HWND window) {
    return dynamic_cast<TForm*>(FindControl(window));
}

} // namespace

int SetWindowRgn(HWND window, HRGN region, bool redraw) {
    TForm* form = FormOf(window);
    if (!form) return 0;
    form->SetWindowRegion(std::unique_ptr<TRegion>(region));
    if (redraw) form->Invalidate();
    return 1;
}

LONG SetWindowLong(HWND window, int index, LONG value) {
    TForm* form = FormOf(window);
    if (!form || index != GWL_EXSTYLE) return 0;
    const LONG previous = form->ExStyle();
    // Replaces the whole style, so a caller that wants to add one bit joins it to the value from
    // GetWindowLong.
    form->SetExStyle(value);
    return previous;
}

LONG GetWindowLong(HWND window, int index) {
    TForm* form = FormOf(window);
    return form && index == GWL_EXSTYLE ? form->ExStyle() : 0;
}

BOOL SetLayeredWindowAttributes(HWND window, COLORREF, BYTE alpha, DWORD flags) {
    TForm* form = FormOf(window);
    // The form must already have WS_EX_LAYERED, set through SetWindowLong, before an opacity is
    // accepted.
    if (!form || !(form->ExStyle() & WS_EX_LAYERED)) return 0;
    if (flags & LWA_ALPHA) form->SetLayeredAlpha(alpha);
    return 1;
}

BOOL RedrawWindow(HWND window, const TRect* updateRect, HRGN updateRegion, UINT flags) {
    TForm* form = FormOf(window);
    TWinControl* control = form ? form : FindControl(window);
    if (!control) return 0;
    if (flags & RDW_INVALIDATE) {
        // Rectangle and region count from the control's corner, while the form is given its own
        // coordinates: with the control at (30, 40), the point (5, 5) becomes (35, 45). Of a
        // region only the bounding box is used.
        if (updateRect) {
            if (TForm* owner = control->ParentForm())
                owner->InvalidateFormRect(
                    updateRect->Translated(control->FormRect().Left, control->FormRect().Top));
        } else if (updateRegion) {
            if (TForm* owner = control->ParentForm())
                owner->InvalidateFormRect(updateRegion->Bounds().Translated(
                    control->FormRect().Left, control->FormRect().Top));
        } else {
            control->Invalidate();
        }
    }
    if (flags & RDW_UPDATENOW) control->Update();
    return 1;
}

void RegisterWindowApiProcedures() {
    RegisterLibraryProcedure("user32", "SetLayeredWindowAttributes",
                             reinterpret_cast<FARPROC>(&SetLayeredWindowAttributes));
    RegisterLibraryProcedure("user32", "SetWindowLongA", reinterpret_cast<FARPROC>(&SetWindowLong));
    RegisterLibraryProcedure("user32", "GetWindowLongA", reinterpret_cast<FARPROC>(&GetWindowLong));
    RegisterLibraryProcedure("user32", "SetWindowRgn", reinterpret_cast<FARPROC>(&SetWindowRgn));
}
