#pragma once

#include <thread>

namespace httplib {
class Server;
}  // namespace httplib

namespace nimbrel::loopback_http {

// Binds the server to 127.0.0.1 at the port (0 picks a free one), starts it on `thread` and
// returns once it runs, so that a stop takes effect; returns the port. Throws std::runtime_error
// when the port cannot be bound.
int ServeOnLoopback(httplib::Server& server, int port, std::thread& thread);

}  // namespace nimbrel::loopback_http
