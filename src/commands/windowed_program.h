#pragma once

#include <QString>

namespace nimbrel {

inline constexpr char WindowedProgramName[] = "nimbrel-display";

// The windowed program: beside this one in the build, in libexec/nimbrel/ when installed.
QString WindowedProgramPath();

// Replaces this process by the windowed program with the same arguments, so that a host that
// started it still holds its process id. Returns only on failure, with status 1 and the cause
// on standard error.
int ExecWindowedProgram(char** argv);

}  // namespace nimbrel
