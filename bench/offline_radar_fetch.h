#pragma once

// One radar fetch of the default site from the offline weather server, as the saver's radar feed
// starts it, for the benchmarks.

#include <QString>

#include "fetch/radar/radar_fetch_receiver.h"
#include "settings/settings.h"

namespace nimbrel::bench {

// The classic tree; today's stills and the alerts; the map service with the map layers from the
// server's layer services; the same with every map layer box off.
enum class RadarLayoutChoice { Classic, Stills, Map, MapWithoutLayers };

// The settings of a user whose radar comes from the offline weather server at `host`
// ("127.0.0.1:PORT") in that layout, with no fall-back.
Settings OfflineRadarSettings(RadarLayoutChoice layout, const QString& host);

// Takes nothing; a benchmark keeps what it needs by overriding.
class IgnoredRadarFetch : public RadarFetchReceiver {
public:
    void RadarFetchProgress(RadarFetchId, int) override {}
    void RadarFrameFetched(RadarFetchId, int, const RadarLayers&) override {}
    void RadarStillsFetched(RadarFetchId, const RadarStills&) override {}
    void RadarMapFetched(RadarFetchId, const MapFrames&) override {}
    void RadarAlertsFetched(RadarFetchId, const AlertsOutcome&) override {}
    void RadarFramesComplete(RadarFetchId, bool) override {}
    void RadarThreadEnded(RadarFetchId) override {}
    void RadarConnectionRefused() override {}
};

// Fetches the animated radar of the default site once, as a refresh after a run's first does (the
// server's layout known, nothing else), handing everything to the receiver; returns when the
// fetch has ended.
void FetchRadarOnce(RadarLayoutChoice layout, const Settings& settings,
                    RadarFetchReceiver& receiver);

}  // namespace nimbrel::bench
