/*
 * Refreshes an observation feed again and again while a loopback server holds back its answers,
 * then checks that the last fetch ends at its time limit. The test runs the event loop by hand,
 * both between refreshes and while it waits for the feed to settle.
 */
#include "session/observation_feed.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "support/loopback_servers.h"

namespace nimbrel {
namespace {

using namespace std::chrono_literals;

void RunEventsFor(std::chrono::milliseconds time)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < time.count()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
}

// Refreshes every few hundred milliseconds while the report server never answers: each abandons
// the fetch before it, and the last ends at its deadline, so fetches never pile up.
TEST(ObservationFeedTest, AHangingServerHoldsOneFetchAtATimeAndNoneOutlivesItsDeadline)
{
    weather_server::WeatherServerOptions options = testing_support::SampleServerOptions();
    options.delay = 60s;
    weather_server::WeatherServer server(options);
    Settings settings;
    settings.ObservationServer = testing_support::LoopbackHost(server.Start());
    settings.UpdateMinutes = 1;
    constexpr auto limit = 1500ms;
    {
        // The inner block destroys the feed before the server is stopped.
        ObservationFeed feed(settings, false, SessionClocks{});
        feed.SetFetchTimeLimit(limit);
        for (int refresh = 0; refresh < 5; ++refresh) {
            // Refreshes follow about 200 ms apart, well within the limit of 1500 ms, so each finds
            // the previous fetch still waiting.
            feed.Run(true, 1);
            RunEventsFor(200ms);
        }
        QElapsedTimer sinceLast;
        sinceLast.start();
        while (feed.DownloadsPending() && sinceLast.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        EXPECT_FALSE(feed.DownloadsPending());
        // Allows 3000 ms after the last pause. Five fetches run one after another would need about
        // 7500 ms in all and break this.
        EXPECT_LT(sinceLast.elapsed(), (limit + 1500ms).count()) << "a fetch outlived its deadline";
        EXPECT_TRUE(feed.LastFetchFailure().contains(QStringLiteral("timed out")))
            << feed.LastFetchFailure().toStdString();
        EXPECT_FALSE(feed.Observation().HaveObservation);
    }
    server.Stop();
}

}  // namespace
}  // namespace nimbrel
