#pragma once

#include <QString>
#include <array>

#include "settings/settings.h"

namespace nimbrel {

// "Long" for the long-range reflectivity N0Z, "Short" for every other product code.
QString RangeWord(const QString& productCode);

// The three directories whose listings name the time steps of a fetch.
struct RadarDirectories {
    QString frames;
    QString legend;
    QString warnings;
};
RadarDirectories DirectoriesOf(const QString& productCode, const QString& siteCode);

// The path of a fixed layer: its folder, the range word, "/", the site, "_", its stem, the range
// word again and its extension ("/ridge/Overlays/County/Short/OKX_County_Short.gif").
QString OverlayPath(const char* folder, const char* stem, const char* extension,
                    const QString& siteCode, const QString& range);

// Plain HTTP to the host, followed by the path. The host may be a host name, host:port, or a URL
// base that the path follows; the part before the path is cut to 135 characters.
QString RadarUrl(const QString& host, const QString& path);

// "RadarServer1" to "RadarServer3", in the order they are tried.
std::array<QString, 3> RadarServers(const Settings& settings);

}  // namespace nimbrel
