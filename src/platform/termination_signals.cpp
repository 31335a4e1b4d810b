/*
 * Carries signals from an async handler into the event loop through a non-blocking pipe: the
 * handler writes the signal number, and a socket notifier has Drain read it. Handlers go in with
 * the constructor, so a signal that arrives before Listen waits in the pipe. The handler finds the
 * pipe through a file-wide variable, which allows one object at a time.
 */
#include "platform/termination_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace nimbrel::platform {

namespace {

constexpr std::array<int, 2> Handled{SIGTERM, SIGINT};

volatile std::sig_atomic_t writeEnd = -1;
std::array<struct sigaction, Handled.size()> previousActions{};

void NoteSignal(int signal)
{
    // write can change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    // Set before the handlers are installed, so that the first signal already finds the pipe.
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
    // The old handlers return before the pipe closes; otherwise a late signal could write to a
    // closed descriptor.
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
    Caught();
    emit Received();
}

int TerminationSignals::Caught()
{
    char bytes[16];
    ssize_t count = 0;
    // Empties the pipe and keeps the newest byte; once empty, the non-blocking read returns -1 and
    // ends the loop.
    while (pipe_[0] >= 0 && (count = ::read(pipe_[0], bytes, sizeof bytes)) > 0) {
        caught_ = bytes[count - 1];
    }
    return caught_;
}

void EndBySignal(int signal)
{
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    // A blocked signal would only become pending on raise.
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal);  // not reached unless the signal was ignored after all
}

}  // namespace nimbrel::platform

#include "moc_termination_signals.cpp"  // in this object of its own (src/CMakeLists.txt says why)
