#include "platform/kernel/Messages.h"

#include "platform/kernel/Application.h"
#include "platform/kernel/WinControl.h"

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TWinControl* control = FindControl(window);
    if (!control) return 0;
    return control->Perform(message, wParam, lParam);
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != 0 && window != Application->Handle() && !FindControl(window)) return false;
    Application->Post(window, message, wParam, lParam);
    return true;
}
