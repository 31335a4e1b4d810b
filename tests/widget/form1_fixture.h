#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "display/form1.h"
#include "form1_opened_files.h"
#include "platform/registry_store.h"
#include "state/app_state.h"
#include "display/shared_objects.h"
#include "support/loopback_servers.h"
#include "support/scoped_environment.h"
#include "util/local_time.h"

namespace nimbrel::testing_support {

using nimbrel::OneSecond;

// Input as the window system delivers it: keys to the window with the focus, mouse events to
// the window, which passes them to the control under the pointer.
inline void SendKey(QWidget& window, QEvent::Type type, int key,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(type, key, modifiers);
    QCoreApplication::sendEvent(&window, &event);
}

inline void ReleaseKey(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    SendKey(window, QEvent::KeyPress, key, modifiers);
    SendKey(window, QEvent::KeyRelease, key, modifiers);
}

inline void SendMouse(QWidget& window, QEvent::Type type, QPoint position,
                      Qt::MouseButton button = Qt::NoButton)
{
    QWindow* handle = window.windowHandle();
    const QPointF global = window.mapToGlobal(QPointF(position));
    QMouseEvent event(type, QPointF(position), global, button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &event);
}

// Lets events run until the condition holds or a minute has passed; the condition's value.
inline bool WaitUntil(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(60000);
    while (!condition() && !deadline.hasExpired()) {
        QEventLoop pause;
        QTimer::singleShot(20, &pause, &QEventLoop::quit);
        pause.exec();
    }
    return condition();
}

inline bool WaitForFetches(TForm1& form)
{
    return WaitUntil([&form] { return !form.Session().DownloadsPending(); });
}

// What a user sees of a saver that has ended: its window gone and its clock stopped.
inline bool HasClosed(TForm1& form)
{
    return !form.isVisible() && !form.Session().MainTimer()->isActive();
}

// The display with its drawing steps open to the tests.
class TestForm1 : public TForm1 {
public:
    using TForm1::TForm1;
    using TForm1::DisplayTemperature;
    using TForm1::DrawMainClock;
    using TForm1::PaintLabel;
    using TForm1::SetBackgroundColor;
    using TForm1::SetDisplayPosition;
    using TForm1::UpdateSize;
};

// A display on a 1920 x 1080 desktop as the full-screen saver runs it, with a registry of its
// own, a clock the test sets and an observation server on loopback (by default one that has no
// reports). The desktop's zone is UTC unless a test sets TZ; `now` is the time in UTC.
class Form1Test : public ::testing::Test {
protected:
    Form1Test()
    {
        InitSharedObjects(state);
        state.saverMode = SaverMode::FullScreen;
        state.DesktopSize = {1920, 1080};
        state.registry = &registry;
        weather_server::WeatherServerOptions empty;
        empty.reportFolder = folder.path().toStdString();
        ServeReports(empty);
    }

    // Observations come from a server with these options from now on.
    void ServeReports(weather_server::WeatherServerOptions options)
    {
        weatherServer = std::make_unique<weather_server::WeatherServer>(std::move(options));
        state.settings.ObservationServer = LoopbackHost(weatherServer->Start());
        state.settings.RadarServer1 = state.settings.ObservationServer;  // has no radar data
    }

    // Created on first use, with a session of its own, so that a test can choose settings first.
    TestForm1& Form()
    {
        if (!created) {
            const SessionClocks clocks{[this] { return UtcToLocal(now); }, [this] { return now; }};
            session = std::make_unique<WeatherSession>(state.settings,
                                                       DisplaySessionOptions(state, clocks));
            created = std::make_unique<TestForm1>(state, *session);
        }
        return *created;
    }

    // A new display and session for changed settings.
    TestForm1& Recreate()
    {
        created.reset();
        session.reset();
        return Form();
    }

    ScopedEnvironment utc{"TZ", "UTC0"};
    QTemporaryDir folder;
    platform::RegistryStore registry{folder.filePath(QStringLiteral("registry.reg"))};
    AppState state;
    DateTime now = SafeEncodeDateTime(2026, 9, 22, 14, 5, 9, 0);
    OpenedFiles openedFiles;
    std::unique_ptr<weather_server::WeatherServer> weatherServer;
    std::unique_ptr<WeatherSession> session;  // goes before the server its fetches ask
    std::unique_ptr<TestForm1> created;       // goes first, before its session
};

}  // namespace nimbrel::testing_support
