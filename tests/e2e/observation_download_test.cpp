/*
 * Fetches station reports from a weather server on the loopback interface and checks what the
 * download code makes of good answers, failures and odd settings. A test starts a server, builds a
 * context that points at its port, fetches, and then compares the outcome with the number of
 * requests the server counted. The fixture shares one refusal flag with the contexts it builds, so
 * a test can read afterwards what the download left there. The last fixture runs the fetch on a
 * thread of its own and checks how the outcome reaches the thread of the window.
 */
#include "fetch/observation/observation_download.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <array>

#include "fetch/observation/observation_report.h"
#include "fetch/observation/weather_fetch_thread.h"
#include "support/loopback_servers.h"

namespace nimbrel {
namespace {

using namespace std::chrono_literals;
using testing_support::ClosedLoopbackPort;
using testing_support::LoopbackHost;
using testing_support::ReportPath;
using testing_support::SampleReport;
using testing_support::SampleServerOptions;
using weather_server::WeatherServer;
using weather_server::WeatherServerOptions;

using Codes = std::array<const char*, StationSlotCount>;

// Gives each slot a name, even one whose code is empty. Such a slot still counts as in use, so a
// test that wants it unused has to clear the name too.
ObservationFetchContext ContextFor(int port, const Codes& codes, SharedFlag refused)
{
    ObservationFetchContext context;
    for (int slot = 0; slot < StationSlotCount; ++slot) {
        // Passing {} for the codes leaves null pointers in the array, which fromLatin1 turns into
        // empty strings.
        context.stations[slot].code = QString::fromLatin1(codes[slot]);
        context.stations[slot].name = QStringLiteral("Slot %1").arg(slot + 1);
    }
    context.observationServer = LoopbackHost(port);
    // Generous for loopback, so that a slow machine does not turn a good answer into a timeout.
    // Tests with a slow server set limits of their own.
    context.limits.connectTimeout = 5s;
    context.limits.timeout = 10s;
    context.connectionRefused = std::move(refused);
    return context;
}

class ObservationDownloadTest : public testing::Test {
protected:
    // Returns the port to hand to ContextFor. The fixture owns the server, so it runs until the
    // test is over. Requests must not be called before this, as server_ is still null then.
    int StartServer(WeatherServerOptions options = SampleServerOptions())
    {
        server_ = std::make_unique<WeatherServer>(std::move(options));
        return server_->Start();
    }
    int Requests(const char* code) const { return server_->RequestCount(ReportPath(code)); }

    // Contexts receive a copy of the pointer, not of the flag, so the value a download stores is
    // the one the test reads.
    SharedFlag refused_ = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<WeatherServer> server_;
};

// The samples and a report without a temperature, KNOT.
class SampleFolderTest : public ObservationDownloadTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        for (const char* code : {"KSEA", "KBOS", "KMIA"}) {
            QFile::copy(testing_support::SampleReportFolder() + u'/' + code + ".TXT",
                        folder_.filePath(QString::fromLatin1(code) + ".TXT"));
        }
        // The destructor closes the file at the end of SetUp, so the text is written out before a
        // server is asked for it.
        QFile report(folder_.filePath(QStringLiteral("KNOT.TXT")));
        ASSERT_TRUE(report.open(QIODevice::WriteOnly));
        // Only the label changes: the report downloads like the KSEA sample but has no temperature
        // that can be extracted.
        report.write(SampleReport(QStringLiteral("KSEA"))
                         .replace(QStringLiteral("Temperature:"), QStringLiteral("Temp:"))
                         .toLatin1());
    }
    QTemporaryDir folder_;
};

// The parameters are the codes of the slots, the slot expected to answer, counted from 1 with 0
// for none, and the number of requests expected for KXXX.
class TryAllStationsTest : public SampleFolderTest,
                           public testing::WithParamInterface<std::tuple<Codes, int, int>> {};

TEST_P(TryAllStationsTest, TakesTheFirstSlotWithATemperature)
{
    const auto& [codes, expectedSlot, failedRequests] = GetParam();
    WeatherServerOptions options;
    options.reportFolder = folder_.path().toStdString();
    const int port = StartServer(options);
    // With true the slots are tried in order. The tests that pass false fetch just the slot named
    // by the last argument.
    const std::optional<FetchResult> result =
        FetchWeather(ContextFor(port, codes, refused_), true, 1).result;

    EXPECT_EQ(Requests("KXXX"), failedRequests);  // each failed request is repeated once
    // KXXX is answered with a 404, and a server that answers has not refused the connection.
    EXPECT_FALSE(refused_->load());
    if (expectedSlot == 0) {
        EXPECT_EQ(result, std::nullopt);
        return;
    }
    ASSERT_TRUE(result.has_value());
    // Slots count from 1 but the array from 0, so slot 2 is codes[1].
    const QString expectedText = SampleReport(QString::fromLatin1(codes[expectedSlot - 1]));
    EXPECT_EQ(result->slot, expectedSlot);
    EXPECT_EQ(result->stationName, QStringLiteral("Slot %1").arg(expectedSlot));
    EXPECT_EQ(result->reportText, expectedText);
    EXPECT_EQ(result->temperatureF, ExtractTemp(expectedText));
}

// Each KXXX slot costs two requests: four of them before KMIA make 8, and five make 10. The KNOT
// row expects 0 because its report does arrive, and the fetch moves on to slot 2 for want of a
// temperature.
INSTANTIATE_TEST_SUITE_P(
    Cases, TryAllStationsTest,
    testing::Values(std::tuple(Codes{"KSEA", "KBOS", "", "", ""}, 1, 0),
                    std::tuple(Codes{"KXXX", "KSEA", "", "", ""}, 2, 2),
                    std::tuple(Codes{"KNOT", "KBOS", "", "", ""}, 2, 0),
                    std::tuple(Codes{"KXXX", "KXXX", "KXXX", "KXXX", "KMIA"}, 5, 8),
                    std::tuple(Codes{"KXXX", "KXXX", "KXXX", "KXXX", "KXXX"}, 0, 10)));

TEST_F(ObservationDownloadTest, SingleSlotFetchesThatSlotAlone)
{
    const int port = StartServer();
    const ObservationFetchContext context =
        ContextFor(port, {"KXXX", "KBOS", "KSEA", "", ""}, refused_);

    const std::optional<FetchResult> second = FetchWeather(context, false, 2).result;
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->slot, 2);
    EXPECT_EQ(second->reportText, SampleReport(QStringLiteral("KBOS")));
    // Slot 1 fails while slots 2 and 3 hold good codes, so a result here would mean that the fetch
    // had moved on to another slot.
    EXPECT_EQ(FetchWeather(context, false, 1).result, std::nullopt);
    EXPECT_EQ(Requests("KSEA"), 0);
}

// The server fails the first request and answers the second. The caller sees a complete report and
// an empty failure text, so the repeat shows only in the count of 2.
TEST_F(ObservationDownloadTest, FirstFailureIsRepeatedAtOnce)
{
    WeatherServerOptions options = SampleServerOptions();
    options.failFirstRequest = true;
    const int port = StartServer(options);
    // The code is passed directly, so the slots of the context can stay empty.
    const StationDownload download =
        DownloadObservation(QStringLiteral("KSEA"), ContextFor(port, {}, refused_));
    EXPECT_EQ(download.report, SampleReport(QStringLiteral("KSEA")));
    EXPECT_EQ(download.failure, QString());
    EXPECT_EQ(Requests("KSEA"), 2);
    EXPECT_FALSE(refused_->load());
}

// Two downloads share one flag. The refused connection sets it, and the next download clears it by
// reaching a server, although that one ends without a report.
TEST_F(ObservationDownloadTest, RefusedConnectionSetsTheFlagUntilTheNextDownload)
{
    const Codes codes{"KSEA", "", "", "", ""};
    EXPECT_EQ(FetchWeather(ContextFor(ClosedLoopbackPort(), codes, refused_), true, 1).result,
              std::nullopt);
    EXPECT_TRUE(refused_->load());

    const int port = StartServer();
    EXPECT_EQ(DownloadObservation(QStringLiteral("KXXX"), ContextFor(port, codes, refused_)).report,
              std::nullopt);
    EXPECT_FALSE(refused_->load());
}

// Why a slot gave no temperature, as the last failure of a fetch names it.
struct FailureCase {
    const char* what;
    WeatherServerOptions options;
    const char* code;
    const char* failure;
    // Requests the server must have counted for the code: 2 where the failed download is repeated,
    // 1 where the report arrived but held no temperature.
    int requests;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.what; }

class FetchFailureTest : public SampleFolderTest,
                         public testing::WithParamInterface<FailureCase> {};

TEST_P(FetchFailureTest, NamesTheCauseOfTheLastFailure)
{
    // The parameters are made before the tests run, so the folder of this test can only be filled
    // in on a copy.
    WeatherServerOptions options = GetParam().options;
    options.reportFolder = folder_.path().toStdString();
    const int port = StartServer(options);
    ObservationFetchContext context = ContextFor(port, {GetParam().code, "", "", "", ""}, refused_);
    // The Slow case has to run into this limit, as its server waits 30 seconds. The 10 seconds
    // from ContextFor would only make it take longer.
    context.limits.timeout = 2s;

    const FetchOutcome outcome = FetchWeather(context, false, 1);

    EXPECT_EQ(outcome.result, std::nullopt);
    EXPECT_EQ(outcome.failure, QString::fromLatin1(GetParam().failure));
    EXPECT_EQ(Requests(GetParam().code), GetParam().requests);
}

// Builds options with one fault switched on, so that a table row can hold them in a single
// expression. The lambdas capture nothing and therefore convert to this function pointer, which
// also settles their auto& as WeatherServerOptions&.
WeatherServerOptions With(void (*fault)(WeatherServerOptions&))
{
    WeatherServerOptions options;
    fault(options);
    return options;
}

// The lambda at the end makes the test names out of what, so each must be unique and consist of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Causes, FetchFailureTest,
    testing::Values(
        FailureCase{"NotFound", {}, "KXXX", "KXXX: not found (HTTP 404)", 2},
        FailureCase{"ErrorPage", With([](auto& o) { o.errorPage = true; }), "KSEA",
                    "KSEA: the server answered HTTP 503", 2},
        // The client follows no redirect, so a report sent with one is no report.
        FailureCase{"Moved", With([](auto& o) { o.movedReports = true; }), "KSEA",
                    "KSEA: the server answered HTTP 301", 2},
        FailureCase{"Slow", With([](auto& o) { o.delay = 30s; }), "KSEA", "KSEA: timed out", 2},
        FailureCase{"TooLarge", With([](auto& o) { o.hugeBodyBytes = 5 * 1024 * 1024; }), "KSEA",
                    "KSEA: the answer is too large for a report", 2},
        FailureCase{"NoTemperature", {}, "KNOT", "KNOT: no temperature in the report", 1}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.what); });

// The slot holds ksea but the message says KSEA: a failure names the code in upper case, not as it
// was typed.
TEST_F(ObservationDownloadTest, RefusalIsNamedAsTheCause)
{
    const FetchOutcome outcome = FetchWeather(
        ContextFor(ClosedLoopbackPort(), {"ksea", "", "", "", ""}, refused_), false, 1);
    EXPECT_EQ(outcome.failure, QStringLiteral("KSEA: the connection was refused"));
}

// A slot is passed over only if both its code and its name are empty. Slot 1 fails and slot 2 is
// unused, so slot 3 answers, and its missing code is fetched as KNYC.
TEST_F(ObservationDownloadTest, TryingAllPassesOverUnusedSlotsButNotAPlaceWithoutAStation)
{
    const int port = StartServer();
    ObservationFetchContext context = ContextFor(port, {"KXXX", "", "", "", ""}, refused_);
    context.stations[1].name.clear();  // slot 2 unused: no code, no name
    context.stations[2].name = QStringLiteral("A place without a station");

    const FetchOutcome outcome = FetchWeather(context, true, 1);

    ASSERT_TRUE(outcome.result.has_value()) << outcome.failure.toStdString();
    EXPECT_EQ(outcome.result->slot, 3);
    EXPECT_EQ(outcome.result->stationName, QStringLiteral("A place without a station"));
    EXPECT_EQ(outcome.result->reportText, SampleReport(QStringLiteral("KNYC")));
    // Slots 4 and 5 also have a name without a code and would ask for KNYC too. A count of 1 shows
    // that the fetch stopped at slot 3.
    EXPECT_EQ(Requests("KNYC"), 1);
}

TEST_F(ObservationDownloadTest, NoSlotInUseRequestsNothing)
{
    const int port = StartServer();
    ObservationFetchContext context = ContextFor(port, {"", "", "", "", ""}, refused_);
    for (StationRecord& station : context.stations) {
        station.name.clear();
    }
    const FetchOutcome outcome = FetchWeather(context, true, 1);
    EXPECT_EQ(outcome.result, std::nullopt);
    EXPECT_EQ(outcome.failure, QStringLiteral("no station slot is in use"));
    // KNYC is the station an empty code falls back to, so it is the one that would have been
    // requested if an unused slot were fetched.
    EXPECT_EQ(Requests("KNYC"), 0);
}

// A bare host with spaces around it, a full URL with a slash at the end and one without, the
// latter with its scheme in capitals, must all lead to the same report.
TEST_F(ObservationDownloadTest, ServerMayBeGivenAsABaseUrlOrWithSpacesAround)
{
    const int port = StartServer();
    const QString host = LoopbackHost(port);
    for (const QString& server :
         {QStringLiteral(" %1 ").arg(host),
          QStringLiteral("http://%1/pub/data/observations/metar/decoded/").arg(host),
          QStringLiteral("HTTP://%1/pub/data/observations/metar/decoded").arg(host)}) {
        ObservationFetchContext context = ContextFor(port, {"KBOS", "", "", "", ""}, refused_);
        context.observationServer = server;
        const StationDownload download = DownloadObservation(QStringLiteral("KBOS"), context);
        EXPECT_EQ(download.report, SampleReport(QStringLiteral("KBOS"))) << server.toStdString();
    }
    // Three downloads and three requests: each form worked at the first attempt, without a repeat
    // that would hide a failure.
    EXPECT_EQ(Requests("KBOS"), 3);
}

// A server is listening at this host, so the failure comes from the path in the setting. It is
// found before a request for the report goes out, and the message names the setting rather than an
// HTTP status.
TEST_F(ObservationDownloadTest, UnusableServerSettingRequestsNothing)
{
    const int port = StartServer();
    ObservationFetchContext context = ContextFor(port, {"KBOS", "", "", "", ""}, refused_);
    context.observationServer = LoopbackHost(port) + QStringLiteral("/elsewhere");
    const StationDownload download = DownloadObservation(QStringLiteral("KBOS"), context);
    EXPECT_EQ(download.report, std::nullopt);
    EXPECT_EQ(download.failure, QStringLiteral("the setting ObservationServer is not usable"));
    EXPECT_EQ(Requests("KBOS"), 0);
}

TEST_F(ObservationDownloadTest, LowerCaseCodeFetchesTheUpperCasePath)
{
    const int port = StartServer();
    const std::optional<FetchResult> result =
        FetchWeather(ContextFor(port, {"ksea", "", "", "", ""}, refused_), false, 1).result;
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->reportText, SampleReport(QStringLiteral("KSEA")));
    EXPECT_EQ(Requests("KSEA"), 1);
}

// Codes of length 0, 3 and 5 fall back to KNYC, but the result keeps the name given to the slot,
// not one that belongs to KNYC.
TEST_F(ObservationDownloadTest, CodeNotFourCharactersLongFetchesKnyc)
{
    const int port = StartServer();
    const ObservationFetchContext context =
        ContextFor(port, {"", "ABC", "KSEAX", "", ""}, refused_);
    for (int slot = 1; slot <= 3; ++slot) {
        const std::optional<FetchResult> result = FetchWeather(context, false, slot).result;
        ASSERT_TRUE(result.has_value()) << slot;
        EXPECT_EQ(result->reportText, SampleReport(QStringLiteral("KNYC")));
        EXPECT_EQ(result->stationName, QStringLiteral("Slot %1").arg(slot));
    }
    EXPECT_EQ(Requests("KNYC"), 3);
}

TEST_F(ObservationDownloadTest, CompactScreenRequestsNothing)
{
    const int port = StartServer();
    ObservationFetchContext context = ContextFor(port, {"KSEA", "", "", "", ""}, refused_);
    context.compactScreen = true;
    // Set beforehand to show that the flag is cleared even by a fetch that sends no request.
    refused_->store(true);
    EXPECT_EQ(FetchWeather(context, true, 1).result, std::nullopt);
    EXPECT_EQ(Requests("KSEA"), 0);
    EXPECT_FALSE(refused_->load());
}

// The fetch thread, with a plain object standing in for the display window.
class WeatherFetchThreadTest : public ObservationDownloadTest, private ObservationFetchReceiver {
protected:
    // Starts a fetch of slot 1 and runs the event loop until the thread has freed itself.
    bool RunFetch(ObservationFetchContext context, std::chrono::milliseconds guard = 30s)
    {
        context.request = {.TryAllStations = false, .StationNumber = 1};
        // Nothing here deletes the thread, as it frees itself, so the pointer must not be used
        // once the loop has ended. The signal is connected before start so that a quick end cannot
        // be missed.
        auto* thread = new TMyThread1(std::move(context), gate_, *this);
        bool ended = false;
        QEventLoop loop;
        // Using the loop as context object ties the connection to its lifetime. If the guard ends
        // the wait first, the thread may be destroyed later, and the lambda must not run then,
        // since the locals it refers to are gone.
        QObject::connect(thread, &QObject::destroyed, &loop, [&] {
            ended = true;
            loop.quit();
        });
        // Makes RunFetch return false, rather than hang, when the thread does not end in time.
        QTimer::singleShot(guard, &loop, &QEventLoop::quit);
        thread->start();
        loop.exec();
        return ended;
    }

    // Keeps the outcome and the thread it arrived on. handedOver_ stays empty when no hand-over
    // takes place, which is what the tests with a closed gate look for.
    void ObservationFetched(FetchId, const FetchOutcome& outcome) override
    {
        handedOver_ = outcome;
        handOverThread_ = QThread::currentThread();
    }

    // Declared before gate_, which is built with its address, and so destroyed after the fixture
    // has let go of the gate.
    QObject window_;
    std::shared_ptr<HandOverGate> gate_ = std::make_shared<HandOverGate>(&window_);
    std::optional<FetchOutcome> handedOver_;
    QThread* handOverThread_ = nullptr;
};

TEST_F(WeatherFetchThreadTest, HandsTheResultOverOnTheWindowThread)
{
    const int port = StartServer();
    ASSERT_TRUE(RunFetch(ContextFor(port, {"KMIA", "", "", "", ""}, refused_)));
    ASSERT_TRUE(handedOver_.has_value());
    ASSERT_TRUE(handedOver_->result.has_value());
    EXPECT_EQ(handedOver_->result->reportText, SampleReport(QStringLiteral("KMIA")));
    EXPECT_EQ(handOverThread_, window_.thread());
}

// A failed fetch is handed over as well: the receiver is called with an empty result and the
// cause, and is not left waiting.
TEST_F(WeatherFetchThreadTest, HandsOverWhyAFetchFailed)
{
    const int port = StartServer();
    ASSERT_TRUE(RunFetch(ContextFor(port, {"KXXX", "", "", "", ""}, refused_)));
    ASSERT_TRUE(handedOver_.has_value());
    EXPECT_EQ(handedOver_->result, std::nullopt);
    EXPECT_EQ(handedOver_->failure, QStringLiteral("KXXX: not found (HTTP 404)"));
}

// The gate closes before the thread starts. The thread must still end and free itself, which
// RunFetch checks, while nothing reaches the receiver.
TEST_F(WeatherFetchThreadTest, ClosedGateRefusesTheHandOver)
{
    const int port = StartServer();
    gate_->Close();
    ASSERT_TRUE(RunFetch(ContextFor(port, {"KMIA", "", "", "", ""}, refused_)));
    EXPECT_EQ(handedOver_, std::nullopt);
}

TEST_F(WeatherFetchThreadTest, ClosingAbandonsTheDownloadUnderWay)
{
    WeatherServerOptions options = SampleServerOptions();
    // Longer than the guard of 60 seconds, so the thread can end in time only if closing the gate
    // cuts the download short.
    options.delay = 120s;
    const int port = StartServer(options);
    ObservationFetchContext context = ContextFor(port, {"KMIA", "", "", "", ""}, refused_);
    // Puts back the defaults of the type, so that the 10 second limit set by ContextFor does not
    // end the download in place of the gate.
    context.limits = {};
    // The timer can fire only once RunFetch runs its event loop, by which time the thread has been
    // started.
    QTimer::singleShot(100ms, [this] { gate_->Close(); });
    ASSERT_TRUE(RunFetch(context, 60s));
    EXPECT_EQ(handedOver_, std::nullopt);
}

}  // namespace
}  // namespace nimbrel
