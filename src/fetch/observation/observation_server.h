#pragma once

#include <QString>
#include <optional>

namespace nimbrel {

// Where reports lie on a server that keeps the NOAA layout: a host's path, followed by CODE.TXT.
inline constexpr const char* ObservationReportPath = "/pub/data/observations/metar/decoded/";

// The URL that a station's code and ".TXT" are appended to, read from the ObservationServer
// setting (spaces around it do not count): "host" or "host:port" get ObservationReportPath; a
// base URL "http://" or "https://", host, optional port and path is taken as it stands, with a
// "/" added when its path lacks one at the end. Nothing when the value is none of these.
std::optional<QString> ObservationBaseUrl(const QString& setting);

// The code a slot's download asks for, in upper case: a code that is not 4 characters long asks
// for "KNYC".
QString RequestedCode(const QString& code);

// The URL of a station's report under a base from ObservationBaseUrl.
QString ObservationUrl(const QString& baseUrl, const QString& code);

// The stderr text for a setting that ObservationBaseUrl does not accept.
QString InvalidObservationServerText(const QString& setting);

}  // namespace nimbrel
