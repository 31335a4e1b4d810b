/*
 * Runs a function on the target's thread while the calling thread blocks on a semaphore. The
 * queued call owns a WakeOnRelease, so the caller wakes whether the call ran or was discarded, and
 * a separate flag tells which. Close and the queueing share a mutex.
 */
#include "fetch/hand_over_gate.h"

#include <QSemaphore>
#include <QThread>
#include <memory>
#include <utility>

namespace nimbrel {
namespace {

// Wakes the waiting thread when the queued call is gone: after it ran, or when Qt dropped it
// together with its target.
struct WakeOnRelease {
    explicit WakeOnRelease(std::shared_ptr<QSemaphore> semaphore) : done(std::move(semaphore)) {}
    std::shared_ptr<QSemaphore> done;
    ~WakeOnRelease() { done->release(); }
};

}  // namespace

HandOverGate::HandOverGate(QObject* target) : target_(target), targetThread_(target->thread()) {}

bool HandOverGate::HandOver(std::function<void()> fn)
{
    // Queueing to its own thread and then waiting would block forever, so fn runs directly.
    if (QThread::currentThread() == targetThread_) {
        if (IsClosed()) {
            return false;
        }
        fn();
        return true;
    }
    auto done = std::make_shared<QSemaphore>();
    auto ran = std::make_shared<std::atomic<bool>>(false);
    {
        // Lives in this inner block so that the queued call holds the last reference; a copy kept
        // here would stop the acquire below from ever returning.
        auto wake = std::make_shared<WakeOnRelease>(done);
        const std::lock_guard lock(mutex_);
        if (IsClosed()) {
            return false;
        }
        QMetaObject::invokeMethod(
            target_,
            [this, fn = std::move(fn), ran, wake] {
                // The gate may have closed between queueing and running.
                if (!IsClosed()) {
                    fn();
                    ran->store(true);
                }
            },
            Qt::QueuedConnection);
    }
    done->acquire();
    return ran->load();
}

void HandOverGate::Close()
{
    const std::lock_guard lock(mutex_);
    closed_.store(true);
}

bool HandOverGate::IsClosed() const { return closed_.load(); }

}  // namespace nimbrel
