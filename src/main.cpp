#include "startup/program.h"

int main(int argc, char** argv)
{
    return nimbrel::RunProgram(argc, argv);
}
