#pragma once

#include <QThread>
#include <functional>
#include <memory>

#include "fetch/hand_over_gate.h"
#include "fetch/observation/observation_download.h"

namespace nimbrel {

// Which stations one observation fetch asks.
struct ObservationRequest {
    bool TryAllStations = true;
    int StationNumber = 1;  // 1 to 5, when TryAllStations is false
};

// One observation fetch on a thread of its own; frees itself when it has ended.
class TMyThread1 : public QThread {
    Q_OBJECT

public:
    // Runs on the window thread with the fetch's outcome: its result, or why there is none.
    using HandOverFn = std::function<void(const FetchOutcome&)>;

    TMyThread1(FetchContext context, ObservationRequest request,
               std::shared_ptr<HandOverGate> gate, HandOverFn handOver);

protected:
    void run() override;

private:
    void Execute();

    FetchContext context_;
    const ObservationRequest request_;
    std::shared_ptr<HandOverGate> gate_;
    HandOverFn handOver_;
};

}  // namespace nimbrel
