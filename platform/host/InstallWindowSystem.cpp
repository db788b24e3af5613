// Installs the Qt window system when a program that links platform/host starts, before
// main, as a statically linked Qt plugin registers itself. The build links this object
// into every program that links the platform (platform/CMakeLists.txt), so no entry point
// has to remember it; a static library alone would leave it out, since nothing calls it.

#include "platform/host/QtWindowSystem.h"

namespace {

const bool Installed = [] {
    InstallWindowSystem(&TQtWindowSystem::Instance());
    return true;
}();

} // namespace
