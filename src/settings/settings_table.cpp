/*
 * Builds the table that describes the settings: stored name, type, member, station slot, length
 * limit and allowed range. Reading, writing, listing and lookup by name all work from these
 * entries, and FieldOf turns an entry into the member it stands for, so a new setting mainly needs
 * a row here. SettingsTable() builds the table on first use and hands out the same one from then
 * on. SettingRange::Apply holds a value to its field's range, and FormatSetting turns a field into
 * text for display.
 */
#include "settings/settings_table.h"

#include <algorithm>

namespace nimbrel {

namespace {

// How many items the lists hold that the index settings choose from.
constexpr int RadarSiteCount = 155;   // RadarSites
// These counts have to follow the lists they belong to. One that is too large would let Apply pass
// an index beyond the end of its list.
constexpr int RadarProductCount = 7;  // RadarProducts
constexpr int TimeFormatCount = 4;    // TimeFormats
constexpr int ClockLineCount = 3;     // weekday name, month and day, nothing
constexpr int StateCount = 54;        // StateTable; the shorter ProvinceTable shares its indices

// The five slots of each station field, one field after the other: Code1..5, Name1..5, ...
void AddStationFields(std::vector<SettingField>& table)
{
    // Patterns for the rows, without the slot number in name and slot. The last three have no
    // length, as only texts are cut.
    const SettingField columns[] = {
        {"WeatherStationCode", SettingType::Text, &StationRecord::code, 0, StationCodeLength},
        {"WeatherStationName", SettingType::Text, &StationRecord::name, 0, SettingTextLength},
        {"WeatherStationLat", SettingType::Float, &StationRecord::latitude},
        {"WeatherStationLon", SettingType::Float, &StationRecord::longitude},
        {"WeatherStationAlt", SettingType::Float, &StationRecord::altitude},
    };
    // The outer loop runs over the fields and the inner one over the slots. Swapping them would
    // change the order of reading, writing and listing.
    for (const SettingField& column : columns) {
        for (int slot = 0; slot < StationSlotCount; ++slot) {
            // Copied because the pattern is used again, with its bare name, for the next slot.
            SettingField field = column;
            // Names count from 1 and slots from 0: WeatherStationCode1 has slot 0, so FieldOf
            // finds it in Stations[0].
            field.name += QString::number(slot + 1);
            field.slot = slot;
            table.push_back(field);
        }
    }
}

// Each row follows the member order of SettingField, so the two numbers after the member are slot
// and length, and a range needs both written out before it. The type has to agree with the C++
// type of the member: a Boolean row naming an int member would compile, but std::get in FieldOf
// would throw std::bad_variant_access when the field is used.
std::vector<SettingField> BuildTable()
{
    using enum SettingType;
    using S = Settings;
    using R = SettingRange;
    std::vector<SettingField> table{
        {"SaveOnExit", Boolean, &S::SaveOnExit},
        {"RadarLocationBoxIndex", Integer, &S::RadarLocationBoxIndex, 0, 0,
         R::Items(RadarSiteCount)},
        {"RadarReflectivityBoxIndex", Integer, &S::RadarReflectivityBoxIndex, 0, 0,
         R::Items(RadarProductCount)},
        {"AnimateRadar", Boolean, &S::AnimateRadar},
        {"TopoBoxChecked", Boolean, &S::TopoBoxChecked},
        {"RadarBoxChecked", Boolean, &S::RadarBoxChecked},
        {"CountiesBoxChecked", Boolean, &S::CountiesBoxChecked},
        {"RiversBoxChecked", Boolean, &S::RiversBoxChecked},
        {"HighwaysBoxChecked", Boolean, &S::HighwaysBoxChecked},
        {"CitiesBoxChecked", Boolean, &S::CitiesBoxChecked},
        {"WarningsBoxChecked", Boolean, &S::WarningsBoxChecked},
        {"RangeRingBoxChecked", Boolean, &S::RangeRingBoxChecked},
        {"LegendBoxChecked", Boolean, &S::LegendBoxChecked},
        {"WarningsTextBoxChecked", Boolean, &S::WarningsTextBoxChecked},
        {"UpdateMinutes", Integer, &S::UpdateMinutes, 0, 0, R::Between(1, 999)},
        {"UpdateOn", Boolean, &S::UpdateOn},
        {"DayIndex", Integer, &S::DayIndex, 0, 0, R::Items(ClockLineCount)},
        {"TimeIndex", Integer, &S::TimeIndex, 0, 0, R::Items(TimeFormatCount)},
        {"DateIndex", Integer, &S::DateIndex, 0, 0, R::Items(ClockLineCount)},
        {"ShowSecs", Boolean, &S::ShowSecs},
        {"TemperatureUnits", Character, &S::TemperatureUnits, 0, 0, R::OneOf("FC")},
        {"WindSpeedUnits", Character, &S::WindSpeedUnits, 0, 0, R::OneOf("MK")},
    };
    // Called between the two lists so that the station fields stand after WindSpeedUnits and
    // before CountryName.
    AddStationFields(table);
    // Integer rows without a range, such as ProxyPort, take any stored number, because the default
    // kind is Any. StateBoxItemIndex accepts -1 to 53, so a list with nothing selected survives a
    // save and a load.
    const std::vector<SettingField> rest{
        {"CountryName", Text, &S::CountryName, 0, SettingTextLength},
        {"StateName", Text, &S::StateName, 0, SettingTextLength},
        {"StateBoxItemIndex", Integer, &S::StateBoxItemIndex, 0, 0, R::Items(StateCount, true)},
        {"CountryBoxItemIndex", Integer, &S::CountryBoxItemIndex},
        {"PlaceListItemIndex", Integer, &S::PlaceListItemIndex},
        {"UseProxyServer", Boolean, &S::UseProxyServer},
        {"ProxyServer", Text, &S::ProxyServer, 0, SettingTextLength},
        {"ProxyPort", Integer, &S::ProxyPort},
        {"ProxyUserName", Text, &S::ProxyUserName, 0, SettingTextLength},
        {"ProxyPassword", Password, &S::ProxyPassword, 0, SettingTextLength},
        {"TimeColor", Colour, &S::TimeColor},
        {"TemperatureColor", Colour, &S::TemperatureColor},
        {"BackgroundColor", Colour, &S::BackgroundColor},
        {"CenterDisplay", Boolean, &S::CenterDisplay},
        {"RadarSliderPosition", Integer, &S::RadarSliderPosition, 0, 0, R::Between(-100, 100)},
        {"ShowClock", Boolean, &S::ShowClock},
        {"ShowTemperature", Boolean, &S::ShowTemperature},
        {"ShowBottomText", Boolean, &S::ShowBottomText},
        {"UserSetSirenDT", DateTime, &S::UserSetSirenDT},  // read before TornadoSiren
        {"TornadoSiren", Boolean, &S::TornadoSiren},
        {"ShowDay", Boolean, &S::ShowDay},
        {"ShowDate", Boolean, &S::ShowDate},
        {"ShowRadar", Boolean, &S::ShowRadar},
        {"ShowHints", Boolean, &S::ShowHints},
        {"ScaleToScreen", Boolean, &S::ScaleToScreen},
        {"Monitor", Text, &S::Monitor, 0, SettingTextLength},
        {"RadarServer1", Text, &S::RadarServer1, 0, SettingTextLength},
        {"RadarServer2", Text, &S::RadarServer2, 0, SettingTextLength},
        {"RadarServer3", Text, &S::RadarServer3, 0, SettingTextLength},
        {"AlertsServer", Text, &S::AlertsServer, 0, SettingTextLength},
        {"TopoServer", Text, &S::TopoServer, 0, SettingTextLength},
        {"CountiesServer", Text, &S::CountiesServer, 0, SettingTextLength},
        {"HighwaysServer", Text, &S::HighwaysServer, 0, SettingTextLength},
        {"RiversServer", Text, &S::RiversServer, 0, SettingTextLength},
        {"CitiesServer", Text, &S::CitiesServer, 0, SettingTextLength},
        {"ObservationServer", Text, &S::ObservationServer, 0, SettingTextLength},
    };
    table.insert(table.end(), rest.begin(), rest.end());
    return table;
}

}  // namespace

// For Between(-100, 100) a value of 250 gives 100. For Items(4), whose bounds are 0 and 3, a value
// of 4 gives the fallback, since the nearest index would pick an item that has nothing to do with
// the stored one.
int SettingRange::Apply(int value, int fallback) const
{
    switch (kind) {
        case Kind::Quantity:
            return std::clamp(value, minimum, maximum);
        case Kind::Choice:
            return value >= minimum && value <= maximum ? value : fallback;
        case Kind::Any:
            break;
    }
    return value;
}

// Looks only at `letters`, not at the kind or the bounds; without letters any character passes.
// Case counts: with "FC" a stored 'c' gives the fallback. Both arguments have to be char for this
// overload to be chosen over the int one.
char SettingRange::Apply(char value, char fallback) const
{
    return letters.isEmpty() || letters.contains(QChar::fromLatin1(value)) ? value : fallback;
}

const std::vector<SettingField>& SettingsTable()
{
    // A local static is initialised once, at the first call, even if several threads arrive
    // together. It also spares other files from depending on the order in which globals are
    // initialised.
    static const std::vector<SettingField> table = BuildTable();
    return table;
}

// Searches the table from the front on each call. The pointer leads into the static table, so it
// stays valid until the program ends and is not the caller's to delete.
const SettingField* FindSetting(const QString& name)
{
    const auto& table = SettingsTable();
    const auto field = std::find_if(table.begin(), table.end(), [&](const SettingField& entry) {
        return entry.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return field == table.end() ? nullptr : &*field;
}

// Gives text for display, which can differ from the stored form: a double is stored as bytes but
// shown as digits, and a password is replaced by a marker.
QString FormatSetting(const Settings& settings, const SettingField& field)
{
    switch (field.type) {
        case SettingType::Boolean:
            return FieldOf<bool>(settings, field) ? QStringLiteral("1") : QStringLiteral("0");
        case SettingType::Integer:
            return QString::number(FieldOf<int>(settings, field));
        case SettingType::Colour:
            return QString::number(FieldOf<Colour>(settings, field));
        case SettingType::Character:
            return QString(QChar::fromLatin1(FieldOf<char>(settings, field)));
        case SettingType::Text:
            return FieldOf<QString>(settings, field);
        case SettingType::Float:
        case SettingType::DateTime:
            // 17 significant digits tell any two doubles apart, so the text can be read back to
            // the same value; 0.1 shows as 0.10000000000000001.
            return QString::asprintf("%.17g", FieldOf<double>(settings, field));
        case SettingType::Password:
            break;
    }
    // Only passwords get here. One that ReadPassword could not unlock is held as empty text and so
    // shows as if none were set.
    return FieldOf<QString>(settings, field).isEmpty() ? QString() : QStringLiteral("(set)");
}

}  // namespace nimbrel
