#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

#include "display_state.h"
#include "host_window.h"
#include "support/nimbrel_program.h"
#include "support/offline_settings.h"

namespace nimbrel {
namespace {

using namespace testing_support;

// A Wayland desktop's session with XWayland beside it: the compositor's socket (here one that is
// not there) and the session type, with no platform chosen for Qt.
TEST(WaylandSessionTest, TheSaverRunsThroughX11)
{
    QTemporaryDir home;
    QProcessEnvironment environment = IsolatedEnvironment(home);
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("nimbrel-no-compositor"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    Settings settings = OfflineSettings();
    settings.BackgroundColor = 0x00800000;
    StoreSettings(settings, environment);
    QProcess saver;
    saver.setProcessEnvironment(environment);
    saver.start(NimbrelProgram(), {"/s"});

    const QColor navy(0, 0, 0x80);
    EXPECT_TRUE(WaitFor([&] {
        return MostlyColour(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), navy);
    })) << saver.readAllStandardError().toStdString();
    EXPECT_EQ(saver.state(), QProcess::Running);
    saver.kill();
    saver.waitForFinished();
}

}  // namespace
}  // namespace nimbrel
