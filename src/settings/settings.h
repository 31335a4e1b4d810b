#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "util/date_time.h"

namespace nimbrel {

namespace platform {
class RegistryStore;
}

// 0x00BBGGRR, red in the lowest byte.
using Colour = std::uint32_t;

inline constexpr int StationCodeLength = 4;
inline constexpr int SettingTextLength = 128;

struct StationRecord {
    QString code;  // at most 4 characters, upper case, may be empty
    QString name;  // at most 128 characters
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;  // feet
};

inline constexpr int StationSlotCount = 5;

// Where NOAA serves the decoded reports today.
// The GeoServer behind the NWS radar viewer, and the server of the NWS radar stills.
inline constexpr const char* TodaysMapServer = "https://opengeo.ncep.noaa.gov/geoserver";
inline constexpr const char* TodaysStillsServer = "https://radar.weather.gov";
// The public map services that draw the map under the radar, all US government works: USGS The
// National Map's shaded relief, the Census Bureau's TIGERweb and The National Map's hydrography.
inline constexpr const char* TodaysTopoServer =
    "https://basemap.nationalmap.gov/arcgis/services/USGSShadedReliefOnly/MapServer/WMSServer";
inline constexpr const char* TodaysTigerServer =
    "https://tigerweb.geo.census.gov/arcgis/services/TIGERweb/tigerWMS_Current/MapServer/WMSServer";
inline constexpr const char* TodaysHydrographyServer =
    "https://hydro.nationalmap.gov/arcgis/services/nhd/MapServer/WMSServer";
inline constexpr const char* TodaysObservationServer =
    "https://tgftp.nws.noaa.gov/data/observations/metar/decoded/";

// Slot 1 (index 0) is the station chosen last.
using StationSlots = std::array<StationRecord, StationSlotCount>;

// The default of slot 1: New York City, Central Park.
inline StationRecord DefaultStation()
{
    return {QStringLiteral("KNYC"), QStringLiteral("New York City, Central Park"), 40.783333,
            -73.966666, 48.0};
}

// Everything the user chooses, with its defaults. Fields carry their stored value names.
struct Settings {
    bool SaveOnExit = true;
    int RadarLocationBoxIndex = 106;
    int RadarReflectivityBoxIndex = 1;
    bool AnimateRadar = false;
    bool TopoBoxChecked = true;
    bool RadarBoxChecked = true;
    bool CountiesBoxChecked = true;
    bool RiversBoxChecked = true;
    bool HighwaysBoxChecked = true;
    bool CitiesBoxChecked = true;
    bool WarningsBoxChecked = true;
    bool RangeRingBoxChecked = true;
    bool LegendBoxChecked = true;
    bool WarningsTextBoxChecked = true;
    int UpdateMinutes = 6;
    // Kept for the settings file and its dialog box only: the refresh runs every UpdateMinutes
    // whatever its value, as it always has.
    bool UpdateOn = true;
    int DayIndex = 0;
    int TimeIndex = 0;
    int DateIndex = 1;
    bool ShowSecs = false;
    char TemperatureUnits = 'F';
    char WindSpeedUnits = 'M';
    StationSlots Stations{DefaultStation()};  // WeatherStationCode1.., Name, Lat, Lon, Alt
    QString CountryName;
    QString StateName;
    int StateBoxItemIndex = 33;
    int CountryBoxItemIndex = 0;
    int PlaceListItemIndex = 18;
    bool UseProxyServer = false;
    QString ProxyServer;
    int ProxyPort = 80;
    QString ProxyUserName;
    QString ProxyPassword;
    Colour TimeColor = 0x00FFFFFF;
    Colour TemperatureColor = 0x00FFFF00;
    Colour BackgroundColor = 0;
    bool CenterDisplay = true;
    int RadarSliderPosition = 0;
    bool ShowClock = true;
    bool ShowTemperature = true;
    bool ShowBottomText = true;
    DateTime UserSetSirenDT = 0;
    bool TornadoSiren = true;
    bool ShowDay = true;
    bool ShowDate = true;
    bool ShowRadar = true;
    bool ShowHints = true;
    // The whole display scaled to the largest size its monitor holds, keeping its shape.
    bool ScaleToScreen = true;
    // The monitor the display is drawn on, by the name the window system gives it (as
    // `xrandr --listmonitors` shows it); empty, or one that is not there: the primary.
    QString Monitor;
    // The reports: host or host:port (the classic /pub/data/... path follows), or a URL base
    // that CODE.TXT follows.
    QString ObservationServer = QString::fromLatin1(TodaysObservationServer);
    // The radar servers in the order they are tried: host, host:port, or a URL base before /ridge/
    // or before a map service's /{site}/ows. The NWS map service first, its stills as a fall-back.
    QString RadarServer1 = QString::fromLatin1(TodaysMapServer);
    QString RadarServer2 = QString::fromLatin1(TodaysStillsServer);
    QString RadarServer3;
    // The NWS alerts service: a URL base that /alerts/active follows.
    QString AlertsServer = QStringLiteral("https://api.weather.gov");
    // The WMS endpoints of the map layers under the radar; empty leaves that layer out.
    QString TopoServer = QString::fromLatin1(TodaysTopoServer);
    QString CountiesServer = QString::fromLatin1(TodaysTigerServer);
    QString HighwaysServer = QString::fromLatin1(TodaysTigerServer);
    QString RiversServer = QString::fromLatin1(TodaysHydrographyServer);
    QString CitiesServer = QString::fromLatin1(TodaysTigerServer);
};

}  // namespace nimbrel
