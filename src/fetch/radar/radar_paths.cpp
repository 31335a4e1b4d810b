/*
 * Builds the paths and addresses for radar pictures kept in directories by product, site and
 * range. The directory and overlay functions give paths that begin with a slash when their folder
 * does, and RadarUrl joins such a path to a server setting.
 */
#include "fetch/radar/radar_paths.h"

namespace nimbrel {

namespace {

constexpr int MaxUrlBaseLength = 135;

}  // namespace

QString RangeWord(const QString& productCode)
{
    return productCode == QStringLiteral("N0Z") ? QStringLiteral("Long") : QStringLiteral("Short");
}

RadarDirectories DirectoriesOf(const QString& productCode, const QString& siteCode)
{
    // The closing slash lets a file name from a listing be appended directly to the directory.
    const QString tail = u'/' + siteCode + u'/';
    return {QStringLiteral("/ridge/RadarImg/") + productCode + tail,
            QStringLiteral("/ridge/Legend/") + productCode + tail,
            QStringLiteral("/ridge/Warnings/") + RangeWord(productCode) + tail};
}

QString OverlayPath(const char* folder, const char* stem, const char* extension,
                    const QString& siteCode, const QString& range)
{
    return QLatin1String(folder) + range + u'/' + siteCode + u'_' + QLatin1String(stem) + range +
           QLatin1String(extension);
}

QString RadarUrl(const QString& host, const QString& path)
{
    QString base = host.contains(QStringLiteral("://")) ? host : QStringLiteral("http://") + host;
    base.truncate(MaxUrlBaseLength);
    // Comes after the cut, because cutting can itself leave a slash at the end. One slash is
    // removed, so "host/" and "/ridge" join without a double one.
    if (base.endsWith(u'/')) {
        base.chop(1);
    }
    return base + path;
}

std::array<QString, 3> RadarServers(const Settings& settings)
{
    return {settings.RadarServer1, settings.RadarServer2, settings.RadarServer3};
}

}  // namespace nimbrel
