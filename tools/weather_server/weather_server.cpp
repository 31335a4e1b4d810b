/*
 * Answers HTTP requests for report files from a folder, or with the faults chosen in the options.
 * The constructor picks the kind of server and registers the handlers through Route, before Start
 * can be called. Each request is first counted by path and then matched to a report path, where
 * AnswerReport decides between fault, report and 404. Handlers run on the HTTP library's threads,
 * so the counts and the set of paths already failed are shared under mutex_.
 */
#include "weather_server.h"

#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "loopback_http.h"
#include "report_time_line.h"

namespace nimbrel::weather_server {
namespace {

// Limits how much filler is held in memory for one write, however large the body asked for.
constexpr std::size_t FillerChunkBytes = 64 * 1024;

constexpr const char* ErrorPage =
    "<!DOCTYPE html>\n<html><head><title>503 Service Unavailable</title></head>\n"
    "<body><h1>Service Unavailable</h1><p>The server is temporarily unable to service your "
    "request.</p></body></html>\n";

// Takes each connection's request and closes it without a word.
class DroppingServer : public httplib::Server {
private:
    bool process_and_close_socket(socket_t socket) override
    {
        // A client that connects and sends nothing holds the thread for one second at most.
        const timeval wait{1, 0};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char request[4096];
        (void)recv(socket, request, sizeof request, 0);
        shutdown(socket, SHUT_RDWR);
        close(socket);
        return true;
    }
};

// Reads in binary, so the report's line endings reach the client unchanged. A file that cannot be
// opened gives nullopt, which becomes a 404; an empty one gives an empty string and is served.
std::optional<std::string> ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Chunked, so the client learns the size only by reading it.
void AnswerFiller(httplib::Response& response, std::size_t bytes)
{
    // The provider is called again until it reports done, with offset counting the bytes already
    // sent. For 100000 bytes it writes 65536, then 34464, then finishes. It captures bytes by
    // value because it runs after this function has returned.
    response.set_chunked_content_provider(
        "text/plain", [bytes](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= bytes) {
                sink.done();
                return true;
            }
            const std::string chunk(std::min(bytes - offset, FillerChunkBytes), 'x');
            return sink.write(chunk.data(), chunk.size());
        });
}

}  // namespace

// The members depend on each other in their declared order: server_ is chosen from options_, and
// serving_ refers to *server_. Keep that order in the class.
WeatherServer::WeatherServer(WeatherServerOptions options)
    : options_(std::move(options)),
      server_(options_.dropConnections ? std::make_unique<DroppingServer>()
                                       : std::make_unique<httplib::Server>()),
      serving_(std::make_unique<loopback_http::LoopbackServing>(*server_))
{
    Route();
}

// Stops before any member goes, since the handlers use mutex_ and the containers, which are
// destroyed first.
WeatherServer::~WeatherServer() { Stop(); }

void WeatherServer::Route()
{
    // Runs ahead of the path matching, so requests that end in a 404 are counted too. Unhandled
    // lets the normal matching go on.
    server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        const std::lock_guard lock(mutex_);
        ++requestCounts_[request.path];
        return httplib::Server::HandlerResponse::Unhandled;
    });
    for (const auto& [path, served] : {std::pair{ReportPath, options_.classicPath},
                                       std::pair{TodaysReportPath, options_.todaysPath}}) {
        if (served) {
            // The bracketed part becomes matches[1], for example "KSEA" from KSEA.TXT. Only
            // letters and digits match, so the name has no slash or dot and the file is looked up
            // directly in the report folder.
            server_->Get(std::string(path) + R"(([A-Za-z0-9]+)\.TXT)",
                         [this](const httplib::Request& request, httplib::Response& response) {
                             AnswerReport(request, response);
                         });
        }
    }
}

// The order of the branches settles which fault wins when several are set: with failFirstRequest
// and errorPage, a path gets 500 once and 503 from then on. The delay comes before each of these
// answers.
void WeatherServer::AnswerReport(const httplib::Request& request, httplib::Response& response)
{
    serving_->Pause(options_.delay);
    if (options_.failFirstRequest && IsFirstRequest(request.path)) {
        response.status = 500;
        response.set_content("Internal Server Error\n", "text/plain");
    } else if (options_.errorPage) {
        response.status = 503;
        response.set_content(ErrorPage, "text/html");
    } else if (options_.hugeBodyBytes > 0) {
        AnswerFiller(response, options_.hugeBodyBytes);
    } else if (const auto report =
                   ReadFile(options_.reportFolder / (request.matches[1].str() + ".TXT"))) {
        const auto now = std::chrono::system_clock::now();
        response.set_content(options_.freshTimes ? WithTimeLine(*report, now) : *report,
                             "text/plain");
        // The report stays as the body, and Location names the same path, so a client that follows
        // it gets the 301 again.
        if (options_.movedReports) {
            response.status = 301;
            response.set_header("Location", request.path);
        }
    } else {
        response.status = 404;
        response.set_content("Not Found\n", "text/plain");
    }
}

// True once for each path, as insert reports whether the path was new. The same station under the
// classic and today's path therefore fails once under each.
bool WeatherServer::IsFirstRequest(const std::string& path)
{
    const std::lock_guard lock(mutex_);
    return failedOnce_.insert(path).second;
}

int WeatherServer::Start(int port) { return serving_->Start(port); }

void WeatherServer::Stop() { serving_->Stop(); }

int WeatherServer::RequestCount(const std::string& path) const
{
    const std::lock_guard lock(mutex_);
    // Uses find because operator[] would add an entry, which a const method cannot do; a path not
    // yet requested gives 0.
    const auto count = requestCounts_.find(path);
    return count == requestCounts_.end() ? 0 : count->second;
}

}  // namespace nimbrel::weather_server
