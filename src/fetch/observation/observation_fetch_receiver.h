#pragma once

#include "fetch/fetch_id.h"
#include "fetch/observation/observation_download.h"

namespace nimbrel {

// What an observation fetch reports to the window thread, inside a hand-over while the fetch
// waits.
class ObservationFetchReceiver {
public:
    virtual ~ObservationFetchReceiver() = default;

    // The fetch is over: the observation it brought, or why there is none.
    virtual void ObservationFetched(FetchId fetch, const FetchOutcome& outcome) = 0;
};

}  // namespace nimbrel
