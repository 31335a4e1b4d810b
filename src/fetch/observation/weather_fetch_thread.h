#pragma once

#include <QThread>
#include <memory>

#include "fetch/hand_over_gate.h"
#include "fetch/observation/observation_download.h"
#include "fetch/observation/observation_fetch_receiver.h"

namespace nimbrel {

// One observation fetch on a thread of its own, which hands its outcome to the receiver on the
// window thread; frees itself when it has ended. The receiver must outlive the gate's closing.
class TMyThread1 : public QThread {
    Q_OBJECT

public:
    TMyThread1(ObservationFetchContext context, std::shared_ptr<HandOverGate> gate,
               ObservationFetchReceiver& receiver);

protected:
    void run() override;

private:
    void Execute();

    ObservationFetchContext context_;
    std::shared_ptr<HandOverGate> gate_;
    ObservationFetchReceiver& receiver_;
};

}  // namespace nimbrel
