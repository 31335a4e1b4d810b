/*
 * Sets two process-wide switches, one through prctl and one through signal.
 */
#include "platform/process_hardening.h"

#include <sys/prctl.h>

#include <csignal>

namespace nimbrel::platform {

void HardenProcess()
{
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace nimbrel::platform
