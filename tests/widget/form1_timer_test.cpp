/*
 * Checks what ticks of the session's main timer do to refreshes, notices and the clock, and how
 * the clock and panels are laid out. Time is simulated: a test moves now forward and calls
 * MainTimerTimer itself, so minutes pass at once. Outside a preview the timer's interval tells the
 * state: 100 ms means that the next tick starts a refresh, 1000 ms that the session is waiting. A
 * refresh runs its fetches in the background, so WaitForFetches has to come before requests or
 * results are checked.
 */
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>

#include "display/display_layout.h"
#include "session/clock_format.h"
#include "form1_fixture.h"

namespace nimbrel {
namespace {

using testing_support::Form1Test;
using testing_support::TestForm1;
using testing_support::OneSecond;
using testing_support::ReleaseKey;
using testing_support::SendMouse;

// How many times the display asked the server for slot 1's report.
class Form1TimerTest : public Form1Test {
protected:
    int Requests() const { return weatherServer->RequestCount(testing_support::ReportPath("KNYC")); }
};

TEST_F(Form1TimerTest, FirstTickStartsARefreshThenTheTimerWaitsASecond)
{
    TestForm1& form = Form();
    EXPECT_EQ(form.Session().MainTimer()->interval(), 100);
    // Form() does not start the session, so no tick comes between the test's own calls.
    EXPECT_FALSE(form.Session().MainTimer()->isActive());
    // Hidden here so that the check below proves that the tick shows it.
    form.LoadingLab->hide();

    form.Session().MainTimerTimer();

    EXPECT_EQ(form.Session().MainTimer()->interval(), 1000);
    EXPECT_FALSE(form.LoadingLab->isHidden());
    ASSERT_TRUE(testing_support::WaitForFetches(form));
    EXPECT_GT(Requests(), 0);
}

TEST_F(Form1TimerTest, TheFirstTickComesAsSoonAsTheLoopRuns)
{
    TestForm1& form = Form();
    form.Session().Start();
    // A single pass of the loop has to be enough. The interval of 1000 then shows that the tick
    // has already run, not merely that the timer is active.
    QCoreApplication::processEvents();

    EXPECT_TRUE(form.Session().MainTimer()->isActive());
    EXPECT_EQ(form.Session().MainTimer()->interval(), 1000) << "the refresh started";
    ASSERT_TRUE(testing_support::WaitForFetches(form));
}

TEST_F(Form1TimerTest, ARefreshFollowsEveryUpdateMinutes)
{
    state.settings.UpdateMinutes = 6;
    TestForm1& form = Form();
    form.Session().MainTimerTimer();
    ASSERT_TRUE(testing_support::WaitForFetches(form));
    const int firstRefresh = Requests();
    const DateTime started = now;

    // Ten ticks, at 1, 38, 75 and so on up to 334 seconds, all inside the six minutes, so none may
    // shorten the interval.
    for (int second = 1; second <= 360; second += 37) {
        now = started + second * OneSecond;
        form.Session().MainTimerTimer();
        ASSERT_EQ(form.Session().MainTimer()->interval(), 1000) << second;
    }
    // A refresh takes two ticks. The one at 361 seconds only sets the short interval, so the
    // request count must not have moved yet; the one a tenth of a second later does the fetching.
    now = started + 6 * OneMinute + OneSecond;
    form.Session().MainTimerTimer();
    EXPECT_EQ(form.Session().MainTimer()->interval(), 100) << "the next tick refreshes";
    EXPECT_EQ(Requests(), firstRefresh);

    now += 0.1 * OneSecond;
    form.Session().MainTimerTimer();
    EXPECT_EQ(form.Session().MainTimer()->interval(), 1000);
    ASSERT_TRUE(testing_support::WaitForFetches(form));
    EXPECT_GT(Requests(), firstRefresh);

    // This is 721.1 seconds after the start. A schedule of fixed six-minute marks from the first
    // refresh would have passed its second mark at 720 seconds and set the interval to 100.
    now += 6 * OneMinute;
    form.Session().MainTimerTimer();
    EXPECT_EQ(form.Session().MainTimer()->interval(), 1000) << "counted from the refresh's expiry";
}

TEST_F(Form1TimerTest, WithoutRadarTheFirstWaitingTickStartsASecondRefresh)
{
    state.settings.ShowRadar = false;
    TestForm1& form = Form();
    form.Session().MainTimerTimer();

    // With no radar, one second is enough for the next refresh to fall due, instead of the usual
    // minutes.
    now += OneSecond;
    form.Session().MainTimerTimer();
    EXPECT_EQ(form.Session().MainTimer()->interval(), 100);

    now += 0.1 * OneSecond;
    form.Session().MainTimerTimer();
    EXPECT_EQ(form.Session().MainTimer()->interval(), 1000);
    // From the second refresh on the normal wait applies: nothing is due after five minutes, and
    // the sixth brings the short interval back.
    now += 5 * OneMinute;
    form.Session().MainTimerTimer();
    EXPECT_EQ(form.Session().MainTimer()->interval(), 1000);
    now += OneMinute;
    form.Session().MainTimerTimer();
    EXPECT_EQ(form.Session().MainTimer()->interval(), 100);
}

TEST_F(Form1TimerTest, ARefusedConnectionShowsTheNoticeOnceAndTheConditionsComeBackByThemselves)
{
    // Nothing listens on this port, so connections to it are refused until the test starts a
    // server there.
    const int port = testing_support::ClosedLoopbackPort();
    state.settings.ObservationServer = testing_support::LoopbackHost(port);
    state.settings.ShowRadar = false;
    TestForm1& form = Form();
    form.show();

    // Answers every notice as soon as it is up, noting what it said.
    QStringList notices;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&notices] {
        // The timer also fires inside a message box's own event loop, so a modal notice cannot
        // hold up the test. With no box up, the cast gives null and nothing happens.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            notices << box->windowTitle() + u'|' + box->text();
            box->accept();
        }
    });
    answerer.start(5);
    // The ASSERT in here only leaves the lambda: after a failed wait the test is marked as failed
    // but carries on.
    const auto refresh = [&] {
        now += 15 * OneMinute;
        form.Session().MainTimerTimer();  // the refresh comes due
        now += OneSecond;
        form.Session().MainTimerTimer();  // and starts
        ASSERT_TRUE(testing_support::WaitForFetches(form));
        QCoreApplication::processEvents();
    };
    form.Session().MainTimerTimer();
    ASSERT_TRUE(testing_support::WaitForFetches(form));
    // Together with the first tick this makes four refreshes against the closed port, yet only one
    // notice may appear.
    for (int n = 0; n < 3; ++n) {
        refresh();
    }
    EXPECT_EQ(notices, QStringList(QStringLiteral(
                           "Nimbrel|Nimbrel can not connect to Internet.\nConnection may be "
                           "blocked by firewall.")));
    EXPECT_EQ(form.Label4->text(), ClockTimeText(now, state.settings.TimeIndex, state.settings.ShowSecs)) << "the clock goes on";

    // The network is back: no key is pressed, the next refreshes bring the conditions.
    weather_server::WeatherServer server(testing_support::SampleServerOptions());
    // The server takes the port that refused before, so the settings and the form stay as they
    // are.
    server.Start(port);
    // The conditions may need a second refresh to return; the loop stops as soon as the label has
    // text.
    for (int n = 0; n < 2 && form.TempLab1->text().isEmpty(); ++n) {
        refresh();
    }
    EXPECT_EQ(form.TempLab1->text(), QStringLiteral("65°"));
    EXPECT_EQ(notices.size(), 1);
    SendMouse(form, QEvent::MouseButtonPress, QPoint(700, 200), Qt::LeftButton);
    EXPECT_TRUE(testing_support::HasClosed(form));
}

TEST_F(Form1TimerTest, InAPreviewRunTheTimerOnlyDrawsTheClock)
{
    state.saverMode = SaverMode::Preview;
    state.HostWindow = 0;
    TestForm1& form = Form();
    ASSERT_TRUE(form.PreviewFinished());
    // Emptied so that the text checked below can only come from the tick.
    form.Label4->clear();

    form.Session().MainTimerTimer();

    EXPECT_EQ(form.Label4->text(), ClockTimeText(now, state.settings.TimeIndex, state.settings.ShowSecs));
    EXPECT_FALSE(form.Session().DownloadsPending());
    // The interval is still the one the form was built with. In a normal run the first tick would
    // have started a refresh and set 1000.
    EXPECT_EQ(form.Session().MainTimer()->interval(), 100);
}

TEST_F(Form1Test, TheClockIsRewrittenWhenTheMinuteChangesOrSecondsAreShown)
{
    TestForm1& form = Form();
    form.Session().MainTimerTimer();
    // A marker text: it survives as long as ticks do not write the clock. The test starts at
    // 14:05:09, so 20 seconds later the minute is the same.
    form.Label4->setText(QStringLiteral("untouched"));
    now += 20 * OneSecond;  // 14:05:29
    form.Session().MainTimerTimer();
    EXPECT_EQ(form.Label4->text(), QStringLiteral("untouched"));

    now += 40 * OneSecond;  // 14:06:09
    form.Session().MainTimerTimer();
    EXPECT_EQ(form.Label4->text(), QStringLiteral("2:06"));

    // The form is not rebuilt, so the tick has to read the setting afresh. The minute stays at 6,
    // and the rewrite comes from the seconds alone.
    state.settings.ShowSecs = true;
    now += OneSecond;
    form.Session().MainTimerTimer();
    EXPECT_EQ(form.Label4->text(), QStringLiteral("2:06:10"));
}

TEST_F(Form1Test, DrawMainClockWritesTheLinesInTheTimeColour)
{
    state.settings.TimeColor = 0x0000FF00;  // green
    state.settings.DayIndex = 0;
    state.settings.DateIndex = 1;
    TestForm1& form = Form();
    form.DrawMainClock(now);
    // The expected names come from the system's locale, so the test holds in other languages too.
    // Qt numbers days from Monday as 1, so day 2 is Tuesday.
    const QLocale locale = QLocale::system();
    EXPECT_EQ(form.Label2->text(), locale.dayName(2));
    EXPECT_EQ(form.Label4->text(), QStringLiteral("2:05"));
    EXPECT_EQ(form.Label6->text(), locale.monthName(9) + QStringLiteral(" 22"));
    for (const QLabel* line : {form.Label2, form.Label4, form.Label6}) {
        EXPECT_EQ(line->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    }
}

TEST_F(Form1Test, DrawMainClockShowsTheChosenLinesAndWritesThemAnyway)
{
    const struct {
        // In the last case day and date are on but the clock is off: they must hide along with it.
        bool clock, day, date;
    } cases[] = {{true, true, true}, {true, false, true}, {true, true, false}, {false, true, true}};
    for (const auto& c : cases) {
        state.settings.ShowClock = c.clock;
        state.settings.ShowDay = c.day;
        state.settings.ShowDate = c.date;
        TestForm1& form = Form();
        form.Label4->clear();
        form.DrawMainClock(now);
        // isHidden() tells whether the widget itself was hidden. isVisible() would be false for
        // all of them while the form is not on screen.
        EXPECT_EQ(form.ClockPanel->isHidden(), !c.clock);
        EXPECT_EQ(form.Label4->isHidden(), !c.clock);
        EXPECT_EQ(form.Label2->isHidden(), !(c.clock && c.day));
        EXPECT_EQ(form.Label6->isHidden(), !(c.clock && c.date));
        EXPECT_EQ(form.Label4->text(), QStringLiteral("2:05"));
    }
}

TEST_F(Form1Test, DayAndDateIndexTwoLeaveOnlyTheTime)
{
    // Index 2 gives an empty text for the day as well as the date; the ShowDay and ShowDate flags
    // are not touched.
    state.settings.DayIndex = 2;
    state.settings.DateIndex = 2;
    TestForm1& form = Form();
    form.DrawMainClock(now);
    EXPECT_TRUE(form.Label2->text().isEmpty());
    EXPECT_TRUE(form.Label6->text().isEmpty());
    EXPECT_FALSE(form.Label4->text().isEmpty());
}

TEST_F(Form1Test, ACompactScreenLeavesTheClockTextsEmpty)
{
    state.settings.ScaleToScreen = false;
    state.DesktopSize = {800, 600};
    TestForm1& form = Form();
    EXPECT_TRUE(form.Session().CompactScreen());
    form.Session().MainTimerTimer();
    // A new minute would make a normal screen rewrite the time, so the second tick checks that the
    // labels stay empty then too.
    now += OneMinute;
    form.Session().MainTimerTimer();
    for (const QLabel* line : {form.Label2, form.Label4, form.Label6}) {
        EXPECT_TRUE(line->text().isEmpty());
    }
    EXPECT_FALSE(form.ClockPanel->isHidden());
}

TEST_F(Form1Test, CompactScreenIsAtMost800By600)
{
    const struct {
        QSize desktop;
        bool compact;
    } cases[] = {{{800, 1080}, true}, {{1920, 600}, true}, {{801, 601}, false}};
    for (const auto& c : cases) {
        state.DesktopSize = c.desktop;
        state.settings.ScaleToScreen = false;
        // The size and the setting are changed first and the form is then built anew, so the
        // answer belongs to this case.
        EXPECT_EQ(Recreate().Session().CompactScreen(), c.compact)
            << c.desktop.width() << "x" << c.desktop.height();
        state.settings.ScaleToScreen = true;  // scaled, the whole display shows on any screen
        EXPECT_FALSE(Recreate().Session().CompactScreen());
    }
}

TEST_F(Form1Test, UpdateSizeFitsTheTimeLineToItsLength)
{
    const struct {
        int timeIndex;
        bool seconds;
        int hour;
        int points, top;
    } cases[] = {
        {1, true, 12, 32, 130},   // 12:05:09 PM
        {1, false, 12, 56, 97},   // 12:05 PM
        {0, false, 12, 120, 55},  // 12:05
        {3, false, 9, 120, 55},   // 9:05
    };
    TestForm1& form = Form();
    for (const auto& c : cases) {
        state.settings.TimeIndex = c.timeIndex;
        state.settings.ShowSecs = c.seconds;
        now = SafeEncodeDateTime(2026, 9, 22, c.hour, 5, 9, 0);
        form.UpdateSize();
        EXPECT_EQ(form.Label4->font().pixelSize(), PointsToPixels(c.points)) << c.points;
        EXPECT_EQ(form.Label4->y(), c.top);
    }
}

TEST_F(Form1Test, SetDisplayPositionMovesThePanels)
{
    state.settings.ScaleToScreen = false;
    state.DesktopSize = {1280, 1024};
    state.settings.ShowRadar = false;
    state.settings.CenterDisplay = true;
    TestForm1& form = Form();
    EXPECT_EQ(form.Panel1->geometry(), QRect(0, 100, 1020, 645));
    // Without the radar the 400 wide clock is centred on the desktop: (1280 - 400) / 2 = 440. The
    // temperature stands below it at the same x.
    EXPECT_EQ(form.ClockPanel->pos(), QPoint(440, 0));
    EXPECT_EQ(form.TemperaturePanel->pos(), QPoint(440, 310));
    EXPECT_TRUE(form.HintLab->isHidden());
    EXPECT_TRUE(form.LastRadarLab1->isHidden());

    state.settings.ShowRadar = true;
    state.settings.ShowClock = false;
    state.settings.ShowTemperature = false;
    // Applies the changed settings to the form that already exists.
    form.SetDisplayPosition();
    // With only the radar the panel narrows to 650 and is itself centred: (1280 - 650) / 2 = 315.
    EXPECT_EQ(form.Panel1->geometry(), QRect(315, 100, 650, 645));
    EXPECT_FALSE(form.HintLab->isHidden());
    EXPECT_FALSE(form.LastRadarLab1->isHidden());
}

// Scaled to the screen, the panels are placed as on a screen of the display's own size, which
// is then scaled whole: the clock and temperature alone stand centred in it.
TEST_F(Form1Test, ScaledToTheScreenThePanelsArePlacedForTheDisplaysOwnSize)
{
    state.DesktopSize = {1280, 1024};
    state.settings.ShowRadar = false;
    TestForm1& form = Form();
    EXPECT_EQ(form.Panel1->geometry(), QRect(0, 100, 1020, 645));
    // Centred in the display's own width and not the desktop's: (1020 - 400) / 2 = 310.
    EXPECT_EQ(form.ClockPanel->pos(), QPoint(310, 0));
    EXPECT_EQ(form.TemperaturePanel->pos(), QPoint(310, 310));
}

}  // namespace
}  // namespace nimbrel
