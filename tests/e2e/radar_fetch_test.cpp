/*
 * Runs the radar fetch thread against loopback servers and checks both ends of it: the exact paths
 * a server was asked for, and the hand-overs the receiver got, in order. Path helpers build the
 * expected requests in the sequence the thread makes them. The fixture bundles settings, shared
 * flags, limits and memories into a context, starts the thread and runs an event loop until the
 * thread object is destroyed. The host and layout memories survive between fetches in one test, so
 * a second fetch shows what the first one learned.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "directory_page.h"
#include "fetch/fetch_threads.h"
#include "fetch/radar/radar_fetch_thread.h"
#include "gif_writer.h"
#include "jpeg_writer.h"
#include "support/loopback_servers.h"
#include "support/radar_servers.h"

namespace nimbrel {
namespace {

using namespace std::chrono_literals;
using radar_data::FrameFileName;
using radar_data::LegendFileName;
using radar_data::RadarServer;
using radar_data::WarningsFileName;
using testing_support::LoopbackHost;
using testing_support::NewestRadarTime;
using testing_support::StartRadarServer;

const QString Okx = QStringLiteral("OKX");

// The range fills two places, the folder and the end of the file name: "County", "County_",
// "Short" and ".gif" give /ridge/Overlays/County/Short/OKX_County_Short.gif. The stem therefore
// has to bring its own underscore.
QString Overlay(const char* folder, const char* stem, const char* range, const char* extension)
{
    return QStringLiteral("/ridge/Overlays/%1/%3/OKX_%2%3%4")
        .arg(QLatin1String(folder), QLatin1String(stem), QLatin1String(range),
             QLatin1String(extension));
}

// Lists the map layers in the order they are asked for. The county appears twice, at positions 0
// and 2, because the thread asks for it twice when it is served; the fallback test cuts position 2
// out. The result has six paths, or seven with the range ring.
QStringList FixedLayerRequests(const char* range, bool rangeRing)
{
    QStringList paths{Overlay("County", "County_", range, ".gif"),
                      Overlay("Topo", "Topo_", range, ".jpg"),
                      Overlay("County", "County_", range, ".gif"),
                      Overlay("Rivers", "Rivers_", range, ".gif"),
                      Overlay("Highways", "Highways_", range, ".gif"),
                      Overlay("Cities", "City_", range, ".gif")};
    if (rangeRing) {
        paths.append(Overlay("RangeRings", "RangeRing_", range, ".gif"));
    }
    return paths;
}

// The time step `age` steps before the newest.
QDateTime Step(int age) { return NewestRadarTime().addSecs(-300LL * age); }

// The order is radar picture, warnings, legend, and callers depend on it: first() picks the radar
// picture and mid(1) drops it. Warnings are filed by range, the other two by product.
QStringList TimeStepRequests(const QString& product, const QString& range, int age)
{
    return {QStringLiteral("/ridge/RadarImg/%1/OKX/").arg(product) +
                FrameFileName(Okx, Step(age), product),
            QStringLiteral("/ridge/Warnings/%1/OKX/").arg(range) +
                WarningsFileName(Okx, Step(age), range),
            QStringLiteral("/ridge/Legend/%1/OKX/").arg(product) +
                LegendFileName(Okx, Step(age), product)};
}

// The order here is radar, legend, warnings, which differs from that of the files of a time step.
// The first entry is the listing that decides which frames exist.
QStringList ListingRequests(const QString& product, const QString& range)
{
    return {QStringLiteral("/ridge/RadarImg/%1/OKX/").arg(product),
            QStringLiteral("/ridge/Legend/%1/OKX/").arg(product),
            QStringLiteral("/ridge/Warnings/%1/OKX/").arg(range)};
}

// What a server not heard from yet is asked before its classic tree: the site's map service
// capabilities and the newest still.
const QStringList TodaysLayoutProbes{QStringLiteral("/kokx/ows"),
                                     RadarStillPath(QStringLiteral("KOKX"), 0)};

// The radar fetch thread with a plain object standing in for the display window; every
// hand-over is written down in the order it ran.
class RadarFetchTest : public testing::Test {
protected:
    // Starts each test from one classic server with no second one. Marking the server's layout as
    // known keeps the layout probes out of the expected requests; tests about the probes replace
    // this memory or use another server.
    void SetUp() override
    {
        server_ = StartRadarServer(port_);
        settings_.RadarServer1 = LoopbackHost(port_);
        settings_.RadarServer2.clear();
        host_->Set(settings_.RadarServer1);
        // Heard from before: the requests of the classic tree alone.
        layouts_->Answered(LoopbackHost(port_), RadarLayout::ClassicTree);
    }

    // Writes every hand-over down in the order it ran.
    class Recorder : public RadarFetchReceiver {
    public:
        // Being nested, this class may write to the protected lists of the fixture it refers to.
        explicit Recorder(RadarFetchTest& test) : test_(test) {}
        void RadarFetchProgress(RadarFetchId, int i) override
        {
            test_.handOvers_.append(QStringLiteral("Progress %1").arg(i));
        }
        void RadarFrameFetched(RadarFetchId, int i, const RadarLayers& layers) override
        {
            test_.handOvers_.append(QStringLiteral("Frame %1").arg(i));
            // Keeps the layers under their frame index, so a test can look at the newest step as
            // frames_.at(9) after the fetch has ended.
            test_.frames_[i] = layers;
        }
        void RadarStillsFetched(RadarFetchId, const RadarStills& stills) override
        {
            test_.handOvers_.append(QStringLiteral("Stills %1").arg(stills.stills.size()));
        }
        void RadarMapFetched(RadarFetchId, const MapFrames&) override
        {
            test_.handOvers_.append("Map");
        }
        void RadarAlertsFetched(RadarFetchId, const AlertsOutcome& alerts) override
        {
            test_.handOvers_.append(alerts.warnings ? "Alerts" : "Alerts failed");
        }
        // The two texts let a test tell a fetch that ended in the ordinary way from one that
        // reports it got no frames.
        void RadarFramesComplete(RadarFetchId, bool framesFetched) override
        {
            test_.handOvers_.append(framesFetched ? "Finished" : "Finished without frames");
        }
        void RadarThreadEnded(RadarFetchId) override { test_.handOvers_.append("Ended"); }
        void RadarConnectionRefused() override { test_.handOvers_.append("Refused"); }

    private:
        RadarFetchTest& test_;
    };

    // Runs one fetch to its end (or until the guard) with the event loop running.
    bool RunFetch(const QString& product, bool animate, std::chrono::milliseconds guard = 60s)
    {
        // A new context is filled for each fetch, but the host, the layout memory and the flags
        // are shared pointers, so what one fetch writes there is seen by the test and by the next
        // fetch. The map service memory starts empty each time.
        RadarFetchContext context;
        context.settings = settings_;
        context.host = host_;
        context.layouts = layouts_;
        context.maps = std::make_shared<MapServiceMemory>();
        context.connectionRefused = refused_;
        context.radarAvailable = available_;
        context.stopped = stopped_;
        context.limits = limits_;
        context.deadline = deadline_;
        context.request = {.ProductCode = product, .SiteCode = Okx, .Animate = animate};
        auto* thread = new TMyThread2(std::move(context), threads_.Gate(), recorder_);
        bool ended = false;
        QEventLoop loop;
        // The end of a fetch is the destruction of its thread object, so this has to be connected
        // before the thread starts. Using the loop as context drops the connection when this
        // function returns, and a thread that outlives the guard cannot touch the local variables.
        QObject::connect(thread, &QObject::destroyed, &loop, [&] {
            ended = true;
            loop.quit();
        });
        // When the guard quits the loop first, the ended flag is still false and the caller's
        // assertion fails instead of the test hanging.
        QTimer::singleShot(guard, &loop, &QEventLoop::quit);
        threads_.Start(thread);
        loop.exec();
        return ended;
    }

    int port_ = 0;
    std::unique_ptr<RadarServer> server_;
    Settings settings_;
    std::shared_ptr<RadarHost> host_ = std::make_shared<RadarHost>();
    std::shared_ptr<RadarLayoutMemory> layouts_ = std::make_shared<RadarLayoutMemory>();
    // The flags are atomics because the test and the fetch thread both use them: the test reads
    // two of them after a run and sets the stop flag during one.
    SharedFlag refused_ = std::make_shared<std::atomic<bool>>(false);
    SharedFlag available_ = std::make_shared<std::atomic<bool>>(false);
    SharedFlag stopped_ = std::make_shared<std::atomic<bool>>(false);
    platform::HttpLimits limits_{.connectTimeout = 5s, .timeout = 10s, .maxBodyBytes = RadarMaxBodyBytes};
    // The largest time point stands for no deadline; a test that needs one sets it just before its
    // fetch.
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
    QStringList handOvers_;
    std::map<int, RadarLayers> frames_;
    Recorder recorder_{*this};
    // Declared last and so destroyed first, while the recorder and the lists it writes to still
    // exist.
    FetchThreads threads_;
};

TEST_F(RadarFetchTest, DefaultSettingsFetchTheNewestStepOfEveryLayer)
{
    ASSERT_TRUE(RunFetch(QStringLiteral("N0R"), false));

    // Seven fixed layers, three listings and three files of the newest step: 13 requests in this
    // order.
    EXPECT_EQ(server_->Requests(), FixedLayerRequests("Short", true) +
                                       ListingRequests("N0R", "Short") +
                                       TimeStepRequests("N0R", "Short", 0));
    // Even a fetch of one step hands it over as frame 9, the slot of the newest.
    EXPECT_EQ(handOvers_, QStringList({"Frame 9", "Finished", "Ended"}));
    const RadarLayers& newest = frames_.at(9);
    EXPECT_TRUE(std::all_of(newest.LayerLoaded.begin(), newest.LayerLoaded.end(),
                            [](bool loaded) { return loaded; }));
    EXPECT_EQ(newest.RadarJpegImage->size(), QSize(600, 550));
    // The names run from oldest to newest and cover ten steps even though one was fetched, so the
    // first is 45 minutes older than the last.
    EXPECT_EQ(newest.FrameNames.last(), FrameFileName(Okx, Step(0), "N0R"));
    EXPECT_EQ(newest.FrameNames.first(), FrameFileName(Okx, Step(9), "N0R"));
    EXPECT_TRUE(available_->load());
    EXPECT_FALSE(refused_->load());
}

TEST_F(RadarFetchTest, LongRangeTakesTheLongDirectoriesAndNoRangeRing)
{
    ASSERT_TRUE(RunFetch(QStringLiteral("N0Z"), false));
    // N0Z takes its warnings and map layers from the Long folders. Without the range ring there
    // are 12 requests instead of 13.
    EXPECT_EQ(server_->Requests(), FixedLayerRequests("Long", false) +
                                       ListingRequests("N0Z", "Long") +
                                       TimeStepRequests("N0Z", "Long", 0));
    EXPECT_FALSE(frames_.at(9).Loaded(RadarLayer::RangeRing));
}

TEST_F(RadarFetchTest, AnimatedFetchHandsOverTenStepsOldestFirst)
{
    ASSERT_TRUE(RunFetch(QStringLiteral("N0R"), true));

    QStringList requests = FixedLayerRequests("Short", true) + ListingRequests("N0R", "Short");
    QStringList expected;
    for (int i = 0; i < 10; ++i) {
        // Frame index and age run in opposite directions: frame 0 is nine steps old and frame 9 is
        // the newest. Together with the fixed layers and listings this makes 40 requests.
        requests += TimeStepRequests("N0R", "Short", 9 - i);
        // The first step is handed over without a progress call before it.
        if (i > 0) {
            expected << QStringLiteral("Progress %1").arg(i);
        }
        expected << QStringLiteral("Frame %1").arg(i);
    }
    expected << "Finished"
             << "Ended";
    EXPECT_EQ(server_->Requests(), requests);
    EXPECT_EQ(handOvers_, expected);
}

TEST_F(RadarFetchTest, AServerNotHeardFromIsAskedInTodaysLayoutsBeforeTheClassicTree)
{
    // An empty memory replaces the one filled in SetUp, which makes the server unknown again. Both
    // fetches below share it, and the second one relies on what the first stored.
    layouts_ = std::make_shared<RadarLayoutMemory>();
    ASSERT_TRUE(RunFetch(QStringLiteral("N0R"), false));
    const QStringList classicTree = FixedLayerRequests("Short", true) +
                                    ListingRequests("N0R", "Short") +
                                    TimeStepRequests("N0R", "Short", 0);
    EXPECT_EQ(server_->Requests(), TodaysLayoutProbes + classicTree);
    EXPECT_EQ(handOvers_, QStringList({"Frame 9", "Finished", "Ended"}));

    // Known now: the next refresh goes straight to the classic tree.
    ASSERT_TRUE(RunFetch(QStringLiteral("N0R"), false));
    // Skips the two probes and the 13 classic requests of the first fetch, so the second must
    // consist of the classic requests and nothing else.
    EXPECT_EQ(server_->Requests().mid(TodaysLayoutProbes.size() + classicTree.size()), classicTree);
}

TEST_F(RadarFetchTest, AServerOfTodaysStillsNotHeardFromIsAskedNothingOfTheClassicTree)
{
    int todayPort = 0;
    const std::unique_ptr<RadarServer> today = testing_support::StartTodaysRadarServer(todayPort);
    settings_.RadarServer1 = LoopbackHost(todayPort);
    settings_.AlertsServer = QStringLiteral("http://") + settings_.RadarServer1;
    host_->Set(settings_.RadarServer1);

    ASSERT_TRUE(RunFetch(QStringLiteral("N0R"), true));
    // Takes just the capabilities path from the probes, because the loop adds still 0 itself. The
    // probe for that still also serves as its download, so it is asked for once.
    QStringList expected = TodaysLayoutProbes.mid(0, 1);
    for (int number = 0; number < RadarStillCount; ++number) {
        expected << RadarStillPath(QStringLiteral("KOKX"), number);
    }
    expected << QStringLiteral("/alerts/active");
    EXPECT_EQ(today->Requests(), expected);
    // The frames are complete before the alerts arrive: they are requested last and handed over
    // after "Finished".
    EXPECT_EQ(handOvers_, QStringList({"Stills 10", "Finished", "Alerts", "Ended"}));
    EXPECT_EQ(host_->Get(), settings_.RadarServer1);
}

TEST_F(RadarFetchTest, ALayerAnswered404IsAskedOnceAndLeftOut)
{
    const QString radar = TimeStepRequests("N0R", "Short", 0).first();
    const QString topo = Overlay("Topo", "Topo_", "Short", ".jpg");
    server_->Remove(radar);
    server_->Remove(topo);
    ASSERT_TRUE(RunFetch(QStringLiteral("N0R"), false));
    // A 404 counts as a final answer. A picture that arrives but cannot be used is asked for a
    // second time, as the bad image tests below show.
    EXPECT_EQ(server_->RequestCount(radar), 1);
    EXPECT_EQ(server_->RequestCount(topo), 1);
    const RadarLayers& newest = frames_.at(9);
    EXPECT_FALSE(newest.Loaded(RadarLayer::Radar) || newest.Loaded(RadarLayer::Topo));
    EXPECT_TRUE(newest.Loaded(RadarLayer::Legend) && newest.Loaded(RadarLayer::County));
}

TEST_F(RadarFetchTest, FrameListingFallsBackAndTheNextFetchStartsAtTheFirstServer)
{
    // This server has no files, so each path asked of it is answered 404. It is also unknown to
    // the layout memory, which is why the probes come first in its requests.
    int emptyPort = 0;
    const std::unique_ptr<RadarServer> empty = StartRadarServer(emptyPort, true);
    settings_.RadarServer1 = LoopbackHost(emptyPort);
    settings_.RadarServer2 = LoopbackHost(port_);
    host_->Set(settings_.RadarServer1);

    ASSERT_TRUE(RunFetch(QStringLiteral("N0R"), false));
    // Every path answered 404 is asked once: the county's second request is not made.
    const QStringList fixedLayers = FixedLayerRequests("Short", true);
    // Drops position 2, the repeated county request.
    const QStringList eachOnce = fixedLayers.mid(0, 2) + fixedLayers.mid(3);
    EXPECT_EQ(empty->Requests(),
              TodaysLayoutProbes + eachOnce + ListingRequests("N0R", "Short").mid(0, 1));
    // The second server gets no fixed layers in this fetch, since those were asked for before the
    // frame listing failed over to it. It is already known as a classic tree, so it gets no probes
    // either.
    EXPECT_EQ(server_->Requests(),
              ListingRequests("N0R", "Short") + TimeStepRequests("N0R", "Short", 0));
    EXPECT_EQ(host_->Get(), settings_.RadarServer2);

    ASSERT_TRUE(RunFetch(QStringLiteral("N0R"), false));
    // The first fetch left six requests here, three listings and three files. The seven that
    // follow are the fixed layers of the second fetch, which go to the remembered host, while the
    // frame listing is tried at the first server again.
    EXPECT_EQ(server_->Requests().mid(6, 7), FixedLayerRequests("Short", true));
    EXPECT_EQ(empty->Requests().last(), ListingRequests("N0R", "Short").first());
}

TEST_F(RadarFetchTest, WithoutTheRadarBoxTheFrameIsStillHandedOver)
{
    settings_.RadarBoxChecked = false;
    ASSERT_TRUE(RunFetch(QStringLiteral("N0R"), false));
    // The listings are still read in full; mid(1) removes the radar picture alone from the files
    // of the step.
    EXPECT_EQ(server_->Requests(), FixedLayerRequests("Short", true) +
                                       ListingRequests("N0R", "Short") +
                                       TimeStepRequests("N0R", "Short", 0).mid(1));
    EXPECT_FALSE(frames_.at(9).Loaded(RadarLayer::Radar));
    EXPECT_TRUE(frames_.at(9).Loaded(RadarLayer::Legend));
}

// The function receives the good file and returns what the server sends in its place. The name
// becomes part of the test's name, so it must consist of characters that GoogleTest accepts there.
struct BadAnswerCase {
    const char* name;
    std::function<QByteArray(const QByteArray&)> answer;
};

// A 4096 x 4096 picture of the file's kind with real picture data, as a hostile server sends.
QByteArray OversizedLike(const QByteArray& file)
{
    constexpr int Side = 4096;
    // The first bytes decide the kind, so the answer still matches what the path promises and is
    // not turned down for its format.
    if (file.startsWith("GIF")) {
        radar_data::GifPicture picture;
        picture.size = QSize(Side, Side);
        picture.colours = {qRgb(0, 0, 0), qRgb(0, 200, 0), qRgb(200, 0, 0)};
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                // Diagonal bands eight pixels wide cycle through the three colours: x + y from 0
                // to 7 gives index 0, 8 to 15 gives 1, 16 to 23 gives 2, and 24 starts again at 0.
                picture.indices.push_back(static_cast<uchar>((x + y) / 8 % 3));  // stripes
            }
        }
        return radar_data::EncodeGif(picture);
    }
    QImage image(Side, Side, QImage::Format_RGB888);
    image.fill(qRgb(40, 90, 40));
    return radar_data::EncodeJpeg(image);
}

class RadarBadImageTest : public RadarFetchTest,
                          public testing::WithParamInterface<BadAnswerCase> {};

TEST_P(RadarBadImageTest, IsAskedTwiceAndLeftOut)
{
    const QString radar = TimeStepRequests("N0R", "Short", 0).first();
    const QString topo = Overlay("Topo", "Topo_", "Short", ".jpg");
    for (const QString& path : {radar, topo}) {
        // The bad answer is derived from the good file, so that file has to be read before the
        // override takes its place.
        server_->Override(path, GetParam().answer(server_->Files().at(path)));
    }
    ASSERT_TRUE(RunFetch(QStringLiteral("N0R"), false));
    // A picture that cannot be used is asked for once more and then left out, while the legend and
    // the county still load.
    EXPECT_EQ(server_->RequestCount(radar), 2);
    EXPECT_EQ(server_->RequestCount(topo), 2);
    const RadarLayers& newest = frames_.at(9);
    EXPECT_FALSE(newest.Loaded(RadarLayer::Radar));
    EXPECT_FALSE(newest.Loaded(RadarLayer::Topo));
    EXPECT_TRUE(newest.Loaded(RadarLayer::Legend) && newest.Loaded(RadarLayer::County));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RadarBadImageTest,
    testing::Values(
        BadAnswerCase{"ErrorPage",
                      [](const QByteArray&) {
                          return QByteArray("<html><body><h1>Not Found</h1></body></html>");
                      }},
        BadAnswerCase{"Truncated",
                      [](const QByteArray& file) { return file.left(file.size() / 2); }},
        BadAnswerCase{"HeaderOnly", [](const QByteArray& file) { return file.left(24); }},
        BadAnswerCase{"Oversized", OversizedLike}),
    [](const testing::TestParamInfo<BadAnswerCase>& info) { return info.param.name; });

TEST_F(RadarFetchTest, EmptyFallbackServersKeepTheFirst)
{
    // Without its frame listing the server offers no frames, and the second server is empty. The
    // host must then stay at the first, and no refusal is noted, because the server did answer.
    server_->Remove(ListingRequests("N0R", "Short").first());
    ASSERT_TRUE(RunFetch(QStringLiteral("N0R"), false));
    EXPECT_EQ(server_->RequestCount(ListingRequests("N0R", "Short").first()), 1);
    EXPECT_EQ(host_->Get(), settings_.RadarServer1);
    EXPECT_FALSE(refused_->load());
}

TEST_F(RadarFetchTest, FrameListingOfNineNamesComposesNoFrame)
{
    QStringList names;
    // Ages 8 down to 0 make nine names, one short of the ten a fetch works with, so no frame is
    // handed over but the fetch still finishes.
    for (int age = 8; age >= 0; --age) {
        names << FrameFileName(Okx, Step(age), "N0R");
    }
    server_->Override(ListingRequests("N0R", "Short").first(),
                      radar_data::DirectoryPage(QStringLiteral("/ridge/RadarImg/N0R/OKX/"), names));
    ASSERT_TRUE(RunFetch(QStringLiteral("N0R"), false));
    EXPECT_TRUE(available_->load());  // the legend and warnings listings were read
    EXPECT_EQ(handOvers_, QStringList({"Finished", "Ended"}));
}

// The newest name of the frame listing climbs out of the site's folders.
TEST_F(RadarFetchTest, ListingNameWithDotSegmentsAsksForNothingOutsideTheSite)
{
    QStringList names;
    for (int age = 11; age >= 0; --age) {
        names << FrameFileName(Okx, Step(age), "N0R");
    }
    // Placed last, this name would count as the newest if it were accepted. The expected requests
    // are those of the newest proper name, so it must be dropped before the newest steps are
    // picked.
    names << QStringLiteral("OKX_20z/../../../../../etc/passwd");
    server_->Override(ListingRequests("N0R", "Short").first(),
                      radar_data::DirectoryPage(QStringLiteral("/ridge/RadarImg/N0R/OKX/"), names));
    ASSERT_TRUE(RunFetch(QStringLiteral("N0R"), false));
    EXPECT_EQ(server_->Requests(), FixedLayerRequests("Short", true) +
                                       ListingRequests("N0R", "Short") +
                                       TimeStepRequests("N0R", "Short", 0));
    EXPECT_TRUE(frames_.at(9).Loaded(RadarLayer::Radar));
}

TEST_F(RadarFetchTest, RefusedServerShowsTheNoticeAndLeavesTheLoadingText)
{
    settings_.RadarServer1 = LoopbackHost(testing_support::ClosedLoopbackPort());
    settings_.RadarServer2.clear();  // no fall-back
    // The host memory was filled in SetUp and has to be changed along with the setting, or the
    // fetch would begin at the old server.
    host_->Set(settings_.RadarServer1);
    ASSERT_TRUE(RunFetch(QStringLiteral("N0R"), false));
    EXPECT_TRUE(refused_->load());
    EXPECT_FALSE(available_->load());
    // Once, when nothing could be fetched.
    EXPECT_EQ(handOvers_, QStringList({"Refused", "Ended"}));
}

TEST_F(RadarFetchTest, ARefusingFirstServerBesideAServingSecondIsNoNotice)
{
    // The second server takes over the address first; in the opposite order both settings would
    // name the closed port.
    settings_.RadarServer2 = settings_.RadarServer1;
    settings_.RadarServer1 = LoopbackHost(testing_support::ClosedLoopbackPort());
    host_->Set(settings_.RadarServer1);
    ASSERT_TRUE(RunFetch(QStringLiteral("N0R"), false));
    EXPECT_EQ(handOvers_, QStringList({"Frame 9", "Finished", "Ended"}));
}

TEST_F(RadarFetchTest, AServerThatNeverAnswersIsGivenUpAtTheDeadlineAndAskedNothingTwice)
{
    server_->SetDelay(60s);
    // The server waits far longer than the timeout, so each request costs about one second and at
    // least three fit before the deadline at 3.5 seconds. The deadline is a point in time, so it
    // is set right before the fetch.
    limits_.timeout = 1s;
    deadline_ = std::chrono::steady_clock::now() + 3500ms;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(RunFetch(QStringLiteral("N0R"), true, 30s));
    EXPECT_LT(clock.elapsed(), 10000);
    // Giving up at the deadline is still told as a finish, unlike a refusal, which is followed by
    // "Ended" alone.
    EXPECT_EQ(handOvers_, QStringList({"Finished without frames", "Ended"}));
    EXPECT_GE(server_->Requests().size(), 3);
    EXPECT_EQ(server_->RequestCount(Overlay("Topo", "Topo_", "Short", ".jpg")), 1)
        << "a request that timed out is not asked again";
}

TEST_F(RadarFetchTest, EmptyServerAsksNothingAndShowsNoNotice)
{
    settings_.RadarServer1.clear();
    host_->Set(QString());
    // The flag starts out true to show that a fetch resets it, even one that has no server to ask.
    refused_->store(true);  // left by an observation fetch
    ASSERT_TRUE(RunFetch(QStringLiteral("N0R"), false));
    EXPECT_TRUE(server_->Requests().isEmpty());
    EXPECT_FALSE(refused_->load());
    EXPECT_EQ(handOvers_, QStringList({"Finished without frames", "Ended"}));
}

TEST_F(RadarFetchTest, StoppedFetchAsksNothingMoreAndOnlyTellsItsEnd)
{
    server_->SetDelay(60s);
    QTimer poll;
    // The timer fires inside the event loop of RunFetch and sets the stop flag once the first
    // request has reached the server, so the stop falls in the middle of a download. The server's
    // delay of 60 seconds is longer than the guard of 30, so waiting for the answer would fail the
    // test.
    QObject::connect(&poll, &QTimer::timeout, [this] {
        if (!server_->Requests().isEmpty()) {
            stopped_->store(true);
        }
    });
    poll.start(10);
    // Ended while the server still sits on the first request: the request was abandoned.
    ASSERT_TRUE(RunFetch(QStringLiteral("N0R"), false, 30s));
    EXPECT_EQ(server_->Requests().size(), 1);
    EXPECT_EQ(handOvers_, QStringList({"Ended"}));
}

}  // namespace
}  // namespace nimbrel
