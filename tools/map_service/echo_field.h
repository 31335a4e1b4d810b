#pragma once

#include <QDateTime>
#include <optional>

namespace nimbrel::map_service {

// The offline radar's weather: storm cells scattered over the globe that grow, fade and drift
// east by north-east, a function of longitude, latitude and time alone. Every box, site and range
// thus shows the same storms where they meet. Positions in degrees, east and north positive.

// The reflectivity in dBZ; 0 where there is no echo.
double ReflectivityAt(const QDateTime& utc, double longitude, double latitude);

// The weakest reflectivity the maps draw: below it a pixel stays transparent.
inline constexpr double EchoThresholdDbz = 5.0;

// Whether the radar maps show an echo at this place and time (every product draws there).
bool HasEcho(const QDateTime& utc, double longitude, double latitude);

// The radial velocity in knots (positive away from the radar, taken as eastward: each storm
// turns, its eastern half receding); nothing where there is no echo.
std::optional<double> VelocityAt(const QDateTime& utc, double longitude, double latitude);

// The rain that fell in the `hours` before `utc`, in inches (Marshall-Palmer from the
// reflectivity).
double RainfallAt(const QDateTime& utc, double longitude, double latitude, double hours);

// The hydrometeor class the dual-polarisation radar would find.
enum class Hydrometeor { None, Biological, LightRain, HeavyRain, Graupel, Hail };
Hydrometeor HydrometeorAt(const QDateTime& utc, double longitude, double latitude);

}  // namespace nimbrel::map_service
