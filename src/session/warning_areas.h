#pragma once

#include <QDateTime>
#include <QImage>
#include <QPolygonF>
#include <vector>

#include "fetch/alerts/active_alerts.h"
#include "fetch/warning_kinds.h"
#include "sites/radar_site_geo.h"

namespace nimbrel {

// The pixels of a ring of positions in a frame of that georeference (LonLatToXY for each).
QPolygonF RingToPixels(const GeoRing& ring, const ScaledPosition& georeference);

// The part of a closed polygon within the frame's pixels (columns 0 to 599, rows 0 to 549): a
// polygon over the edge follows the edge. Empty when none of it lies within.
QPolygonF ClipToFrame(const QPolygonF& polygon);

// The warnings layer of a frame: each warning in force at `nowUtc` outlined in its kind's mark
// colour and lightly filled with it, clipped to the frame; transparent elsewhere. The outline's
// pixels carry the mark exactly, so the colour detection finds the kind.
QImage DrawWarningAreas(const std::vector<WarningArea>& areas, const ScaledPosition& georeference,
                        const QDateTime& nowUtc);

// The kinds the colour detection finds in a warnings layer laid on black, as in a warnings picture.
WarningKinds DetectWarningAreas(const QImage& warningsLayer);

}  // namespace nimbrel
