#pragma once

// The desktop's message bus (D-Bus) as the program meets it.
// Qt's accessibility bridge, and the helpers a started program may run, ask for the session
// bus. Where the environment names none, the D-Bus library "autolaunches" one: it starts
// dbus-launch and a dbus-daemon tied to the X display, which stay running after the program
// has ended. KeepSessionBusFromAutolaunching runs before anything uses the bus: when neither
// DBUS_SESSION_BUS_ADDRESS nor the user's bus socket ($XDG_RUNTIME_DIR/bus) names a bus, it
// sets the address to one that connects nowhere, so this process and every program it
// starts see no bus and start none. Returns true when it did. It writes the environment, so
// it runs before any thread of the program starts (Environment.h throws otherwise). A screen reader
// needs a session bus anyway, so nothing is lost where there is none.

// The address that connects nowhere: a transport no D-Bus library knows.
inline constexpr const char* NoSessionBusAddress = "disabled:";

bool KeepSessionBusFromAutolaunching();
