// Stands in for the system's "MPR.DLL": records how the password change was asked for.
#include <string>

#include "record.h"

extern "C" unsigned int PwdChangePasswordA(const char* provider, unsigned long window,
                                           unsigned int reserved1, unsigned int reserved2)
{
    RecordCall("PwdChangePasswordA " + std::string(provider) + ' ' + std::to_string(window) + ' ' +
               std::to_string(reserved1) + ' ' + std::to_string(reserved2));
    return 0;
}
