/*
 * Runs "nimbrel --conditions" against a weather server on loopback and checks the printed panel,
 * the exit code and the error messages. Each test starts a server, whose port becomes part of the
 * ObservationServer setting, then has the fixture write that setting into a registry file in a
 * temporary home and start the program with the matching environment. Parameterised fixtures built
 * on the same base cover time zones, server faults and settings that leave nothing to show. The
 * last test calls FetchConditions directly, so that it can pass a short time limit.
 */
#include "commands/conditions_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "settings/settings.h"
#include "support/loopback_servers.h"
#include "support/nimbrel_program.h"

namespace nimbrel {
namespace {

using namespace testing_support;
using weather_server::WeatherServer;
using weather_server::WeatherServerOptions;

// The user's registry, pointing the program at an observation server, with more values.
void StoreSettings(const QProcessEnvironment& environment, const QString& server,
                   const QByteArray& values)
{
    // XDG_CONFIG_HOME must be set in the environment given; with an empty value the path would
    // become "/nimbrel" at the root of the file system.
    const QString path =
        environment.value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/nimbrel");
    // A failed ASSERT returns from this function only. The failure is recorded, but the caller
    // still goes on to start the program.
    ASSERT_TRUE(QDir().mkpath(path));
    QFile file(path + QStringLiteral("/registry.reg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The extra values follow in the same section, so each must be a whole line with its own
    // "\r\n". The server text goes between quotes unescaped. The file is flushed and closed when
    // it goes out of scope, before the program is started.
    file.write(
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Nimbrel\\SETTINGS]\r\n"
        "\"ObservationServer\"=\"" +
        server.toLatin1() + "\"\r\n" + values);
}

class ConditionsCommandTest : public testing::Test {
protected:
    // Changes to environment_, such as TZ, must be made before this call, because the program is
    // started here with the environment as it stands.
    ProgramRun RunConditions(const QString& server, const QByteArray& values = {})
    {
        StoreSettings(environment_, server, values);
        return RunNimbrel({"--conditions"}, environment_);
    }

    // Declared before environment_ because that member's initialiser uses it.
    QTemporaryDir home_;
    QProcessEnvironment environment_ = IsolatedEnvironment(home_);
};

// The New York sample, observed 2025-10-14 21:51 UTC, in the zone of the run.
struct ZoneCase {
    const char* zone;
    // On a twelve-hour clock, with no AM or PM.
    const char* reportTime;
};

// The base is already a testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class ConditionsZoneTest : public ConditionsCommandTest,
                           public testing::WithParamInterface<ZoneCase> {};

// Counts from UTC to UTC, so the zone of the machine plays no part. The division drops the started
// minute: 119 seconds give 1.
qint64 MinutesSinceTheReport()
{
    const QDateTime observed(QDate(2025, 10, 14), QTime(21, 51), Qt::UTC);
    return observed.secsTo(QDateTime::currentDateTimeUtc()) / 60;
}

TEST_P(ConditionsZoneTest, PrintsThePanelWithTheReportsLocalTime)
{
    WeatherServer server(SampleServerOptions());
    environment_.insert(QStringLiteral("TZ"), QString::fromLatin1(GetParam().zone));
    // The program works out the age at some moment during its run, and a minute may turn over
    // meanwhile. Taking the age before and after gives bounds that hold either way: with 1000
    // before and 1001 after, both are accepted.
    const qint64 ageBefore = MinutesSinceTheReport();

    const ProgramRun run = RunConditions(LoopbackHost(server.Start()));

    const qint64 ageAfter = MinutesSinceTheReport();
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    const QStringList lines = run.standardOutput.split(u'\n');
    // Six printed lines, plus the empty piece that split leaves after the last newline. This has
    // to be an ASSERT, since lines[5] and lines[6] are read below.
    ASSERT_EQ(lines.size(), 7) << run.standardOutput.toStdString();
    EXPECT_EQ(lines.mid(0, 5), QStringList({"65°", "Mostly Cloudy", "Light Rain", "10 MPH  W",
                                            "New York City, Central Pa"}));
    // The first group is the age in minutes, the second the local time. A minus sign is let
    // through for a clock set earlier than the observation.
    static const QRegularExpression ageLine(QStringLiteral("^(-?[0-9]+) mins ago at (.*)$"));
    const QRegularExpressionMatch age = ageLine.match(lines[5]);
    ASSERT_TRUE(age.hasMatch()) << lines[5].toStdString();
    EXPECT_GE(age.captured(1).toLongLong(), ageBefore);
    EXPECT_LE(age.captured(1).toLongLong(), ageAfter);
    EXPECT_EQ(age.captured(2), QString::fromLatin1(GetParam().reportTime));
    EXPECT_EQ(lines[6], QString());
}

// From 21:51 UTC, New York in October is four hours behind, 17:51, shown as 5:51. Tokyo is nine
// hours ahead, 6:51 the next morning, and Sydney, on daylight time, eleven ahead, 8:51.
INSTANTIATE_TEST_SUITE_P(
    Zones, ConditionsZoneTest,
    testing::Values(ZoneCase{"America/New_York", "5:51"}, ZoneCase{"Asia/Tokyo", "6:51"},
                    ZoneCase{"Australia/Sydney", "8:51"}, ZoneCase{"UTC", "9:51"}),
    [](const auto& info) {
        // GoogleTest refuses a slash in a parameter name, so "America/New_York" becomes
        // "AmericaNewYork".
        return QString::fromLatin1(info.param.zone).remove(u'/').remove(u'_').toStdString();
    });

TEST_F(ConditionsCommandTest, NeedsNoWindowSystem)
{
    WeatherServer server(SampleServerOptions());
    // A Qt GUI application cannot start with a platform plugin that does not exist, so a good exit
    // shows that the command creates none.
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    environment_.remove(QStringLiteral("DISPLAY"));
    environment_.remove(QStringLiteral("WAYLAND_DISPLAY"));

    const ProgramRun run = RunConditions(LoopbackHost(server.Start()));

    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardOutput.startsWith(QStringLiteral("65°\n")))
        << run.standardOutput.toStdString();
}

// Faults of the server: each leaves the program without an observation.
struct FaultCase {
    // Also the test's name suffix, so it must be unique and hold no spaces or punctuation.
    const char* what;
    WeatherServerOptions options;
    const char* cause;  // part of the message after the host
};

class ConditionsFaultTest : public ConditionsCommandTest,
                            public testing::WithParamInterface<FaultCase> {};

TEST_P(ConditionsFaultTest, ReportsThatNoObservationCameAndEndsWithOne)
{
    WeatherServerOptions options = GetParam().options;
    // The Garbage case leaves the folder unset in the table because the temporary home exists only
    // once the fixture has been built.
    if (options.reportFolder.empty()) {
        // A report of bytes that are no text at all.
        QFile garbage(home_.filePath(QStringLiteral("KNYC.TXT")));
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        for (int i = 0; i < 4096; ++i) {
            // 37 is odd, so the sequence 11, 48, 85 and so on meets every byte value once in 256
            // steps, NUL and line ends included, and 16 times in the 4096 bytes.
            garbage.putChar(static_cast<char>((i * 37 + 11) % 256));
        }
        // Closing flushes the bytes, so that the server finds the whole report on disk.
        garbage.close();
        options.reportFolder = home_.path().toStdString();
    }
    WeatherServer server(options);
    const QString host = LoopbackHost(server.Start());

    const ProgramRun run = RunConditions(host);

    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.standardOutput, QString());
    // The message names the host and then the station, so the cause that follows can be traced to
    // one request.
    EXPECT_TRUE(run.standardError.contains("nimbrel: no observation could be fetched from " + host +
                                           ": KNYC: "))
        << run.standardError.toStdString();
    EXPECT_TRUE(run.standardError.contains(QString::fromLatin1(GetParam().cause)))
        << run.standardError.toStdString();
}

// Lets a table row alter a copy of the sample options in place. The parameter is a plain function
// pointer, so the lambdas passed must capture nothing.
WeatherServerOptions Samples(void (*fault)(WeatherServerOptions&))
{
    WeatherServerOptions options = SampleServerOptions();
    fault(options);
    return options;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ConditionsFaultTest,
    testing::Values(
        FaultCase{"ErrorPage", Samples([](WeatherServerOptions& o) { o.errorPage = true; }),
                  "the server answered HTTP 503"},
        FaultCase{"NotFound",
                  Samples([](WeatherServerOptions& o) { o.reportFolder = "/nonexistent"; }),
                  "not found (HTTP 404)"},
        FaultCase{"DroppedConnections",
                  Samples([](WeatherServerOptions& o) { o.dropConnections = true; }),
                  "Empty reply from server"},
        FaultCase{"HugeBody",
                  Samples([](WeatherServerOptions& o) { o.hugeBodyBytes = 5 * 1024 * 1024; }),
                  "the answer is too large for a report"},
        FaultCase{"Garbage", WeatherServerOptions{}, "no temperature in the report"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ConditionsCommandTest, ARefusedConnectionEndsWithOne)
{
    const QString host = LoopbackHost(ClosedLoopbackPort());
    const ProgramRun run = RunConditions(host);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains("nimbrel: no observation could be fetched from " + host +
                                           ": KNYC: the connection was refused"))
        << run.standardError.toStdString();
}

// What a server sends must not reach the terminal as control: escape sequences, a bell, a NUL.
TEST_F(ConditionsCommandTest, PrintsNoControlCharacterThatTheServerSent)
{
    QFile report(home_.filePath(QStringLiteral("KNYC.TXT")));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    // Kept as its own QByteArray because a string literal is converted only up to its first NUL,
    // which would cut off the rest of the report.
    const QByteArray nul(1, '\0');
    // The literal is split after "\x9b" because a hex escape takes in every hex digit that
    // follows: the 3 and 1 of "31m" would otherwise become part of it.
    report.write(
        "New York\nOct 14, 2025 - 05:51 PM EDT / 2025.10.14 2151 UTC\n"
        "Temperature: 65 F (18 C)\nSky conditions: \x1b[2Jmostly" +
        nul +
        " cloudy\x07\nWeather: \x1b]0;owned\x07rain\x9b"
        "31m\nob: x\ncycle: 1\n");
    report.close();
    WeatherServerOptions options;
    options.reportFolder = home_.path().toStdString();
    WeatherServer server(options);

    const ProgramRun run = RunConditions(LoopbackHost(server.Start()));

    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    const QStringList lines = run.standardOutput.split(u'\n');
    ASSERT_EQ(lines.size(), 7) << run.standardOutput.toStdString();
    // Only the control characters go; the printable rest of each sequence stays. ESC, "[2Jmostly"
    // loses its ESC, and "rain", 0x9B, "31m" closes up to "rain31m".
    EXPECT_EQ(lines.mid(0, 3), QStringList({"65°", "[2Jmostly Cloudy", "]0;ownedrain31m"}));
}

// Exit 1 with a clear message unless a named station's conditions were shown.
struct NothingShownCase {
    const char* what;
    // Whole registry lines, written after the ObservationServer value.
    QByteArray values;
    const char* message;
};

class ConditionsNothingShownTest : public ConditionsCommandTest,
                                   public testing::WithParamInterface<NothingShownCase> {};

TEST_P(ConditionsNothingShownTest, EndsWithOneAndSaysWhy)
{
    // The server answers properly here, so the failure can only come from the stored settings.
    WeatherServer server(SampleServerOptions());
    const ProgramRun run = RunConditions(LoopbackHost(server.Start()), GetParam().values);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.standardOutput, QString());
    EXPECT_TRUE(run.standardError.contains(QString::fromUtf8(GetParam().message)))
        << run.standardError.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionsNothingShownTest,
    testing::Values(NothingShownCase{"NamelessSlot", "\"WeatherStationName1\"=\"\"\r\n",
                                     "nimbrel: the station that answered has no name in its slot"},
                    NothingShownCase{
                        "PanelSwitchedOff", "\"ShowTemperature\"=\"0\"\r\n",
                        "nimbrel: the temperature panel is switched off (ShowTemperature)"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ConditionsCommandTest, AServerSettingThatIsNoServerIsNamed)
{
    WeatherServer server(SampleServerOptions());
    // A path after host:port without a scheme fits none of the accepted forms. The server is
    // running, so the error is about the setting and not about a connection.
    const QString setting = LoopbackHost(server.Start()) + QStringLiteral("/reports");
    const ProgramRun run = RunConditions(setting);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains("nimbrel: the setting ObservationServer \"" + setting +
                                           "\" is neither a host, host:port nor an http:// or "
                                           "https:// URL"))
        << run.standardError.toStdString();
}

TEST_F(ConditionsCommandTest, AFullUrlBaseIsFollowed)
{
    WeatherServer server(SampleServerOptions());
    // The blanks at both ends are deliberate: the program has to cope with them as well as with
    // the trailing slash.
    const QString base = QStringLiteral(" http://%1/pub/data/observations/metar/decoded/ ")
                             .arg(LoopbackHost(server.Start()));
    const ProgramRun run = RunConditions(base);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_TRUE(run.standardOutput.startsWith(QStringLiteral("65°\nMostly Cloudy\n")))
        << run.standardOutput.toStdString();
}

// The C library would wait on a FIFO named by TZ for a writer that never comes.
TEST_F(ConditionsCommandTest, ATimeZoneThatIsAFifoIsSetAside)
{
    const QString fifo = home_.filePath(QStringLiteral("zone"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    environment_.insert(QStringLiteral("TZ"), fifo);
    WeatherServer server(SampleServerOptions());

    const ProgramRun run = RunConditions(LoopbackHost(server.Start()));

    // A program that opened the FIFO would block and not finish, so this is the check that catches
    // it.
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // The exit code is still 0: the unusable zone is reported on standard error, but the
    // conditions are printed all the same.
    EXPECT_TRUE(run.standardError.contains("nimbrel: TZ=" + fifo + " names no regular file"))
        << run.standardError.toStdString();
}

// In the program's own process, with a short time limit in place of the two minutes.
TEST(FetchConditions, AServerThatNeverAnswersEndsAtTheTimeLimit)
{
    WeatherServerOptions stalled = SampleServerOptions();
    // Far longer than the one-second limit given below, so an answer from the server cannot be
    // what ends the fetch.
    stalled.delay = std::chrono::minutes(2);
    WeatherServer server(stalled);
    Settings settings;
    settings.ObservationServer = LoopbackHost(server.Start());
    QElapsedTimer elapsed;
    elapsed.start();

    const ConditionsOutput output = FetchConditions(settings, std::chrono::seconds(1));

    // Wide enough for a slow machine, yet well below the server's two-minute delay, so passing
    // means that the limit ended the wait.
    EXPECT_LT(elapsed.elapsed(), 30'000);
    EXPECT_EQ(output.status, 1);
    EXPECT_EQ(output.standardOutput, QString());
    // Compared whole, so no second message may follow. Unlike the fault messages above, this one
    // names no station after the host.
    EXPECT_EQ(output.standardError, "nimbrel: no observation could be fetched from " +
                                        settings.ObservationServer +
                                        ": no observation within 1 seconds\n");
}

}  // namespace
}  // namespace nimbrel
