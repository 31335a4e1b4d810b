/*
 * Checks the table that describes every setting: its names, the order of its rows, its ranges and
 * its defaults. Loading goes through the rows from first to last, so their order is a rule of the
 * program and not a matter of taste. The tests look rows up by name and turn them into positions
 * or compare their contents; the table itself is never changed.
 */
#include "settings/settings_table.h"

#include <gtest/gtest.h>

#include <QSet>

namespace nimbrel {
namespace {

qsizetype PositionOf(const QString& name)
{
    // FindSetting returns a pointer into the table, so subtracting the table's start gives the row
    // number. An unknown name gives -1.
    const SettingField* field = FindSetting(name);
    return field == nullptr ? -1 : field - SettingsTable().data();
}

TEST(SettingsTableTest, NamesAreDistinctAsRegistryNames)
{
    QSet<QString> names;
    for (const SettingField& field : SettingsTable()) {
        // Registry names do not differ by case, so two rows that differ only in case would share
        // one stored value.
        EXPECT_FALSE(names.contains(field.name.toLower())) << field.name.toStdString();
        names.insert(field.name.toLower());
    }
}

TEST(SettingsTableTest, StationFieldsComeSlotBySlotForEachColumn)
{
    const qsizetype first = PositionOf("WeatherStationCode1");
    int offset = 0;
    // All codes come first, then all names and so on. The offset runs on across the columns, so
    // Name1 must lie StationSlotCount rows after Code1.
    for (const char* column : {"Code", "Name", "Lat", "Lon", "Alt"}) {
        for (int slot = 1; slot <= StationSlotCount; ++slot, ++offset) {
            const QString name = QStringLiteral("WeatherStation%1%2").arg(column).arg(slot);
            EXPECT_EQ(PositionOf(name), first + offset) << name.toStdString();
        }
    }
}

TEST(SettingsTableTest, SirenChoiceIsReadBeforeTheSiren)
{
    // Whether a silenced siren stays off depends on when the user chose so, which must be known by
    // the time the siren is read.
    EXPECT_LT(PositionOf("UserSetSirenDT"), PositionOf("TornadoSiren"));
    // Tests that stop loading at a wrong type count on this row not having been reached.
    EXPECT_EQ(PositionOf("ObservationServer"), qsizetype(SettingsTable().size()) - 1);
}

TEST(SettingsTableTest, FindsAFieldByItsNameWithoutRegardToCase)
{
    ASSERT_NE(FindSetting("updateMINUTES"), nullptr);
    EXPECT_EQ(FindSetting("updateMINUTES")->name, "UpdateMinutes");
    EXPECT_EQ(FindSetting("NoSuchSetting"), nullptr);
}

struct RangeCase {
    const char* name;
    SettingRange::Kind kind;
    int minimum;
    int maximum;
    const char* letters;
};

TEST(SettingsTableTest, RowsCarryTheRangesOfTheirDialogControls)
{
    using enum SettingRange::Kind;
    // Both bounds belong to the range, so a choice from 0 to 154 has 155 entries. For letters the
    // bounds are positions in the string, 0 and 1 for "FC". Under Any the two zeros limit nothing.
    const RangeCase cases[] = {
        {"UpdateMinutes", Quantity, 1, 999, ""},
        {"RadarSliderPosition", Quantity, -100, 100, ""},
        {"RadarLocationBoxIndex", Choice, 0, 154, ""},
        {"RadarReflectivityBoxIndex", Choice, 0, 6, ""},
        {"TimeIndex", Choice, 0, 3, ""},
        {"DayIndex", Choice, 0, 2, ""},
        {"DateIndex", Choice, 0, 2, ""},
        {"StateBoxItemIndex", Choice, -1, 53, ""},
        {"TemperatureUnits", Choice, 0, 1, "FC"},
        {"WindSpeedUnits", Choice, 0, 1, "MK"},
        {"ProxyPort", Any, 0, 0, ""},
    };
    for (const RangeCase& expected : cases) {
        // The pointer is not checked, so a misspelt name in the list above crashes the test
        // instead of failing it.
        const SettingRange& range = FindSetting(expected.name)->range;
        EXPECT_EQ(range.kind, expected.kind) << expected.name;
        EXPECT_EQ(range.minimum, expected.minimum) << expected.name;
        EXPECT_EQ(range.maximum, expected.maximum) << expected.name;
        EXPECT_EQ(range.letters, expected.letters) << expected.name;
    }
}

TEST(SettingsTableTest, EveryDefaultLiesInItsRange)
{
    const Settings defaults;
    for (const SettingField& field : SettingsTable()) {
        if (field.type == SettingType::Integer) {
            const int value = FieldOf<int>(defaults, field);
            // The second argument is what Apply falls back to, chosen to differ from the default.
            // For UpdateMinutes, Apply(6, 7) must give 6; a default outside its range would come
            // back as the fallback or as a bound.
            EXPECT_EQ(field.range.Apply(value, value + 1), value) << field.name.toStdString();
        } else if (field.type == SettingType::Character) {
            const char value = FieldOf<char>(defaults, field);
            EXPECT_EQ(field.range.Apply(value, '?'), value) << field.name.toStdString();
        }
    }
}

}  // namespace
}  // namespace nimbrel
