#pragma once

namespace nimbrel {

struct AppState;

// `nimbrel --conditions`: fetches the current conditions once, as the first refresh of the display
// does, and prints the six lines of the temperature panel (UTF-8). Returns the exit status: 1,
// with the reason on standard error, when no station gave an observation.
int RunConditions(AppState& state);

}  // namespace nimbrel
