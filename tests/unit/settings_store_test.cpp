/*
 * Checks loading and saving of the settings as a whole: the forms a value may be stored in, the
 * correction of values out of range, old defaults, wrong types, the silenced siren and the move
 * from the legacy key. Most tests put raw values into the fixture's store, load them at the fixed
 * time TestNow and compare the result field by field as text. Those about saving load a second
 * store from disk. Fields are read in the order of the settings table, which decides what is
 * already set when an error stops the loading.
 */
#include <gtest/gtest.h>

#include "settings_test_store.h"
#include "support/registry_values.h"

namespace nimbrel {
namespace {

using platform::RegistryValue;
using platform::RegistryValueType;
using testing_support::Hex;
using testing_support::Number;
using testing_support::Text;

TEST_F(SettingsStoreTest, EmptyStoreGivesTheDefaults)
{
    const Settings loaded = Loaded(store_);
    // Walking the table instead of naming fields means that a setting added later is covered
    // without a change here.
    for (const SettingField& field : SettingsTable()) {
        EXPECT_EQ(FormatSetting(loaded, field), FormatSetting(Settings{}, field))
            << field.name.toStdString();
    }
    EXPECT_TRUE(loaded.TornadoSiren);
}

// One stored value and what it must lead to, shared by the reading tests and the wrong type tests.
struct StoredCase {
    const char* name;
    RegistryValue stored;
    QString shown;  // or the error
};

// The fixture is a plain testing::Test, so the parameter has to come in through WithParamInterface
// as a second base.
class SettingsReadTest : public SettingsStoreTest,
                         public testing::WithParamInterface<StoredCase> {};

TEST_P(SettingsReadTest, ReadsTheStoredForm)
{
    store_.SetValue(CurrentKey, GetParam().name, GetParam().stored);
    EXPECT_EQ(Shown(Loaded(store_), GetParam().name), GetParam().shown);
}

// Numbers are taken as signed 32-bit values: 0xffffff9c is 2^32 - 100, hence -100. Text that is no
// number gives the default, as "x" gives 6 minutes, and a switch stored as 5 shows as 1. Text too
// long for its field is cut, "ABCDE" to "ABCD", and a unit is known by its first letter.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsReadTest,
    testing::Values(
        StoredCase{"UpdateMinutes", Text("12"), "12"}, StoredCase{"UpdateMinutes", Text("x"), "6"},
        StoredCase{"UpdateMinutes", Number(30), "30"},
        StoredCase{"RadarSliderPosition", Number(0xffffff9c), "-100"},
        StoredCase{"AnimateRadar", Number(5), "1"}, StoredCase{"AnimateRadar", Text("1"), "1"},
        StoredCase{"TopoBoxChecked", Text("0"), "0"},
        StoredCase{"TopoBoxChecked", Text("yes"), "1"},
        StoredCase{"WeatherStationCode2", Text("ABCDE"), "ABCD"},
        StoredCase{"WeatherStationName1", Text(QString(200, 'n')),
                   "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
                   "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"},
        StoredCase{"TemperatureUnits", Text("Celsius"), "C"},
        StoredCase{"TemperatureUnits", Text(""), "F"}, StoredCase{"WindSpeedUnits", Text(""), "M"},
        StoredCase{"TimeColor", Number(255), "255"},
        StoredCase{"TimeColor", Text("65280"), "65280"},
        StoredCase{"WeatherStationLat1", Hex(FloatBytes(51.5)), "51.5"},
        StoredCase{"ObservationServer", Text("localhost:8080"), "localhost:8080"},
        StoredCase{"RadarServer2", Text("http://mirror.example/base"),
                   "http://mirror.example/base"}));

// A quantity outside its range counts as the nearest bound; a choice outside its list as the
// default.
INSTANTIATE_TEST_SUITE_P(
    Ranges, SettingsReadTest,
    testing::Values(
        StoredCase{"UpdateMinutes", Number(0), "1"}, StoredCase{"UpdateMinutes", Text("-5"), "1"},
        StoredCase{"UpdateMinutes", Number(1000), "999"},
        StoredCase{"UpdateMinutes", Number(999), "999"},
        StoredCase{"RadarSliderPosition", Number(101), "100"},
        StoredCase{"RadarSliderPosition", Number(0xffffff9b), "-100"},
        StoredCase{"RadarLocationBoxIndex", Number(154), "154"},
        StoredCase{"RadarLocationBoxIndex", Number(155), "106"},
        StoredCase{"RadarLocationBoxIndex", Number(0xffffffff), "106"},
        StoredCase{"RadarReflectivityBoxIndex", Number(6), "6"},
        StoredCase{"RadarReflectivityBoxIndex", Number(7), "1"},
        StoredCase{"TimeIndex", Number(3), "3"}, StoredCase{"TimeIndex", Number(4), "0"},
        StoredCase{"DayIndex", Number(3), "0"}, StoredCase{"DateIndex", Text("-1"), "1"},
        StoredCase{"StateBoxItemIndex", Number(0xffffffff), "-1"},
        StoredCase{"StateBoxItemIndex", Number(54), "33"},
        StoredCase{"TemperatureUnits", Text("Kelvin"), "F"},
        StoredCase{"WindSpeedUnits", Text("K"), "K"}, StoredCase{"WindSpeedUnits", Text("k"), "M"},
        StoredCase{"ProxyPort", Number(0xffffffff), "-1"}));

// NOAA's host alone, the old default, named a layout NOAA no longer serves; other hosts stay.
INSTANTIATE_TEST_SUITE_P(
    Retired, SettingsReadTest,
    testing::Values(
        StoredCase{"ObservationServer", Text("tgftp.nws.noaa.gov"), TodaysObservationServer},
        StoredCase{"ObservationServer", Text(" TGFTP.nws.noaa.gov "), TodaysObservationServer},
        StoredCase{"ObservationServer", Text("tgftp.nws.noaa.gov:8080"), "tgftp.nws.noaa.gov:8080"},
        StoredCase{"ObservationServer",
                   Text("http://tgftp.nws.noaa.gov/pub/data/observations/metar/decoded/"),
                   "http://tgftp.nws.noaa.gov/pub/data/observations/metar/decoded/"},
        StoredCase{"RadarServer1", Text("radar.weather.gov"), "radar.weather.gov"},
        StoredCase{"RadarServer1", Text(" HTTPS://radar.weather.gov "), TodaysMapServer},
        StoredCase{"AlertsServer", Text("http://127.0.0.1:8080"), "http://127.0.0.1:8080"}));

// The stills alone were the radar's default: the map service comes first, the stills stay as its
// fall-back; a second server of the user's own keeps both as they were.
TEST_F(SettingsStoreTest, TheOldRadarDefaultGivesWayToTheMapService)
{
    store_.SetString(CurrentKey, "RadarServer1", "https://radar.weather.gov");
    store_.SetString(CurrentKey, "RadarServer2", "");
    Settings loaded = Loaded(store_);
    EXPECT_EQ(loaded.RadarServer1, TodaysMapServer);
    EXPECT_EQ(loaded.RadarServer2, TodaysStillsServer);
    // Loading the same store again works because the first load changed only the settings, not the
    // stored RadarServer1.
    store_.SetString(CurrentKey, "RadarServer2", "mirror.example");
    loaded = Loaded(store_);
    EXPECT_EQ(loaded.RadarServer1, TodaysStillsServer);
    EXPECT_EQ(loaded.RadarServer2, "mirror.example");
}

// Has a name of its own because its cases expect an exception, while those of SettingsReadTest
// expect a value.
class SettingsWrongTypeTest : public SettingsStoreTest,
                              public testing::WithParamInterface<StoredCase> {};

TEST_P(SettingsWrongTypeTest, StopsWithTheErrorAfterTheEarlierFields)
{
    // SaveOnExit comes before the tested fields in the table and ObservationServer after them. So
    // the first must be taken over and the second must keep its default, although both are stored.
    store_.SetString(CurrentKey, "SaveOnExit", "0");
    store_.SetString(CurrentKey, "ObservationServer", "later.example");
    store_.SetValue(CurrentKey, GetParam().name, GetParam().stored);
    Settings settings;
    // EXPECT_THROW would not let the message be compared, so the exception is caught by hand.
    try {
        LoadSettings(settings, store_, TestNow);
        // Not fatal, so the checks after the block still run and show how far loading got.
        ADD_FAILURE() << "no error";
    } catch (const SettingsTypeError& error) {
        EXPECT_EQ(QString(error.what()), GetParam().shown);
    }
    EXPECT_FALSE(settings.SaveOnExit);
    EXPECT_EQ(settings.ObservationServer, Settings{}.ObservationServer);
}

// Text fields refuse numbers and binary, and number fields refuse binary. A latitude is accepted
// only as binary, so even the readable "40.7" is an error. Binary of the wrong length is refused
// as well: "1234" is four bytes where a double needs eight.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsWrongTypeTest,
    testing::Values(
        StoredCase{"WeatherStationName1", Number(1), "Invalid data type for 'WeatherStationName1'"},
        StoredCase{"TemperatureUnits", Hex("C"), "Invalid data type for 'TemperatureUnits'"},
        StoredCase{"UpdateMinutes", Hex("\x0c"), "Invalid data type for 'UpdateMinutes'"},
        StoredCase{"TimeColor", Hex("1234", 0xb), "Invalid data type for 'TimeColor'"},
        StoredCase{"WeatherStationLat1", Text("40.7"),
                   "Invalid data type for 'WeatherStationLat1'"},
        StoredCase{"UserSetSirenDT", Hex("1234"), "Invalid data type for 'UserSetSirenDT'"}));

// The age is counted in days, the unit of DateTime, so hours are written as a fraction of 24.
struct SirenCase {
    const char* what;
    std::optional<double> choiceAge;  // days before now; none when never chosen
    bool siren;
};

class SettingsSirenTest : public SettingsStoreTest,
                          public testing::WithParamInterface<SirenCase> {};

TEST_P(SettingsSirenTest, SilencedSirenComesBackAfterOneDay)
{
    // The siren is stored as off in every case; only the age of that choice decides whether
    // loading obeys it.
    store_.SetString(CurrentKey, "TornadoSiren", "0");
    if (GetParam().choiceAge) {
        store_.SetBinary(CurrentKey, "UserSetSirenDT", FloatBytes(TestNow - *GetParam().choiceAge));
    }
    EXPECT_EQ(Loaded(store_).TornadoSiren, GetParam().siren);
}

INSTANTIATE_TEST_SUITE_P(Ages, SettingsSirenTest,
                         testing::Values(SirenCase{"never", std::nullopt, true},
                                         SirenCase{"two hours", 2.0 / 24, false},
                                         SirenCase{"thirty hours", 30.0 / 24, true}),
                         [](const auto& info) {
                             return QString(info.param.what).remove(' ').toStdString();
                         });

// A value of the field's range other than `held`: the far bound of a quantity or choice.
int OtherInRange(const SettingRange& range, int held, int index)
{
    // Without bounds the row's index gives the value, negative and different for each row.
    // Otherwise the far bound is used: UpdateMinutes goes from 6 to 999, and only a value already
    // at its maximum moves to the minimum.
    if (range.kind == SettingRange::Kind::Any) {
        return -index;
    }
    return held == range.maximum ? range.minimum : range.maximum;
}

// A value of the field's type and range that differs from its default.
void ChangeField(Settings& settings, const SettingField& field, int index)
{
    // Each case gives a value that loading will neither correct nor cut, since the test expects to
    // get back exactly what it saved.
    switch (field.type) {
        case SettingType::Boolean:
            FieldOf<bool>(settings, field) = !FieldOf<bool>(settings, field);
            break;
        case SettingType::Integer:
            FieldOf<int>(settings, field) =
                OtherInRange(field.range, FieldOf<int>(settings, field), index);
            break;
        case SettingType::Colour:
            // Adding the index gives each colour row a value of its own, so two rows mixed up in
            // saving or loading would be noticed.
            FieldOf<Colour>(settings, field) = 0x00102030 + index;
            break;
        case SettingType::Character:
            // The last letter differs from the defaults F and M, which stand first in "FC" and
            // "MK".
            FieldOf<char>(settings, field) = field.range.letters.back().toLatin1();
            break;
        case SettingType::Text:
        case SettingType::Password:
            // The quote and the backslash must be escaped in the registry file and read back.
            // Loading cuts text to the field's length, so it is cut here first: a four-character
            // station code becomes Ab, a space and the quote.
            FieldOf<QString>(settings, field) =
                QStringLiteral("Ab \"\\ %1").arg(index).left(field.length);
            break;
        case SettingType::Float:
            // Most multiples of 0.1 have no exact binary form, so a double that lost digits on its
            // way through the file would differ.
            FieldOf<double>(settings, field) = 0.1 * index - 50;
            break;
        case SettingType::DateTime:
            // A quarter of a day is recent enough for the siren, which this test switches off, to
            // stay off when loaded. A choice older than one day would switch it on again and the
            // comparison would fail.
            FieldOf<double>(settings, field) = TestNow - 0.25;
            break;
    }
}

TEST_F(SettingsStoreTest, SavedFieldsLoadBackInTheirStoredForms)
{
    Settings saved;
    for (int i = 0; i < int(SettingsTable().size()); ++i) {
        ChangeField(saved, SettingsTable()[i], i);
    }
    // The loop has switched this flag off along with the other booleans. Left off, it would keep
    // SaveSettings from writing the changed fields.
    saved.SaveOnExit = true;
    SaveSettings(saved, store_);

    platform::RegistryStore reloaded = Reloaded();
    const Settings loaded = Loaded(reloaded);
    for (const SettingField& field : SettingsTable()) {
        EXPECT_EQ(FormatSetting(loaded, field), FormatSetting(saved, field))
            << field.name.toStdString();
    }
    // Compared directly, so that the check does not depend on how FormatSetting shows a password.
    EXPECT_EQ(loaded.ProxyPassword, saved.ProxyPassword);
    // The stored forms: a switch is the text "0" or "1", an integer a DWord, a decimal number
    // binary and a unit a text of one letter.
    EXPECT_EQ(reloaded.Value(CurrentKey, "ShowHints"), Text("0"));
    EXPECT_EQ(reloaded.Value(CurrentKey, "UpdateMinutes")->type, RegistryValueType::DWord);
    EXPECT_EQ(reloaded.Value(CurrentKey, "WeatherStationAlt5")->type, RegistryValueType::Binary);
    EXPECT_EQ(reloaded.Value(CurrentKey, "WindSpeedUnits")->text.size(), 1);
}

TEST_F(SettingsStoreTest, NumberStoredAsTextIsWrittenAsText)
{
    // A value keeps the type it is found with, so 12 stored as text is replaced by the text "15".
    // ProxyPort was not stored before and gets the usual DWord.
    store_.SetString(CurrentKey, "UpdateMinutes", "12");
    Settings settings = Loaded(store_);
    settings.UpdateMinutes = 15;
    SaveSettings(settings, store_);
    EXPECT_EQ(Reloaded().Value(CurrentKey, "UpdateMinutes"), Text("15"));
    EXPECT_EQ(Reloaded().Value(CurrentKey, "ProxyPort"), Number(80));
}

TEST_F(SettingsStoreTest, SaveOnExitOffWritesOnlyThatFlag)
{
    Settings settings;
    settings.UpdateMinutes = 12;
    // SaveOnExit is on by default, so this save writes everything, including the 12 minutes. The
    // second save writes only the flag, and its 30 is lost.
    SaveSettings(settings, store_);
    settings.SaveOnExit = false;
    settings.UpdateMinutes = 30;
    SaveSettings(settings, store_);

    platform::RegistryStore reloaded = Reloaded();
    EXPECT_EQ(reloaded.Value(CurrentKey, "SaveOnExit"), Text("0"));
    EXPECT_EQ(Loaded(reloaded).UpdateMinutes, 12);
}

// What remains of the legacy settings after a restart, depending on the SaveOnExit stored with
// them.
struct LegacyCase {
    const char* saveOnExit;
    bool allMoved;
    int updateMinutesAfterRestart;
};

class SettingsLegacyTest : public SettingsStoreTest,
                           public testing::WithParamInterface<LegacyCase> {};

TEST_P(SettingsLegacyTest, LegacyKeyIsMovedOnceAndDeleted)
{
    store_.SetString(LegacyKey, "SaveOnExit", GetParam().saveOnExit);
    store_.SetString(LegacyKey, "UpdateMinutes", "12");
    // The legacy value counts in this session whether or not it will be moved. Loading also does
    // the move and writes it to disk, as the reloaded store shows without any call of
    // SaveSettings.
    EXPECT_EQ(Loaded(store_).UpdateMinutes, 12);

    platform::RegistryStore reloaded = Reloaded();
    // This asks for the parent of the key filled above, so the whole legacy branch has to be gone,
    // not just its values.
    EXPECT_FALSE(reloaded.KeyExists(LegacySettingsKey));
    EXPECT_EQ(reloaded.Value(CurrentKey, "SaveOnExit"), Text(GetParam().saveOnExit));
    // ShowHints was never stored under the legacy key, so finding it here means that the complete
    // settings were written and not merely the values present.
    EXPECT_EQ(reloaded.Value(CurrentKey, "ShowHints").has_value(), GetParam().allMoved);
    EXPECT_EQ(Loaded(reloaded).UpdateMinutes, GetParam().updateMinutesAfterRestart);
}

// With "1" all settings move and the 12 minutes survive the restart. With "0" only the flag moves,
// so the next start finds no UpdateMinutes and falls back to 6.
INSTANTIATE_TEST_SUITE_P(SaveOnExit, SettingsLegacyTest,
                         testing::Values(LegacyCase{"1", true, 12}, LegacyCase{"0", false, 6}));

TEST_F(SettingsStoreTest, EmptyLegacyKeyIsDeletedWithoutBeingMoved)
{
    store_.SetString(CurrentKey, "WeatherStationCode1", "KSEA");
    // The key exists but holds no values. Moving it would overwrite the station code with a
    // default, so it may only be deleted.
    store_.CreateKey(LegacyKey);
    EXPECT_EQ(Loaded(store_).Stations[0].code, "KSEA");

    platform::RegistryStore reloaded = Reloaded();
    EXPECT_FALSE(reloaded.KeyExists(LegacySettingsKey));
    EXPECT_EQ(reloaded.Value(CurrentKey, "WeatherStationCode1"), Text("KSEA"));
    // ShowHints would be present if a full set of settings had been written.
    EXPECT_FALSE(reloaded.Value(CurrentKey, "ShowHints").has_value());
}

TEST_F(SettingsStoreTest, LegacyKeyStaysWholeAfterAWrongType)
{
    store_.SetString(LegacyKey, "UpdateMinutes", "12");
    // CountryName is text, so the number stops the loading there. UpdateMinutes comes earlier in
    // the table and has already been taken over.
    store_.SetDWord(LegacyKey, "CountryName", 3);
    store_.SetString(LegacyKey, "ShowHints", "0");
    // The store is written first so that the reloaded one has a file to read; the failed load is
    // expected to write nothing.
    store_.Save();
    Settings settings;
    EXPECT_THROW(LoadSettings(settings, store_, TestNow), SettingsTypeError);
    EXPECT_EQ(settings.UpdateMinutes, 12);

    platform::RegistryStore reloaded = Reloaded();
    // Nothing may be moved by halves: the current key is not even created, and the legacy values
    // stay as they were, including the one of the wrong type.
    EXPECT_FALSE(reloaded.KeyExists(CurrentKey));
    EXPECT_EQ(reloaded.Value(LegacyKey, "ShowHints"), Text("0"));
    EXPECT_EQ(reloaded.Value(LegacyKey, "CountryName")->number, 3u);
}

}  // namespace
}  // namespace nimbrel
