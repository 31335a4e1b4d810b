#pragma once

#include <QString>

namespace nimbrel {

struct AppState;

// `nimbrel --snapshot path`: lays the display out as the full-screen saver does, without showing
// it, runs the first tick of the main timer, paints the picture and writes it as PNG. Returns the
// exit status: 1, with the reason on standard error, when the file cannot be written.
int RunSnapshot(AppState& state, const QString& path);

}  // namespace nimbrel
