#pragma once

#include "fetch/alerts/alerts_download.h"
#include "fetch/fetch_id.h"
#include "fetch/radar/radar_layers.h"
#include "fetch/radar/radar_map_service.h"
#include "fetch/radar/radar_stills.h"

namespace nimbrel {

using RadarFetchId = FetchId;

// What a radar fetch reports to the window thread. Each call runs inside a hand-over while the
// fetch waits, so the layers it passes stay the fetch's own until the call returns.
class RadarFetchReceiver {
public:
    virtual ~RadarFetchReceiver() = default;

    // Time step frameIndex (0 oldest, 9 newest) is about to be downloaded.
    virtual void RadarFetchProgress(RadarFetchId fetch, int frameIndex) = 0;
    // The layers of time step frameIndex have arrived.
    virtual void RadarFrameFetched(RadarFetchId fetch, int frameIndex,
                                   const RadarLayers& layers) = 0;
    // The server keeps today's stills (oldest first) instead of the classic tree's layers; the
    // warnings come from the alerts service, after them.
    virtual void RadarStillsFetched(RadarFetchId fetch, const RadarStills& stills) = 0;
    // A map service drew the frames (oldest first) with their georeference; the warnings come
    // from the alerts service, after them.
    virtual void RadarMapFetched(RadarFetchId fetch, const MapFrames& frames) = 0;
    // The alerts service answered, or failed (its warnings are then unknown).
    virtual void RadarAlertsFetched(RadarFetchId fetch, const AlertsOutcome& alerts) = 0;
    // The fetch is over; framesFetched when it found a listing and went through its time steps.
    virtual void RadarFramesComplete(RadarFetchId fetch, bool framesFetched) = 0;
    // The fetch ended, however it went (also when it was stopped or gave up).
    virtual void RadarThreadEnded(RadarFetchId fetch) = 0;
    // Nothing could be fetched because the servers refuse connections.
    virtual void RadarConnectionRefused() = 0;
};

}  // namespace nimbrel
