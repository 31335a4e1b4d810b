#include "startup/hack_mode.h"

#include <QApplication>
#include <QWindow>
#include <cstdio>
#include <memory>
#include <optional>

#include "directory/station_directory.h"
#include "display/form1.h"
#include "platform/termination_signals.h"
#include "platform/x11_display.h"
#include "platform/x11_window_watch.h"
#include "startup/long_command.h"
#include "startup/unattended_run.h"
#include "startup/x_display_choice.h"

namespace nimbrel {

namespace {

// --window-id; else, as hacks read --root, the host's window named in XSCREENSAVER_WINDOW; else
// the root window itself.
std::optional<unsigned long> HackWindow(const HackCommand& command)
{
    if (command.windowId != 0) {
        return static_cast<unsigned long>(command.windowId);
    }
    const QString named = qEnvironmentVariable("XSCREENSAVER_WINDOW").trimmed();
    if (named.isEmpty()) {
        return platform::RootWindowId();
    }
    if (const std::optional<qint64> id = ReadWindowId(named)) {
        return static_cast<unsigned long>(*id);
    }
    std::fprintf(stderr, "nimbrel: XSCREENSAVER_WINDOW %s is no window id\n",
                 qPrintable(QuotedForMessage(named)));
    return std::nullopt;
}

// The station and radar site of the command line, in this run's settings only.
void ApplyHackOptions(AppState& state, const HackCommand& command)
{
    if (command.siteIndex >= 0) {
        state.settings.RadarLocationBoxIndex = command.siteIndex;
    }
    if (!command.station.isEmpty()) {
        LoadBigList(state.directory);
        state.settings.Stations[0] =
            StationOfCode(state.directory.StationDirectory, command.station);
    }
}

int ShowHack(AppState& state, unsigned long window, platform::TerminationSignals& termination)
{
    platform::X11WindowWatch watch(window);
    if (watch.InitialSize().isEmpty()) {
        std::fprintf(stderr, "nimbrel: there is no window 0x%lx to draw into\n", window);
        return 1;
    }
    state.saverMode = SaverMode::Hack;
    state.settings.ShowHints = false;  // the keys are the host's
    state.DesktopSize = watch.InitialSize();
    // Outlives the display: a foreign window takes its children with it.
    const std::unique_ptr<QWindow> host(QWindow::fromWinId(window));
    WeatherSession session(state.settings, DisplaySessionOptions(state));
    TForm1 form(state, session);
    if (window == platform::RootWindowId()) {
        form.ShowOnRoot(host.get());
    } else {
        form.ShowInWindow(host.get());
    }
    // exit(), not quit(): quit() first asks every window to close, the host's among them.
    const auto end = [] { QCoreApplication::exit(0); };
    QObject::connect(&watch, &platform::X11WindowWatch::Resized, &form, &TForm1::FollowDesktopSize);
    QObject::connect(&watch, &platform::X11WindowWatch::Gone, qApp, end);
    QObject::connect(&termination, &platform::TerminationSignals::Received, qApp, end);
    termination.Listen();
    session.Start();
    return QApplication::exec();
}

}  // namespace

int RunHack(const HackCommand& command, int& argc, char** argv)
{
    if (!command.error.isEmpty()) {
        return PrintUsageError(command.error);
    }
    // From the start: the host may end the hack before it has drawn anything.
    platform::TerminationSignals termination;
    if (!ChooseWindowSystem(WindowSystemNeed::ForeignX11Window,
                            command.windowId != 0 ? "--window-id" : "--root")) {
        return 1;
    }
    const std::optional<unsigned long> window = HackWindow(command);
    if (!window) {
        return 1;
    }
    const int status = RunUnattended(argc, argv, [&](AppState& state) {
        ApplyHackOptions(state, command);
        return ShowHack(state, *window, termination);
    });
    // Cleaned up: a host that ended the hack sees it end by its signal.
    if (const int signal = termination.Caught()) {
        platform::EndBySignal(signal);
    }
    return status;
}

}  // namespace nimbrel
