#pragma once

#include <QString>
#include <chrono>

namespace nimbrel {

struct Settings;

// How long `--conditions` waits for an observation, whatever the servers do; with the time it
// takes to abandon a request under way it ends within two minutes.
inline constexpr std::chrono::milliseconds ConditionsTimeLimit{110'000};

// What `--conditions` prints and its exit status.
struct ConditionsOutput {
    int status = 1;
    QString standardOutput;
    QString standardError;
};

// Fetches the current conditions once, as the first refresh of the display does: status 0 and the
// six lines of the temperature panel when a named station's conditions were shown; otherwise
// status 1 and why not.
ConditionsOutput FetchConditions(const Settings& settings,
                                 std::chrono::milliseconds timeLimit = ConditionsTimeLimit);

// `nimbrel --conditions` with the user's settings, read without writing the file: prints what
// FetchConditions gives (UTF-8) and returns its status.
int RunConditions();

}  // namespace nimbrel
