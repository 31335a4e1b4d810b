#pragma once

#include "startup/command_line.h"

namespace nimbrel {

// Runs a long option, or reports its error with the usage (status 2); returns the exit status.
int RunLongCommand(const LongCommand& command, int& argc, char** argv);

// Reports a bad command line with the usage; returns its status, 2.
int PrintUsageError(const QString& error);

}  // namespace nimbrel
