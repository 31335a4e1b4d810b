#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "fetch/fetch_id.h"
#include "fetch/observation/observation.h"
#include "fetch/shared_flag.h"
#include "platform/http_client.h"
#include "settings/settings.h"

namespace nimbrel {

inline constexpr std::size_t ObservationMaxBodyBytes = 4 * 1024 * 1024;

// Which stations one observation fetch asks.
struct ObservationRequest {
    bool TryAllStations = true;
    int StationNumber = 1;  // 1 to 5, when TryAllStations is false
};

// What one observation fetch asks for and needs, copied when it starts.
struct ObservationFetchContext {
    FetchId id = 0;
    ObservationRequest request;
    StationSlots stations;
    platform::ProxySettings proxy;
    QString observationServer;  // the ObservationServer setting
    bool compactScreen = false;
    platform::HttpLimits limits{.maxBodyBytes = ObservationMaxBodyBytes};
    SharedFlag connectionRefused;     // never null
    std::function<bool()> cancelled;  // optional; true abandons the download under way
};

ObservationFetchContext MakeObservationFetchContext(const Settings& settings, bool compactScreen,
                                                    SharedFlag connectionRefused);

// One station's download: its report, or why there is none.
struct StationDownload {
    std::optional<QString> report;
    QString failure;  // without control characters; empty with a report
};

// The report of one station; a code that is not 4 characters long fetches "KNYC". One failed
// request is repeated at once; nothing after two failures.
StationDownload DownloadObservation(const QString& code, const ObservationFetchContext& context);

// Slots 1 to 5 in turn until a report yields a temperature, passing over unused slots (no code
// and no name), or slot stationNumber alone.
FetchOutcome FetchWeather(const ObservationFetchContext& context, bool tryAllStations,
                          int stationNumber);

}  // namespace nimbrel
