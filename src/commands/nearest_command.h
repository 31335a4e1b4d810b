#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "directory/directory_line.h"

namespace nimbrel {

// A position given as "LAT,LON" in decimal degrees, north and east positive, or why the text is
// none.
struct PositionReading {
    std::optional<GeoPosition> position;
    QString error;
};

PositionReading ReadPosition(const QString& text);

// The station nearest to origin as `--nearest` prints it: code, name, state or province (empty
// elsewhere), country and kilometres, tab-separated; empty when no station has a position.
QString NearestStationText(const QStringList& directory, GeoPosition origin);

// `nimbrel --nearest LAT,LON` over the built-in directory; returns the exit status, 1 for a text
// that is no position on the globe.
int RunNearest(const QString& position);

}  // namespace nimbrel
