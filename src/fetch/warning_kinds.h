#pragma once

namespace nimbrel {

// The kinds of warning in force: found by the colours of the radar's warnings layer, or read from
// the alerts service.
struct WarningKinds {
    bool Tornado = false;
    bool SevereThunderstorm = false;
    bool Marine = false;
    bool FlashFlood = false;

    bool Any() const { return Tornado || SevereThunderstorm || Marine || FlashFlood; }
};

}  // namespace nimbrel
