#pragma once

#include <QObject>

class QSocketNotifier;

namespace nimbrel::platform {

// SIGTERM and SIGINT as a Qt signal: the handler only writes a byte into a pipe, and the event
// loop reads it. One at a time; the handlers before it come back when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // Catches the signals from now on, before the application exists; none is lost.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Reports the signals caught, from now on and those caught before; needs the application.
    void Listen();

    // The last signal caught, 0 when none was.
    int Caught();

signals:
    void Received();

private:
    void Drain();

    int pipe_[2] = {-1, -1};
    int caught_ = 0;
    QSocketNotifier* notifier_ = nullptr;
};

// Ends the process by the signal, with its default action, as a host that sent it expects to see
// its child end. Standard output is flushed first.
[[noreturn]] void EndBySignal(int signal);

}  // namespace nimbrel::platform
