/*
 * Prepares the process at start-up, reporting a dropped time zone on standard error, and turns
 * argv, without the program name, into a string list decoded from the local 8-bit encoding.
 */
#include "commands/process_start.h"

#include <cstdio>

#include "commands/command_line.h"
#include "platform/process_hardening.h"
#include "platform/time_zone_variable.h"

namespace nimbrel {

void PrepareProcess()
{
    platform::HardenProcess();
    const QString zoneProblem = platform::DropTimeZoneThatIsNoFile();
    if (!zoneProblem.isEmpty()) {
        std::fprintf(stderr, "nimbrel: %s\n", qPrintable(zoneProblem));
    }
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return WithLongOptionsSpelledOut(arguments);
}

}  // namespace nimbrel
