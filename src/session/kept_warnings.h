#pragma once

#include <QDateTime>
#include <QString>

#include "fetch/alerts/active_alerts.h"
#include "fetch/warning_kinds.h"

namespace nimbrel {

// The warnings on show. A warning stays until its own expiry or until an answer replaces it: a
// failed refresh must not look like clear skies.
class KeptWarnings {
public:
    // What an answer says is in force now, and until when (a kind without an expiry stays until
    // the next answer: a warnings picture tells no expiry).
    void Replace(const WarningKinds& kinds, const WarningExpiries& expiries = {});
    // Drops the kinds whose expiry has passed; true when any went.
    bool DropExpired(const QDateTime& now);
    const WarningKinds& Kinds() const { return kinds_; }

private:
    WarningKinds kinds_;
    WarningExpiries expiries_;
};

// The line over the radar that tells what could not be refreshed; empty when everything was.
QString RefreshNoticeText(bool radarStale, bool warningsUnknown);

}  // namespace nimbrel
