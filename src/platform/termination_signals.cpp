#include "platform/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

namespace nimbrel::platform {

namespace {

constexpr std::array<int, 2> Handled{SIGTERM, SIGINT};

volatile std::sig_atomic_t writeEnd = -1;
std::array<struct sigaction, Handled.size()> previousActions{};

void NoteSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    writeEnd = pipe_[1];
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Handled.size(); ++i) {
        sigaction(Handled[i], &action, &previousActions[i]);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (pipe_[0] < 0) {
        return;
    }
    for (std::size_t i = 0; i < Handled.size(); ++i) {
        sigaction(Handled[i], &previousActions[i], nullptr);
    }
    writeEnd = -1;
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void TerminationSignals::Listen()
{
    if (pipe_[0] >= 0 && notifier_ == nullptr) {
        notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Drain);
    }
}

void TerminationSignals::Drain()
{
    char bytes[16];
    while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    emit Received();
}

}  // namespace nimbrel::platform

#include "moc_termination_signals.cpp"  // in this object of its own (src/CMakeLists.txt says why)
