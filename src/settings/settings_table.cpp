#include "settings/settings_table.h"

namespace nimbrel {

namespace {

// The five slots of each station field, one field after the other: Code1..5, Name1..5, ...
void AddStationFields(std::vector<SettingField>& table)
{
    const SettingField columns[] = {
        {"WeatherStationCode", SettingType::Text, &StationRecord::code, 0, StationCodeLength},
        {"WeatherStationName", SettingType::Text, &StationRecord::name, 0, SettingTextLength},
        {"WeatherStationLat", SettingType::Float, &StationRecord::latitude},
        {"WeatherStationLon", SettingType::Float, &StationRecord::longitude},
        {"WeatherStationAlt", SettingType::Float, &StationRecord::altitude},
    };
    for (const SettingField& column : columns) {
        for (int slot = 0; slot < StationSlotCount; ++slot) {
            SettingField field = column;
            field.name += QString::number(slot + 1);
            field.slot = slot;
            table.push_back(field);
        }
    }
}

std::vector<SettingField> BuildTable()
{
    using enum SettingType;
    using S = Settings;
    std::vector<SettingField> table{
        {"SaveOnExit", Boolean, &S::SaveOnExit},
        {"RadarLocationBoxIndex", Integer, &S::RadarLocationBoxIndex},
        {"RadarReflectivityBoxIndex", Integer, &S::RadarReflectivityBoxIndex},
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
        {"UpdateMinutes", Integer, &S::UpdateMinutes},
        {"UpdateOn", Boolean, &S::UpdateOn},
        {"DayIndex", Integer, &S::DayIndex},
        {"TimeIndex", Integer, &S::TimeIndex},
        {"DateIndex", Integer, &S::DateIndex},
        {"ShowSecs", Boolean, &S::ShowSecs},
        {"TemperatureUnits", Character, &S::TemperatureUnits},
        {"WindSpeedUnits", Character, &S::WindSpeedUnits},
    };
    AddStationFields(table);
    const std::vector<SettingField> rest{
        {"CountryName", Text, &S::CountryName, 0, SettingTextLength},
        {"StateName", Text, &S::StateName, 0, SettingTextLength},
        {"StateBoxItemIndex", Integer, &S::StateBoxItemIndex},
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
        {"RadarSliderPosition", Integer, &S::RadarSliderPosition},
        {"ShowClock", Boolean, &S::ShowClock},
        {"ShowTemperature", Boolean, &S::ShowTemperature},
        {"ShowBottomText", Boolean, &S::ShowBottomText},
        {"UserSetSirenDT", DateTime, &S::UserSetSirenDT},  // read before TornadoSiren
        {"TornadoSiren", Boolean, &S::TornadoSiren},
        {"ShowDay", Boolean, &S::ShowDay},
        {"ShowDate", Boolean, &S::ShowDate},
        {"ShowRadar", Boolean, &S::ShowRadar},
        {"ShowHints", Boolean, &S::ShowHints},
        {"RadarServer1", Text, &S::RadarServer1, 0, SettingTextLength},
        {"RadarServer2", Text, &S::RadarServer2, 0, SettingTextLength},
        {"RadarServer3", Text, &S::RadarServer3, 0, SettingTextLength},
        {"ObservationServer", Text, &S::ObservationServer, 0, SettingTextLength},
    };
    table.insert(table.end(), rest.begin(), rest.end());
    return table;
}

}  // namespace

const std::vector<SettingField>& SettingsTable()
{
    static const std::vector<SettingField> table = BuildTable();
    return table;
}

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
            return QString::asprintf("%.17g", FieldOf<double>(settings, field));
        case SettingType::Password:
            break;
    }
    return FieldOf<QString>(settings, field).isEmpty() ? QString() : QStringLiteral("(set)");
}

}  // namespace nimbrel
