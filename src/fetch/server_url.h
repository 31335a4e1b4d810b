#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace nimbrel {

// "http://" or "https://" at the start, in any case.
bool StartsWithHttpScheme(const QString& value);

// A server's URL names a host and perhaps a port, and carries no user, query or fragment.
bool IsServerUrl(const QUrl& url);

// The base of a service's URLs from its setting (spaces around it do not count): "host" or
// "host:port" for plain HTTP, or "http://" or "https://", host, optional port and path, taken as
// it stands. Without a "/" at the end; nothing when the value is none of these.
std::optional<QString> ServiceBaseUrl(const QString& setting);

}  // namespace nimbrel
