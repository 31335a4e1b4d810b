#include "fetch/observation_server.h"

#include <QUrl>

namespace nimbrel {
namespace {

constexpr int MaxPort = 65535;

bool StartsWithScheme(const QString& value)
{
    return value.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           value.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// A server URL names a host and perhaps a port, and carries no user, query or fragment.
bool IsServerUrl(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() && !url.hasQuery() &&
           !url.hasFragment() && url.port() != 0 && url.port() <= MaxPort;
}

}  // namespace

std::optional<QString> ObservationBaseUrl(const QString& setting)
{
    const QString value = setting.trimmed();
    const bool baseUrl = StartsWithScheme(value);
    const QString path = QLatin1String(ObservationReportPath);
    QUrl url(baseUrl ? value : QStringLiteral("http://") + value + path, QUrl::StrictMode);
    // A host form must add nothing but the fixed path: no path, query or user of its own.
    if (!IsServerUrl(url) || (!baseUrl && url.path() != path)) {
        return std::nullopt;
    }
    if (!url.path().endsWith(u'/')) {
        url.setPath(url.path() + u'/');
    }
    return url.toString(QUrl::FullyEncoded);
}

QString InvalidObservationServerText(const QString& setting)
{
    return QStringLiteral(
               "the setting ObservationServer \"%1\" is neither a host, host:port nor an "
               "http:// or https:// URL, so no observation can be fetched")
        .arg(setting);
}

}  // namespace nimbrel
