/*
 * Downloads station reports and picks the first that yields a temperature.
 * MakeObservationFetchContext copies the settings a fetch needs, FetchWeather walks the slots, and
 * DownloadObservation asks for one station, repeating a failed request once. Failures travel as
 * text, and a refused connection is also signalled through the shared flag.
 */
#include "fetch/observation/observation_download.h"

#include <algorithm>

#include "fetch/download_failure.h"
#include "fetch/observation/observation_report.h"
#include "fetch/observation/observation_server.h"
#include "fetch/proxy_rule.h"

namespace nimbrel {
namespace {

constexpr int AttemptsPerDownload = 2;

bool IsUnused(const StationRecord& station)
{
    return station.code.isEmpty() && station.name.isEmpty();
}

StationDownload Failed(const QString& failure) { return {std::nullopt, failure}; }

}  // namespace

// The id, request and cancelled members keep their defaults here; a fetch that needs them must
// have them set afterwards.
ObservationFetchContext MakeObservationFetchContext(const Settings& settings, bool compactScreen,
                                                    SharedFlag connectionRefused)
{
    ObservationFetchContext context;
    context.stations = settings.Stations;
    context.proxy = ProxyFromSettings(settings);
    context.observationServer = settings.ObservationServer;
    context.compactScreen = compactScreen;
    context.connectionRefused = std::move(connectionRefused);
    return context;
}

StationDownload DownloadObservation(const QString& code, const ObservationFetchContext& context)
{
    // Cleared for every station, so after a fetch over several slots the flag speaks for the last
    // station downloaded, not for an earlier one.
    context.connectionRefused->store(false);
    if (context.compactScreen) {
        return Failed(QStringLiteral("a compact screen shows no conditions"));
    }
    const std::optional<QString> baseUrl = ObservationBaseUrl(context.observationServer);
    if (!baseUrl) {
        return Failed(QStringLiteral("the setting ObservationServer is not usable"));
    }
    // Used for the URL and the failure text alike, so a message names the station really asked,
    // which may differ from the slot's code.
    const QString station = RequestedCode(code);
    platform::HttpClient client;
    client.SetProxy(context.proxy);
    client.SetLimits(context.limits);
    if (context.cancelled) {
        client.SetAbortCheck(context.cancelled);
    }
    const QString url = ObservationUrl(*baseUrl, station);
    // Has no end condition because the body returns: on success, on an abort, or when attempt 2
    // fails. Only the last error sets the flag, so a refusal followed by a timeout leaves it
    // false.
    for (int attempt = 1;; ++attempt) {
        try {
            return {QString::fromLatin1(client.Get(url)), QString()};
        } catch (const platform::HttpError& error) {
            const bool abandoned = error.Kind() == platform::HttpErrorKind::Aborted;
            if (attempt == AttemptsPerDownload || abandoned) {
                if (error.Kind() == platform::HttpErrorKind::Refused) {
                    context.connectionRefused->store(true);
                }
                return Failed(DownloadFailureText(station, error));
            }
        }
    }
}

FetchOutcome FetchWeather(const ObservationFetchContext& context, bool tryAllStations,
                          int stationNumber)
{
    // A single slot gives a range of one: 3 runs from 3 to 3. A number outside the table gives an
    // empty range, as 0 runs from 1 to 0 and 7 from 7 to 5, and the outcome is NoStationText.
    const int first = std::max(tryAllStations ? 1 : stationNumber, 1);
    const int last = std::min(tryAllStations ? StationSlotCount : stationNumber, StationSlotCount);
    FetchOutcome outcome{std::nullopt, NoStationText()};
    for (int slot = first; slot <= last; ++slot) {
        if (context.cancelled && context.cancelled()) {
            break;
        }
        const StationRecord& station = context.stations[static_cast<std::size_t>(slot - 1)];
        // Applies to the walk over all slots only; a slot asked for by number is downloaded even
        // when unused.
        if (tryAllStations && IsUnused(station)) {
            continue;
        }
        const StationDownload download = DownloadObservation(station.code, context);
        if (!download.report) {
            outcome.failure = download.failure;
            continue;
        }
        if (const std::optional<double> temperature = ExtractTemp(*download.report)) {
            return {FetchResult{slot, *temperature, station.name, *download.report}, QString()};
        }
        // A report without a temperature counts as a failure, and the walk goes on. Each failure
        // replaces the one before, so the caller sees the last.
        outcome.failure = NoTemperatureText(RequestedCode(station.code));
    }
    return outcome;
}

}  // namespace nimbrel
