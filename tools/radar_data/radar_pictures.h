#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QSize>

namespace nimbrel::radar_data {

inline constexpr QSize RadarPictureSize{600, 550};

// The fixed map layers drawn over the radar image, each on a transparent black ground.
enum class Overlay { County, Rivers, Highways, Cities, RangeRing };

// Terrain in greens and browns; `seed` varies it per site.
QByteArray TopoJpeg(unsigned seed);
QByteArray OverlayGif(Overlay overlay, unsigned seed);
// Storm cells in the NWS reflectivity colours; they move east by north-east from step to step.
QByteArray RadarGif(int step, unsigned seed);
// A colour bar and the time of the step in UTC.
QByteArray LegendGif(const QDateTime& utc);
// Warning areas in the four warning colours; a tornado warning only when `tornado` is set.
QByteArray WarningsGif(int step, bool tornado);

}  // namespace nimbrel::radar_data
