#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}  // namespace httplib

namespace nimbrel::loopback_http {

// Serves an httplib server on 127.0.0.1 from a thread of its own, and lets answers wait in a way
// that stopping cuts short: what the offline servers share.
class LoopbackServing {
public:
    explicit LoopbackServing(httplib::Server& server) : server_(server) {}
    ~LoopbackServing() { Stop(); }
    LoopbackServing(const LoopbackServing&) = delete;
    LoopbackServing& operator=(const LoopbackServing&) = delete;

    // Binds the port (0 picks a free one) and returns once the server runs, so that a stop takes
    // effect; returns the port. Throws std::runtime_error when the port cannot be bound.
    int Start(int port);
    // Ends every pause, stops the server and waits for its thread.
    void Stop();
    // Waits this long, or until the server stops.
    void Pause(std::chrono::milliseconds delay);

private:
    httplib::Server& server_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
};

}  // namespace nimbrel::loopback_http
