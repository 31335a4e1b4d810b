/*
 * Builds report URLs in two steps: ObservationBaseUrl checks the setting and brings it to an
 * encoded base ending in "/", and ObservationUrl appends a station's file name to that base.
 * RequestedCode supplies the code to ask for.
 */
#include "fetch/observation/observation_server.h"

#include "fetch/server_url.h"
#include "settings/settings.h"

namespace nimbrel {

std::optional<QString> ObservationBaseUrl(const QString& setting)
{
    const QString value = setting.trimmed();
    const bool baseUrl = StartsWithHttpScheme(value);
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

QString RequestedCode(const QString& code)
{
    return (code.size() == StationCodeLength ? code : QStringLiteral("KNYC")).toUpper();
}

QString ObservationUrl(const QString& baseUrl, const QString& code)
{
    // Encoding turns a "/" in the code into "%2F", so the code stays one path segment.
    const QByteArray station = QUrl::toPercentEncoding(code);
    return baseUrl + QString::fromLatin1(station) + QStringLiteral(".TXT");
}

QString InvalidObservationServerText(const QString& setting)
{
    return QStringLiteral(
               "the setting ObservationServer \"%1\" is neither a host, host:port nor an "
               "http:// or https:// URL, so no observation can be fetched")
        .arg(setting);
}

}  // namespace nimbrel
