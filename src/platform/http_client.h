#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>

namespace nimbrel::platform {

// What made a request fail.
enum class HttpErrorKind {
    Refused,     // the server or the proxy refused the connection
    TimedOut,    // no connection or no whole answer within the time limit
    HttpStatus,  // the server answered with a status other than 2xx
    TooLarge,    // the body went over the size limit
    Aborted,     // the abort check abandoned the request
    Other,       // anything else: no such host, a dropped connection, a broken answer
};

// Any failed request: no connection, time-out, an error status, a body over the limit.
class HttpError : public std::runtime_error {
public:
    explicit HttpError(const std::string& what, HttpErrorKind kind = HttpErrorKind::Other,
                       int status = 0)
        : std::runtime_error(what), kind_(kind), status_(status)
    {
    }

    HttpErrorKind Kind() const { return kind_; }
    // The answer's status for HttpStatus; 0 otherwise.
    int Status() const { return status_; }

private:
    HttpErrorKind kind_;
    int status_;
};

// The socket error number a refused connection carries in its error text, for the messages that
// name it; code tells a refusal by its kind.
inline constexpr const char* ConnectionRefusedCode = "10061";

// Through this proxy when server is not empty and port is above 0; a direct connection otherwise.
struct ProxySettings {
    QString server;
    int port = 0;
    QString userName;
    QString password;
};

inline constexpr std::size_t DefaultMaxBodyBytes = 16 * 1024 * 1024;

struct HttpLimits {
    std::chrono::milliseconds connectTimeout{15'000};
    std::chrono::milliseconds timeout{60'000};  // the whole request
    std::size_t maxBodyBytes = DefaultMaxBodyBytes;
    // No request goes on past this time, whatever its time-outs: the fetch it belongs to must be
    // over by then. A request asked for later fails at once as timed out.
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
};

// The text every request names the program by: "Nimbrel/VERSION (weather screen saver)". Some
// services (api.weather.gov) refuse requests that carry none.
QString UserAgentText();

// Starts the HTTP library's one-time set-up, in which its TLS library reads its configuration,
// on a thread of its own; the set-up is over when the answer is destroyed. A command that reads
// its settings before it fetches spares the set-up's time that way.
[[nodiscard]] std::future<void> PrepareHttpInBackground();

// A successful answer: its status (2xx), its body, and the time its Last-Modified header gives.
struct HttpResponse {
    int status = 0;
    QByteArray body;
    std::optional<QDateTime> lastModified;  // UTC; nothing without a readable header
};

// A blocking HTTP client for one download (it may repeat a request). Each request closes its
// connection when it ends, unless connections are reused. Not shared between threads.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void SetProxy(const ProxySettings& proxy);
    void SetLimits(const HttpLimits& limits);
    void SetFollowRedirects(bool follow);
    // Keeps the connection open for the next request to the same server.
    void SetReuseConnections(bool reuse);
    // The next request opens a new connection.
    void CloseConnection();
    // Sent with every later request; a header of the same name (in any case) is replaced.
    void SetRequestHeader(const QString& name, const QString& value);
    // Asked now and then while a request runs; true abandons the request.
    void SetAbortCheck(std::function<bool()> shouldAbort);

    // The response body of a GET of url; throws HttpError on any failure. An answer that is not
    // 2xx after the redirects followed (none unless switched on) is a failure.
    QByteArray Get(const QString& url);
    // The same request, with the status and the Last-Modified time of the answer.
    HttpResponse GetResponse(const QString& url);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nimbrel::platform
