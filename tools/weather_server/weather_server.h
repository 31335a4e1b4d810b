#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace nimbrel::loopback_http {
class LoopbackServing;
}  // namespace nimbrel::loopback_http

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace nimbrel::weather_server {

// The paths under which the reports are served, followed by CODE.TXT: the classic one, and the
// one NOAA serves today.
inline constexpr const char* ReportPath = "/pub/data/observations/metar/decoded/";
inline constexpr const char* TodaysReportPath = "/data/observations/metar/decoded/";

struct WeatherServerOptions {
    std::filesystem::path reportFolder;  // holds CODE.TXT files
    bool freshTimes = false;             // rewrite each report's time line to the current time
    bool classicPath = true;             // serve the reports under ReportPath
    bool todaysPath = true;              // and under TodaysReportPath
    // Faults:
    bool failFirstRequest = false;       // the first request of each path gets HTTP 500
    bool errorPage = false;              // every report request gets an HTML 503 page
    bool movedReports = false;           // every report comes with "301 Moved Permanently"
    bool dropConnections = false;        // read each request and close without an answer
    std::chrono::milliseconds delay{0};  // wait this long before answering
    std::size_t hugeBodyBytes = 0;       // when above 0, answer with this many bytes of filler
};

// Serves on 127.0.0.1 from a thread of its own until stopped or destroyed.
class WeatherServer {
public:
    explicit WeatherServer(WeatherServerOptions options);
    ~WeatherServer();
    WeatherServer(const WeatherServer&) = delete;
    WeatherServer& operator=(const WeatherServer&) = delete;

    // Binds the port (0 picks a free one) and starts serving; returns the port. Throws
    // std::runtime_error when the port cannot be bound.
    int Start(int port = 0);
    void Stop();

    // How many requests of this path arrived so far.
    int RequestCount(const std::string& path) const;

private:
    void Route();
    void AnswerReport(const httplib::Request& request, httplib::Response& response);
    bool IsFirstRequest(const std::string& path);

    WeatherServerOptions options_;
    std::unique_ptr<httplib::Server> server_;
    std::unique_ptr<loopback_http::LoopbackServing> serving_;
    mutable std::mutex mutex_;
    std::map<std::string, int> requestCounts_;
    std::set<std::string> failedOnce_;
};

}  // namespace nimbrel::weather_server
