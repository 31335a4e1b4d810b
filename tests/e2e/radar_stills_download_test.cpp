/*
 * Downloads radar stills from loopback servers and checks which arrive, in what order, with which
 * times and failure text. The fixture starts a server with ten stills, which a test may remove or
 * override before it calls Download. The free-standing tests start servers of their own, or use a
 * port where nothing listens. Still numbers run against the result's order: number 0 is the newest
 * and is expected last in the list. Expected pictures are decoded from the bytes the server itself
 * holds.
 */
#include "fetch/radar/radar_stills.h"

#include <gtest/gtest.h>

#include "gif_writer.h"
#include "platform/gif_image.h"
#include "support/loopback_servers.h"
#include "support/radar_servers.h"

namespace nimbrel {
namespace {

using namespace std::chrono_literals;
using radar_data::RadarServer;
using testing_support::LoopbackHost;
using testing_support::NewestRadarTime;
using testing_support::SampleRadarStills;
using testing_support::StartTodaysRadarServer;

const QString Okx = QStringLiteral("KOKX");

QString Still(int number) { return RadarStillPath(Okx, number); }

// The picture the server holds at a path, as a decoder gives it.
QImage Served(const RadarServer& server, const QString& path)
{
    return platform::GifImage::Decode(server.Files().at(path))->ToImage(0xFF000000);
}

// A still's colours, whatever form the picture is kept in.
QImage Pixels(const QImage& picture) { return picture.convertToFormat(QImage::Format_RGB32); }

// Encodes a single-colour GIF of the given size, for tests that look only at a still's dimensions.
QByteArray GifOfSize(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(0x00FF00);
    return radar_data::EncodeGif(radar_data::Palettize(picture, 0xFF00FF));
}

class RadarStillsDownloadTest : public testing::Test {
protected:
    // Each call uses a new client, and its limits bound the wait, so a stalled transfer ends as a
    // failure instead of hanging the test.
    RadarStills Download(int count = RadarStillCount)
    {
        platform::HttpClient client;
        client.SetLimits({.connectTimeout = 5s, .timeout = 10s});
        return DownloadRadarStills(client, LoopbackHost(port_), Okx, count);
    }

    // Must stay declared before server_: members are initialised in declaration order, and
    // server_'s initialiser writes the port here. Declared after it, the 0 would overwrite the
    // real port.
    int port_ = 0;
    std::unique_ptr<RadarServer> server_ = StartTodaysRadarServer(port_);
};

TEST_F(RadarStillsDownloadTest, TakesTheTenStillsOldestFirstAtTheTimesTheyWereMade)
{
    const RadarStills result = Download();
    ASSERT_EQ(result.stills.size(), 10u) << result.failure.toStdString();
    EXPECT_TRUE(result.failure.isEmpty());
    // Index i holds still number 9 - i. At i = 0 that is number 9, made 9 * 300 = 2700 seconds
    // before the newest; at i = 9 it is number 0, with no offset.
    for (int i = 0; i < 10; ++i) {
        const RadarStill& still = result.stills[static_cast<std::size_t>(i)];
        EXPECT_EQ(still.time, NewestRadarTime().addSecs(-300LL * (9 - i))) << i;
        EXPECT_EQ(still.picture.size(), QSize(600, 550));
        // QImage's equality also compares the format, so the received still is converted to RGB32
        // first.
        EXPECT_EQ(Pixels(still.picture), Served(*server_, Still(9 - i))) << i;
    }
    QStringList asked;
    for (const radar_data::SeenRequest& request : server_->Seen()) {
        asked.append(request.target);
        EXPECT_EQ(request.userAgent, platform::UserAgentText());
    }
    // Requests go out newest first, the reverse of the order in which the stills are returned.
    EXPECT_EQ(asked, (QStringList{Still(0), Still(1), Still(2), Still(3), Still(4), Still(5),
                                  Still(6), Still(7), Still(8), Still(9)}));
}

TEST_F(RadarStillsDownloadTest, WithoutAnimationOnlyTheNewestIsAskedFor)
{
    const RadarStills result = Download(1);
    ASSERT_EQ(result.stills.size(), 1u);
    EXPECT_EQ(result.stills[0].time, NewestRadarTime());
    EXPECT_EQ(server_->Requests(), QStringList{Still(0)});
}

TEST_F(RadarStillsDownloadTest, AStillThatIsMissingOrNoPictureIsLeftOut)
{
    server_->Remove(Still(3));
    // This request still gets an answer with a body, but the body does not decode as a picture.
    // Such a still is dropped just like the removed one, which leaves 10 - 2 = 8.
    server_->Override(Still(5), "<html><body>Service Unavailable</body></html>");
    const RadarStills result = Download();
    ASSERT_EQ(result.stills.size(), 8u);
    // Losing older stills is not reported as a failure as long as the newest one arrives.
    EXPECT_TRUE(result.failure.isEmpty());
    for (const RadarStill& still : result.stills) {
        EXPECT_NE(still.time, NewestRadarTime().addSecs(-300 * 3));
        EXPECT_NE(still.time, NewestRadarTime().addSecs(-300 * 5));
    }
}

TEST_F(RadarStillsDownloadTest, ANewestStillMissingGivesItsCause)
{
    server_->Remove(Still(0));
    const RadarStills result = Download();
    // By default the download goes on after the newest is missing, so a failure text and usable
    // stills can come together. Callers cannot take a set failure to mean an empty list.
    EXPECT_EQ(result.stills.size(), 9u);
    EXPECT_EQ(result.failure, QStringLiteral("not found (HTTP 404)"));
}

TEST_F(RadarStillsDownloadTest, AStillOfAnotherSizeIsScaledToFitKeepingItsShape)
{
    server_->Override(Still(0), GifOfSize({800, 600}));
    const RadarStills result = Download(1);
    ASSERT_EQ(result.stills.size(), 1u);
    // The smaller ratio decides: 600/800 = 0.75 against 550/600 = 0.92, so 800x600 becomes 600x450
    // and is not stretched to 550 high.
    EXPECT_EQ(result.stills[0].picture.size(), QSize(600, 450));
}

// Frames are replaced while a fetch runs: their times, not their numbers, give the order.
TEST(RadarStillsDownload, StillsAreOrderedByTheirTimes)
{
    radar_data::FileTimes times = SampleRadarStills().times;
    // Makes number 1 two minutes newer than number 0, so the two must swap places: number 1 goes
    // to the back and number 0 to index 8.
    const QDateTime replaced = NewestRadarTime().addSecs(120);
    times[Still(1)] = replaced;
    RadarServer server(SampleRadarStills().files, times);
    platform::HttpClient client;
    const RadarStills result = DownloadRadarStills(client, LoopbackHost(server.Start()), Okx);
    ASSERT_EQ(result.stills.size(), 10u);
    EXPECT_EQ(result.stills.back().time, replaced);
    EXPECT_EQ(Pixels(result.stills.back().picture), Served(server, Still(1)));
    EXPECT_EQ(result.stills[8].time, NewestRadarTime());
}

TEST(RadarStillsDownload, WithoutLastModifiedTheyTakeTheirArrivalAndTheOrderOfTheirNumbers)
{
    // Built without file times, so the stills carry no time of their own to sort by.
    RadarServer server(SampleRadarStills().files);
    platform::HttpClient client;
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const RadarStills result = DownloadRadarStills(client, LoopbackHost(server.Start()), Okx);
    const QDateTime after = QDateTime::currentDateTimeUtc();
    ASSERT_EQ(result.stills.size(), 10u);
    // Number 0 is asked for first and so arrives first; sorting by arrival time alone would put it
    // at the front. The still numbers have to decide instead, with 9 as the oldest.
    EXPECT_EQ(Pixels(result.stills.front().picture), Served(server, Still(9)));
    EXPECT_EQ(Pixels(result.stills.back().picture), Served(server, Still(0)));
    for (const RadarStill& still : result.stills) {
        // Both bounds are inclusive because a loopback download can finish within one tick of the
        // clock.
        EXPECT_TRUE(still.time >= before && still.time <= after);
    }
}

TEST(RadarStillsDownload, AServerOfTheClassicTreeAloneHasNoStills)
{
    int port = 0;
    // Held to the end of the test although it is not read again, so that the server is still there
    // to answer with 404 while the download runs.
    const auto server = testing_support::StartRadarServer(port);
    platform::HttpClient client;
    const RadarStills result = DownloadRadarStills(client, LoopbackHost(port), Okx, 2);
    EXPECT_TRUE(result.stills.empty());
    EXPECT_EQ(result.failure, QStringLiteral("not found (HTTP 404)"));
}

// Asked of a server not heard from yet, the newest still tells whether it keeps any.
TEST(RadarStillsDownload, WithoutTheNewestAServerNotHeardFromIsAskedNoFurther)
{
    int port = 0;
    const auto server = testing_support::StartRadarServer(port);
    platform::HttpClient client;
    const RadarStills result = DownloadRadarStills(client, LoopbackHost(port), Okx, RadarStillCount,
                                                   MissingNewest::EndDownload);
    EXPECT_TRUE(result.stills.empty());
    EXPECT_EQ(result.failure, QStringLiteral("not found (HTTP 404)"));
    // EndDownload stops after the first 404. With the default, the other nine stills would be
    // asked for as well.
    EXPECT_EQ(server->Requests(), QStringList{Still(0)});
}

TEST(RadarStillsDownload, ARefusedConnectionGivesItsCause)
{
    platform::HttpClient client;
    // No HTTP answer exists here, so the failure text comes from the connection error and not from
    // a status code.
    const RadarStills result =
        DownloadRadarStills(client, LoopbackHost(testing_support::ClosedLoopbackPort()), Okx, 1);
    EXPECT_TRUE(result.stills.empty());
    EXPECT_EQ(result.failure, QStringLiteral("the connection was refused"));
}

TEST(RadarStillsDownload, AnAbandonedRequestEndsTheDownload)
{
    int port = 0;
    const auto server = StartTodaysRadarServer(port);
    platform::HttpClient client;
    // The check answers true from the start, so the download is abandoned at its first still.
    client.SetAbortCheck([] { return true; });
    const RadarStills result = DownloadRadarStills(client, LoopbackHost(port), Okx);
    EXPECT_TRUE(result.stills.empty());
    EXPECT_EQ(result.failure, QStringLiteral("abandoned"));
    // The abort may take effect before or after the first request reaches the server, so zero and
    // one are both accepted; a second request would mean the download had carried on.
    EXPECT_LE(server->Requests().size(), 1);
}

}  // namespace
}  // namespace nimbrel
