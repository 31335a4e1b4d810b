#include "commands/process_start.h"
#include "startup/program.h"

// The windowed program: the saver's modes, the hack, --snapshot and --check. It also answers the
// window-free commands, which the program users start answers itself.
int main(int argc, char** argv)
{
    nimbrel::PrepareProcess();
    return nimbrel::RunProgram(argc, argv);
}
