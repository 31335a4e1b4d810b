#include "commands/process_start.h"
#include "commands/window_free_command.h"
#include "commands/windowed_program.h"

// The program users start. The commands that need no window system run here, in a process that
// loads no GUI library and so starts in a fraction of the time; the rest goes to the windowed
// program.
int main(int argc, char** argv)
{
    nimbrel::PrepareProcess();
    const nimbrel::LongCommand command = nimbrel::ReadLongOptions(nimbrel::ArgumentsOf(argc, argv));
    if (const std::optional<int> status = nimbrel::RunWindowFreeCommand(command, argc, argv)) {
        return *status;
    }
    return nimbrel::ExecWindowedProgram(argv);
}
