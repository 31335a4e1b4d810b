#include "loopback_http.h"

#include <httplib.h>

#include <stdexcept>
#include <string>

namespace nimbrel::loopback_http {

namespace {

constexpr const char* Loopback = "127.0.0.1";

}  // namespace

int LoopbackServing::Start(int port)
{
    // Without it a small answer on a kept-alive connection waits for the client's delayed ACK
    // (some 40 ms), and every timing measures that stall instead of the client.
    server_.set_tcp_nodelay(true);
    const int bound = port == 0 ? server_.bind_to_any_port(Loopback)
                                : (server_.bind_to_port(Loopback, port) ? port : -1);
    if (bound < 0) {
        throw std::runtime_error("cannot listen on " + std::string(Loopback) + ":" +
                                 std::to_string(port));
    }
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return bound;
}

void LoopbackServing::Stop()
{
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    server_.stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void LoopbackServing::Pause(std::chrono::milliseconds delay)
{
    std::unique_lock lock(mutex_);
    stopping_.wait_for(lock, delay, [this] { return stopped_; });
}

}  // namespace nimbrel::loopback_http
