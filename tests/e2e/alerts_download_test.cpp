/*
 * Runs the alerts download against a radar server on the loopback interface and checks both sides
 * of the exchange. Each test gets a fresh server from the fixture, downloads for one radar site,
 * and looks at the outcome: either a set of warnings or a failure text. Some tests also read the
 * requests the server recorded or replace its answer first.
 */
#include "fetch/alerts/alerts_download.h"

#include <gtest/gtest.h>

#include "support/loopback_servers.h"
#include "support/radar_servers.h"

namespace nimbrel {
namespace {

using namespace std::chrono_literals;
using testing_support::LoopbackHost;

const int SeattleSite = 147;

class AlertsDownloadTest : public testing::Test {
protected:
    // Every call makes its own client, so no connection or setting carries over between two
    // downloads in one test.
    AlertsOutcome Download(const QString& server, int site = DefaultRadarSiteIndex)
    {
        platform::HttpClient client;
        client.SetLimits({.connectTimeout = 5s, .timeout = 10s});
        return DownloadAlerts(client, server, SitePictureBox(site), QDateTime::currentDateTimeUtc());
    }

    QString Base() const { return QStringLiteral("http://") + LoopbackHost(port_); }

    // Must stay ahead of server_, whose initializer fills in the port; declared after it, the port
    // would be set back to 0.
    int port_ = 0;
    std::unique_ptr<radar_data::RadarServer> server_ =
        testing_support::StartTodaysRadarServer(port_);
};

// The offline feed holds a tornado and a severe thunderstorm warning over New York, and a
// cancelled, an expired, a test, a far-off and a geometry-less warning that count for nothing.
TEST_F(AlertsDownloadTest, TheWarningsInForceOverTheSiteCount)
{
    const AlertsOutcome outcome = Download(Base());
    // Stops the test when there are no warnings to look at, as the lines below dereference them.
    ASSERT_TRUE(outcome.warnings) << outcome.failure.toStdString();
    EXPECT_TRUE(outcome.warnings->Tornado);
    EXPECT_TRUE(outcome.warnings->SevereThunderstorm);
    EXPECT_FALSE(outcome.warnings->FlashFlood);
    EXPECT_FALSE(outcome.warnings->Marine);
    EXPECT_TRUE(outcome.failure.isEmpty());
}

// The feed is the same, only the site's box differs. An answer with nothing in force is still a
// success, so the warnings must be present but empty.
TEST_F(AlertsDownloadTest, WarningsOverAnotherSiteDoNotCount)
{
    const AlertsOutcome outcome = Download(Base(), SeattleSite);
    ASSERT_TRUE(outcome.warnings) << outcome.failure.toStdString();
    EXPECT_FALSE(outcome.warnings->Any());
}

TEST_F(AlertsDownloadTest, TheRequestNamesTheProgramAndAsksForGeoJsonWithoutCacheBusting)
{
    // The base address is given with and without a final slash; both requests must reach the same
    // target, with no doubled slash.
    Download(Base() + QStringLiteral("/"));
    Download(Base());
    const std::vector<radar_data::SeenRequest> seen = server_->Seen();
    ASSERT_EQ(seen.size(), 2u);
    for (const radar_data::SeenRequest& request : seen) {
        EXPECT_EQ(request.target, QLatin1String(ActiveAlertsQuery));
        EXPECT_EQ(request.userAgent, platform::UserAgentText());
        EXPECT_EQ(request.accept, QStringLiteral("application/geo+json"));
    }
}

TEST_F(AlertsDownloadTest, AFailedServiceGivesItsCause)
{
    const QString closed = LoopbackHost(testing_support::ClosedLoopbackPort());
    // Causes are compared at the end of the message, since its beginning holds a port that changes
    // from run to run. The cases are a closed port given without a scheme, a running server asked
    // for an unknown path, and text that is no URL.
    const struct {
        QString setting;
        const char* cause;
    } cases[] = {
        {closed,
         "/alerts/active?status=actual&message_type=alert,update&event=Tornado%20Warning,"
         "Severe%20Thunderstorm%20Warning,Flash%20Flood%20Warning,Special%20Marine%"
         "20Warning: the connection was refused"},
        {Base() + QStringLiteral("/elsewhere"), ": not found (HTTP 404)"},
        {QStringLiteral("not a url"), "the setting AlertsServer \"not a url\" is not a URL"},
    };
    for (const auto& c : cases) {
        const AlertsOutcome outcome = Download(c.setting);
        EXPECT_FALSE(outcome.warnings) << c.cause;
        EXPECT_TRUE(outcome.failure.endsWith(QLatin1String(c.cause)))
            << outcome.failure.toStdString();
    }
}

TEST_F(AlertsDownloadTest, AnAnswerThatIsNoGeoJsonIsAFailure)
{
    // The override sits below /nws, so this also shows that a path in the setting is kept in front
    // of the alerts query. The failure must name that address as well as the reason.
    server_->Override(QStringLiteral("/nws/alerts/active"),
                      "<html><body>Service Unavailable</body></html>");
    const AlertsOutcome outcome = Download(Base() + QStringLiteral("/nws"));
    EXPECT_FALSE(outcome.warnings);
    EXPECT_TRUE(outcome.failure.startsWith(QStringLiteral("alerts from ") + Base() +
                                           QStringLiteral("/nws/alerts/active?")))
        << outcome.failure.toStdString();
    EXPECT_TRUE(outcome.failure.contains(QStringLiteral("not a GeoJSON FeatureCollection")));
}

}  // namespace
}  // namespace nimbrel
