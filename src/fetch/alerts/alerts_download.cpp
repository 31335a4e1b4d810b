/*
 * Fetches the active alerts and puts success and failure alike into one AlertsOutcome.
 * DownloadAlerts builds the URL from the setting, sends a single request and passes the body to
 * ReadActiveAlerts; an unusable setting or an HttpError comes back as failure text. The caller
 * sets the limits from AlertsLimits on the client beforehand.
 */
#include "fetch/alerts/alerts_download.h"

#include "fetch/download_failure.h"
#include "fetch/server_url.h"

namespace nimbrel {

std::optional<QString> ActiveAlertsUrl(const QString& alertsServer)
{
    const std::optional<QString> base = ServiceBaseUrl(alertsServer);
    if (!base) {
        return std::nullopt;
    }
    return *base + QLatin1String(ActiveAlertsQuery);
}

platform::HttpLimits AlertsLimits(platform::HttpLimits limits)
{
    limits.maxBodyBytes = AlertsMaxBodyBytes;
    return limits;
}

QString AlertsFailureCause(const platform::HttpError& error)
{
    // FailureCause words this case for a station report, so the alerts need their own text; 16 *
    // 1024 * 1024 bytes come out as "16 MiB".
    if (error.Kind() == platform::HttpErrorKind::TooLarge) {
        return QStringLiteral("the alerts answer is larger than %1 MiB")
            .arg(AlertsMaxBodyBytes / (1024 * 1024));
    }
    return FailureCause(error);
}

AlertsOutcome DownloadAlerts(platform::HttpClient& client, const QString& alertsServer,
                             const GeoBox& area, const QDateTime& now)
{
    const std::optional<QString> url = ActiveAlertsUrl(alertsServer);
    if (!url) {
        return {std::nullopt,
                QStringLiteral("the setting AlertsServer \"%1\" is not a URL").arg(alertsServer)};
    }
    const QString source = QStringLiteral("alerts from ") + *url + QStringLiteral(": ");
    client.SetRequestHeader(QStringLiteral("Accept"), QLatin1String(GeoJsonMediaType));
    client.SetFollowRedirects(true);
    try {
        AlertsOutcome outcome = ReadActiveAlerts(client.Get(*url), area, now);
        // ReadActiveAlerts is not given the URL, so its failure gets the same prefix here as a
        // failed request.
        if (!outcome.warnings) {
            outcome.failure.prepend(source);
        }
        return outcome;
    } catch (const platform::HttpError& error) {
        return {std::nullopt, source + AlertsFailureCause(error)};
    }
}

}  // namespace nimbrel
