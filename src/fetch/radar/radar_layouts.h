#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <mutex>
#include <optional>

namespace nimbrel {

// How a radar server lays out its pictures: the classic "/ridge/" tree of layers and listings, or
// today's ten stills per site under "/ridge/standard/".
enum class RadarLayout { ClassicTree, Stills };

// "classic tree" or "today's stills"
QString RadarLayoutName(RadarLayout layout);

// Which layout each radar server last answered in, so that later fetches go straight to it. Shared
// by the fetches of a run, which may overlap.
class RadarLayoutMemory {
public:
    // The layouts to ask the server for, in turn: the one it last answered in, then the other;
    // the classic tree first for a server not heard from yet.
    std::array<RadarLayout, 2> Order(const QString& server) const;
    // What the server last answered in; the NWS radar host keeps today's stills before it has
    // answered, since its classic tree was retired.
    std::optional<RadarLayout> Known(const QString& server) const;
    bool KeepsStills(const QString& server) const { return Known(server) == RadarLayout::Stills; }
    void Answered(const QString& server, RadarLayout layout);

private:
    mutable std::mutex mutex_;
    QHash<QString, RadarLayout> layouts_;  // by the server's URL base
};

}  // namespace nimbrel
