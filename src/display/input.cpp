/*
 * Turns mouse and key events into commands or into closing the display, and decides whether a
 * close may go through. The event filter consumes the input and passes it to the mouse and key
 * handlers, which call CloseNow when the input should close. Two shared flags steer this:
 * CloseOnInput lets the mouse close the display, and CloseRequested gets a close past the one
 * refusal in FormCloseQuery. CloseNow sets both before close(), whose closeEvent runs the query
 * and, if allowed, FormClose. FormShow hides the pointer and, at first, the taskbar; FormClose
 * brings them back.
 */
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <cstdlib>

#include "display/about_window.h"
#include "display/form1.h"
#include "display/key_commands.h"
#include "platform/key_codes.h"
#include "platform/pointer_state.h"
#include "platform/registry_store.h"
#include "platform/saver_services.h"
#include "startup/app_state.h"

namespace nimbrel {

namespace {

inline constexpr int MouseSlack = 50;  // pixels a move must exceed on both axes
// Two seconds as a fraction of a day (86400 seconds), about 0.000023.
inline constexpr DateTime InputGuardDays = 2.0 / 86400;
inline constexpr int StationCount = StationSlotCount;

}  // namespace

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
        case QEvent::MouseMove: {
            const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
            Image1MouseMove(position.x(), position.y());
            return true;
        }
        case QEvent::MouseButtonPress:
            Image1MouseDown();
            return true;
        case QEvent::KeyRelease: {
            // A key held down acts once, when it is let go.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat()) {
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
    // (-1, -1) stands for no position yet: the first move only records where the pointer is.
    if (LastMousePos == QPoint(-1, -1)) {
        LastMousePos = {x, y};
        return;
    }
    // Both axes must pass the slack: from (100, 100), a move to (400, 120) is 300 across but only
    // 20 down, so it is ignored. The old position is kept then, so small moves add up until both
    // distances exceed 50.
    if (std::abs(x - LastMousePos.x()) <= MouseSlack ||
        std::abs(y - LastMousePos.y()) <= MouseSlack) {
        return;
    }
    LastMousePos = {x, y};
    if (CloseOnInput && clock() - InputGuardTime > InputGuardDays) {
        CloseNow();
    }
}

void TForm1::Image1MouseDown()
{
    if (CloseOnInput) {
        CloseNow();
    }
}

void TForm1::FormKeyUp(int virtualKey)
{
    const Settings& settings = CurrentSettings();
    switch (CommandForKey(virtualKey)) {
        case KeyCommand::Zoom:
            if (settings.ShowRadar && settings.RadarReflectivityBoxIndex <= 1) {
                ZoomRequested = true;
                RunRadar(true, settings.AnimateRadar);
            } else {
                LoadingLab->hide();
            }
            break;
        case KeyCommand::NextStation:
            // Stations run from 1 to StationCount: the last one modulo the count is 0, and adding
            // 1 gives station 1.
            CurrentStation = CurrentStation % StationCount + 1;
            RunWeather(false, CurrentStation);
            break;
        case KeyCommand::PreviousStation:
            CurrentStation = CurrentStation == 1 ? StationCount : CurrentStation - 1;
            RunWeather(false, CurrentStation);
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
            // Set before the window opens, so that a close arriving while its exec() runs is not
            // refused for lack of a request.
            CloseRequested = true;
            CloseOnInput = true;
            ShowAboutWindow();
            break;
        case KeyCommand::Close:
            CloseNow();
            break;
    }
}

// After a window of ours opened by a key, a close that does not come from input is refused once.
void TForm1::AfterDialog()
{
    CloseRequested = false;
    CloseOnInput = true;
}

void TForm1::ShowAboutWindow()
{
    AboutWindow about(this);
    about.exec();
}

void TForm1::CloseNow()
{
    platform::ShowPointer();
    Stopping = true;
    CloseOnInput = true;
    CloseRequested = true;
    radarTimer_->stop();
    mainTimer_->stop();
    // Events already waiting are handled here, with Stopping set and both timers stopped, before
    // the window closes.
    QCoreApplication::processEvents();
    close();
}

bool TForm1::FormCloseQuery()
{
    const platform::RegistryStore* registry = state_.registry;
    if (state_.saverMode != SaverMode::FullScreen || registry == nullptr ||
        !platform::IsScreenSaverActive(*registry)) {
        return true;
    }
    // The first close without a request is refused but leaves the flag set, so the next one gets
    // past this point.
    if (!CloseRequested) {
        CloseRequested = true;
        return false;
    }
    if (!registry->KeyExists(platform::DesktopKey)) {
        return true;
    }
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
    if (!usePassword || usePassword->type != platform::RegistryValueType::DWord ||
        usePassword->number == 0) {
        return true;
    }
    const platform::SharedLibrary library(platform::SystemFolder() +
                                          QStringLiteral("PASSWORD.CPL"));
    // verify points into library, which therefore has to stay in scope until the call below
    // returns.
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
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TForm1::FormShow()
{
    CloseOnInput = true;
    platform::HidePointer();
    if (FirstShow) {
        FirstShow = false;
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
    // Runs whatever the mode, although FormShow hides the taskbar only for FullScreen and Preview.
    platform::ShowPointer();
    platform::RestoreTaskbar();
}

}  // namespace nimbrel
