#include <malloc.h>

#include "commands/process_start.h"
#include "startup/program.h"

// The windowed program: the saver's modes, the hack, --snapshot and --check. It also answers the
// window-free commands, which the program users start answers itself.
int main(int argc, char** argv)
{
    // Pictures are made and freed at every refresh. With the threshold fixed (glibc raises it
    // after each large free), every picture lies in a mapping of its own, which goes back to the
    // system when the picture is freed instead of staying in the heap.
    constexpr int OwnMappingBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, OwnMappingBytes);
    nimbrel::PrepareProcess();
    return nimbrel::RunProgram(argc, argv);
}
