// Input and closing: keys, mouse, the close query with its password check, showing and closing.
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "display/form1.h"
#include "display/key_commands.h"
#include "platform/key_codes.h"
#include "platform/pointer_state.h"
#include "platform/registry_store.h"
#include "platform/saver_services.h"

namespace nimbrel {

// Returning true consumes the event, so the watched object never sees these mouse and key events;
// other types fall through to QWidget. Presses are handled only to tell the guard about them,
// since a release counts here only if the guard accepts it.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
        case QEvent::MouseMove: {
            const QPoint position = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            Image1MouseMove(position.x(), position.y());
            return true;
        }
        case QEvent::MouseButtonPress:
            Image1MouseDown();
            return true;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Holding a key down produces further presses flagged as auto-repeat; leaving them out
            // tells the guard of one press per stroke.
            if (!key->isAutoRepeat()) {
                guard_.KeyPressed(key->key());
            }
            return true;
        }
        case QEvent::KeyRelease: {
            // A key acts once, when it is let go; one pressed in another window is no input here.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat() && guard_.KeyReleased(key->key())) {
                FormKeyUp(platform::VirtualKeyCode(key->key(), key->modifiers()));
            }
            return true;
        }
        default:
            return QWidget::eventFilter(watched, event);
    }
}

void TForm1::Image1MouseMove(int x, int y)
{
    if (state_.saverMode == SaverMode::Window) {
        return;  // a wall display stays up whatever the pointer does
    }
    if (guard_.MouseMoved({x, y}, session_.CurrentTime()) == CloseGuard::Move::Closes) {
        CloseNow();
    }
}

void TForm1::Image1MouseDown()
{
    // In Window mode the test stops before ClickCloses is called, so a click there does not reach
    // the guard at all.
    if (state_.saverMode != SaverMode::Window && guard_.ClickCloses()) {
        CloseNow();
    }
}

void TForm1::FormKeyUp(int virtualKey)
{
    const Settings& settings = CurrentSettings();
    const KeyCommand command = state_.saverMode == SaverMode::Window
                                   ? WallDisplayCommandForKey(virtualKey)
                                   : CommandForKey(virtualKey);
    switch (command) {
        case KeyCommand::Zoom:
            // Zooming needs the radar shown and a box index of at most 1; with index 2, say, the
            // key only hides the loading label.
            if (settings.ShowRadar && settings.RadarReflectivityBoxIndex <= 1) {
                session_.Radar().Zoom(settings.AnimateRadar);
            } else {
                LoadingLab->hide();
            }
            break;
        case KeyCommand::NextStation:
            session_.RunWeather(false, session_.Conditions().StepStation(+1));
            break;
        case KeyCommand::PreviousStation:
            session_.RunWeather(false, session_.Conditions().StepStation(-1));
            break;
        case KeyCommand::Report:
            ShowReportWindow();
            AfterDialog();
            break;
        case KeyCommand::Configure:
            ShowConfigForm();
            AfterDialog();
            break;
        case KeyCommand::Help:
            ShowHelp();
            AfterDialog();
            break;
        case KeyCommand::About:
            // Arm must come before the window opens, because ShowAboutWindow returns only once its
            // exec() has ended. The report, settings and help cases call AfterDialog afterwards
            // instead.
            guard_.Arm();
            ShowAboutWindow();
            break;
        case KeyCommand::Close:
            CloseNow();
            break;
        case KeyCommand::None:
            break;
    }
}

// After a window of ours opened by a key, a close that does not come from input is refused once.
void TForm1::AfterDialog() { guard_.RefuseNextClose(); }

// close() calls closeEvent before it returns, and that asks FormCloseQuery, so the guard and the
// session have to be stopped first.
void TForm1::CloseNow()
{
    platform::ShowPointer();
    guard_.Stop();
    session_.Stop();
    close();
}

bool TForm1::FormCloseQuery()
{
    const platform::RegistryStore* registry = state_.registry;
    // Only a full-screen saver that the system reports as active can be held back; in other modes,
    // or without a registry, the close goes ahead.
    if (state_.saverMode != SaverMode::FullScreen || registry == nullptr ||
        !platform::IsScreenSaverActive(*registry)) {
        return true;
    }
    if (!guard_.TakeCloseRequest()) {
        return false;
    }
    if (!registry->KeyExists(platform::DesktopKey)) {
        return true;
    }
    // The pointer is visible while the verifier may be asking for a password. It is hidden again
    // whatever the answer; when the close is allowed, FormClose shows it once more.
    platform::ShowPointer();
    const bool allowed = VerifyScreenSaverPassword();
    platform::HidePointer();
    return allowed;
}

// Only a "no" from the system's verifier keeps the saver up; failing to ask it lets it close.
bool TForm1::VerifyScreenSaverPassword()
{
    const auto usePassword =
        state_.registry->Value(platform::DesktopKey, QStringLiteral("ScreenSaveUsePassword"));
    // A missing value, one that is not a DWord, and 0 each mean that no password is asked for; 1
    // goes on to the verifier.
    if (!usePassword || usePassword->type != platform::RegistryValueType::DWord ||
        usePassword->number == 0) {
        return true;
    }
    const platform::SharedLibrary library(platform::SystemFolder() +
                                          QStringLiteral("PASSWORD.CPL"));
    const auto verify = reinterpret_cast<platform::VerifyScreenSavePwdFunction>(
        library.Symbol("VerifyScreenSavePwd"));
    if (verify == nullptr) {
        return true;
    }
    return verify(static_cast<unsigned long>(winId())) != 0;
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // FormShow runs only for shows the program made itself.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TForm1::FormShow()
{
    // The host of a hack hides the pointer itself; a wall display in a window of the desktop
    // keeps it.
    if (state_.saverMode == SaverMode::Hack ||
        (state_.saverMode == SaverMode::Window && !isFullScreen())) {
        return;
    }
    guard_.ResumeClosingOnInput();
    platform::HidePointer();
    // Later shows hide the pointer and resume closing on input again, but leave the taskbar alone.
    if (firstShow_) {
        firstShow_ = false;
        if (state_.saverMode == SaverMode::FullScreen || state_.saverMode == SaverMode::Preview) {
            platform::HideTaskbar();
        }
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery()) {
        FormClose();
        event->accept();
    } else {
        event->ignore();
    }
}

void TForm1::FormClose()
{
    platform::ShowPointer();
    platform::RestoreTaskbar();
}

}  // namespace nimbrel
