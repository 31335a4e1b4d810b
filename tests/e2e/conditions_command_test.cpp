#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/loopback_servers.h"
#include "support/nimbrel_program.h"

namespace nimbrel {
namespace {

using namespace testing_support;
using weather_server::WeatherServer;
using weather_server::WeatherServerOptions;

// The user's registry, pointing the program at an observation server.
void StoreObservationServer(const QProcessEnvironment& environment, const QString& server)
{
    const QString path =
        environment.value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/nimbrel");
    ASSERT_TRUE(QDir().mkpath(path));
    QFile file(path + QStringLiteral("/registry.reg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Nimbrel\\SETTINGS]\r\n"
        "\"ObservationServer\"=\"" +
        server.toLatin1() + "\"\r\n");
}

class ConditionsCommandTest : public testing::Test {
protected:
    ProgramRun RunConditions(const QString& server)
    {
        StoreObservationServer(environment_, server);
        return RunNimbrel({"--conditions"}, environment_);
    }

    QTemporaryDir home_;
    QProcessEnvironment environment_ = IsolatedEnvironment(home_);
};

// The New York sample, observed 2025-10-14 21:51 UTC, in the zone of the run.
struct ZoneCase {
    const char* zone;
    const char* reportTime;
};

class ConditionsZoneTest : public ConditionsCommandTest,
                           public testing::WithParamInterface<ZoneCase> {};

qint64 MinutesSinceTheReport()
{
    const QDateTime observed(QDate(2025, 10, 14), QTime(21, 51), Qt::UTC);
    return observed.secsTo(QDateTime::currentDateTimeUtc()) / 60;
}

TEST_P(ConditionsZoneTest, PrintsThePanelWithTheReportsLocalTime)
{
    WeatherServer server(SampleServerOptions());
    environment_.insert(QStringLiteral("TZ"), QString::fromLatin1(GetParam().zone));
    const qint64 ageBefore = MinutesSinceTheReport();

    const ProgramRun run = RunConditions(LoopbackHost(server.Start()));

    const qint64 ageAfter = MinutesSinceTheReport();
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    const QStringList lines = run.standardOutput.split(u'\n');
    ASSERT_EQ(lines.size(), 7) << run.standardOutput.toStdString();
    EXPECT_EQ(lines.mid(0, 5), QStringList({"65°", "Mostly Cloudy", "Light Rain", "10 MPH  W",
                                            "New York City, Central Pa"}));
    static const QRegularExpression ageLine(QStringLiteral("^(-?[0-9]+) mins ago at (.*)$"));
    const QRegularExpressionMatch age = ageLine.match(lines[5]);
    ASSERT_TRUE(age.hasMatch()) << lines[5].toStdString();
    EXPECT_GE(age.captured(1).toLongLong(), ageBefore);
    EXPECT_LE(age.captured(1).toLongLong(), ageAfter);
    EXPECT_EQ(age.captured(2), QString::fromLatin1(GetParam().reportTime));
    EXPECT_EQ(lines[6], QString());
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ConditionsZoneTest,
    testing::Values(ZoneCase{"America/New_York", "5:51"}, ZoneCase{"Asia/Tokyo", "6:51"},
                    ZoneCase{"Australia/Sydney", "8:51"}, ZoneCase{"UTC", "9:51"}),
    [](const auto& info) {
        return QString::fromLatin1(info.param.zone).remove(u'/').remove(u'_').toStdString();
    });

// Faults of the server: each leaves the program without an observation.
struct FaultCase {
    const char* what;
    WeatherServerOptions options;
};

class ConditionsFaultTest : public ConditionsCommandTest,
                            public testing::WithParamInterface<FaultCase> {};

TEST_P(ConditionsFaultTest, ReportsThatNoObservationCameAndEndsWithOne)
{
    WeatherServerOptions options = GetParam().options;
    if (options.reportFolder.empty()) {
        // A report of bytes that are no text at all.
        QFile garbage(home_.filePath(QStringLiteral("KNYC.TXT")));
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        for (int i = 0; i < 4096; ++i) {
            garbage.putChar(static_cast<char>((i * 37 + 11) % 256));
        }
        garbage.close();
        options.reportFolder = home_.path().toStdString();
    }
    WeatherServer server(options);
    const QString host = LoopbackHost(server.Start());

    const ProgramRun run = RunConditions(host);

    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.standardOutput, QString());
    EXPECT_TRUE(run.standardError.contains("nimbrel: no observation could be fetched from " + host))
        << run.standardError.toStdString();
}

WeatherServerOptions Samples(void (*fault)(WeatherServerOptions&))
{
    WeatherServerOptions options = SampleServerOptions();
    fault(options);
    return options;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ConditionsFaultTest,
    testing::Values(FaultCase{"ErrorPage",
                              Samples([](WeatherServerOptions& o) { o.errorPage = true; })},
                    FaultCase{"DroppedConnections",
                              Samples([](WeatherServerOptions& o) { o.dropConnections = true; })},
                    FaultCase{"HugeBody", Samples([](WeatherServerOptions& o) {
                                  o.hugeBodyBytes = 5 * 1024 * 1024;
                              })},
                    FaultCase{"Garbage", WeatherServerOptions{}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ConditionsCommandTest, ARefusedConnectionEndsWithOne)
{
    const QString host = LoopbackHost(ClosedLoopbackPort());
    const ProgramRun run = RunConditions(host);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains("nimbrel: no observation could be fetched from " + host))
        << run.standardError.toStdString();
}

}  // namespace
}  // namespace nimbrel
