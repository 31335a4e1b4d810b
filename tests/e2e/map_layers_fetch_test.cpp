// The map layers under and over the map-service radar: fetched once per site, range and source
// from the offline layer services, kept on disk, and drawn where the georeference puts them.

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <set>

#include "fetch/fetch_threads.h"
#include "fetch/radar/radar_fetch_thread.h"
#include "offline_map_service.h"
#include "sites/radar_tables.h"
#include "support/loopback_servers.h"
#include "support/scoped_environment.h"

namespace nimbrel {
namespace {

using namespace std::chrono_literals;
using map_service::LayerServices;
using map_service::LayerServiceUrl;
using map_service::MapFeature;
using map_service::MapFeatureColour;
using testing_support::ClosedLoopbackPort;
using testing_support::LoopbackHost;
using testing_support::ScopedEnvironment;

// Values for the site and range settings. The fixture leaves both at their defaults, and the
// switch test relies on these being NewYork and a range other than LongRange.
constexpr int NewYork = 106;
constexpr int Philadelphia = 116;
constexpr int LongRange = 0;
constexpr int ShortRange = 1;

std::size_t Index(MapLayerKind kind) { return static_cast<std::size_t>(kind); }

// Runs real radar fetch threads against one offline server that plays both the radar and the layer
// services. Tests change settings_, call Refresh(), then look at map_ for what was drawn and at
// the server's list of seen requests for what was asked. The kept files go to a temporary cache
// folder, so a test starts with nothing on disk.
class MapLayersFetchTest : public testing::Test {
protected:
    MapLayersFetchTest()
    {
        // port_ is already valid here, because the initializer of server_ has run before the
        // constructor's body.
        settings_.RadarServer1 = map_service::MapServiceRoot(port_);
        settings_.RadarServer2.clear();
        settings_.AlertsServer = QStringLiteral("http://") + LoopbackHost(port_);
        settings_.TopoServer = LayerServiceUrl(port_, LayerServices[0]);
        // Counties, highways and cities share one service, so the five layers come from three
        // services. The expected count of three GetCapabilities requests follows from this.
        settings_.CountiesServer = LayerServiceUrl(port_, LayerServices[1]);
        settings_.HighwaysServer = settings_.CountiesServer;
        settings_.CitiesServer = settings_.CountiesServer;
        settings_.RiversServer = LayerServiceUrl(port_, LayerServices[2]);
    }

    // Keeps only the map result and ignores the other notifications. If several maps arrive during
    // a refresh, the last one stays.
    class Recorder : public RadarFetchReceiver {
    public:
        explicit Recorder(MapLayersFetchTest& test) : test_(test) {}
        void RadarFetchProgress(RadarFetchId, int) override {}
        void RadarFrameFetched(RadarFetchId, int, const RadarLayers&) override {}
        void RadarStillsFetched(RadarFetchId, const RadarStills&) override {}
        void RadarMapFetched(RadarFetchId, const MapFrames& frames) override
        {
            test_.map_ = frames;
        }
        void RadarAlertsFetched(RadarFetchId, const AlertsOutcome&) override {}
        void RadarFramesComplete(RadarFetchId, bool) override {}
        void RadarThreadEnded(RadarFetchId) override {}
        void RadarConnectionRefused() override {}

    private:
        MapLayersFetchTest& test_;
    };

    // One refresh to its end; the memory stands for one run of the program.
    void Refresh()
    {
        // Drops the result of the previous refresh, so the check at the end can be met only by a
        // map from this one.
        map_.reset();
        RadarFetchContext context;
        context.settings = settings_;
        // The host and the flags below are new for each refresh, while layouts_ and memory_ are
        // shared between refreshes until Restart() replaces them.
        context.host = std::make_shared<RadarHost>();
        context.layouts = layouts_;
        context.maps = memory_;
        context.connectionRefused = std::make_shared<std::atomic<bool>>(false);
        context.radarAvailable = std::make_shared<std::atomic<bool>>(false);
        context.stopped = std::make_shared<std::atomic<bool>>(false);
        context.limits = {.connectTimeout = 5s, .timeout = 10s, .maxBodyBytes = RadarMaxBodyBytes};
        context.request = {.ProductCode = QString(), .SiteCode = QString(), .Animate = false};
        auto* thread = new TMyThread2(std::move(context), threads_.Gate(), recorder_);
        QEventLoop loop;
        // Connected before the thread is started, so that its end cannot be missed. Waiting for
        // destroyed and not just for the map lets the thread finish its work first.
        QObject::connect(thread, &QObject::destroyed, &loop, &QEventLoop::quit);
        // Ends the wait if the thread never goes away. With the loop as context object, the timer
        // dies with it and cannot fire into a later refresh.
        QTimer::singleShot(60s, &loop, &QEventLoop::quit);
        threads_.Start(thread);
        loop.exec();
        ASSERT_TRUE(map_.has_value()) << "the map service drew no frame";
    }

    // Replaces what the program keeps in memory but leaves the cache folder and the server's list
    // of requests alone. The next refresh must then find its layers on disk or ask for them again.
    void Restart()
    {
        memory_ = std::make_shared<MapServiceMemory>();
        layouts_ = std::make_shared<RadarLayoutMemory>();
    }

    // The requests of that operation the layer services received (LAYERS values for GetMap).
    QStringList LayerRequests(const QString& operation) const
    {
        QStringList asked;
        for (const radar_data::SeenRequest& seen : server_->Seen()) {
            // The radar's own requests go to the same server and are told apart by their path.
            if (!seen.path.startsWith(QStringLiteral("/arcgis/"))) {
                continue;
            }
            // Takes the part after the question mark. Without one, indexOf gives -1 and the whole
            // target is parsed, which then has no matching request item.
            const QUrlQuery query(seen.target.mid(seen.target.indexOf(u'?') + 1));
            if (query.queryItemValue(QStringLiteral("request")) == operation) {
                asked.append(seen.path + u' ' + query.queryItemValue(QStringLiteral("layers")));
            }
        }
        return asked;
    }

    // before must come from LayerRequests with the same operation. The list only grows at its end,
    // so skipping that many entries leaves the new ones: with 5 before and 10 now, the last 5.
    QStringList NewLayerRequests(const QString& operation, const QStringList& before) const
    {
        return LayerRequests(operation).mid(before.size());
    }

    // Counts requests of any operation, so a repeated GetCapabilities is noticed as well as a
    // repeated GetMap.
    qsizetype LayerServiceRequests() const
    {
        const std::vector<radar_data::SeenRequest> seen = server_->Seen();
        return std::count_if(seen.begin(), seen.end(), [](const radar_data::SeenRequest& request) {
            return request.path.startsWith(QStringLiteral("/arcgis/"));
        });
    }

    // Needs a map from a completed refresh. The reference points into map_ and is invalid after
    // the next Refresh(), which resets it.
    const QImage& Layer(MapLayerKind kind) const { return map_->layers[Index(kind)]; }

    // The order of these members matters. cache_ must exist before cacheHome_ takes its path, and
    // port_ must come before server_, whose initializer sets it; declared later, it would be
    // zeroed again. threads_ is last and so is destroyed first, while the recorder is still there.
    QTemporaryDir cache_;
    ScopedEnvironment cacheHome_{"XDG_CACHE_HOME", cache_.path().toUtf8().constData()};
    int port_ = 0;
    std::unique_ptr<radar_data::RadarServer> server_ = map_service::StartOfflineMapService(port_);
    Settings settings_;
    std::shared_ptr<MapServiceMemory> memory_ = std::make_shared<MapServiceMemory>();
    std::shared_ptr<RadarLayoutMemory> layouts_ = std::make_shared<RadarLayoutMemory>();
    std::optional<MapFrames> map_;
    Recorder recorder_{*this};
    FetchThreads threads_;
};

TEST_F(MapLayersFetchTest, EachLayerIsFetchedOnceAndThenKeptOnDisk)
{
    Refresh();
    const QStringList maps = LayerRequests(QStringLiteral("GetMap"));
    EXPECT_EQ(maps.size(), 5) << maps.join(u'\n').toStdString();
    // The total of five could also hide one layer asked twice and another left out; the set shows
    // that all five requests differ.
    EXPECT_EQ(std::set<QString>(maps.begin(), maps.end()).size(), 5u) << "each layer once";
    EXPECT_EQ(LayerRequests(QStringLiteral("GetCapabilities")).size(), 3) << "once per service";
    for (MapLayerKind kind : MapLayerKinds) {
        EXPECT_EQ(Layer(kind).size(), QSize(600, 550)) << MapLayerName(kind);
    }
    EXPECT_EQ(QDir(cache_.path() + QStringLiteral("/nimbrel")).entryList(QDir::Files).size(), 5);

    // Serves as the baseline for both later refreshes: the first can draw on memory, the second,
    // after Restart(), only on the files.
    const qsizetype asked = LayerServiceRequests();
    Refresh();
    EXPECT_EQ(LayerServiceRequests(), asked) << "a refresh asks the radar only";
    Restart();
    Refresh();
    EXPECT_EQ(LayerServiceRequests(), asked) << "a new run reads the layers from the disk";
    for (MapLayerKind kind : MapLayerKinds) {
        EXPECT_EQ(Layer(kind).size(), QSize(600, 550)) << MapLayerName(kind);
    }
}

// Follows the running total of GetMap requests: 5 for New York, 10 after Philadelphia, still 10
// back in New York, and 15 once the range changes. The range counts because its map covers another
// area, so the kept images do not fit it.
TEST_F(MapLayersFetchTest, ASwitchOfSiteOrRangeAsksOnlyTheLayersNotKept)
{
    Refresh();
    const QStringList before = LayerRequests(QStringLiteral("GetMap"));
    settings_.RadarLocationBoxIndex = Philadelphia;
    Refresh();
    const QStringList philadelphia = NewLayerRequests(QStringLiteral("GetMap"), before);
    EXPECT_EQ(philadelphia.size(), 5);
    settings_.RadarLocationBoxIndex = NewYork;
    Refresh();
    EXPECT_EQ(LayerRequests(QStringLiteral("GetMap")).size(), 10) << "New York's are kept";
    settings_.RadarReflectivityBoxIndex = LongRange;
    Refresh();
    EXPECT_EQ(LayerRequests(QStringLiteral("GetMap")).size(), 15) << "the long range's box";
}

TEST_F(MapLayersFetchTest, ADamagedFileIsFetchedAgain)
{
    Refresh();
    const QDir folder(cache_.path() + QStringLiteral("/nimbrel"));
    const QStringList counties = folder.entryList({QStringLiteral("counties-*.png")}, QDir::Files);
    ASSERT_EQ(counties.size(), 1);
    QFile file(folder.filePath(counties.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Overwrites 400 bytes from offset 100 and leaves the start of the file intact. The file still
    // begins like a PNG, so the damage shows only when the content is read.
    file.seek(100);
    file.write(QByteArray(400, 'x'));
    file.close();

    // Empties the memory, so that the refresh has to turn to the damaged file.
    Restart();
    const QStringList before = LayerRequests(QStringLiteral("GetMap"));
    Refresh();
    const QStringList again = NewLayerRequests(QStringLiteral("GetMap"), before);
    // Exactly one request means that the four undamaged layers were still taken from disk.
    ASSERT_EQ(again.size(), 1);
    // The path names only the service, which highways and cities share; the image and the file
    // checked next are those of the counties.
    EXPECT_TRUE(again.first().startsWith(QLatin1String(LayerServices[1].path)));
    EXPECT_EQ(Layer(MapLayerKind::Counties).size(), QSize(600, 550));
    EXPECT_TRUE(ReadKeptMapLayer(folder.filePath(counties.first()))) << "and kept whole again";
}

TEST_F(MapLayersFetchTest, ARefusedServiceLeavesOnlyItsLayerOut)
{
    settings_.RiversServer = QStringLiteral("http://") + LoopbackHost(ClosedLoopbackPort());
    Refresh();
    EXPECT_TRUE(Layer(MapLayerKind::Rivers).isNull());
    for (MapLayerKind kind : {MapLayerKind::Topo, MapLayerKind::Counties, MapLayerKind::Highways,
                              MapLayerKind::Cities}) {
        EXPECT_FALSE(Layer(kind).isNull()) << MapLayerName(kind);
    }
    EXPECT_FALSE(map_->frames.empty()) << "the radar still shows";

    // Back, it is asked again at the next refresh.
    settings_.RiversServer = LayerServiceUrl(port_, LayerServices[2]);
    // Runs with the same memory as the failed refresh, so the layer comes back only if the failure
    // was not remembered as a result.
    Refresh();
    EXPECT_FALSE(Layer(MapLayerKind::Rivers).isNull());
}

TEST_F(MapLayersFetchTest, AServiceThatIsDownLeavesTheKeptCopyOfAnyAge)
{
    // The rivers get a server of their own, which can be shut down while the radar and the other
    // layers keep working.
    int riversPort = 0;
    auto riversServer = map_service::StartOfflineMapService(riversPort);
    settings_.RiversServer = LayerServiceUrl(riversPort, LayerServices[2]);
    Refresh();
    const QDir folder(cache_.path() + QStringLiteral("/nimbrel"));
    // value(0) gives an empty name if no file matches; opening then fails and the assertion stops
    // the test.
    const QString rivers =
        folder.filePath(folder.entryList({QStringLiteral("rivers-*.png")}, QDir::Files).value(0));
    QFile file(rivers);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Ages the copy by 400 days through its modification time, which needs the file to be open.
    // The check below confirms that it counts as stale, so the refresh has a reason to ask the
    // service.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-400),
                                 QFileDevice::FileModificationTime));
    file.close();
    ASSERT_FALSE(ReadKeptMapLayer(rivers)->Fresh(QDateTime::currentDateTimeUtc()));

    // Both steps are needed: without the server no new copy can come, and without the memory the
    // layer can come only from the old file.
    riversServer.reset();
    Restart();
    Refresh();
    EXPECT_EQ(Layer(MapLayerKind::Rivers).size(), QSize(600, 550));
}

// Where the georeference puts a place, the layer shows it: within a pixel, both ranges.
TEST_F(MapLayersFetchTest, KnownPlacesLandOnTheirGeoreferencedPixel)
{
    struct Case {
        MapLayerKind kind;
        QPointF place;
        MapFeature feature;
    };
    const Case cases[] = {
        {MapLayerKind::Highways, map_service::KnownRoadCrossing, MapFeature::PrimaryRoads},
        {MapLayerKind::Rivers, map_service::KnownRiverMouth, MapFeature::Rivers},
    };
    for (int product : {ShortRange, LongRange}) {
        settings_.RadarReflectivityBoxIndex = product;
        Refresh();
        // Refers into map_, which each refresh replaces, so it is taken anew for each range.
        const ScaledPosition& geo = map_->georeference;
        for (const Case& known : cases) {
            const QPoint pixel = LonLatToXY(geo.xScale, geo.yScale, geo.longitude, geo.latitude,
                                            known.place.x(), known.place.y());
            const QImage layer = Layer(known.kind).convertToFormat(QImage::Format_ARGB32);
            bool found = false;
            // Searches the 3 by 3 pixels around the computed one, since rounding may move a drawn
            // line by a pixel. Both loops stop at the first match.
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    // The mask drops the alpha byte, so 0xFF112233 and 0x80112233 count as the
                    // same colour and a layer's transparency does not matter.
                    found = (layer.pixel(pixel.x() + dx, pixel.y() + dy) & 0xFFFFFF) ==
                            (MapFeatureColour(known.feature) & 0xFFFFFF);
                }
            }
            EXPECT_TRUE(found) << MapLayerName(known.kind) << " at " << pixel.x() << ","
                               << pixel.y() << " product " << product;
        }
    }
}

}  // namespace
}  // namespace nimbrel
