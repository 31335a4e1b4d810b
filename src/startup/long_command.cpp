#include "startup/long_command.h"

#include <QApplication>
#include <cstdio>
#include <functional>

#include "startup/conditions_command.h"
#include "startup/snapshot.h"
#include "platform/registry_store.h"
#include "startup/settings_command.h"
#include "state/shared_objects.h"
#include "startup/start_settings.h"
#include "version.h"

namespace nimbrel {

namespace {

int PrintUsageError(const QString& error)
{
    std::fprintf(stderr, "nimbrel: %s\n\n%s", qPrintable(error), qPrintable(UsageText()));
    return 2;
}

// Runs the display without showing it, laid out for the chosen desktop size, with the user's
// settings.
int RunOffscreen(const LongCommand& command, int& argc, char** argv,
                 const std::function<int(AppState&)>& run)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(ProgramName));
    AppState state;
    InitSharedObjects(state);
    state.DesktopSize = command.desktopSize;
    state.Unattended = true;
    platform::RegistryStore store(platform::RegistryStore::DefaultPath());
    state.registry = &store;
    LoadRegistry(store);
    const int status = LoadStartSettings(state, SettingsWrites::None).isEmpty() ? run(state) : 1;
    FreeSharedObjects(state);
    return status;
}

}  // namespace

int RunLongCommand(const LongCommand& command, int& argc, char** argv)
{
    if (!command.error.isEmpty()) {
        return PrintUsageError(command.error);
    }
    switch (command.option) {
        case LongOption::Version:
            std::printf("%s %s\n", ProgramName, ProgramVersion);
            return 0;
        case LongOption::Help:
            std::printf("%s", qPrintable(UsageText()));
            return 0;
        case LongOption::Settings:
            return RunSettingsCommand();
        case LongOption::Snapshot:
            return RunOffscreen(command, argc, argv, [&command](AppState& state) {
                return RunSnapshot(state, command.snapshotPath);
            });
        case LongOption::Conditions:
            return RunOffscreen(command, argc, argv, RunConditions);
        case LongOption::None:
            break;
    }
    return PrintUsageError(QStringLiteral("no option given"));
}

}  // namespace nimbrel
