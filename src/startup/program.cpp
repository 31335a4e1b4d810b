#include "startup/program.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <memory>

#include "commands/command_line.h"
#include "commands/process_start.h"
#include "commands/start_settings.h"
#include "config/config_form.h"
#include "display/form1.h"
#include "display/program_identity.h"
#include "platform/pointer_state.h"
#include "platform/registry_store.h"
#include "platform/session_bus.h"
#include "startup/hack_mode.h"
#include "startup/long_command.h"
#include "startup/password_change.h"
#include "startup/saver_command.h"
#include "startup/single_instance.h"
#include "startup/x_display_choice.h"
#include "display/shared_objects.h"
#include "version.h"

namespace nimbrel {

namespace {

// The modes in which the user sits in front of our own windows and can read a message box.
bool ShowsMessageBoxes(SaverMode mode)
{
    return mode == SaverMode::FullScreen || mode == SaverMode::Configure ||
           mode == SaverMode::Window;
}

// Loads the registry and, unless the command line is exactly "/c", the settings; false when a
// stored value has the wrong type, which ends the start.
bool LoadSettingsForStart(AppState& state, const QStringList& arguments)
{
    const bool boxes = ShowsMessageBoxes(state.saverMode);
    const QString appName = QString::fromLatin1(ProgramName);
    const QStringList problems = LoadRegistry(*state.registry);
    if (ShowsDamagedFileBox(state.saverMode) && !problems.isEmpty()) {
        QMessageBox::warning(nullptr, appName,
                             DamagedRegistryText(state.registry->FilePath(), problems));
    }
    if (SkipsLoadingSettings(arguments)) {
        return true;
    }
    const QString error =
        LoadStartSettings(state.settings, *state.registry, SettingsWrites::Allowed);
    if (boxes && !error.isEmpty()) {
        QMessageBox::critical(nullptr, appName, error);
    }
    return error.isEmpty();
}

// The C key shows the dialog over the display and returns when it has closed. It is built on the
// first C: most runs never show it, and it reads the settings and the session when it shows.
void ShowConfigFormOnRequest(AppState& state, WeatherSession& session, TForm1& form,
                             std::unique_ptr<TConfigForm>& configForm)
{
    QObject::connect(&form, &TForm1::ConfigFormRequested, &form, [&] {
        if (!configForm) {
            configForm = std::make_unique<TConfigForm>(state, session, form, &form);
        }
        configForm->exec();
    });
}

// Creates the windows the mode needs and runs the event loop; returns its exit status.
int RunWindows(AppState& state, const SaverCommand& command, bool secondCopy)
{
    WeatherSession session(state.settings, DisplaySessionOptions(state));
    auto form = std::make_unique<TForm1>(state, session);
    std::unique_ptr<TConfigForm> configForm;
    bool endAtOnce = secondCopy;
    switch (state.saverMode) {
        case SaverMode::FullScreen:
            ShowConfigFormOnRequest(state, session, *form, configForm);
            if (!secondCopy) {
                form->ShowFullScreen();
            }
            break;
        case SaverMode::Window:
            ShowConfigFormOnRequest(state, session, *form, configForm);
            form->ShowAsWallDisplay(command.windowSize);
            break;
        case SaverMode::Configure:
            // The dialog is the main window; the hidden display paints its preview.
            configForm = std::make_unique<TConfigForm>(state, session, *form);
            form->hide();
            if (!secondCopy) {
                configForm->show();
            }
            break;
        case SaverMode::Preview:
            form->hide();
            // A drawing preview never keeps a full-screen or configure run from starting.
            QObject::connect(form.get(), &TForm1::PreviewStarted, &ReleaseSingleInstance);
            QObject::connect(form.get(), &TForm1::PreviewEnded, qApp, &QCoreApplication::quit,
                             Qt::QueuedConnection);
            endAtOnce = endAtOnce || form->PreviewFinished();
            break;
        case SaverMode::ChangePassword:
        case SaverMode::Hack:  // neither comes here: they run without these windows
            endAtOnce = true;
            break;
    }
    session.Start();
    if (endAtOnce) {
        // Queued so that the loop starts and then ends at its first message.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return QApplication::exec();
}

int RunMode(AppState& state, const QStringList& arguments, const SaverCommand& command,
            bool secondCopy)
{
    if (!LoadSettingsForStart(state, arguments)) {
        return 1;
    }
    if (state.saverMode == SaverMode::ChangePassword) {
        return ChangeSaverPassword(arguments, state.HostWindow);
    }
    return RunWindows(state, command, secondCopy);
}

// A wall display is no saver: a running saver does not keep it from starting, nor it a saver.
int RunSaver(int& argc, char** argv, const QStringList& arguments, const SaverCommand& command)
{
    const bool preview = command.mode == SaverMode::Preview;
    if (!ChooseWindowSystem(
            preview ? WindowSystemNeed::ForeignX11Window : WindowSystemNeed::OwnWindow, "/p")) {
        return 1;
    }
    platform::KeepFromStartingASessionBus();
    QApplication application(argc, argv);
    SetProgramIdentity();
    const bool secondCopy = command.mode != SaverMode::Window && !AcquireSingleInstance();
    AppState state;
    InitSharedObjects(state);
    platform::RegistryStore store(platform::RegistryStore::DefaultPath());
    state.registry = &store;
    state.saverMode = command.mode;
    state.HostWindow = command.HostWindow;
    // A preview draws in a pane of the host's settings: a box from it would hold them up.
    state.Unattended = preview;
    const int status = RunMode(state, arguments, command, secondCopy);
    FreeSharedObjects(state);
    platform::RestoreAtExit();
    return status;
}

}  // namespace

int RunProgram(int argc, char** argv)
{
    const QStringList arguments = ArgumentsOf(argc, argv);
    const LongCommand longCommand = ReadLongOptions(arguments);
    if (longCommand.option == LongOption::Window) {
        return RunSaver(argc, argv, arguments,
                        {SaverMode::Window, 0, longCommand.windowSize});
    }
    if (longCommand.option != LongOption::None || !longCommand.error.isEmpty()) {
        return RunLongCommand(longCommand, argc, argv);
    }
    const HackCommand hackCommand = ReadHackOptions(arguments);
    if (hackCommand.requested) {
        return RunHack(hackCommand, argc, argv);
    }
    return RunSaver(argc, argv, arguments, ReadSaverMode(arguments));
}

}  // namespace nimbrel
