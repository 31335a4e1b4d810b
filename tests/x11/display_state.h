#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "display/form1.h"
#include "platform/registry_store.h"
#include "state/app_state.h"
#include "display/shared_objects.h"

namespace nimbrel::testing_support {

// The state of one run of the display in the given mode, with a registry of its own.
struct DisplayState {
    explicit DisplayState(SaverMode mode, qint64 hostWindow = 0)
    {
        InitSharedObjects(state);
        state.saverMode = mode;
        state.HostWindow = hostWindow;
        state.Unattended = mode == SaverMode::Preview;  // as the program runs a preview
        state.registry = &registry;
        state.settings.ObservationServer = QStringLiteral("127.0.0.1:9");  // nothing from outside
        state.settings.RadarServer1.clear();  // no radar server: nothing is asked
    }

    // The session a display of this run draws; made on first use, after the settings are chosen.
    WeatherSession& Session()
    {
        if (!session) {
            session = std::make_unique<WeatherSession>(state.settings, DisplaySessionOptions(state));
        }
        return *session;
    }

    QTemporaryDir folder;
    platform::RegistryStore registry{folder.filePath(QStringLiteral("registry.reg"))};
    AppState state;
    std::unique_ptr<WeatherSession> session;
};

// Lets events run until the condition holds or the time (ten seconds unless given) has passed;
// the condition's value.
inline bool WaitFor(const std::function<bool()>& condition, int milliseconds = 10000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired()) {
        // A running loop, not processEvents(): only a loop that waits flushes requests to X.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return condition();
}

}  // namespace nimbrel::testing_support
