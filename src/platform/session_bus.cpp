#include "platform/session_bus.h"

#include <unistd.h>

#include <QString>

namespace nimbrel::platform {

void KeepFromStartingASessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return;
    }
    // Where libdbus looks for the user's bus; /run/user/UID is that folder's usual place.
    QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtimeFolder.isEmpty()) {
        runtimeFolder = QStringLiteral("/run/user/%1").arg(::getuid());
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtimeFolder.toLocal8Bit() + "/bus");
}

}  // namespace nimbrel::platform
