/*
 * Answers GET requests from an in-memory tree of files, with switches that tests can change while
 * it serves. Answer records the request, waits the set delay, and then tries a generator, a route
 * and finally Body, which knows the overrides, directory pages and files. An override or removal
 * of a path beats all of these. What is found goes out through Send, which applies the status and
 * the drip set for the path. Handlers run on the server's threads, so mutex_ guards whatever can
 * change; files_ and times_ stay as constructed and are read without it.
 */
#include "radar_server.h"

#include <httplib.h>

#include <QLocale>
#include <stdexcept>

#include "directory_page.h"
#include "loopback_http.h"

namespace nimbrel::radar_data {

namespace {


const char* ContentTypeOf(const QString& path)
{
    if (path.endsWith(u'/')) {
        return "text/html";
    }
    // Whatever is neither a directory nor ".jpg" counts as a GIF, overridden paths included.
    return path.endsWith(QStringLiteral(".jpg")) ? "image/jpeg" : "image/gif";
}

// As HTTP writes dates: "Tue, 21 Jan 2025 11:54:00 GMT".
std::string HttpDate(const QDateTime& utc)
{
    // The C locale gives English day and month names on every machine. GMT is quoted because its M
    // would otherwise be replaced by the month.
    return QLocale::c()
        .toString(utc.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
        .toStdString();
}

// The files directly in a directory.
QStringList NamesIn(const RadarFiles& files, const QString& directory)
{
    QStringList names;
    // The map is sorted, so the paths that share the prefix stand together and the first other one
    // ends the search. For "/a/", "/a/b.gif" gives "b.gif", while "/a/c/d.gif" is passed over
    // because it lies deeper.
    for (auto it = files.lower_bound(directory); it != files.end(); ++it) {
        if (!it->first.startsWith(directory)) {
            break;
        }
        const QString name = it->first.mid(directory.size());
        if (!name.contains(u'/')) {
            names.append(name);
        }
    }
    return names;
}

RoutedRequest Routed(const httplib::Request& request)
{
    RoutedRequest routed{QString::fromStdString(request.path), {},
                         QString::fromStdString(request.get_header_value("Host"))};
    for (const auto& [name, value] : request.params) {
        routed.query.emplace_back(QString::fromStdString(name), QString::fromStdString(value));
    }
    return routed;
}

}  // namespace

RadarServer::RadarServer(RadarFiles files, FileTimes times)
    : files_(std::move(files)),
      times_(std::move(times)),
      server_(std::make_unique<httplib::Server>()),
      serving_(std::make_unique<loopback_http::LoopbackServing>(*server_))
{
    server_->Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response);
    });
}

// The handler uses this object, so serving stops before any member goes. The mutex and the maps
// are declared after serving_ and would otherwise be destroyed ahead of it.
RadarServer::~RadarServer() { Stop(); }

void RadarServer::Answer(const httplib::Request& request, httplib::Response& response)
{
    // Noted before the delay, so a request can be seen while its answer is still waiting.
    Note(request);
    const QString path = QString::fromStdString(request.path);
    serving_->Pause(Delay());
    std::function<QByteArray()> make;
    {
        const std::lock_guard lock(mutex_);
        const auto found = generated_.find(path);
        if (found != generated_.end() && !overrides_.contains(path)) {
            // Copied under the lock but run after it is released: a slow generator then holds up
            // no other request, and it may call this server's own methods without a deadlock.
            make = found->second;
        }
    }
    if (make) {
        Send(path, make(), "application/geo+json", response);
        return;
    }
    if (const Route route = RouteOf(path)) {
        const RoutedAnswer answer = route(Routed(request));
        // Set before Send, so that a status from SetStatus replaces the route's own.
        response.status = answer.status;
        Send(path, answer.body, answer.contentType.c_str(), response);
        return;
    }
    const std::optional<QByteArray> body = Body(path);
    if (!body) {
        // This answer bypasses Send, so SetStatus and Drip have no effect on a path without a
        // body.
        response.status = 404;
        response.set_content("<html><body><h1>Not Found</h1></body></html>\n", "text/html");
        return;
    }
    Send(path, *body, ContentTypeOf(path), response);
    // Looked up by path alone: an overridden file keeps its time, while generated and routed
    // answers carry none.
    if (const auto time = times_.find(path); time != times_.end()) {
        response.set_header("Last-Modified", HttpDate(time->second));
    }
}

void RadarServer::Send(const QString& path, const QByteArray& body, const char* contentType,
                       httplib::Response& response)
{
    const std::lock_guard lock(mutex_);
    if (const auto status = statuses_.find(path); status != statuses_.end()) {
        response.status = status->second;
    }
    const auto drip = drips_.find(path);
    if (drip == drips_.end()) {
        response.set_content(body.toStdString(), contentType);
        return;
    }
    const std::chrono::milliseconds interval = drip->second;
    // The full length is announced at once, then the provider is called again for each byte, after
    // this method has returned and released the lock. It therefore holds its own copy of the body.
    // At 10 ms, 1000 bytes take about 10 seconds.
    response.set_content_provider(
        static_cast<std::size_t>(body.size()), contentType,
        [this, body, interval](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            serving_->Pause(interval);
            return sink.write(body.constData() + offset, 1);
        });
}

void RadarServer::Note(const httplib::Request& request)
{
    const auto text = [](const std::string& value) { return QString::fromStdString(value); };
    const std::lock_guard lock(mutex_);
    seen_.push_back({text(request.path), text(request.target),
                     text(request.get_header_value("User-Agent")),
                     text(request.get_header_value("Accept"))});
}

std::optional<QByteArray> RadarServer::Body(const QString& path) const
{
    {
        const std::lock_guard lock(mutex_);
        // An entry without a value marks a removed path and is returned as such, which differs
        // from finding no entry and going on to the files.
        if (const auto it = overrides_.find(path); it != overrides_.end()) {
            return it->second;
        }
    }
    if (path.endsWith(u'/')) {
        const QStringList names = NamesIn(files_, path);
        // A directory that holds only subdirectories, such as "/ridge/" in the classic tree, has
        // no names and so gives 404.
        if (names.isEmpty()) {
            return std::nullopt;
        }
        return DirectoryPage(path, names);
    }
    const auto file = files_.find(path);
    if (file == files_.end()) {
        return std::nullopt;
    }
    return file->second;
}

void RadarServer::Override(const QString& path, const QByteArray& body)
{
    const std::lock_guard lock(mutex_);
    // Nothing erases an entry, so the original file does not come back; a later Override or Remove
    // replaces this one.
    overrides_[path] = body;
}

void RadarServer::Remove(const QString& path)
{
    const std::lock_guard lock(mutex_);
    overrides_[path] = std::nullopt;
}

void RadarServer::SetStatus(const QString& path, int status)
{
    const std::lock_guard lock(mutex_);
    statuses_[path] = status;
}

void RadarServer::Drip(const QString& path, std::chrono::milliseconds interval)
{
    const std::lock_guard lock(mutex_);
    drips_[path] = interval;
}

void RadarServer::SetDelay(std::chrono::milliseconds delay)
{
    const std::lock_guard lock(mutex_);
    delay_ = delay;
}

std::chrono::milliseconds RadarServer::Delay() const
{
    const std::lock_guard lock(mutex_);
    // Returns a copy, so that the caller waits without holding the lock.
    return delay_;
}

void RadarServer::Generate(const QString& path, std::function<QByteArray()> make)
{
    const std::lock_guard lock(mutex_);
    generated_[path] = std::move(make);
}

void RadarServer::AddRoute(const QString& prefix, Route route)
{
    const std::lock_guard lock(mutex_);
    routes_.emplace_back(prefix, std::move(route));
}

Route RadarServer::RouteOf(const QString& path) const
{
    const std::lock_guard lock(mutex_);
    if (overrides_.contains(path)) {
        return {};
    }
    // The first route added wins, not the longest prefix: after "/a/", a route for "/a/b/" is
    // never reached.
    for (const auto& [prefix, route] : routes_) {
        if (path.startsWith(prefix)) {
            return route;
        }
    }
    return {};
}

QStringList RadarServer::Requests() const
{
    QStringList paths;
    // Seen takes the lock itself; taking it here as well would deadlock, since the mutex is not
    // recursive.
    for (const SeenRequest& request : Seen()) {
        paths.append(request.path);
    }
    return paths;
}

int RadarServer::RequestCount(const QString& path) const
{
    return static_cast<int>(Requests().count(path));
}

std::vector<SeenRequest> RadarServer::Seen() const
{
    const std::lock_guard lock(mutex_);
    return seen_;
}

int RadarServer::Start(int port) { return serving_->Start(port); }

void RadarServer::Stop() { serving_->Stop(); }

}  // namespace nimbrel::radar_data
