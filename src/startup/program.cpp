#include "startup/program.h"

#include <cstdio>
#include <cstring>

#include "version.h"

namespace nimbrel {

int RunProgram(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", ProgramName, ProgramVersion);
        return 0;
    }
    std::printf("Usage: %s --version\n", ProgramName);
    return 0;
}

}  // namespace nimbrel
