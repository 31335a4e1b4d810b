#pragma once

#include <optional>

#include "commands/command_line.h"

namespace nimbrel {

// Runs a long option that needs no window system, or reports a bad command line with the usage
// (status 2); returns the exit status. Nothing for --snapshot, --check and the saver's arguments,
// which the windowed program runs.
std::optional<int> RunWindowFreeCommand(const LongCommand& command, int& argc, char** argv);

// Reports a bad command line with the usage; returns its status, 2.
int PrintUsageError(const QString& error);

}  // namespace nimbrel
