#include "radar_server.h"

#include <httplib.h>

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
    return path.endsWith(QStringLiteral(".jpg")) ? "image/jpeg" : "image/gif";
}

// The files directly in a directory.
QStringList NamesIn(const RadarFiles& files, const QString& directory)
{
    QStringList names;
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

}  // namespace

RadarServer::RadarServer(RadarFiles files)
    : files_(std::move(files)),
      server_(std::make_unique<httplib::Server>()),
      serving_(std::make_unique<loopback_http::LoopbackServing>(*server_))
{
    server_->Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response);
    });
}

RadarServer::~RadarServer() { Stop(); }

void RadarServer::Answer(const httplib::Request& request, httplib::Response& response)
{
    const QString path = QString::fromStdString(request.path);
    {
        const std::lock_guard lock(mutex_);
        requests_.append(path);
    }
    serving_->Pause(Delay());
    const std::optional<QByteArray> body = Body(path);
    if (!body) {
        response.status = 404;
        response.set_content("<html><body><h1>Not Found</h1></body></html>\n", "text/html");
        return;
    }
    response.set_content(body->toStdString(), ContentTypeOf(path));
}

std::optional<QByteArray> RadarServer::Body(const QString& path) const
{
    {
        const std::lock_guard lock(mutex_);
        if (const auto it = overrides_.find(path); it != overrides_.end()) {
            return it->second;
        }
    }
    if (path.endsWith(u'/')) {
        const QStringList names = NamesIn(files_, path);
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
    overrides_[path] = body;
}

void RadarServer::Remove(const QString& path)
{
    const std::lock_guard lock(mutex_);
    overrides_[path] = std::nullopt;
}

void RadarServer::SetDelay(std::chrono::milliseconds delay)
{
    const std::lock_guard lock(mutex_);
    delay_ = delay;
}

std::chrono::milliseconds RadarServer::Delay() const
{
    const std::lock_guard lock(mutex_);
    return delay_;
}

QStringList RadarServer::Requests() const
{
    const std::lock_guard lock(mutex_);
    return requests_;
}

int RadarServer::RequestCount(const QString& path) const
{
    const std::lock_guard lock(mutex_);
    return static_cast<int>(requests_.count(path));
}

int RadarServer::Start(int port) { return serving_->Start(port); }

void RadarServer::Stop() { serving_->Stop(); }

}  // namespace nimbrel::radar_data
