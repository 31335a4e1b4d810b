/*
 * Fetches station reports over HTTP and picks the first that yields a temperature.
 * MakeFetchContext copies what a fetch needs out of the settings, FetchWeather walks the station
 * slots, and DownloadObservation gets one report, trying twice. The connectionRefused flag is
 * shared with the caller and must be set in the context, as each download writes to it.
 */
#include "fetch/observation_download.h"

#include <QUrl>
#include <algorithm>

#include "fetch/observation_report.h"
#include "fetch/proxy_rule.h"

namespace nimbrel {
namespace {

constexpr int AttemptsPerDownload = 2;

QString ObservationUrl(const QString& server, const QString& code)
{
    const QByteArray station = QUrl::toPercentEncoding(code.toUpper());
    return QStringLiteral("http://") + server +
           QStringLiteral("/pub/data/observations/metar/decoded/") + QString::fromLatin1(station) +
           QStringLiteral(".TXT");
}

// The refusal is recognised by its code within the error's message, so that text has to keep
// carrying it.
bool IsRefusal(const platform::HttpError& error)
{
    return QString::fromStdString(error.what())
        .contains(QLatin1String(platform::ConnectionRefusedCode));
}

}  // namespace

FetchContext MakeFetchContext(const Settings& settings, bool compactScreen,
                              SharedFlag connectionRefused)
{
    FetchContext context;
    context.stations = settings.Stations;
    context.proxy = ProxyFromSettings(settings);
    context.observationServer = settings.ObservationServer;
    context.compactScreen = compactScreen;
    context.connectionRefused = std::move(connectionRefused);
    return context;
}

std::optional<QString> DownloadObservation(const QString& code, const FetchContext& context)
{
    // Cleared for each download, so after a walk over several slots the flag tells only about the
    // last one tried.
    context.connectionRefused->store(false);
    if (context.compactScreen) {
        return std::nullopt;
    }
    const QString station = code.size() == StationCodeLength ? code : QStringLiteral("KNYC");
    platform::HttpClient client;
    client.SetProxy(context.proxy);
    client.SetLimits(context.limits);
    if (context.cancelled) {
        client.SetAbortCheck(context.cancelled);
    }
    const QString url = ObservationUrl(context.observationServer, station);
    // The loop has no end condition: it leaves by returning the report or, after the second
    // HttpError, nothing.
    for (int attempt = 1;; ++attempt) {
        try {
            return QString::fromLatin1(client.Get(url));
        } catch (const platform::HttpError& error) {
            if (attempt == AttemptsPerDownload) {
                if (IsRefusal(error)) {
                    context.connectionRefused->store(true);
                }
                return std::nullopt;
            }
        }
    }
}

std::optional<FetchResult> FetchWeather(const FetchContext& context, bool tryAllStations,
                                        int stationNumber)
{
    const int first = tryAllStations ? 1 : stationNumber;
    const int last = tryAllStations ? StationSlotCount : stationNumber;
    // The bounds keep slot - 1 inside the station list: a single stationNumber of 0 gives the
    // range 1 to 0, which runs no download.
    for (int slot = std::max(first, 1); slot <= std::min(last, StationSlotCount); ++slot) {
        const StationRecord& station = context.stations[static_cast<std::size_t>(slot - 1)];
        const std::optional<QString> report = DownloadObservation(station.code, context);
        if (!report) {
            continue;
        }
        // A report without a readable temperature counts as a miss, and the walk goes on to the
        // next slot.
        if (const std::optional<double> temperature = ExtractTemp(*report)) {
            return FetchResult{slot, *temperature, station.name, *report};
        }
    }
    return std::nullopt;
}

}  // namespace nimbrel
