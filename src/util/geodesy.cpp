/*
 * Does trigonometry in degrees, converts between kilometres and miles, and measures distances on a
 * sphere. The distance is found as an angle first, then scaled to kilometres and converted to
 * miles.
 */
#include "util/geodesy.h"

#include <algorithm>
#include <cmath>

namespace nimbrel {
namespace {

constexpr double RadiansPerDegree = 0.017453292519943295769;
constexpr double DegreesPerRadian = 57.295779513082320877;
// Pi times a radius of 6371 km, the length of a 180 degree arc.
constexpr double HalfEarthCircumferenceKm = 20015.086796020572722;
constexpr double MetresPerMile = 1609.344;

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

double SinDeg(double degrees) { return std::sin(degrees * RadiansPerDegree); }

double CosDeg(double degrees) { return std::cos(degrees * RadiansPerDegree); }

// The value must lie within [-1, 1]; outside it the result is NaN.
double ArcCosDeg(double value) { return std::acos(value) * DegreesPerRadian; }

double KmToMiles(double kilometres) { return kilometres * 1000 / MetresPerMile; }

double MilesToKm(double miles) { return miles * MetresPerMile / 1000; }

// Uses the spherical law of cosines. Two equator points 90 degrees apart have cosine 0, so the arc
// is 90 degrees, or about 10007.5 km and 6218.4 miles.
double GreatCircleMiles(double lat1, double lon1, double lat2, double lon2)
{
    const double cosine =
        SinDeg(lat1) * SinDeg(lat2) + CosDeg(lat1) * CosDeg(lat2) * CosDeg(lon2 - lon1);
    // Rounding can push the cosine just outside [-1, 1] for equal or opposite points.
    const double arcDegrees = ArcCosDeg(std::clamp(cosine, -1.0, 1.0));
    return KmToMiles(arcDegrees * HalfEarthCircumferenceKm / 180);
}

// The parts are simply added, so 40, 46, 48 gives 40.78; a sign belongs on the result, not on the
// degrees.
double DmsToDegrees(int degrees, int minutes, int seconds)
{
    return degrees + minutes / 60.0 + seconds / 3600.0;
}

std::optional<double> TryDmsToDegrees(int degrees, int minutes, int seconds, bool latitude)
{
    // Each part is checked on its own and 60 is allowed, so 10, 59, 60 gives 11 degrees.
    if (!InRange(degrees, 0, latitude ? 90 : 180) || !InRange(minutes, 0, 60) ||
        !InRange(seconds, 0, 60)) {
        return std::nullopt;
    }
    return DmsToDegrees(degrees, minutes, seconds);
}

}  // namespace nimbrel
