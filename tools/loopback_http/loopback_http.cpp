#include "loopback_http.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace nimbrel::loopback_http {

namespace {

constexpr const char* Loopback = "127.0.0.1";

}  // namespace

int ServeOnLoopback(httplib::Server& server, int port, std::thread& thread)
{
    const int bound = port == 0 ? server.bind_to_any_port(Loopback)
                                : (server.bind_to_port(Loopback, port) ? port : -1);
    if (bound < 0) {
        throw std::runtime_error("cannot listen on " + std::string(Loopback) + ":" +
                                 std::to_string(port));
    }
    thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return bound;
}

}  // namespace nimbrel::loopback_http
