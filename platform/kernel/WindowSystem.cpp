#include "platform/kernel/WindowSystem.h"

#include "platform/core/Exception.h"

namespace {

// Constant-initialised, so an installation made while the program's statics are being
// constructed is never overwritten afterwards.
TWindowSystem* Installed = nullptr;

} // namespace

TWindowSystem& WindowSystem() {
    if (!Installed)
        throw Exception("No window system is linked into this program: it cannot show windows");
    return *Installed;
}

bool HasWindowSystem() {
    return Installed != nullptr;
}

TWindowSystem* InstallWindowSystem(TWindowSystem* system) {
    TWindowSystem* previous = Installed;
    Installed = system;
    return previous;
}
