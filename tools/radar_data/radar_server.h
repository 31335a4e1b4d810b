#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "radar_stills_tree.h"
#include "radar_tree.h"

namespace nimbrel::loopback_http {
class LoopbackServing;
}  // namespace nimbrel::loopback_http

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace nimbrel::radar_data {

// What one request carried.
struct SeenRequest {
    QString path;
    QString target;  // the path with its query
    QString userAgent;
    QString accept;
};

// A request a route answers: its path, its query items (names and values decoded) and
// the Host it was sent to.
struct RoutedRequest {
    QString path;
    std::vector<std::pair<QString, QString>> query;
    QString host;
};

// What a route answers.
struct RoutedAnswer {
    int status = 200;
    QByteArray body;
    std::string contentType;
};

using Route = std::function<RoutedAnswer(const RoutedRequest&)>;

// Serves a radar tree over plain HTTP on 127.0.0.1 from a thread of its own: each file at its
// path (with its time, when it has one, as Last-Modified), and for a path ending in "/" the
// directory page of the files in it. Answers can be replaced path by path (an error page for an
// image, a cut-off file, a listing of one's own) and delayed, which is how the tests make the
// faults of real servers.
class RadarServer {
public:
    explicit RadarServer(RadarFiles files, FileTimes times = {});
    ~RadarServer();
    RadarServer(const RadarServer&) = delete;
    RadarServer& operator=(const RadarServer&) = delete;

    // Binds the port (0 picks a free one) and serves; returns the port. Throws std::runtime_error
    // when the port cannot be bound.
    int Start(int port = 0);
    void Stop();

    // From now on the path is answered with status 200 and this body.
    void Override(const QString& path, const QByteArray& body);
    // From now on the path is answered with 404.
    void Remove(const QString& path);
    // From now on the path is answered with what `make` gives at each request, as GeoJSON, unless
    // it is overridden.
    void Generate(const QString& path, std::function<QByteArray()> make);
    // From now on every path that begins with `prefix` is answered by `route` (unless a path of it
    // is overridden): a service that draws its answers, such as a map service.
    void AddRoute(const QString& prefix, Route route);
    // From now on the path's answer carries this status (its body as before).
    void SetStatus(const QString& path, int status);
    // From now on the path's body is sent a byte at a time, one every `interval` (cut short by
    // Stop): a server that drips.
    void Drip(const QString& path, std::chrono::milliseconds interval);
    // Every answer waits this long first (cut short by Stop).
    void SetDelay(std::chrono::milliseconds delay);

    const RadarFiles& Files() const { return files_; }
    // The paths asked for so far, in order.
    QStringList Requests() const;
    // How many of them asked for this path.
    int RequestCount(const QString& path) const;
    // Every request so far, in order.
    std::vector<SeenRequest> Seen() const;

private:
    void Answer(const httplib::Request& request, httplib::Response& response);
    void Send(const QString& path, const QByteArray& body, const char* contentType,
              httplib::Response& response);
    std::optional<QByteArray> Body(const QString& path) const;
    Route RouteOf(const QString& path) const;
    void Note(const httplib::Request& request);
    std::chrono::milliseconds Delay() const;

    RadarFiles files_;
    FileTimes times_;
    std::unique_ptr<httplib::Server> server_;
    std::unique_ptr<loopback_http::LoopbackServing> serving_;
    mutable std::mutex mutex_;
    std::chrono::milliseconds delay_{0};
    std::map<QString, std::optional<QByteArray>> overrides_;
    std::map<QString, std::function<QByteArray()>> generated_;
    std::vector<std::pair<QString, Route>> routes_;
    std::map<QString, int> statuses_;
    std::map<QString, std::chrono::milliseconds> drips_;
    std::vector<SeenRequest> seen_;
};

}  // namespace nimbrel::radar_data
