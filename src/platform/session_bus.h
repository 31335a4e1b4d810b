#pragma once

namespace nimbrel::platform {

// Without a session bus address, libdbus starts a bus for the X display (dbus-launch and a
// dbus-daemon, which outlive the program) the first time anything asks for the bus, and Qt's
// accessibility bridge asks as soon as a widget changes. This names the user's own bus socket as
// the address when none is set: the bus of the session when there is one, else a socket that is
// not there, so that the question is answered "no bus" and nothing is started.
void KeepFromStartingASessionBus();

}  // namespace nimbrel::platform
