/*
 * Sends a dialog request to the installed hook, or else initializes the application and asks the
 * window system; a hook's answer needs neither of them.
 */
#include "platform/kernel/DialogRequest.h"

#include "platform/kernel/Application.h"
#include "platform/kernel/WindowSystem.h"

namespace {

TDialogHook& Hook() {
    static TDialogHook hook;
    return hook;
}

} // namespace

TDialogHook SetDialogHook(TDialogHook hook) {
    TDialogHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

TDialogAnswer RunDialog(const TDialogRequest& request) {
    if (Hook()) return Hook()(request);
    Application->Initialize();
    return WindowSystem().ShowDialog(request);
}
