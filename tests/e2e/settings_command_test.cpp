/*
 * Runs the program with --settings on a registry file written for each case and checks the exit
 * code, the printed name=value lines and the error output. The file lies in a temporary
 * configuration directory, so the user's own settings are not involved. Each case gives only what
 * follows the shared header. Every run must also leave the file unchanged and keep the stored
 * password out of the output.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "settings/settings_table.h"
#include "support/nimbrel_program.h"

namespace nimbrel {
namespace {

using testing_support::IsolatedEnvironment;
using testing_support::RunNimbrel;

const QByteArray Header =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Nimbrel\\SETTINGS]\r\n";

struct CommandCase {
    const char* what;
    // May also open further keys. In the legacy case the NimbrelSaver settings win, so
    // UpdateMinutes is 9 and not 12; a legacy key without a SETTINGS subkey changes nothing.
    QByteArray values;  // lines under the settings key
    // A line that cannot be parsed is reported but still exits with 0; a value of the wrong type
    // exits with 1.
    int exitCode;
    // Lines that must be among the output, in any order; others may appear too.
    QStringList shownLines;
    QString error;  // a part of standard error
};

class SettingsCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(SettingsCommandTest, ListsTheSettingsOfTheUsersRegistry)
{
    QTemporaryDir home;
    const QProcessEnvironment environment = IsolatedEnvironment(home);
    const QString path = environment.value("XDG_CONFIG_HOME") + "/nimbrel/registry.reg";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Header + GetParam().values);
    // Closing flushes the text to disk before the program reads it.
    file.close();

    const auto run = RunNimbrel({"--settings"}, environment);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(GetParam().error)) << run.standardError.toStdString();
    // Dropping empty parts removes the one after the final newline, which would otherwise upset
    // the line count below.
    const QStringList lines = run.standardOutput.split('\n', Qt::SkipEmptyParts);
    for (const QString& line : GetParam().shownLines) {
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    }
    if (GetParam().exitCode == 0) {
        // A successful run prints one line per table entry, stored or not. ObservationServer has
        // to come last, so a setting added behind it needs a change here.
        EXPECT_EQ(lines.size(), qsizetype(SettingsTable().size()));
        EXPECT_TRUE(lines.last().startsWith("ObservationServer="));
    }
    EXPECT_FALSE(run.standardOutput.contains("secret"));
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Listing only reads: defaults, corrected values and legacy settings are not written back.
    EXPECT_EQ(after.readAll(), Header + GetParam().values);
}

// The stored values show the conversions. The eight hex bytes are a little-endian double,
// 0x4044400000000000 = 40.5; dword ffffff9c is read as signed, -100; KJFKX is cut to four letters.
// Out of range, UpdateMinutes 0 becomes 1 and TimeIndex 9 becomes 0. Control characters are
// printed as \x escapes, so they cannot act on a terminal. Test names lose their spaces because
// GoogleTest does not accept them there.
INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsCommandTest,
    testing::Values(
        CommandCase{"stored values",
                    "\"UpdateMinutes\"=\"12\"\r\n"
                    "\"WeatherStationCode1\"=\"KJFKX\"\r\n"
                    "\"WeatherStationLat1\"=hex:00,00,00,00,00,40,44,40\r\n"
                    "\"RadarSliderPosition\"=dword:ffffff9c\r\n"
                    "\"TimeColor\"=dword:000000ff\r\n"
                    "\"ProxyPassword\"=\"secret\"\r\n"
                    "\"ObservationServer\"=\"localhost:8080\"\r\n",
                    0,
                    {"SaveOnExit=1", "UpdateMinutes=12", "WeatherStationCode1=KJFK",
                     "WeatherStationLat1=40.5", "WeatherStationLon1=-73.966666000000004",
                     "RadarSliderPosition=-100", "TimeColor=255", "TemperatureUnits=F",
                     "ProxyPassword=(set)", "TornadoSiren=1", "ObservationServer=localhost:8080",
                     "RadarServer1=https://opengeo.ncep.noaa.gov/geoserver",
                     "RadarServer2=https://radar.weather.gov", "AlertsServer=https://api.weather.gov"},
                    ""},
        CommandCase{"damaged line",
                    "\"UpdateMinutes\"=\"12\"\r\nnot a value\r\n",
                    0,
                    {"UpdateMinutes=12", "ProxyPassword="},
                    "nimbrel/registry.reg:5: not a key or a value"},
        CommandCase{"legacy key",
                    "\"UpdateMinutes\"=\"12\"\r\n\r\n"
                    "[HKEY_CURRENT_USER\\Software\\NimbrelSaver\\SETTINGS]\r\n"
                    "\"UpdateMinutes\"=\"9\"\r\n",
                    0,
                    {"UpdateMinutes=9"},
                    ""},
        CommandCase{"empty legacy key",
                    "\"WeatherStationCode1\"=\"KSEA\"\r\n\r\n"
                    "[HKEY_CURRENT_USER\\Software\\NimbrelSaver]\r\n",
                    0,
                    {"WeatherStationCode1=KSEA"},
                    ""},
        CommandCase{"control characters",
                    "\"WeatherStationName1\"=\"Central\x1b]0;owned\x07 Park\x7f\"\r\n",
                    0,
                    {"WeatherStationName1=Central\\x1B]0;owned\\x07 Park\\x7F"},
                    ""},
        CommandCase{"out of range",
                    "\"UpdateMinutes\"=dword:00000000\r\n\"TimeIndex\"=dword:00000009\r\n",
                    0,
                    {"UpdateMinutes=1", "TimeIndex=0"},
                    ""},
        CommandCase{"wrong type",
                    "\"WeatherStationLat1\"=\"40.5\"\r\n",
                    1,
                    {},
                    "Invalid data type for 'WeatherStationLat1'"}),
    [](const auto& info) { return QString(info.param.what).remove(' ').toStdString(); });

}  // namespace
}  // namespace nimbrel
