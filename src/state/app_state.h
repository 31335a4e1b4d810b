#pragma once

#include <QSize>
#include <memory>

#include "directory/station_directory.h"
#include "settings/settings.h"
#include "state/saver_mode.h"

namespace nimbrel {

namespace platform {
class RegistryStore;
}

struct SharedObjects;  // the display's working pictures (display/shared_objects.h)

// The process-wide state of one run, owned by the program entry; tests build a fresh one.
struct AppState {
    Settings settings;
    SaverMode saverMode = SaverMode::Configure;
    qint64 HostWindow = 0;  // X11 window id from the command line, 0 when none
    std::shared_ptr<SharedObjects> objects;
    DirectoryState directory;  // the station directory, loaded when the settings are shown
    platform::RegistryStore* registry = nullptr;  // the user's registry, owned by the program
    QSize DesktopSize;  // the desktop to lay out for; empty: the size of all screens together
    bool Unattended = false;  // nobody can answer a message box: notices go to standard error
};

}  // namespace nimbrel
