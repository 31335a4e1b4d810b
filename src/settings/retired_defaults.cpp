/*
 * Moves settings that still hold an earlier default server on to today's, and leaves others alone.
 * A second run changes nothing, because the new values no longer match the old defaults.
 */
#include "settings/retired_defaults.h"

namespace nimbrel {

void ReplaceRetiredDefaults(Settings& settings)
{
    const QString retiredObservationServer = QStringLiteral("tgftp.nws.noaa.gov");
    // The whole trimmed text must match, so the same host with a port or path is kept.
    if (settings.ObservationServer.trimmed().compare(retiredObservationServer,
                                                     Qt::CaseInsensitive) == 0) {
        settings.ObservationServer = QString::fromLatin1(TodaysObservationServer);
    }
    // A file without RadarServer2 has today's default there, the stills again.
    const auto isStills = [](const QString& server) {
        return server.trimmed().compare(QLatin1String(TodaysStillsServer), Qt::CaseInsensitive) ==
               0;
    };
    // The three slots are judged together: stills, empty, empty becomes map, stills, empty, while
    // a third server of any kind keeps all three as they are.
    const bool radarOfOldDefault =
        isStills(settings.RadarServer1) &&
        (settings.RadarServer2.trimmed().isEmpty() || isStills(settings.RadarServer2)) &&
        settings.RadarServer3.trimmed().isEmpty();
    if (radarOfOldDefault) {
        settings.RadarServer1 = QString::fromLatin1(TodaysMapServer);
        settings.RadarServer2 = QString::fromLatin1(TodaysStillsServer);
    }
}

}  // namespace nimbrel
