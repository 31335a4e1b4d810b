// The radar feed against the offline NWS map service on loopback: the requests of a refresh, the
// long range, the fall-back to the stills, and the frames' georeference.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimeZone>
#include <QUrlQuery>

#include "echo_field.h"
#include "offline_map_service.h"
#include "session/radar_feed.h"
#include "sites/radar_site_geo.h"
#include "support/loopback_servers.h"

namespace nimbrel {
namespace {

using map_service::CountWmsRequests;

constexpr int Okx = DefaultRadarSiteIndex;

class RadarMapFeedTest : public testing::Test {
protected:
    void Start(map_service::RadarMapOptions options = {})
    {
        // Four minutes ahead: the newest scan is not yet due again while a test runs.
        const QDateTime clock = QDateTime::currentDateTimeUtc().addSecs(240);
        options.clock = [clock] { return clock; };
        scanTime_ = clock;
        server_ = map_service::StartOfflineMapService(port_, std::move(options));
        settings_.RadarServer1 = map_service::MapServiceRoot(port_);
        settings_.RadarServer2 = testing_support::LoopbackHost(port_);  // the stills
        settings_.AlertsServer = QStringLiteral("http://") + testing_support::LoopbackHost(port_);
        settings_.Stations[0].latitude = 41.0;
        settings_.Stations[0].longitude = -73.0;
        feed_ = std::make_unique<RadarFeed>(settings_, schedule_, clocks_);
        QObject::connect(feed_.get(), &RadarFeed::FrameShown,
                         [this](const QImage& frame) { shown_ = frame; });
    }

    bool RunToEnd(bool zoom = false)
    {
        if (zoom) {
            feed_->Zoom(true);
        } else {
            feed_->Run(true, true);
        }
        const QDeadlineTimer deadline(60000);
        while (feed_->DownloadsPending() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        return !feed_->DownloadsPending();
    }

    int Requests(const char* operation) const
    {
        return CountWmsRequests(*server_, QLatin1String(operation));
    }

    int RequestsOf(const QString& pathPart) const
    {
        int count = 0;
        for (const radar_data::SeenRequest& seen : server_->Seen()) {
            count += seen.path.contains(pathPart) ? 1 : 0;
        }
        return count;
    }

    // The box of the last GetMap, as west, south, east, north.
    GeoBox LastMapBox() const
    {
        GeoBox box;
        for (const radar_data::SeenRequest& seen : server_->Seen()) {
            const QUrlQuery query(QUrl(seen.target).query());
            if (query.queryItemValue(QStringLiteral("request")) != QStringLiteral("GetMap")) {
                continue;
            }
            const QStringList bbox = query.queryItemValue(QStringLiteral("bbox")).split(u',');
            box = {bbox[1].toDouble(), bbox[0].toDouble(), bbox[3].toDouble(), bbox[2].toDouble()};
        }
        return box;
    }

    int port_ = 0;
    QDateTime scanTime_;
    std::unique_ptr<radar_data::RadarServer> server_;
    Settings settings_;
    RefreshSchedule schedule_;
    DateTime now_ = SafeEncodeDateTime(2026, 5, 1, 12, 0, 0, 0);
    SessionClocks clocks_{[this] { return now_; }, [this] { return now_; }};
    QImage shown_;
    std::unique_ptr<RadarFeed> feed_;  // goes first, before the server its fetches ask
};

TEST_F(RadarMapFeedTest, ARefreshAsksTheCapabilitiesOnceAndTenMaps)
{
    Start();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Requests("GetCapabilities"), 1);
    EXPECT_EQ(Requests("GetMap"), 10);
    EXPECT_EQ(Requests("GetLegendGraphic"), 1);
    EXPECT_EQ(RequestsOf(QStringLiteral("/alerts/active")), 1);
    EXPECT_EQ(RequestsOf(QStringLiteral("/ridge/")), 0);
    EXPECT_TRUE(feed_->ServesMap());
    for (int n = 0; n < RadarFrameCount; ++n) {
        EXPECT_FALSE(feed_->RadarFrame(n).isNull()) << n;
    }
    // The tornado warning of the offline alerts is found by its colour on the warnings layer.
    EXPECT_TRUE(feed_->DetectedWarnings().Tornado);
    EXPECT_TRUE(feed_->DetectedWarnings().SevereThunderstorm);

    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Requests("GetCapabilities"), 1) << "kept capabilities name the newest scan";
    EXPECT_EQ(Requests("GetMap"), 20);
    EXPECT_EQ(Requests("GetLegendGraphic"), 1) << "a legend is kept per layer";
    EXPECT_EQ(RequestsOf(QStringLiteral("/alerts/active")), 2);
}

TEST_F(RadarMapFeedTest, ZoomAsksTheBoxTwiceAsWideAndHighAroundTheSite)
{
    Start();
    ASSERT_TRUE(RunToEnd());
    const GeoBox shortRange = LastMapBox();
    ASSERT_TRUE(RunToEnd(true));
    const GeoBox longRange = LastMapBox();
    EXPECT_EQ(settings_.RadarReflectivityBoxIndex, 0);
    EXPECT_NEAR(longRange.east - longRange.west, 2 * (shortRange.east - shortRange.west), 1e-5);
    EXPECT_NEAR(longRange.north - longRange.south, 2 * (shortRange.north - shortRange.south), 1e-5);
    // The site stays on the centre of pixel (300, 275).
    const auto siteLongitude = [](const GeoBox& box) {
        return box.west + 300.5 * (box.east - box.west) / RadarPictureWidth;
    };
    const auto siteLatitude = [](const GeoBox& box) {
        return box.north - 275.5 * (box.north - box.south) / RadarPictureHeight;
    };
    EXPECT_NEAR(siteLongitude(longRange), siteLongitude(shortRange), 1e-5);
    EXPECT_NEAR(siteLatitude(longRange), siteLatitude(shortRange), 1e-5);
    EXPECT_EQ(Requests("GetMap"), 20);
}

TEST_F(RadarMapFeedTest, AServiceThatDoesNotKnowTheSiteGivesWayToTheStills)
{
    map_service::RadarMapOptions options;
    options.absentSites = {QStringLiteral("kokx")};
    Start(std::move(options));
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Requests("GetMap"), 0);
    EXPECT_EQ(RequestsOf(QStringLiteral("/ridge/standard/KOKX_")), 10);
    EXPECT_FALSE(feed_->RadarFrame(9).isNull());
    // Asked again at the next refresh.
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(RequestsOf(QStringLiteral("/geoserver/kokx/ows")), 2);
    EXPECT_EQ(Requests("GetCapabilities"), 3)
        << "the stills server is asked as a map service at its first refresh only";
}

TEST_F(RadarMapFeedTest, AProductTheSiteHasNoLayerForGivesWayToTheStills)
{
    map_service::RadarMapOptions options;
    options.siteLayers[QStringLiteral("kokx")] = {QStringLiteral("sr_bref")};
    Start(std::move(options));
    settings_.RadarReflectivityBoxIndex = 6;  // base velocity
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Requests("GetMap"), 0);
    EXPECT_EQ(RequestsOf(QStringLiteral("/ridge/standard/KOKX_")), 10);
    const std::optional<OfferedProducts> offered = feed_->OfferedMapProducts();
    ASSERT_TRUE(offered);
    EXPECT_EQ(*offered, (OfferedProducts{true, true, false, false, false, false, false}));
}

// Every pixel that shows an echo of the offline weather lies where the weather has one: the map is
// asked for the frame's own box, in the axis order of its CRS.
TEST_F(RadarMapFeedTest, EchoesLieOnTheirPixels)
{
    Start();
    settings_.WarningsBoxChecked = false;
    settings_.RangeRingBoxChecked = false;
    settings_.LegendBoxChecked = false;
    settings_.BackgroundColor = 0;
    ASSERT_TRUE(RunToEnd());
    const QImage frame = feed_->RadarFrame(9);
    ASSERT_FALSE(frame.isNull());
    const ScaledPosition georeference = FrameGeoreference(Okx);
    const QDateTime scan = QDateTime::fromSecsSinceEpoch(
        scanTime_.toSecsSinceEpoch() / 300 * 300, QTimeZone::utc());
    int echoes = 0;
    int misplaced = 0;
    for (int y = 2; y < frame.height() - 2; y += 3) {
        for (int x = 2; x < frame.width() - 2; x += 3) {
            if (qGray(frame.pixel(x, y)) == 0) {
                continue;
            }
            ++echoes;
            bool nearEcho = false;  // an edge pixel may round either way
            for (int dy = -1; dy <= 1 && !nearEcho; ++dy) {
                for (int dx = -1; dx <= 1 && !nearEcho; ++dx) {
                    nearEcho = map_service::HasEcho(
                        scan, static_cast<double>(georeference.longitude + (x + dx) * georeference.xScale),
                        static_cast<double>(georeference.latitude - (y + dy) * georeference.yScale));
                }
            }
            misplaced += nearEcho ? 0 : 1;
        }
    }
    EXPECT_GT(echoes, 50) << "the offline weather shows storms over every site";
    EXPECT_EQ(misplaced, 0);
}

// The offline tornado warning ends 35 minutes after the scan and the severe thunderstorm warning
// 45 minutes after: at 40 minutes only the tornado's polygon leaves the frame on show.
TEST_F(RadarMapFeedTest, AnExpiredWarningLeavesTheFrameOnShowAtOnce)
{
    Start();
    ASSERT_TRUE(RunToEnd());
    ASSERT_TRUE(feed_->DetectedWarnings().Tornado);
    const QImage before = feed_->RadarFrame(9);

    feed_->DropExpiredWarnings(scanTime_.addSecs(40 * 60));
    const QImage after = feed_->RadarFrame(9);
    EXPECT_FALSE(feed_->DetectedWarnings().Tornado);
    EXPECT_TRUE(feed_->DetectedWarnings().SevereThunderstorm);
    // The tornado's ring lies 20 pixels around (380, 235), the thunderstorm's around (170, 195).
    const QRect tornado(380 - 24, 235 - 24, 48, 48);
    int changed = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                ++changed;
                EXPECT_TRUE(tornado.contains(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(changed, 60);
}

}  // namespace
}  // namespace nimbrel
