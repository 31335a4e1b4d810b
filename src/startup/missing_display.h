#pragma once

namespace nimbrel {

// True, after saying so on standard error, when the windowed modes have no X display to run on:
// Qt would abort with a note about its plugins, and the user needs to hear what is missing.
bool ReportMissingXDisplay();

}  // namespace nimbrel
