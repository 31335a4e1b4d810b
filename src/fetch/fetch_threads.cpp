/*
 * Follows the running fetch threads and, on destruction, shuts their gate before waiting for them.
 */
#include "fetch/fetch_threads.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace nimbrel {

FetchThreads::FetchThreads(QObject* parent)
    : QObject(parent), gate_(std::make_shared<HandOverGate>(this))
{
}

FetchThreads::~FetchThreads() { Abandon(); }

void FetchThreads::Start(QThread* thread)
{
    running_.append(thread);
    connect(thread, &QThread::finished, this, [this, thread] {
        // Threads deleted in the meantime show as null and go too, or Pending would keep counting
        // them.
        running_.removeIf([thread](const QPointer<QThread>& running) {
            return running.isNull() || running == thread;
        });
    });
    thread->start();
}

bool FetchThreads::Pending() const { return !running_.isEmpty(); }

void FetchThreads::Abandon(std::chrono::milliseconds limit)
{
    // Must come before the wait: a thread blocked in HandOver cannot finish while this thread
    // waits for it.
    gate_->Close();
    // The gate queues its hand-overs on this object alone, so nothing else posted is lost.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    // One deadline for all: three slow threads take at most 5 seconds together by default, not 15.
    const QDeadlineTimer deadline(limit);
    for (const QPointer<QThread>& thread : running_) {
        if (!thread.isNull()) {
            thread->wait(deadline);
        }
    }
}

}  // namespace nimbrel
