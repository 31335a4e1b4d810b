/*
 * Runs the full display against a loopback radar server and checks what a radar run leaves behind:
 * composed frames, loading text, warning labels, stored range and the list of requests the server
 * received. A run starts through Session().RunRadar, the Z key or the main timer, and its results
 * arrive later through the event loop. Most checks therefore come after WaitForFetches, while
 * those placed before it describe the state during loading. The server's delay is the lever for
 * tests that need a fetch to be still under way when something else happens.
 */
#include <QLabel>

#include "fetch/radar/radar_stills.h"
#include "display/radar_picture.h"
#include "form1_fixture.h"
#include "session/clock_format.h"
#include "support/radar_servers.h"

namespace nimbrel {
namespace {

using testing_support::Form1Test;
using testing_support::ReleaseKey;
using testing_support::TestForm1;
using testing_support::WaitForFetches;

// The display with a loopback radar server holding the sample radar data of OKX.
class RadarViewTest : public Form1Test {
protected:
    // The server has to start first: StartRadarServer fills in radarPort, and the host setting is
    // built from that number.
    RadarViewTest()
    {
        radarServer = testing_support::StartRadarServer(radarPort);
        state.settings.RadarServer1 = testing_support::LoopbackHost(radarPort);
        state.settings.RadarServer2.clear();  // no fall-back
    }

    // Counts by case-sensitive substring, so a part such as "/N0R/" covers listing and image
    // requests alike, under whichever tree they were asked for.
    int RequestsContaining(const QString& part) const
    {
        return static_cast<int>(radarServer->Requests().filter(part).size());
    }

    int radarPort = 0;
    std::unique_ptr<radar_data::RadarServer> radarServer;
};

TEST_F(RadarViewTest, FetchComposesAndShowsTheFramesAndEndsTheLoadingText)
{
    // The still run comes first and the animated one second, each on a newly created form, so the
    // second pass does not lean on frames the first one loaded.
    for (const bool animate : {false, true}) {
        TestForm1& form = Recreate();
        form.show();
        form.Session().RunRadar(true, animate);
        // Read before the wait, while the fetch is still pending: the loading text is up and the
        // picture has its 650 by 500 size, not the 600 by 550 of a composed frame.
        EXPECT_FALSE(form.LoadingLab->isHidden());
        EXPECT_EQ(form.Image1->Picture().size(), QSize(650, 500));
        ASSERT_TRUE(WaitForFetches(form));

        const RadarFeed& radar = form.Session().Radar();
        EXPECT_TRUE(form.LoadingLab->isHidden());
        // The label is hidden by now, yet its text must be back at step 1, ready for the next run.
        EXPECT_EQ(form.LoadingLab->text(), QStringLiteral("Loading Radar 1"));
        EXPECT_TRUE(radar.RadarAvailable());
        EXPECT_EQ(radar.AnimationOn(), animate);
        EXPECT_EQ(form.Session().Radar().RadarTimer()->isActive(), animate);
        // A still run is checked only at index 9, the newest frame; an animated one must have
        // filled all ten, 0 to 9.
        for (int i = animate ? 0 : 9; i < 10; ++i) {
            const QImage& frame = radar.RadarFrame(i);
            // An assertion rather than an expectation, because the pixel read below needs an image
            // of this size. The pixel (300, 275) is the exact middle of 600 by 550.
            ASSERT_EQ(frame.size(), QSize(600, 550)) << i;
            EXPECT_EQ(frame.pixelColor(300, 275), QColor(Qt::white)) << i;  // the site's dot
            EXPECT_TRUE(radar.FrameNames()[i].startsWith(QStringLiteral("OKX_20081012_")));
        }
        EXPECT_EQ(form.Image1->Picture(), radar.RadarFrame(9));
    }
}

TEST_F(RadarViewTest, OnASmallDesktopThePictureShrinksToFitWhereItStands)
{
    state.settings.ScaleToScreen = false;  // scaled, the whole display shrinks instead
    state.DesktopSize = {800, 600};
    TestForm1& form = Recreate();
    form.show();
    form.Session().RunRadar(true, false);
    ASSERT_TRUE(WaitForFetches(form));
    // Image1's position is mapped into the form's coordinates, so that it can be compared with the
    // 800 by 600 desktop even if the picture sits inside another widget.
    const QRect shown(form.Image1->mapTo(&form, QPoint(0, 0)), form.Image1->size());
    EXPECT_TRUE(QRect(0, 0, 800, 600).contains(shown))
        << shown.x() << ',' << shown.y() << ' ' << shown.width() << 'x' << shown.height();
    // Shows that the picture really shrank. The ratio check that follows leaves room for
    // whole-pixel rounding: 545 by 500 gives 1.090 against 1.0909, well within 0.01.
    EXPECT_LT(shown.height(), 550);
    EXPECT_NEAR(double(shown.width()) / shown.height(), 600.0 / 550, 0.01) << "the shape stays";
}

TEST_F(RadarViewTest, ZSwitchesTheRangeAndStoresTheIndex)
{
    TestForm1& form = Form();
    form.show();
    // The first press must store 0 and the second must return to 1. Waiting between the presses
    // matters, since a second press during a fetch would replace it and the request counts below
    // would no longer hold.
    for (const int expected : {0, 1}) {
        ReleaseKey(form, Qt::Key_Z);
        ASSERT_TRUE(WaitForFetches(form));
        EXPECT_EQ(state.settings.RadarReflectivityBoxIndex, expected);
    }
    EXPECT_EQ(RequestsContaining(QStringLiteral("/ridge/RadarImg/N0Z/OKX/")), 2);  // listing, image
    EXPECT_EQ(RequestsContaining(QStringLiteral("/ridge/RadarImg/N0R/OKX/")), 2);
    // The first fetch is the long range's: the server, not heard from yet, is asked in today's
    // layouts, and then for the long range's classic tree.
    EXPECT_EQ(
        radarServer->Requests().mid(0, 3),
        QStringList({QStringLiteral("/kokx/ows"), QStringLiteral("/ridge/standard/KOKX_0.gif"),
                     QStringLiteral("/ridge/Overlays/County/Long/OKX_County_Long.gif")}));
}

TEST_F(RadarViewTest, WithoutRadarNothingIsFetchedAndTheViewHides)
{
    state.settings.ShowRadar = false;
    TestForm1& form = Form();
    form.show();
    form.Session().RunRadar(true, false);
    // The wait must also succeed when RunRadar has started nothing.
    ASSERT_TRUE(WaitForFetches(form));
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             form.Image1, form.LoadingLab, form.LastRadarLab1, form.HintLab}) {
        EXPECT_TRUE(control->isHidden());
    }
    EXPECT_TRUE(radarServer->Requests().isEmpty());
}

TEST_F(RadarViewTest, NewFetchReplacesTheOneUnderWay)
{
    // The delay keeps the first run unanswered until the key press below has replaced it.
    radarServer->SetDelay(std::chrono::milliseconds(100));
    state.settings.AnimateRadar = true;
    TestForm1& form = Form();
    form.show();
    form.Session().RunRadar(true, true);
    ReleaseKey(form, Qt::Key_Z);  // the long range, at once
    ASSERT_TRUE(WaitForFetches(form));

    // The replaced run was for the N0R range, so a count of zero shows that it was dropped before
    // it asked for any of that range's files.
    EXPECT_EQ(RequestsContaining(QStringLiteral("/N0R/")), 0);
    for (int i = 0; i < 10; ++i) {
        // All ten frames must be present and come from the new range, with none left over from the
        // replaced run.
        EXPECT_FALSE(form.Session().Radar().RadarFrame(i).isNull()) << i;
        EXPECT_TRUE(form.Session().Radar().FrameNames()[i].endsWith("_N0Z.gif"));
    }
}

TEST_F(RadarViewTest, WarningLabelsNameTheNewestWarningsAndBlinkWithTheNewestFrame)
{
    TestForm1& form = Form();
    form.show();
    form.Session().RunRadar(true, true);
    ASSERT_TRUE(WaitForFetches(form));

    // The labels, texts and colours are matched by index: WarningLab1 is expected to hold the
    // tornado text in red, and so on.
    const std::array<QLabel*, 4> labels{form.WarningLab1, form.WarningLab2, form.WarningLab3,
                                        form.WarningLab4};
    const QStringList texts{"TORNADO WARNING", "Severe Thunderstorm Warning", "Marine Warning",
                            "Flash Flood Warning"};
    const std::array<QColor, 4> colours{QColor(255, 0, 0), QColor(255, 255, 0), QColor(255, 165, 0),
                                        QColor(139, 0, 0)};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i]->text(), texts[static_cast<int>(i)]);
        EXPECT_EQ(labels[i]->palette().color(QPalette::WindowText), colours[i]);
    }
    // The ticks, by hand from wherever the timer left the animation, for one whole cycle: the
    // labels show only while the newest frame is on screen.
    form.Session().Radar().RadarTimer()->stop();
    for (int tick = 0; tick < 14; ++tick) {
        // The position is read before the call, because ShowAnimationFrame draws the frame for
        // that position and then moves on. Positions above 9 are stepped through but not checked,
        // as the frames are numbered 0 to 9.
        const int pos = form.Session().Radar().AnimationPos();
        form.Session().Radar().ShowAnimationFrame();
        if (pos > 9) {
            continue;
        }
        for (const QLabel* label : labels) {
            // At position 8 the labels must be hidden, at 9 shown.
            EXPECT_EQ(label->isHidden(), pos < 9) << pos;
        }
        EXPECT_EQ(form.Image1->Picture(), form.Session().Radar().RadarFrame(pos))
            << pos;
    }
}

// The classic tree's pictures have no title; a still's title strip would lie under the first.
TEST_F(RadarViewTest, WarningLabelsOfTodaysStillsStandBelowTheirTitleStrip)
{
    TestForm1& form = Form();
    form.show();
    form.Session().RunRadar(true, false);
    ASSERT_TRUE(WaitForFetches(form));
    const int classicTop = form.WarningLab1->y();
    // The classic label starts less than a title strip below the picture's top, so without the
    // shift checked further down it would cover a still's title.
    EXPECT_LT(classicTop - form.Image1->y(), RadarStillTitleHeight);

    int port = 0;
    const auto today = testing_support::StartTodaysRadarServer(port);
    // Both settings move to the new server, so the second run takes its pictures and its warnings
    // from the same place.
    state.settings.RadarServer1 = state.settings.AlertsServer = testing_support::LoopbackHost(port);
    state.settings.RadarServer2.clear();  // no fall-back
    form.Session().RunRadar(true, false);
    ASSERT_TRUE(WaitForFetches(form));
    ASSERT_EQ(form.WarningLab1->text(), "TORNADO WARNING");
    // The picture's own position stands on both sides, so this says that the label moved down by
    // exactly RadarStillTitleHeight from classicTop.
    EXPECT_EQ(form.WarningLab1->y() - form.Image1->y(),
              classicTop - form.Image1->y() + RadarStillTitleHeight);
    EXPECT_EQ(form.WarningLab2->y() - form.WarningLab1->y(), 45) << "spaced as before";
}

TEST_F(RadarViewTest, ANewFetchCountsItsStepsFromOne)
{
    // Slows the steps enough for the wait below to catch the text at step 4.
    radarServer->SetDelay(std::chrono::milliseconds(50));
    TestForm1& form = Form();
    form.show();
    form.Session().RunRadar(true, true);
    ASSERT_TRUE(testing_support::WaitUntil(
        [&form] { return form.LoadingLab->text() == QStringLiteral("Loading Radar 4"); }));
    ReleaseKey(form, Qt::Key_Z);
    // Checked with no wait in between: the key press itself must put the count back to 1.
    EXPECT_EQ(form.LoadingLab->text(), QStringLiteral("Loading Radar 1"));
    ASSERT_TRUE(WaitForFetches(form));
}

TEST_F(RadarViewTest, ARadarServerThatNeverAnswersHoldsUpNeitherTheConditionsNorTheClock)
{
    radarServer->SetDelay(std::chrono::minutes(5));
    ServeReports(testing_support::SampleServerOptions());
    // Set after ServeReports, so that the radar address is the stalled server whatever that call
    // does to the settings.
    state.settings.RadarServer1 = testing_support::LoopbackHost(radarPort);
    state.settings.RadarServer2.clear();  // no fall-back
    TestForm1& form = Form();
    form.show();
    form.Session().MainTimerTimer();
    ASSERT_TRUE(testing_support::WaitUntil(
        [&form] { return form.TempLab1->text() == QStringLiteral("65°"); }));
    // The temperature has arrived while the radar is still waiting, so the two fetches do not
    // queue behind each other.
    EXPECT_TRUE(form.Session().Radar().DownloadsPending());
    // Two minutes are added so that a clock text left from the first tick would fail the
    // comparison.
    now += 2 * OneMinute;
    form.Session().MainTimerTimer();
    EXPECT_EQ(form.Label4->text(),
              ClockTimeText(now, state.settings.TimeIndex, state.settings.ShowSecs));
}

}  // namespace
}  // namespace nimbrel
