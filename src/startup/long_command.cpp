/*
 * Dispatches a parsed long option. The window-free commands get the first chance, and what they
 * decline goes to the offscreen snapshot, the check, or a usage error.
 */
#include "startup/long_command.h"

#include <cstdio>
#include <functional>

#include "startup/check_command.h"
#include "startup/snapshot.h"
#include "startup/unattended_run.h"

namespace nimbrel {

namespace {

// Runs the display without showing it, laid out for the chosen desktop size, with the user's
// settings.
int RunOffscreen(const LongCommand& command, int& argc, char** argv,
                 const std::function<int(AppState&)>& run)
{
    // Must happen before RunUnattended constructs the QApplication, which picks its platform from
    // this variable. A value the user has set stays in force.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return RunUnattended(argc, argv, [&](AppState& state) {
        state.DesktopSize = command.desktopSize;
        return run(state);
    });
}

}  // namespace

int RunLongCommand(const LongCommand& command, int& argc, char** argv)
{
    // An empty result means the option was not handled there; a status, even 0, ends the command
    // here.
    if (const std::optional<int> status = RunWindowFreeCommand(command, argc, argv)) {
        return *status;
    }
    switch (command.option) {
        case LongOption::Snapshot:
            return RunOffscreen(command, argc, argv, [&command](AppState& state) {
                return RunSnapshot(state, command.snapshotPath);
            });
        case LongOption::Check:
            return RunCheckCommand();
        default:
            return PrintUsageError(QStringLiteral("no option given"));
    }
}

}  // namespace nimbrel
