#pragma once

namespace nimbrel {

// `nimbrel --settings`: loads the settings as start-up does and prints every field as Name=Value,
// one per line. Returns the exit status: 1 (with the error on standard error) when a stored value
// has the wrong type.
int RunSettingsCommand();

}  // namespace nimbrel
