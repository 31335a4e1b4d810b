/*
 * Drives the radar feed from end to end against a loopback server and compares the signals it
 * emits with an expected sequence of short texts. The feed is created on first use, so a test
 * first adjusts the settings, then runs a fetch while pumping events, then reads the collected
 * texts and the feed's state. The same feed keeps its frames from one run to the next, which the
 * tests of failed and repeated refreshes depend on. Animation is tested by stopping the timer and
 * stepping frames by hand. A derived fixture swaps in a server that offers stills and alerts.
 */
#include "session/radar_feed.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "directory_page.h"
#include "support/loopback_servers.h"
#include "support/radar_servers.h"

namespace nimbrel {
namespace {

// The radar feed with the sample radar of OKX on loopback and no window: what it tells is
// written down in order.
class RadarFeedTest : public testing::Test {
protected:
    RadarFeedTest()
    {
        // The server has to start first, because this call fills in the port that the host setting
        // is built from.
        server_ = testing_support::StartRadarServer(port_);
        settings_.RadarServer1 = testing_support::LoopbackHost(port_);
        settings_.RadarServer2.clear();
    }

    // Creating the feed here and not in the constructor lets a test, or a derived fixture, change
    // the settings beforehand. The signals are connected before the caller can start a run, so its
    // first "started" is not missed.
    RadarFeed& Feed()
    {
        if (!feed_) {
            feed_ = std::make_unique<RadarFeed>(settings_, schedule_, clocks_);
            Record();
        }
        return *feed_;
    }

    void Record()
    {
        RadarFeed* feed = feed_.get();
        const auto note = [this](const QString& what) { told_ << what; };
        QObject::connect(feed, &RadarFeed::FetchStarted, [=] { note("started"); });
        // The signal counts from zero and the text from one: index 1 is noted as "loading 2".
        QObject::connect(feed, &RadarFeed::LoadingProgress,
                         [=](int i) { note(QStringLiteral("loading %1").arg(i + 1)); });
        QObject::connect(feed, &RadarFeed::FrameShown, [=](const QImage& frame) {
            note(frame.isNull() ? QStringLiteral("no frame") : QStringLiteral("frame"));
        });
        QObject::connect(feed, &RadarFeed::WarningLabelsChanged,
                         [=](const std::vector<WarningLabelText>& labels) {
                             note(QStringLiteral("%1 labels").arg(labels.size()));
                         });
        QObject::connect(feed, &RadarFeed::WarningsShown, [=](bool shown) {
            note(shown ? QStringLiteral("warnings shown") : QStringLiteral("warnings hidden"));
        });
        // The age line is kept apart from the ordered texts; a test that needs it looks at the
        // last value, and the expected sequences stay free of it.
        QObject::connect(feed, &RadarFeed::AgeLineChanged,
                         [this](const QString& line, bool) { ageLine_ = line; });
        QObject::connect(feed, &RadarFeed::FetchFinished, [=] { note("finished"); });
        QObject::connect(feed, &RadarFeed::SirenDue, [=] { note("siren"); });
        QObject::connect(feed, &RadarFeed::ConnectionRefused, [=] { note("refused"); });
        QObject::connect(feed, &RadarFeed::ZoomUnavailable, [=] { note("no zoom"); });
    }

    // Starts a run and processes events until no download is pending. The result is false if
    // downloads are still pending after 60 seconds, so callers assert it before they look at
    // frames or texts.
    bool RunToEnd(bool refresh, bool animate)
    {
        Feed().Run(refresh, animate);
        const QDeadlineTimer deadline(60000);
        while (Feed().DownloadsPending() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        return !Feed().DownloadsPending();
    }

    int port_ = 0;
    std::unique_ptr<radar_data::RadarServer> server_;
    Settings settings_;
    RefreshSchedule schedule_;
    // A fixed time that the clock functions below read on each call, so a test can compare the
    // date of a refresh exactly.
    DateTime now_ = SafeEncodeDateTime(2008, 10, 12, 22, 30, 0, 0);
    SessionClocks clocks_{[this] { return now_; }, [this] { return now_; }};
    QStringList told_;
    QString ageLine_;
    std::unique_ptr<RadarFeed> feed_;  // goes first, before the server its fetches ask
};

TEST_F(RadarFeedTest, AnAnimatedRefreshShowsTenFramesThenTheWarningsAndTheSiren)
{
    ASSERT_TRUE(RunToEnd(true, true));

    // The first frame has no loading text before it. The loop then adds "loading 2" to "loading
    // 10", each followed by its frame, which makes ten frames and nine loading texts.
    QStringList expected{"started", "frame"};
    for (int i = 1; i < 10; ++i) {
        expected << QStringLiteral("loading %1").arg(i + 1) << "frame";
    }
    expected << "4 labels"
             << "warnings shown"
             << "finished"
             << "siren";
    EXPECT_EQ(told_, expected);
    EXPECT_TRUE(Feed().AnimationOn());
    EXPECT_TRUE(Feed().RadarTimer()->isActive());
    EXPECT_EQ(Feed().FrameNames().size(), 10);
    EXPECT_TRUE(Feed().DetectedWarnings().Tornado);
    EXPECT_EQ(schedule_.LastRefreshTime(), now_) << "the refresh is dated when its frames are in";
}

TEST_F(RadarFeedTest, WhatTheSettingsLeaveOutIsNotTold)
{
    // These must be set before RunToEnd, since its first use of Feed() creates the feed.
    settings_.TornadoSiren = false;
    settings_.WarningsBoxChecked = false;
    settings_.WarningsTextBoxChecked = false;
    ASSERT_TRUE(RunToEnd(false, false));

    EXPECT_EQ(told_, QStringList({"started", "frame", "finished"}));
    EXPECT_FALSE(Feed().AnimationOn());
    // Without animation just the newest time step is fetched, and it goes into the last slot, 9;
    // the older slots stay empty.
    EXPECT_TRUE(Feed().RadarFrame(0).isNull());
    EXPECT_FALSE(Feed().RadarFrame(9).isNull());
}

TEST_F(RadarFeedTest, TheAnimationHoldsTheNewestFrameWithItsWarnings)
{
    ASSERT_TRUE(RunToEnd(false, true));
    // With the timer stopped, the ticks below are the only ones, so the count of 14 is exact: ten
    // frames, then four ticks that hold the last one, after which the position is back at 0.
    Feed().RadarTimer()->stop();
    told_.clear();
    for (int tick = 0; tick < 14; ++tick) {
        Feed().ShowAnimationFrame();
    }
    QStringList expected;
    for (int i = 0; i < 9; ++i) {
        // Within a tick the warnings are switched before the frame is shown, and they appear with
        // the newest frame alone.
        expected << "warnings hidden"
                 << "frame";
    }
    expected << "warnings shown"
             << "frame";
    EXPECT_EQ(told_, expected) << "frame 9 stays four ticks more, with nothing told";
    EXPECT_EQ(Feed().AnimationPos(), 0);
}

TEST_F(RadarFeedTest, ARefusingServerIsToldAndNoFrameIsShown)
{
    settings_.RadarServer1 = testing_support::LoopbackHost(testing_support::ClosedLoopbackPort());
    settings_.RadarServer2.clear();  // no fall-back
    ASSERT_TRUE(RunToEnd(true, false));
    // The refusal ends the fetch without "finished", so the sequence is checked by its first text
    // and by what it contains or lacks.
    EXPECT_EQ(told_.first(), QStringLiteral("started"));
    EXPECT_TRUE(told_.contains(QStringLiteral("refused")));
    EXPECT_FALSE(told_.contains(QStringLiteral("frame")));
    EXPECT_FALSE(told_.contains(QStringLiteral("finished"))) << "\"Loading Radar 1\" stays";
}

// The file names of the radar pictures of the sample tree.
QStringList RadarImageNames(const radar_data::RadarServer& server)
{
    QStringList names;
    for (const auto& [path, body] : server.Files()) {
        if (path.startsWith(QStringLiteral("/ridge/RadarImg/N0R/OKX/"))) {
            names << path.section(u'/', -1);
        }
    }
    return names;
}

// The radar pictures of the time steps the feed fetches, oldest first.
QStringList RadarImagePaths(const radar_data::RadarServer& server)
{
    QStringList paths;
    for (const auto& [path, body] : server.Files()) {
        if (path.startsWith(QStringLiteral("/ridge/RadarImg/N0R/OKX/OKX_"))) {
            paths << path;
        }
    }
    // Taking the newest steps from the end relies on the names sorting by time. With 12 pictures
    // the result starts at index 2 and holds ten.
    paths.sort();
    return paths.mid(paths.size() - RadarFrameCount);
}

TEST_F(RadarFeedTest, AServerGoneAfterFiveStepsLeavesTheRestOutAndDatesTheFifth)
{
    const QStringList images = RadarImagePaths(*server_);
    ASSERT_EQ(images.size(), RadarFrameCount) << images.join(u' ').toStdString();
    // Indexes 5 to 9 lose their picture and 0 to 4 keep it. Steps are five minutes apart and the
    // newest is 22:25, so index 4, the newest left, is dated 22:00.
    for (const QString& path : images.mid(5)) {
        server_->Remove(path);
    }
    ASSERT_TRUE(RunToEnd(true, true));

    EXPECT_EQ(told_.count(QStringLiteral("frame")), 5);
    EXPECT_EQ(Feed().NewestFrame(), 4);
    for (int i = 5; i < RadarFrameCount; ++i) {
        EXPECT_TRUE(Feed().RadarFrame(i).isNull()) << i << ": no map without its echoes";
    }
    EXPECT_TRUE(ageLine_.contains(QStringLiteral("= 22:00 UTC"))) << ageLine_.toStdString();

    // The animation passes over the missing steps, shows the warnings with frame 4 and holds it
    // four ticks: a cycle is nine ticks.
    Feed().RadarTimer()->stop();
    told_.clear();
    for (int tick = 0; tick < 9; ++tick) {
        Feed().ShowAnimationFrame();
    }
    EXPECT_EQ(told_.count(QStringLiteral("frame")), 5);
    // Frames 0 to 3 give two texts each, which fill positions 0 to 7. The pair of frame 4 follows
    // at 8 and 9, and the four holding ticks add nothing after it.
    EXPECT_EQ(told_.mid(8), QStringList({"warnings shown", "frame"}));
    EXPECT_EQ(Feed().AnimationPos(), 0);
}

// A refresh that brings no frames keeps those on show, with their names and age, and says so.
TEST_F(RadarFeedTest, AFailedListingKeepsTheLastFramesAndTellsTheRadarIsNotRefreshed)
{
    QString notice;
    QObject::connect(&Feed(), &RadarFeed::RefreshNoticeChanged,
                     [&](const QString& text) { notice = text; });
    ASSERT_TRUE(RunToEnd(true, true));
    const QStringList names = Feed().FrameNames();
    ASSERT_EQ(names.size(), RadarFrameCount);
    EXPECT_EQ(notice, QString());
    // Removes the folder listing but leaves the pictures themselves, so the feed can no longer
    // learn which frames exist.
    server_->Remove(QStringLiteral("/ridge/RadarImg/N0R/OKX/"));
    told_.clear();

    ASSERT_TRUE(RunToEnd(true, true));
    EXPECT_EQ(Feed().FrameNames(), names);
    EXPECT_EQ(Feed().NewestFrame(), 9);
    EXPECT_TRUE(Feed().AnimationOn()) << "the frames on show animate again";
    EXPECT_TRUE(Feed().DetectedWarnings().Tornado) << "the newest frame's warnings stay with it";
    EXPECT_TRUE(ageLine_.contains(QStringLiteral("= 22:25 UTC"))) << ageLine_.toStdString();
    EXPECT_EQ(notice, QStringLiteral("Radar and warnings could not be refreshed"));
    EXPECT_FALSE(told_.contains(QStringLiteral("siren"))) << "no new answer found a tornado";

    // Puts a listing back, built from the pictures still on the server, so the next run can
    // succeed and clear the notice.
    server_->Override(QStringLiteral("/ridge/RadarImg/N0R/OKX/"),
                      radar_data::DirectoryPage(QStringLiteral("/ridge/RadarImg/N0R/OKX/"),
                                                RadarImageNames(*server_)));
    ASSERT_TRUE(RunToEnd(true, true));
    EXPECT_EQ(notice, QString()) << "refreshed again";
}

// A server in today's layout alone: ten stills and the alerts service, no classic tree.
class TodaysRadarFeedTest : public RadarFeedTest {
protected:
    // The base constructor has already started a classic server. It is replaced here together with
    // its port, and the settings are pointed at the new one before any feed exists.
    TodaysRadarFeedTest()
    {
        server_ = testing_support::StartTodaysRadarServer(port_);
        settings_.RadarServer1 = testing_support::LoopbackHost(port_);
        settings_.RadarServer2.clear();  // no fall-back
        settings_.AlertsServer = settings_.RadarServer1;
    }
};

TEST_F(TodaysRadarFeedTest, TheStillsAnimateAndTheAlertsNearTheSiteGiveTheirLabelsAndTheSiren)
{
    ASSERT_TRUE(RunToEnd(true, true));

    // The stills arrive as one set, so a single frame is told although all ten slots are filled,
    // as the loop below checks.
    EXPECT_EQ(told_.count(QStringLiteral("frame")), 1) << "the newest still shows at once";
    EXPECT_TRUE(told_.contains(QStringLiteral("2 labels"))) << told_.join(u',').toStdString();
    EXPECT_TRUE(told_.contains(QStringLiteral("siren")));
    for (int i = 0; i < RadarFrameCount; ++i) {
        EXPECT_EQ(Feed().RadarFrame(i).size(), QSize(600, 550)) << i;
    }
    EXPECT_TRUE(Feed().AnimationOn());
    EXPECT_TRUE(Feed().DetectedWarnings().Tornado && Feed().DetectedWarnings().SevereThunderstorm);
    EXPECT_TRUE(ageLine_.contains(QStringLiteral("= 22:25 UTC"))) << ageLine_.toStdString();

    // Known now to keep stills, the server is asked for nothing of the classic tree.
    const int asked = static_cast<int>(server_->Requests().size());
    ASSERT_TRUE(RunToEnd(true, false));
    // Skips the requests of the first run. What remains is the newest still and the alerts, with
    // no second look for the layout.
    const QStringList again = server_->Requests().mid(asked);
    EXPECT_EQ(again, QStringList({RadarStillPath(QStringLiteral("KOKX"), 0),
                                  QStringLiteral("/alerts/active")}));
}

// On a day of outbreaks the whole-nation answer runs to megabytes, over the radar pictures'
// limit; it is the one that carries the tornado warning.
TEST_F(TodaysRadarFeedTest, AnAlertsAnswerOfSixMegabytesGivesItsWarnings)
{
    const QByteArray outbreak =
        radar_data::ActiveAlertsFeed(DefaultRadarSiteIndex, QDateTime::currentDateTimeUtc(), 2800);
    // Guards the premise of the test: a smaller answer would pass without showing that the larger
    // limit for alerts is in force.
    ASSERT_GT(outbreak.size(), 6'000'000);
    server_->Override(QStringLiteral("/alerts/active"), outbreak);

    ASSERT_TRUE(RunToEnd(true, false));

    EXPECT_TRUE(Feed().DetectedWarnings().Tornado);
    EXPECT_TRUE(told_.contains(QStringLiteral("2 labels"))) << told_.join(u',').toStdString();
}

// Z switches ranges on the classic tree; today's stills have one range, so it fetches nothing.
TEST_F(RadarFeedTest, ZoomFetchesTheOtherRangeOfTheClassicTree)
{
    settings_.RadarReflectivityBoxIndex = 1;
    ASSERT_TRUE(RunToEnd(true, false));
    EXPECT_FALSE(Feed().ServesStills());
    Feed().Zoom(false);
    // No events have been processed since the zoom, so the fetch it started must still be pending.
    // The feed changes the fixture's own settings object, which is why the index can be read back
    // from it.
    EXPECT_TRUE(Feed().DownloadsPending());
    EXPECT_EQ(settings_.RadarReflectivityBoxIndex, 0);
    EXPECT_FALSE(told_.contains(QStringLiteral("no zoom")));
}

TEST_F(TodaysRadarFeedTest, ZoomSaysTheStillsHaveOneRangeAndFetchesNothing)
{
    settings_.RadarReflectivityBoxIndex = 1;
    ASSERT_TRUE(RunToEnd(true, false));
    // The feed learns from a completed run that the server keeps stills, so a run has to come
    // before the zoom.
    ASSERT_TRUE(Feed().ServesStills());
    const auto asked = server_->Requests().size();
    told_.clear();

    Feed().Zoom(false);
    EXPECT_EQ(told_, QStringList{QStringLiteral("no zoom")});
    EXPECT_FALSE(Feed().DownloadsPending());
    // Compared with the count taken after the first run, this shows that the zoom sent no request
    // of its own; the range setting also keeps its value.
    EXPECT_EQ(server_->Requests().size(), asked);
    EXPECT_EQ(settings_.RadarReflectivityBoxIndex, 1);
}

}  // namespace
}  // namespace nimbrel
