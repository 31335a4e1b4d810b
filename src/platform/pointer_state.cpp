/*
 * Turns a running count of shows and hides into at most one blank override cursor, and separately
 * remembers the taskbar state that was asked for.
 */
#include "platform/pointer_state.h"

#include <QCursor>
#include <QGuiApplication>

namespace nimbrel::platform {

namespace {

int displayCount = 0;
bool pointerBlanked = false;
bool taskbarHidden = false;

// Brings the override cursor in line with the count; without a GUI application there is none.
void ApplyPointerCount()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    const bool blank = displayCount < 0;
    // Qt stacks override cursors, so only crossing between 0 and -1 may set or restore one: the
    // counts 0, -1, -2, -1, 0 set it once and restore it once.
    if (blank == pointerBlanked) {
        return;
    }
    if (blank) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
    pointerBlanked = blank;
}

}  // namespace

void ShowPointer()
{
    ++displayCount;
    ApplyPointerCount();
}

void HidePointer()
{
    --displayCount;
    ApplyPointerCount();
}

int PointerDisplayCount() { return displayCount; }

void HideTaskbar() { taskbarHidden = true; }

void RestoreTaskbar() { taskbarHidden = false; }

bool TaskbarHidden() { return taskbarHidden; }

void RestoreAtExit()
{
    ShowPointer();
    RestoreTaskbar();
}

}  // namespace nimbrel::platform
