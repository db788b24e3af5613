// Wordkite Helper: the program's entry.

#include "app/Unit1.h"
#include "platform/kernel/Application.h"

#include <cstdlib>
#include <iostream>

namespace {

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// The window needs a graphical session, unless a platform was chosen by hand (offscreen,
// for instance).
bool HasDisplay() {
    return Named("DISPLAY") || Named("WAYLAND_DISPLAY") || Named("QT_QPA_PLATFORM");
}

} // namespace

int main() {
    if (!HasDisplay()) {
        std::cerr << "no display: set DISPLAY or WAYLAND_DISPLAY\n";
        return EXIT_FAILURE;
    }
    Application->Initialize();
    Application->CreateForm(Main);
    Application->Run();
    return Application->ExitCode();
}
