/*
 * Compares the clock with the last refresh time plus the update period, and rearms a refresh on
 * request.
 */
#include "session/refresh_schedule.h"

namespace nimbrel {

bool RefreshSchedule::UpdateDue(DateTime now, int updateMinutes) const
{
    // Strictly later: at the exact end of the period nothing is due yet.
    return now > lastRefreshTime_ + updateMinutes * OneMinute;
}

void RefreshSchedule::RequestRefresh(DateTime t)
{
    lastRefreshTime_ = t;
    refreshDue_ = true;
}

}  // namespace nimbrel
