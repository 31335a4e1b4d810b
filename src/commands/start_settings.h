#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "settings/settings.h"
#include "state/saver_mode.h"

namespace nimbrel::platform {
class RegistryStore;
}

namespace nimbrel {

// Reads the user's registry file into store, printing each damaged line that was skipped on
// standard error; returns those lines.
QStringList LoadRegistry(platform::RegistryStore& store);

// The text of a box about damaged registry lines.
QString DamagedRegistryText(const QString& filePath, const QStringList& problems);

// Whether a start may write the settings file: the saver's own runs move a legacy key, the
// commands that only print or draw leave the file as it is.
enum class SettingsWrites { Allowed, None };

// Loads settings from registry. Returns the error of a value stored in the wrong type (also
// printed on standard error), empty when the settings loaded. A failure to write the moved legacy
// key is only printed: the settings read are used all the same.
QString LoadStartSettings(Settings& settings, platform::RegistryStore& registry,
                          SettingsWrites writes);

// The user's settings as a start reads them, for a command that only prints: the file is not
// written. Nothing when a stored value has the wrong type (the error is printed).
std::optional<Settings> ReadUserSettings();

// Damaged lines stop the start with a box only in a configure run, where the user sits in
// front of our dialog; a saver or preview start reports them on standard error and goes on.
bool ShowsDamagedFileBox(SaverMode mode);

}  // namespace nimbrel
