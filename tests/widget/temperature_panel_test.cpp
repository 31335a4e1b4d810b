/*
 * Checks the panel of six text labels that shows the current observation, from the fetch over a
 * loopback report server to the pixels painted on screen. The fixture serves sample reports and
 * fixes the clock in now, which is in UTC and moves only when a test moves it, so report ages are
 * exact. A test sets station slots and settings, starts a fetch by timer tick, arrow key or
 * RunWeather, waits, and compares the label texts in order. Where only the age should change, the
 * clock is moved and the panel redrawn without a new fetch.
 */
#include <QFile>
#include <QLabel>

#include "fetch/observation/observation_report.h"
#include "form1_fixture.h"
#include "startup/snapshot.h"
#include "support/scoped_environment.h"

namespace nimbrel {
namespace {

using testing_support::Form1Test;
using testing_support::TestForm1;
using testing_support::OneSecond;
using testing_support::ReleaseKey;
using testing_support::ReportPath;
using testing_support::SampleServerOptions;
using testing_support::ScopedEnvironment;
using testing_support::WaitForFetches;
using testing_support::WaitUntil;
using weather_server::WeatherServer;
using weather_server::WeatherServerOptions;

// At 27 characters this is two more than the panel shows of a station name, so the expected text
// is cut to 25: "New York City, Central Pa".
const QString NewYork = QStringLiteral("New York City, Central Park");

// Takes the labels in the order of TempLabs() and includes empty ones, so a line that is not in
// use appears in the expected lists as "".
QStringList PanelTexts(const TForm1& form)
{
    QStringList texts;
    for (const QLabel* label : form.TempLabs()) {
        texts << label->text();
    }
    return texts;
}

// The sample reports, with the clock 91 minutes after the New York report (2025-10-14 21:51 UTC).
class TemperaturePanelTest : public Form1Test {
protected:
    TemperaturePanelTest()
    {
        ServeReports(SampleServerOptions());
        // The age is 91 minutes and 30 seconds, shown as 91 because only whole minutes count. The
        // spare half minute lets a test move the clock both within a minute and across one.
        now = SafeEncodeDateTime(2025, 10, 14, 23, 22, 30, 0);
        SetStation(1, "KNYC", NewYork);
    }

    void SetStation(int slot, const char* code, const QString& name)
    {
        // Slots count from 1 and the array from 0, so slot 1 is Stations[0]; a slot of 0 is not
        // allowed.
        state.settings.Stations[slot - 1] = {QString::fromLatin1(code), name, 0, 0, 0};
    }

    // Serves one report, KTST, with the given time and sky lines.
    void ServeReportTimed(const char* timeLine, const char* skyLine = "Sky conditions: clear")
    {
        QFile report(folder.filePath(QStringLiteral("KTST.TXT")));
        ASSERT_TRUE(report.open(QIODevice::WriteOnly));
        // The time line and the sky line are the parts a test can vary. There is no wind or
        // weather line, which leaves the panel with fewer lines than the sample reports give.
        report.write(QByteArray("Test Station\n") + timeLine + "\nTemperature: 50 F (10 C)\n" +
                     skyLine + "\nob: x\ncycle: 1\n");
        // Closing writes out the buffered text before the server is asked for the file.
        report.close();
        WeatherServerOptions options;
        options.reportFolder = folder.path().toStdString();
        ServeReports(options);
        // Slot 1 now names this report instead of the New York station the constructor put there.
        SetStation(1, "KTST", QStringLiteral("Test Station"));
    }
};

struct UnitsCase {
    char units;
    // Held with blue in the high byte and red in the low one: 0x00FFFF00 is full blue and green
    // with no red, hence QColor(0, 255, 255), and 0x000000FF is pure red.
    Colour colour;
    QColor shown;
    const char* temperature;
};

class RefreshTest : public TemperaturePanelTest, public testing::WithParamInterface<UnitsCase> {};

TEST_P(RefreshTest, ARefreshFillsThePanelInTheTemperatureColour)
{
    state.settings.TemperatureUnits = GetParam().units;
    state.settings.TemperatureColor = GetParam().colour;
    TestForm1& form = Form();

    // One timer tick is enough to start the fetch; no test call to RunWeather is needed.
    form.Session().MainTimerTimer();
    ASSERT_TRUE(WaitForFetches(form));

    // The same report serves both cases: 65 °F is (65 - 32) * 5 / 9 = 18.3 °C, shown as 18. The
    // expected text is decoded as UTF-8 for the sake of the degree sign.
    EXPECT_EQ(PanelTexts(form),
              QStringList({QString::fromUtf8(GetParam().temperature), "Mostly Cloudy", "Light Rain",
                           "10 MPH  W", "New York City, Central Pa", "91 mins ago at 9:51"}));
    EXPECT_FALSE(form.TemperaturePanel->isHidden());
    for (const QLabel* label : form.TempLabs()) {
        EXPECT_FALSE(label->isHidden());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), GetParam().shown);
    }

    // The label checks above do not prove that anything was painted, so the panel's area is also
    // cut out of the screen bitmap and examined.
    form.PaintScreenBMP();
    const QImage panel =
        state.objects->ScreenBitmap.copy(QRect(form.TemperaturePanel->pos(), QSize(400, 330)));
    int coloured = 0;
    for (int y = 0; y < panel.height(); ++y) {
        for (int x = 0; x < panel.width(); ++x) {
            // Only exact matches count, so glyph edges blended with the background are left out.
            // The 400 by 330 area has 132000 pixels, of which more than 2000 must be in the text
            // colour.
            coloured += panel.pixelColor(x, y) == GetParam().shown ? 1 : 0;
        }
    }
    EXPECT_GT(coloured, 2000);
}

// The units letter becomes the end of the test's name, so it must be unique among the cases.
INSTANTIATE_TEST_SUITE_P(Units, RefreshTest,
                         testing::Values(UnitsCase{'F', 0x00FFFF00, QColor(0, 255, 255), "65°"},
                                         UnitsCase{'C', 0x000000FF, QColor(255, 0, 0), "18°"}),
                         [](const auto& info) { return std::string(1, info.param.units); });

TEST_F(TemperaturePanelTest, TheAgeLineFollowsEachNewMinute)
{
    TestForm1& form = Form();
    form.Session().MainTimerTimer();
    ASSERT_TRUE(WaitForFetches(form));
    ASSERT_EQ(form.TempLab6->text(), QStringLiteral("91 mins ago at 9:51"));

    now += 20 * OneSecond;  // 23:22:50, the same minute
    form.Session().MainTimerTimer();
    EXPECT_EQ(form.TempLab6->text(), QStringLiteral("91 mins ago at 9:51"));
    now += 20 * OneSecond;  // 23:23:10
    form.Session().MainTimerTimer();
    EXPECT_EQ(form.TempLab6->text(), QStringLiteral("92 mins ago at 9:51"));
    // The ticks have started no download, so the new age was worked out from the report already
    // held.
    EXPECT_FALSE(form.Session().DownloadsPending());
}

// London's repeated autumn hour: 01:20 local is first daylight time (00:20 UTC), then standard
// time (01:20 UTC). The age counts from the UTC clock, so both passes age the report rightly.
TEST_F(TemperaturePanelTest, TheAgeIsRightInBothPassesOfTheRepeatedHour)
{
    // The zone has to be in place before the form handles the report, and the guard puts the old
    // one back when the test ends.
    const ScopedEnvironment london("TZ", "Europe/London");
    ServeReportTimed("Oct 26, 2025 - 01:20 AM BST / 2025.10.26 0020 UTC");
    now = SafeEncodeDateTime(2025, 10, 26, 0, 50, 0, 0);  // 01:50 daylight time
    TestForm1& form = Form();
    form.Session().RunWeather(true, 1);
    ASSERT_TRUE(WaitForFetches(form));
    // The report has no weather line, so the lines below it move up and the age stands in the
    // fifth label, not the sixth. 00:50 less 00:20 UTC gives 30 minutes.
    EXPECT_EQ(form.TempLab5->text(), QStringLiteral("30 mins ago at 1:20"));

    now += 60 * OneMinute;  // 01:50 again, now standard time
    // Redraws from the stored report: 01:50 less 00:20 UTC is 90 minutes, whereas the local clock,
    // reading 01:50 both times, would give 30 again.
    form.DisplayTemperature();
    EXPECT_EQ(form.TempLab5->text(), QStringLiteral("90 mins ago at 1:20"));
}

TEST_F(TemperaturePanelTest, NoAgeLineUntilAReportHasGivenAValidTime)
{
    ServeReportTimed("a time line that does not parse");
    TestForm1& form = Form();
    form.Session().RunWeather(true, 1);
    ASSERT_TRUE(WaitForFetches(form));
    // Without a wind line the wind text is just the two blanks that otherwise part speed and
    // direction, as in "10 MPH  W". It still takes up its label.
    EXPECT_EQ(PanelTexts(form), QStringList({"50°", "Clear", "  ", "Test Station", "", ""}));
}

TEST_F(TemperaturePanelTest, ArrowKeysFetchTheStationOfTheNextSlot)
{
    SetStation(2, "KSEA", QStringLiteral("Seattle"));
    SetStation(5, "KBOS", QStringLiteral("Boston"));
    TestForm1& form = Form();
    const struct {
        int key;
        const char* temperature;
        QString station;
    } presses[] = {{Qt::Key_Down, "56°", "Seattle"},
                   {Qt::Key_Up, "65°", NewYork},
                   {Qt::Key_Left, "58°", "Boston"}};
    for (const auto& press : presses) {
        ReleaseKey(form, press.key);
        // The loading text must appear during the key press itself, before any answer can arrive.
        EXPECT_EQ(form.TempLab2->text(), QStringLiteral("Loading Weather..."));
        ASSERT_TRUE(WaitForFetches(form));
        EXPECT_EQ(form.TempLab1->text(), QString::fromUtf8(press.temperature));
        EXPECT_TRUE(PanelTexts(form).contains(press.station.left(25)))
            << PanelTexts(form).join('|').toStdString();
    }
}

TEST_F(TemperaturePanelTest, TryingAllStationsPassesOverAFailingSlot)
{
    SetStation(1, "KXYZ", QStringLiteral("Nowhere"));
    SetStation(2, "KBOS", QStringLiteral("Boston"));
    TestForm1& form = Form();
    form.Session().RunWeather(true, 1);
    ASSERT_TRUE(WaitForFetches(form));
    // The failing station is asked for twice before the next slot gets its turn.
    EXPECT_EQ(weatherServer->RequestCount(ReportPath("KXYZ")), 2);
    EXPECT_EQ(PanelTexts(form), QStringList({"58°", "Partly Cloudy", "8 MPH  NE", "Boston",
                                             "88 mins ago at 9:54", ""}));
}

TEST_F(TemperaturePanelTest, WithoutAnObservationOnlyLoadingWeatherShows)
{
    SetStation(1, "KXYZ", QStringLiteral("Nowhere"));
    TestForm1& form = Form();
    // With false as the first argument the run stays with slot 1, so no other station can fill the
    // panel.
    form.Session().RunWeather(false, 1);
    ASSERT_TRUE(WaitForFetches(form));
    // A new minute and a redraw would normally refresh the age line; with no observation held, it
    // must stay hidden and empty.
    now += OneMinute;
    form.DisplayTemperature();
    EXPECT_EQ(form.TempLab2->text(), QStringLiteral("Loading Weather..."));
    EXPECT_FALSE(form.TempLab2->isHidden());
    for (const QLabel* label : {form.TempLab1, form.TempLab3, form.TempLab6}) {
        EXPECT_TRUE(label->isHidden());
        EXPECT_TRUE(label->text().isEmpty());
    }
}

// One report fetch at a time: a new one abandons the one under way, whose late answer never
// replaces the newer report.
TEST_F(TemperaturePanelTest, ANewFetchAbandonsTheOneUnderWayAndTheNewerReportStays)
{
    SetStation(2, "KSEA", QStringLiteral("Seattle"));
    WeatherServerOptions slow = SampleServerOptions();
    slow.delay = std::chrono::seconds(3);
    ServeReports(slow);
    TestForm1& form = Form();
    form.Session().RunWeather(false, 1);  // New York, answered late
    WeatherServer quick(SampleServerOptions());
    // Changed only after the first fetch has begun, so New York stays with the slow server while
    // Seattle is asked of the quick one.
    state.settings.ObservationServer = testing_support::LoopbackHost(quick.Start());
    form.Session().RunWeather(false, 2);  // Seattle, answered at once

    ASSERT_TRUE(WaitUntil([&form] { return form.TempLab5->text() == "Seattle"; }));
    ASSERT_TRUE(WaitForFetches(form));
    const QStringList seattle{"56°", "Overcast", "Light Rain", "15 - 25 MPH  SW", "Seattle",
                              "89 mins ago at 9:53"};
    EXPECT_EQ(PanelTexts(form), seattle);
    EXPECT_EQ(form.Session().Conditions().Observation().ReportLines,
              SplitReportLines(testing_support::SampleReport("KSEA")));
    // The count may be 0, if the fetch was dropped before its request reached the server, or 1 if
    // it got there. A second request would mean the fetch had gone on trying.
    EXPECT_LE(weatherServer->RequestCount(testing_support::ReportPath("KNYC")), 1)
        << "the abandoned fetch asked nothing more";
}

TEST_F(TemperaturePanelTest, ClosingWhileAFetchWaitsForItsAnswerEndsAtOnce)
{
    WeatherServerOptions stalled = SampleServerOptions();
    stalled.delay = std::chrono::minutes(2);
    ServeReports(stalled);
    TestForm1& form = Form();
    form.show();
    form.Session().RunWeather(true, 1);
    // Waits for the request to reach the server, so that the form is closed in the middle of a
    // fetch and not before it.
    ASSERT_TRUE(WaitUntil([this] { return weatherServer->RequestCount(ReportPath("KNYC")) > 0; }));

    form.CloseNow();
    EXPECT_FALSE(form.isVisible());
    // The download still counts as pending after closing, which shows that closing did not wait
    // two minutes for the answer.
    EXPECT_TRUE(form.Session().DownloadsPending());
    // Destroys the form with the fetch unfinished, so the reference form must not be used from
    // here on. Handling events afterwards gives any late delivery its chance to hit the destroyed
    // object.
    created.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(created);
}

TEST_F(TemperaturePanelTest, TheSnapshotWaitsForThePanel)
{
    state.settings.TemperatureColor = 0x0000FF00;  // green, which nothing else shows
    const QString path = folder.filePath(QStringLiteral("snapshot.png"));
    ASSERT_EQ(RunSnapshot(state, path), 0);
    const QImage written(path);
    int green = 0;
    // The ranges span 400 by 330 pixels, the panel's area in the written picture. A snapshot taken
    // before the report arrived would have too little green there.
    for (int y = 310; y < 640; ++y) {
        for (int x = 620; x < 1020; ++x) {
            green += written.pixelColor(x, y) == QColor(0, 255, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(green, 2000);
}

// A report's text is shown as it stands: markup in it is no heading, no link, no picture.
TEST_F(TemperaturePanelTest, MarkupInAReportShowsAsPlainText)
{
    ServeReportTimed("Dec 16 / 2025.10.14 2200 UTC", "Sky conditions: <h1>HACKED</h1>");
    TestForm1& form = Form();

    form.Session().MainTimerTimer();
    ASSERT_TRUE(WaitForFetches(form));

    const QLabel* sky = form.TempLabs()[1];
    ASSERT_TRUE(sky->text().startsWith(QStringLiteral("<h1>"))) << sky->text().toStdString();
    // One line of text plus margins and 2 pixels to spare; text laid out as a heading would be
    // taller.
    EXPECT_LE(sky->sizeHint().height(), QFontMetrics(sky->font()).height() + 2 * sky->margin() + 2)
        << "drawn as a heading";
    // The label must be wider than the opening tag and the word together, which leaves room for
    // the closing tag to be drawn as well.
    EXPECT_GT(sky->sizeHint().width(), QFontMetrics(sky->font()).horizontalAdvance("<h1>Hacked"))
        << "the tags were taken away";
}

}  // namespace
}  // namespace nimbrel
