#pragma once

#include "commands/window_free_command.h"

namespace nimbrel {

// Runs a long option, or reports its error with the usage (status 2); returns the exit status.
int RunLongCommand(const LongCommand& command, int& argc, char** argv);

}  // namespace nimbrel
