#include "settings/settings_table.h"

#include <gtest/gtest.h>

#include <QSet>

namespace nimbrel {
namespace {

qsizetype PositionOf(const QString& name)
{
    const auto& table = SettingsTable();
    const auto field = std::find_if(table.begin(), table.end(),
                                    [&](const SettingField& entry) { return entry.name == name; });
    return field == table.end() ? -1 : field - table.begin();
}

TEST(SettingsTableTest, NamesAreDistinctAsRegistryNames)
{
    QSet<QString> names;
    for (const SettingField& field : SettingsTable()) {
        EXPECT_FALSE(names.contains(field.name.toLower())) << field.name.toStdString();
        names.insert(field.name.toLower());
    }
}

TEST(SettingsTableTest, StationFieldsComeSlotBySlotForEachColumn)
{
    const qsizetype first = PositionOf("WeatherStationCode1");
    int offset = 0;
    for (const char* column : {"Code", "Name", "Lat", "Lon", "Alt"}) {
        for (int slot = 1; slot <= StationSlotCount; ++slot, ++offset) {
            const QString name = QStringLiteral("WeatherStation%1%2").arg(column).arg(slot);
            EXPECT_EQ(PositionOf(name), first + offset) << name.toStdString();
        }
    }
}

TEST(SettingsTableTest, SirenChoiceIsReadBeforeTheSiren)
{
    EXPECT_LT(PositionOf("UserSetSirenDT"), PositionOf("TornadoSiren"));
    EXPECT_EQ(PositionOf("ObservationServer"), qsizetype(SettingsTable().size()) - 1);
}

}  // namespace
}  // namespace nimbrel
