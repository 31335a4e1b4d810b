#include <cstdio>

#include "platform/process_hardening.h"
#include "platform/time_zone_variable.h"
#include "startup/program.h"

int main(int argc, char** argv)
{
    nimbrel::platform::HardenProcess();
    // Before anything reads the zone, which could otherwise block the start for good.
    const QString zoneProblem = nimbrel::platform::DropTimeZoneThatIsNoFile();
    if (!zoneProblem.isEmpty()) {
        std::fprintf(stderr, "nimbrel: %s\n", qPrintable(zoneProblem));
    }
    return nimbrel::RunProgram(argc, argv);
}
