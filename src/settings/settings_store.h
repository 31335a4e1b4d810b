#pragma once

#include <QString>
#include <stdexcept>

#include "settings/settings.h"

namespace nimbrel {

// The registry key of the settings and the older key that is moved once into it.
inline const QString SettingsKeyPath = QStringLiteral("Software\\Nimbrel");
inline const QString LegacySettingsKey = QStringLiteral("Software\\NimbrelSaver");

// A stored value whose type does not fit its field: "Invalid data type for 'Name'".
class SettingsTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads every field from the store as a start does, from the legacy key while it holds values,
// and writes nothing; `now` decides the siren rule. A number or letter outside its field's range
// is held to it (SettingRange). Throws SettingsTypeError for a value of the wrong type, after the
// fields before it were read.
void ReadSettings(Settings& settings, const platform::RegistryStore& store, DateTime now);

// ReadSettings, then moves a legacy key once into the current key and deletes it (a legacy key
// without values is only deleted); throws platform::RegistryError when that save fails.
void LoadSettings(Settings& settings, platform::RegistryStore& store, DateTime now);

// Writes the fields (only SaveOnExit when it is false) and saves the store; throws
// platform::RegistryError when the store cannot be written.
void SaveSettings(const Settings& settings, platform::RegistryStore& store);

}  // namespace nimbrel
