#include "platform/system/SessionBus.h"

#include "platform/system/Environment.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// The per-user bus that systemd or dbus-broker keeps at $XDG_RUNTIME_DIR/bus, which the
// D-Bus library finds by itself when the address is not set.
bool UserBusSocketExists() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || *runtime != '/') return false;
    struct stat info {};
    const std::string socket = std::string(runtime) + "/bus";
    return ::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) &&
           info.st_uid == ::getuid();
}

} // namespace

bool KeepSessionBusFromAutolaunching() {
    if (Named("DBUS_SESSION_BUS_ADDRESS") || UserBusSocketExists()) return false;
    SetEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS", NoSessionBusAddress);
    return true;
}
