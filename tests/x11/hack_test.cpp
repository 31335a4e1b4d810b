/*
 * Runs the program as a child process that draws into a window this test owns, or over the root
 * window, and judges it by pixels grabbed from the X server, its error output and the way it ends.
 * Tests that draw wait for the picture first, then send SIGTERM or destroy the host window and
 * check the exit. The last two tests give window ids that must be refused and run the program to
 * its end.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>

#include "display_state.h"
#include "host_window.h"
#include "support/loopback_servers.h"
#include "support/nimbrel_program.h"
#include "support/offline_settings.h"
#include "support/radar_servers.h"

namespace nimbrel {
namespace {

using namespace testing_support;

const QColor Navy(0, 0, 0x80);
constexpr qint64 EndLimitMs = 3000;  // generous: the hack ends in well under a second

// On navy, with nothing to download.
Settings NavySettings()
{
    Settings settings = OfflineSettings();
    // The blue byte stands highest here, so 0x80 in it is the same colour as Navy above.
    settings.BackgroundColor = 0x00800000;
    return settings;
}

// The program run as a hack; killed if a test leaves it.
class HackProcess {
public:
    explicit HackProcess(const QStringList& arguments, const QString& hostWindowVariable = {},
                         const Settings& settings = NavySettings())
    {
        QProcessEnvironment environment = IsolatedEnvironment(home_);
        // The settings have to be stored in the run's own home before the program starts and reads
        // them.
        StoreSettings(settings, environment);
        if (!hostWindowVariable.isEmpty()) {
            environment.insert(QStringLiteral("XSCREENSAVER_WINDOW"), hostWindowVariable);
        }
        process_.setProcessEnvironment(environment);
        process_.start(NimbrelProgram(), arguments);
    }

    ~HackProcess()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    // False while the process is still starting, so a test waits for the drawing before it relies
    // on this.
    bool Running() const { return process_.state() == QProcess::Running; }
    void Terminate() { process_.terminate(); }

    // Whether the program ends within the limit on its own, with status 0.
    bool EndsCleanly() { return EndsAs(QProcess::NormalExit, 0); }

    // Whether the program ends within the limit by the SIGTERM it was sent, as a host expects of
    // a hack.
    bool EndsBySigterm() { return EndsAs(QProcess::CrashExit, SIGTERM); }

    // Reading empties the buffer: a second call gives only what came since. The checks stream it,
    // so it is read only when one fails.
    QString Errors() { return QString::fromLocal8Bit(process_.readAllStandardError()); }

private:
    // The clock starts with this call, so it belongs right after whatever should end the program.
    // The wait runs up to ten seconds, but an end after EndLimitMs still fails. For a process
    // killed by a signal, Qt on Unix reports CrashExit with the signal's number as the exit code,
    // hence SIGTERM as the code to compare.
    bool EndsAs(QProcess::ExitStatus status, int code)
    {
        QElapsedTimer clock;
        clock.start();
        WaitFor([&] { return !Running(); });
        return !Running() && clock.elapsed() < EndLimitMs && process_.exitStatus() == status &&
               process_.exitCode() == code;
    }

    // Declared before the process, so the folder is removed only after the process object is gone.
    QTemporaryDir home_;
    QProcess process_;
};

// The navy display with the clock's white lines on it.
bool ShowsTheDisplay(const QImage& content)
{
    // A navy background alone is not enough: the white pixels show that the clock has been drawn
    // too.
    return MostlyColour(content, Navy) && CountColour(content, Qt::white) > 1000;
}

// Lets events run for a while.
void Pause(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The first move is relative to the window, the second to the screen. For a host at (100, 100) of
// 1024 x 700, the point (900, 700) lies inside, at (800, 600) of the window, so the click lands on
// it. Another geometry needs other numbers.
void SendInput(qint64 window)
{
    QProcess::execute(QStringLiteral("xdotool"),
                      {"mousemove", "--window", QString::number(window), "20", "20", "mousemove",
                       "900", "700", "click", "1", "key", "x", "key", "Escape"});
}

TEST(HackTest, DrawsIntoTheGivenWindowLeavesInputToTheHostAndEndsOnSigterm)
{
    HostWindow host(QRect(100, 100, 1024, 700));
    host.Window().show();
    HackProcess hack({"--window-id", QString::number(host.Id())});

    ASSERT_TRUE(WaitFor([&] { return ShowsTheDisplay(host.Content()); }))
        << hack.Errors().toStdString();
    SendInput(host.Id());
    // Staying alive has no event to wait for, so a fixed second gives the program time to react to
    // the input if it were going to.
    Pause(1000);
    EXPECT_TRUE(hack.Running()) << hack.Errors().toStdString();
    hack.Terminate();
    EXPECT_TRUE(hack.EndsBySigterm()) << hack.Errors().toStdString();
}

TEST(HackTest, TakesTheHostWindowFromTheEnvironmentFollowsItsSizeAndEndsWithIt)
{
    HostWindow host(QRect(0, 0, 320, 200));
    host.Window().show();
    HackProcess hack({"-root", "-station", "KSEA", "-site", "atx"},
                     QStringLiteral("0x%1").arg(host.Id(), 0, 16));

    ASSERT_TRUE(WaitFor([&] { return MostlyColour(host.Content(), Navy); }))
        << hack.Errors().toStdString();
    // The old drawing cannot pass for the new one: 320 x 200 is 64000 pixels, while more than
    // 270000 of the 540000 must be navy.
    host.Window().resize(900, 600);
    EXPECT_TRUE(WaitFor([&] {
        const QImage content = host.Content();
        return content.size() == QSize(900, 600) && MostlyColour(content, Navy);
    }));
    // No signal is sent here, so the program has to notice the loss of the window itself and exit
    // with status 0.
    host.Window().destroy();
    EXPECT_TRUE(hack.EndsCleanly()) << hack.Errors().toStdString();
}

// Near white (the clock), near aqua (the conditions), or of a clear colour besides those (the
// radar picture): a picture scaled down keeps such pixels inside its strokes.
bool NearWhite(const QColor& c) { return c.red() > 230 && c.green() > 230 && c.blue() > 230; }
bool NearAqua(const QColor& c) { return c.red() < 40 && c.green() > 215 && c.blue() > 215; }
bool RadarColour(const QColor& c)
{
    // Greys and white have nearly equal channels and drop out: (192, 192, 192) has a spread of 0,
    // (0, 200, 0) one of 200. Aqua has a spread of 255 and needs its own exclusion.
    const int spread =
        std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
    return spread > 40 && !NearAqua(c);
}

// XScreenSaver's preview is about 725 x 407: far too small for the layout, which the hack scales
// down whole.
TEST(HackTest, APreviewSizedWindowShowsClockConditionsAndRadar)
{
    weather_server::WeatherServerOptions options = SampleServerOptions();
    options.freshTimes = true;
    weather_server::WeatherServer reports(options);
    int radarPort = 0;
    const auto radar = StartRadarServer(radarPort);
    Settings settings;  // clock, conditions and radar, of New York
    settings.ObservationServer = LoopbackHost(reports.Start());
    settings.RadarServer1 = LoopbackHost(radarPort);
    settings.RadarServer2.clear();  // no fall-back
    HostWindow host(QRect(0, 0, 725, 407));
    host.Window().show();
    // Declared after the servers and the host, so it is destroyed first and the program never
    // outlives what it uses.
    HackProcess hack({"--window-id", QString::number(host.Id())}, {}, settings);

    // 295075 pixels: white and aqua must each exceed 2950 and radar colours 29507, all in the same
    // grab.
    const int area = 725 * 407;
    EXPECT_TRUE(WaitFor(
        [&] {
            const QImage content = host.Content();
            return CountPixels(content, NearWhite) > area / 100 &&
                   CountPixels(content, NearAqua) > area / 100 &&
                   CountPixels(content, RadarColour) > area / 10;
        },
        60000))
        << hack.Errors().toStdString();
    hack.Terminate();
    EXPECT_TRUE(hack.EndsBySigterm()) << hack.Errors().toStdString();
}

TEST(HackTest, WithoutAHostWindowDrawsOverTheRootWindow)
{
    HackProcess hack({"--root"});

    EXPECT_TRUE(WaitFor([] {
        // Window 0 stands for the whole screen, so the display must cover more than half of it.
        return ShowsTheDisplay(QGuiApplication::primaryScreen()->grabWindow(0).toImage());
    })) << hack.Errors().toStdString();
    hack.Terminate();
    EXPECT_TRUE(hack.EndsBySigterm()) << hack.Errors().toStdString();
}

TEST(HackTest, AWindowThatIsNotThereEndsTheStart)
{
    QTemporaryDir home;
    // The id is well formed but names no window, so the error is about the missing window, not the
    // number.
    const ProgramRun run = RunNimbrel({"-window-id", "0x3fffffff"}, IsolatedEnvironment(home));

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.standardError.contains(QLatin1String("no window 0x3fffffff")))
        << run.standardError.toStdString();
}

TEST(HackTest, ABadWindowIdIsQuotedInItsFirstFortyCharacters)
{
    // 100002 characters, still below the 128 KiB that Linux allows for one argument or environment
    // string, so the program does start.
    const QString huge = QStringLiteral("0x") + QString(100000, QLatin1Char('f'));
    // Forty characters are the "0x" and 38 times "f". A run of 39 would mean that more was quoted,
    // which the last check rules out.
    const QString shown = QStringLiteral("'0x") + QString(38, QLatin1Char('f')) + "'...";
    QTemporaryDir home;
    QProcessEnvironment environment = IsolatedEnvironment(home);
    const ProgramRun byOption = RunNimbrel({"--window-id", huge}, environment);
    environment.insert(QStringLiteral("XSCREENSAVER_WINDOW"), huge);
    const ProgramRun byVariable = RunNimbrel({"--root"}, environment);

    for (const ProgramRun& run : {byOption, byVariable}) {
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.standardError.contains(shown)) << run.standardError.toStdString();
        EXPECT_FALSE(run.standardError.contains(QString(39, QLatin1Char('f'))))
            << run.standardError.toStdString();
    }
}

}  // namespace
}  // namespace nimbrel
