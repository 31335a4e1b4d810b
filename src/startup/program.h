#pragma once

namespace nimbrel {

// The whole program: reads the command line, runs the chosen mode, returns the exit status.
int RunProgram(int argc, char** argv);

}  // namespace nimbrel
