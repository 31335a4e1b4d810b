#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <mutex>

namespace nimbrel {

// The way from a fetch thread to the window thread. A hand-over runs a function on the thread of
// the target object and waits until it has run. Once the display closes the gate, hand-overs are
// refused, and those already queued are dropped, so a late fetch never reaches a window that is
// gone. Held by shared pointer by the display and by every fetch thread.
class HandOverGate {
public:
    // target lives on the window thread; close the gate before it goes.
    explicit HandOverGate(QObject* target);

    // Runs fn on the target's thread and waits; false, fn not run, when the gate is closed.
    bool HandOver(std::function<void()> fn);

    // On the window thread, when the display is closing.
    void Close();
    bool IsClosed() const;

private:
    std::mutex mutex_;  // orders queueing against Close, so nothing is queued after it
    std::atomic<bool> closed_{false};
    QObject* target_;
    // Known from the start: a late thread may ask after the target has gone.
    QThread* targetThread_;
};

}  // namespace nimbrel
