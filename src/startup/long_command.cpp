#include "startup/long_command.h"

#include <cstdio>
#include <functional>

#include "startup/check_command.h"
#include "startup/conditions_command.h"
#include "startup/nearest_command.h"
#include "startup/settings_command.h"
#include "startup/snapshot.h"
#include "startup/unattended_run.h"
#include "version.h"

namespace nimbrel {

namespace {

// Runs the display without showing it, laid out for the chosen desktop size, with the user's
// settings.
int RunOffscreen(const LongCommand& command, int& argc, char** argv,
                 const std::function<int(AppState&)>& run)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return RunUnattended(argc, argv, [&](AppState& state) {
        state.DesktopSize = command.desktopSize;
        return run(state);
    });
}

}  // namespace

int PrintUsageError(const QString& error)
{
    std::fprintf(stderr, "nimbrel: %s\n\n%s", qPrintable(error), qPrintable(UsageText()));
    return 2;
}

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
            // No window is made, so no window system is needed.
            return RunUnattended(argc, argv, RunConditions, Windows::None);
        case LongOption::Nearest:
            return RunNearest(command.position);
        case LongOption::Check:
            return RunCheckCommand();
        case LongOption::None:
            break;
    }
    return PrintUsageError(QStringLiteral("no option given"));
}

}  // namespace nimbrel
