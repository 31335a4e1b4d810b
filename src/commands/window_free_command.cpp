/*
 * Runs the commands that need no window system and gives their exit status. An empty result tells
 * the caller to go on to the windowed program. Usage errors end with status 2.
 */
#include "commands/window_free_command.h"

#include <QCoreApplication>
#include <cstdio>

#include "commands/conditions_command.h"
#include "commands/nearest_command.h"
#include "commands/settings_command.h"
#include "version.h"

namespace nimbrel {

int PrintUsageError(const QString& error)
{
    std::fprintf(stderr, "nimbrel: %s\n\n%s", qPrintable(error), qPrintable(UsageText()));
    return 2;
}

std::optional<int> RunWindowFreeCommand(const LongCommand& command, int& argc, char** argv)
{
    // Must come before the switch: a failed record usually has the option None and would pass for
    // the saver's arguments.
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
        case LongOption::Conditions: {
            // Its fetch needs an event loop, but no window is made.
            QCoreApplication application(argc, argv);
            // The application object lives until the end of this block, so it outlasts the whole
            // fetch in RunConditions.
            QCoreApplication::setApplicationName(QString::fromLatin1(ProgramName));
            return RunConditions();
        }
        case LongOption::Nearest:
            return RunNearest(command.position);
        case LongOption::Snapshot:
        case LongOption::Check:
        case LongOption::Window:
        case LongOption::None:
            break;
    }
    return std::nullopt;
}

}  // namespace nimbrel
