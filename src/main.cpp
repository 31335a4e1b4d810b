#include "platform/process_hardening.h"
#include "startup/program.h"

int main(int argc, char** argv)
{
    nimbrel::platform::HardenProcess();
    return nimbrel::RunProgram(argc, argv);
}
