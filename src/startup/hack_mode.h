#pragma once

#include "commands/command_line.h"

namespace nimbrel {

// Runs the display as a screen-saver host's hack until SIGTERM or SIGINT comes or the window goes
// away (status 0); a bad command line is status 2, a window that is not there status 1. Takes no
// single-instance guard: the host may run it beside a configure run.
int RunHack(const HackCommand& command, int& argc, char** argv);

}  // namespace nimbrel
