#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QSize>
#include <array>

namespace nimbrel::radar_data {

inline constexpr QSize RadarPictureSize{600, 550};

// The fixed map layers drawn over the radar image, each on a transparent black ground.
enum class Overlay { County, Rivers, Highways, Cities, RangeRing };

// The pictures below before they are encoded; the layers lie on black, which stands for
// transparent.
QImage TopoImage(unsigned seed);
QImage OverlayImage(Overlay overlay, unsigned seed);
QImage RadarImage(int step, unsigned seed);

// The reflectivity scale of the legend, weakest first.
const std::array<QRgb, 12>& ReflectivityColours();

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
