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

// The values an integer or character field may take, as the dialog's control offers them. A
// quantity outside its bounds counts as the nearest bound; a choice (an item index of a list,
// or one of a few letters) outside the list falls back to the field's default.
struct SettingRange {
    enum class Kind { Any, Quantity, Choice };
    Kind kind = Kind::Any;
    int minimum = 0;
    int maximum = 0;
    QString letters;  // a character field's choices, in the order of the dialog's items

    static SettingRange Between(int minimum, int maximum)
    {
        return {Kind::Quantity, minimum, maximum, {}};
    }
    // Item indices 0 to count - 1; with `noItem`, also -1 (a list with nothing selected).
    static SettingRange Items(int count, bool noItem = false)
    {
        return {Kind::Choice, noItem ? -1 : 0, count - 1, {}};
    }
    static SettingRange OneOf(const QString& letters)
    {
        return {Kind::Choice, 0, int(letters.size()) - 1, letters};
    }

    // `value` as the field holds it, `fallback` being its default.
    int Apply(int value, int fallback) const;
    char Apply(char value, char fallback) const;
};

struct SettingField {
    QString name;  // the stored value name
    SettingType type = SettingType::Integer;
    SettingMember member;
    int slot = 0;    // station fields: index into Settings::Stations
    int length = 0;  // texts: cut to this many characters
    SettingRange range{};
};

// Every field, in the order in which they are read, written and listed.
const std::vector<SettingField>& SettingsTable();

// The field of that stored value name (matched without regard to case), or nullptr.
const SettingField* FindSetting(const QString& name);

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
