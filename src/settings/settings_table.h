#pragma once

#include <QString>
#include <type_traits>
#include <variant>
#include <vector>

#include "settings/settings.h"

namespace nimbrel {

enum class SettingType { Boolean, Integer, Character, Text, Float, DateTime, Colour, Password };

// Where a field lives: a member of `Settings`, or a member of one of its station slots.
using SettingMember = std::variant<bool Settings::*, int Settings::*, char Settings::*,
                                   QString Settings::*, double Settings::*, Colour Settings::*,
                                   QString StationRecord::*, double StationRecord::*>;

struct SettingField {
    QString name;  // the stored value name
    SettingType type = SettingType::Integer;
    SettingMember member;
    int slot = 0;    // station fields: index into Settings::Stations
    int length = 0;  // texts: cut to this many characters
};

// Every field, in the order in which they are read, written and listed.
const std::vector<SettingField>& SettingsTable();

// The field's storage in `settings` (Settings or const Settings); T is the member's type.
template <class T, class Record>
auto& FieldOf(Record& settings, const SettingField& field)
{
    if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, double>) {
        if (const auto* member = std::get_if<T StationRecord::*>(&field.member)) {
            return settings.Stations[field.slot].*(*member);
        }
    }
    return settings.*std::get<T Settings::*>(field.member);
}

// True when `field` is the given member of Settings.
template <class T>
bool IsField(const SettingField& field, T Settings::*member)
{
    return field.member == SettingMember(member);
}

// The field's value as a line of `nimbrel --settings` shows it; never the password itself.
QString FormatSetting(const Settings& settings, const SettingField& field);

}  // namespace nimbrel
