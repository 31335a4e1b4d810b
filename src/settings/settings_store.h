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

// Reads every field from the store (moving a legacy key once); `now` decides the siren rule.
// Throws SettingsTypeError for a value of the wrong type, after the fields before it were read.
void LoadSettings(Settings& settings, platform::RegistryStore& store, DateTime now);

// Writes the fields (only SaveOnExit when it is false) and saves the store; throws
// platform::RegistryError when the store cannot be written.
void SaveSettings(const Settings& settings, platform::RegistryStore& store);

}  // namespace nimbrel
