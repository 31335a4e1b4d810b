#pragma once

#include <functional>

#include "state/app_state.h"

namespace nimbrel {

// Runs `run` in an application of its own with the user's settings, read without writing the
// file, where nobody answers a message box: --snapshot and a hack. Returns run's status, or 1
// when a stored value has the wrong type.
int RunUnattended(int& argc, char** argv, const std::function<int(AppState&)>& run);

}  // namespace nimbrel
