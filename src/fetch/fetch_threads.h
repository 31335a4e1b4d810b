#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <chrono>
#include <memory>

#include "fetch/hand_over_gate.h"

namespace nimbrel {

// The fetch threads one window has started: their hand-overs pass through one gate, and when the
// window goes they are abandoned together. Lives on the window thread.
class FetchThreads : public QObject {
public:
    // How long a closing window waits for its fetches to notice they are abandoned.
    static constexpr std::chrono::milliseconds AbandonWaitLimit{5000};

    explicit FetchThreads(QObject* parent = nullptr);
    ~FetchThreads() override;

    // The gate every thread started here hands over through.
    const std::shared_ptr<HandOverGate>& Gate() const { return gate_; }

    // Starts the thread and follows it until it has finished.
    void Start(QThread* thread);

    // A started thread has not finished yet.
    bool Pending() const;

    // Refuses every later hand-over, drops those already queued (which frees the threads waiting
    // on them) and waits for the threads, at most until the limit.
    void Abandon(std::chrono::milliseconds limit = AbandonWaitLimit);

private:
    std::shared_ptr<HandOverGate> gate_;
    QList<QPointer<QThread>> running_;
};

}  // namespace nimbrel
