#pragma once

#include <QString>
#include <optional>

namespace nimbrel {

double SinDeg(double degrees);
double CosDeg(double degrees);
double ArcCosDeg(double value);
double KmToMiles(double kilometres);
double MilesToKm(double miles);

// Great-circle distance in statute miles on a sphere of mean Earth radius.
double GreatCircleMiles(double lat1, double lon1, double lat2, double lon2);

double DmsToDegrees(int degrees, int minutes, int seconds);

// Decimal degrees, or nothing for parts out of range.
std::optional<double> TryDmsToDegrees(int degrees, int minutes, int seconds, bool latitude);

}  // namespace nimbrel
