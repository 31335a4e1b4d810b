#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "fetch/observation/observation.h"
#include "fetch/shared_flag.h"
#include "platform/http_client.h"
#include "settings/settings.h"

namespace nimbrel {

inline constexpr std::size_t ObservationMaxBodyBytes = 4 * 1024 * 1024;

// What one observation fetch needs, copied when it starts.
struct FetchContext {
    StationSlots stations;
    platform::ProxySettings proxy;
    QString observationServer;  // the ObservationServer setting
    bool compactScreen = false;
    platform::HttpLimits limits{.maxBodyBytes = ObservationMaxBodyBytes};
    SharedFlag connectionRefused;     // never null
    std::function<bool()> cancelled;  // optional; true abandons the download under way
};

FetchContext MakeFetchContext(const Settings& settings, bool compactScreen,
                              SharedFlag connectionRefused);

// One station's download: its report, or why there is none.
struct StationDownload {
    std::optional<QString> report;
    QString failure;  // without control characters; empty with a report
};

// The report of one station; a code that is not 4 characters long fetches "KNYC". One failed
// request is repeated at once; nothing after two failures.
StationDownload DownloadObservation(const QString& code, const FetchContext& context);

// Slots 1 to 5 in turn until a report yields a temperature, passing over unused slots (no code
// and no name), or slot stationNumber alone.
FetchOutcome FetchWeather(const FetchContext& context, bool tryAllStations, int stationNumber);

}  // namespace nimbrel
