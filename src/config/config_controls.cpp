/*
 * Finds a setting's range by name; an unknown name yields a default-constructed SettingRange.
 */
#include "config/config_controls.h"

namespace nimbrel {

SettingRange RangeOf(const char* settingName)
{
    const SettingField* field = FindSetting(QString::fromLatin1(settingName));
    return field != nullptr ? field->range : SettingRange{};
}

}  // namespace nimbrel
