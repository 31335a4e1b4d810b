#include "settings/retired_defaults.h"

namespace nimbrel {

void ReplaceRetiredDefaults(Settings& settings)
{
    const QString retiredObservationServer = QStringLiteral("tgftp.nws.noaa.gov");
    if (settings.ObservationServer.trimmed().compare(retiredObservationServer,
                                                     Qt::CaseInsensitive) == 0) {
        settings.ObservationServer = QString::fromLatin1(TodaysObservationServer);
    }
}

}  // namespace nimbrel
