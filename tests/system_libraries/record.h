#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

// Appends one line to the file named by $NIMBREL_TEST_RECORD, so a test can see how the
// program called into the library.
inline void RecordCall(const std::string& line)
{
    if (const char* path = std::getenv("NIMBREL_TEST_RECORD")) {
        std::ofstream(path, std::ios::app) << line << '\n';
    }
}
