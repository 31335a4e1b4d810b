#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>

namespace nimbrel::radar_data {

struct RadarTreeOptions {
    QStringList sites{QStringLiteral("OKX")};  // upper case
    QStringList products{QStringLiteral("N0R"), QStringLiteral("N0Z")};
    int steps = 12;
    QDateTime newest;  // UTC time of the newest step
    int minutesApart = 5;
};

// Each file by its path, which begins with "/ridge/".
using RadarFiles = std::map<QString, QByteArray>;

// The seed of a site's map, the same in every run and in both layouts.
unsigned SeedOf(const QString& site);

// "Long" for the long-range reflectivity N0Z, "Short" for every other product.
QString RangeWordOf(const QString& product);

// The names of one time step, as the servers write them: the site, "_", yyyymmdd, "_", hhmm, ...
QString FrameFileName(const QString& site, const QDateTime& utc, const QString& product);
QString LegendFileName(const QString& site, const QDateTime& utc, const QString& product);
QString WarningsFileName(const QString& site, const QDateTime& utc, const QString& range);

// The whole tree: fixed layers at both ranges, and per product and time step the radar image,
// legend and warnings. The newest step of each site holds a tornado warning.
RadarFiles MakeRadarTree(const RadarTreeOptions& options);

}  // namespace nimbrel::radar_data
