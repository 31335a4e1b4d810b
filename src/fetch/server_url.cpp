/*
 * Checks a server address typed as a setting and brings it to one form, without a slash at the
 * end, to which paths can be appended.
 */
#include "fetch/server_url.h"

namespace nimbrel {

namespace {

constexpr int MaxPort = 65535;

}  // namespace

bool StartsWithHttpScheme(const QString& value)
{
    return value.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           value.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool IsServerUrl(const QUrl& url)
{
    // port() is -1 when the URL names none, which passes.
    return url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() && !url.hasQuery() &&
           !url.hasFragment() && url.port() != 0 && url.port() <= MaxPort;
}

std::optional<QString> ServiceBaseUrl(const QString& setting)
{
    const QString value = setting.trimmed();
    const bool baseUrl = StartsWithHttpScheme(value);
    QUrl url(baseUrl ? value : QStringLiteral("http://") + value, QUrl::StrictMode);
    if (!IsServerUrl(url) || (!baseUrl && !url.path().isEmpty())) {
        return std::nullopt;
    }
    QString base = url.toString(QUrl::FullyEncoded);
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    return base;
}

}  // namespace nimbrel
