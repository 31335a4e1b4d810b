#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWindow>
#include <memory>

#include "display/form1.h"
#include "form1_opened_files.h"
#include "platform/registry_store.h"
#include "startup/app_state.h"
#include "startup/shared_objects.h"

namespace nimbrel::testing_support {

inline constexpr DateTime OneSecond = 1.0 / 86400;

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

// A display on a 1920 x 1080 desktop as the full-screen saver runs it, with a registry of its
// own and a clock the test sets.
class Form1Test : public ::testing::Test {
protected:
    Form1Test()
    {
        InitSharedObjects(state);
        state.saverMode = SaverMode::FullScreen;
        state.DesktopSize = {1920, 1080};
        state.registry = &registry;
    }

    // Created on first use, so that a test can choose settings first.
    TForm1& Form()
    {
        if (!created) {
            created = std::make_unique<TForm1>(state);
            created->clock = [this] { return now; };
            created->InputGuardTime = now;
        }
        return *created;
    }

    // A new display for changed settings.
    TForm1& Recreate()
    {
        created.reset();
        return Form();
    }

    QTemporaryDir folder;
    platform::RegistryStore registry{folder.filePath(QStringLiteral("registry.reg"))};
    AppState state;
    DateTime now = SafeEncodeDateTime(2026, 9, 22, 14, 5, 9, 0);
    OpenedFiles openedFiles;
    std::unique_ptr<TForm1> created;
};

}  // namespace nimbrel::testing_support
