// Stands in for the system's "PASSWORD.CPL": answers the password check with
// $NIMBREL_TEST_VERIFY_ANSWER ("1" accepts) and records the window it was asked for.
#include <cstdlib>
#include <string>

#include "record.h"

extern "C" int VerifyScreenSavePwd(unsigned long window)
{
    RecordCall("VerifyScreenSavePwd " + std::to_string(window));
    const char* answer = std::getenv("NIMBREL_TEST_VERIFY_ANSWER");
    return answer != nullptr && std::string(answer) == "1" ? 1 : 0;
}
