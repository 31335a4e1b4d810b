#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>

namespace nimbrel::platform {

// Any failed request: no connection, time-out, an error status, a body over the limit.
class HttpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The socket error number a refused connection carries in its error text; callers test for it.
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
    void SetRequestHeader(const QString& name, const QString& value);
    // Asked now and then while a request runs; true abandons the request.
    void SetAbortCheck(std::function<bool()> shouldAbort);

    // The response body of a GET of url; throws HttpError on any failure.
    QByteArray Get(const QString& url);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nimbrel::platform
