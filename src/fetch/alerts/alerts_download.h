#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "fetch/alerts/active_alerts.h"
#include "platform/http_client.h"

namespace nimbrel {

// The alerts service answers in GeoJSON when asked for it.
inline constexpr const char* GeoJsonMediaType = "application/geo+json";

// The alerts in force that can name one of the warning kinds: the actual ones, new or updated,
// of the four warning events. The answer is filtered again all the same.
inline constexpr const char* ActiveAlertsQuery =
    "/alerts/active?status=actual&message_type=alert,update"
    "&event=Tornado%20Warning,Severe%20Thunderstorm%20Warning,Flash%20Flood%20Warning,"
    "Special%20Marine%20Warning";

// On a day of outbreaks the whole answer runs to megabytes, and it is what carries the tornado
// warnings: the alerts have a size limit of their own, above the radar pictures'.
inline constexpr std::size_t AlertsMaxBodyBytes = 16 * 1024 * 1024;

// `limits` with the alerts' own size limit.
platform::HttpLimits AlertsLimits(platform::HttpLimits limits);

// Why a request to the alerts service failed, in words that name the alerts.
QString AlertsFailureCause(const platform::HttpError& error);

// The URL of the active alerts of an AlertsServer setting (a URL base, or host or host:port for
// plain HTTP); nothing when the setting is none of these.
std::optional<QString> ActiveAlertsUrl(const QString& alertsServer);

// Asks the alerts service once with `client`, which the caller has given the proxy, limits (see
// AlertsLimits) and abort check; the client then also asks for GeoJSON and follows redirects in its
// later requests, so give it one of its own. `area` is what the radar picture shows
// (SitePictureBox, FrameBox).
AlertsOutcome DownloadAlerts(platform::HttpClient& client, const QString& alertsServer,
                             const GeoBox& area, const QDateTime& now);

}  // namespace nimbrel
