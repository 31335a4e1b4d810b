#pragma once

#include <QPoint>
#include <QSet>

#include "util/date_time.h"

namespace nimbrel {

// When input ends the saver. Input closes it unless a window of ours is open over it; a mouse
// move must go far on both axes and not come within two seconds of the guard time; a key acts
// when it is let go, and only if the display saw it pressed.
class CloseGuard {
public:
    // What a mouse move at this screen position means.
    enum class Move { Ignored, Closes };
    Move MouseMoved(QPoint screenPosition, DateTime now);
    bool ClickCloses() const { return closeOnInput_; }

    void KeyPressed(int key);
    // True when the display saw this key go down; forgets it.
    bool KeyReleased(int key);

    // A window of ours over the saver: input meant for it must not end the saver.
    void WindowOpened();
    void WindowClosed(DateTime now);
    // After a window a key opened, the first close that does not come from input is refused.
    void RefuseNextClose();
    // The close query's first step: false (and refused no more) once after RefuseNextClose.
    bool TakeCloseRequest();

    void StartGuard(DateTime now);
    void ResumeClosingOnInput() { closeOnInput_ = true; }
    // Input closes from now on; the next close is not refused.
    void Arm();
    // The display is closing: input can only close.
    void Stop();
    bool Stopping() const { return stopping_; }

private:
    bool closeOnInput_ = true;
    bool closeRequested_ = true;
    bool stopping_ = false;
    DateTime guardTime_ = 0;
    QPoint lastMousePosition_{-1, -1};
    QSet<int> keysDown_;
};

}  // namespace nimbrel
