/*
 * Starts the real program as a separate process, works its settings dialog with xdotool, and reads
 * the saved registry file back. It needs an X display, and keeps the user's own configuration out
 * by giving the process a temporary home.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "commands/start_settings.h"
#include "platform/registry_store.h"
#include "settings/settings_store.h"
#include "support/loopback_servers.h"
#include "support/nimbrel_program.h"
#include "xdotool.h"

namespace nimbrel {
namespace {

using namespace testing_support;

// The value "NAME=VALUE" of `xdotool getwindowgeometry --shell`.
int ShellValue(const QString& shell, const char* name)
{
    for (const QString& line : shell.split(u'\n')) {
        // The "=" is part of the match, so "X" does not pick up a longer name that begins with X.
        // A line "X=270" gives 270, and a missing name gives -1.
        if (line.startsWith(QLatin1String(name) + u'=')) {
            return line.section(u'=', 1).toInt();
        }
    }
    return -1;
}

// A user opens the settings, clears "Show Clock" with the mouse and presses Enter.
TEST(ConfigDialogTest, OkWithEnterSavesWhatWasClickedAndEndsTheRun)
{
    QTemporaryDir home;
    const QProcessEnvironment environment = IsolatedEnvironment(home);
    const QString folder = environment.value(QStringLiteral("XDG_CONFIG_HOME")) + "/nimbrel";
    // The folder has to exist first, since opening a file for writing does not create its
    // directories.
    QDir().mkpath(folder);
    // A server without reports: a refused connection would bring up its notice over the dialog.
    QTemporaryDir noReports;
    weather_server::WeatherServerOptions options;
    options.reportFolder = noReports.path().toStdString();
    weather_server::WeatherServer server(options);
    const QString host = LoopbackHost(server.Start());
    QFile settings(folder + "/registry.reg");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // The single arg call replaces both places marked %1, so observations and radar go to the same
    // local server.
    settings.write(QStringLiteral("Windows Registry Editor Version 5.00\n\n"
                                  "[HKEY_CURRENT_USER\\Software\\Nimbrel\\SETTINGS]\n"
                                  "\"ObservationServer\"=\"%1\"\n\"RadarServer1\"=\"%1\"\n")
                       .arg(host)
                       .toUtf8());
    settings.close();

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(NimbrelProgram(), {});
    // The search waits until the window is visible, so the geometry is not asked for too early.
    const QString window =
        RunXdotool({"search", "--sync", "--onlyvisible", "--name", "Nimbrel Settings"});
    ASSERT_FALSE(window.isEmpty()) << "the dialog did not open";
    const QString shell = RunXdotool({"getwindowgeometry", "--shell", window});
    // The mouse is moved in screen coordinates, so the window's corner is added to the check box's
    // place inside the dialog.
    const int left = ShellValue(shell, "X");
    const int top = ShellValue(shell, "Y");
    // "Show Clock" below the preview, and Enter for the default button.
    RunXdotool({"mousemove", QString::number(left + 20), QString::number(top + 276), "click", "1"});
    RunXdotool({"key", "Return"});

    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 0);
    platform::RegistryStore saved(settings.fileName());
    ASSERT_TRUE(LoadRegistry(saved).isEmpty());
    Settings read;
    ReadSettings(read, saved, Now());
    EXPECT_FALSE(read.ShowClock);
    // Settings that were not clicked must survive the save, along with the server address written
    // before the start.
    EXPECT_TRUE(read.ShowRadar);
    EXPECT_EQ(read.ObservationServer, host);
}

}  // namespace
}  // namespace nimbrel
