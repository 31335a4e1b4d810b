/*
 * Drives the program's windowed mode from outside with xdotool and judges it by what the X server
 * shows: navy pixels in a screen grab, or windows found by class and name. Both tests wait until
 * the window is visible before sending input, since earlier input would miss it. Process state
 * then tells whether the input ended the program.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

#include "display_state.h"
#include "host_window.h"
#include "platform/instance_lock.h"
#include "support/nimbrel_program.h"
#include "support/offline_settings.h"
#include "xdotool.h"

namespace nimbrel {
namespace {

using namespace testing_support;

// The wall display in a window of its own beside a running saver's guard: moves and clicks of
// the pointer and other keys leave it up, Escape ends it with status 0.
TEST(WallDisplayTest, OnlyEscapeEndsIt)
{
    QTemporaryDir home;
    const QProcessEnvironment environment = IsolatedEnvironment(home);
    Settings settings = OfflineSettings();
    settings.BackgroundColor = 0x00800000;  // navy
    StoreSettings(settings, environment);
    // Held by this process until the test returns, so the wall display starts and runs while the
    // lock is taken. It lies in the same XDG_RUNTIME_DIR that the child is given.
    platform::InstanceLock saverGuard(environment.value(QStringLiteral("XDG_RUNTIME_DIR")) +
                                      QStringLiteral("/Brindle.lock"));
    ASSERT_EQ(saverGuard.TryLock(), platform::InstanceLock::Result::Taken);

    QProcess wall;
    wall.setProcessEnvironment(environment);
    wall.start(NimbrelProgram(), {"--window", "--size", "800x600"});
    const auto navyWindow = [] {
        // Only the exact background colour counts, so the settings above must be stored before the
        // program starts.
        return BoundsOf(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                        [](QRgb pixel) { return pixel == qRgb(0, 0, 0x80); });
    };
    // 700 of the 800 pixels are enough, so parts drawn over the background near the edges do not
    // fail the wait.
    ASSERT_TRUE(WaitFor([&] { return navyWindow().width() >= 700; }))
        << wall.readAllStandardError().toStdString();
    const QRect window = navyWindow();
    // Turns window coordinates into screen ones: with the window at (10, 20), at(100, 100) moves
    // the pointer to (110, 120).
    const auto at = [&window](int x, int y) {
        return QStringList{"mousemove", QString::number(window.x() + x),
                           QString::number(window.y() + y)};
    };

    RunXdotool(at(100, 100) + QStringList{"sleep", "0.3"} + at(500, 400) +
            QStringList{"click", "1", "sleep", "0.3"} + at(200, 150) +
            QStringList{"key", "x", "click", "3"});
    // The condition is never true, so this simply lets 3 seconds pass; a wrong exit needs that
    // time to show before the state is read.
    WaitFor([] { return false; }, 3000);
    EXPECT_EQ(wall.state(), QProcess::Running) << wall.readAllStandardError().toStdString();

    RunXdotool(at(400, 300) + QStringList{"key", "Escape"});
    ASSERT_TRUE(wall.waitForFinished(10000));
    EXPECT_EQ(wall.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(wall.exitCode(), 0) << wall.readAllStandardError().toStdString();
}

// The dialog is built on the first C; the second C shows the same dialog again.
TEST(WallDisplayTest, EachCShowsTheSettingsDialogOverIt)
{
    QTemporaryDir home;
    const QProcessEnvironment environment = IsolatedEnvironment(home);
    StoreSettings(OfflineSettings(), environment);
    QProcess wall;
    wall.setProcessEnvironment(environment);
    wall.start(NimbrelProgram(), {"--window", "--size", "800x600"});
    const auto wallWindow = [] {
        // Prints one window id per line, and nothing while no window matches.
        return RunXdotool({"search", "--onlyvisible", "--class", "nimbrel"});
    };
    ASSERT_TRUE(WaitFor([&] { return !wallWindow().isEmpty(); }))
        << wall.readAllStandardError().toStdString();
    const auto dialogShows = [] {
        return !RunXdotool({"search", "--onlyvisible", "--name", "Nimbrel Settings"}).isEmpty();
    };
    for (int time = 1; time <= 2; ++time) {
        // With --window the position counts from the window's own corner, so 400, 300 is the
        // middle of the 800 x 600 window. The first line of the search result is the id used.
        RunXdotool(
            {"mousemove", "--window", wallWindow().section('\n', 0, 0), "400", "300", "key", "c"});
        // Escape must wait for the dialog: sent too early, it would reach the wall display and end
        // it.
        EXPECT_TRUE(WaitFor(dialogShows)) << "C number " << time;
        RunXdotool({"key", "Escape"});
        // The next C is sent only after the dialog has gone, so the second round cannot mistake
        // the first showing for its own.
        EXPECT_TRUE(WaitFor([&] { return !dialogShows(); })) << "C number " << time;
    }
    EXPECT_EQ(wall.state(), QProcess::Running) << wall.readAllStandardError().toStdString();
    wall.kill();
    wall.waitForFinished(10000);
}

}  // namespace
}  // namespace nimbrel
