/*
 * Ties each map layer to its settings and to the titles its service uses, all in one table behind
 * SourceOf. The settings functions read address and box through that table, and MapLayerNamesOf
 * turns the titles into the layer names a service lists in its capabilities.
 */
#include "fetch/radar/map_layer_sources.h"

#include <QStringList>

namespace nimbrel {

namespace {

struct MapLayerSource {
    const char* name;
    // Pointers to members: the table names which setting to read, and the caller's Settings object
    // supplies the value.
    QString Settings::*server;
    bool Settings::*checked;
    // The titles the services give their layers, bottom first: TIGERweb's boundaries, roads and
    // places, the hydrography's large-scale rivers and lakes (the small streams would cover the
    // map at this scale), the single layer of the shaded relief.
    std::array<const char*, 2> titles;  // nullptr: none
};

const MapLayerSource& SourceOf(MapLayerKind kind)
{
    // The enum value is the index, so the rows must stand in the order of MapLayerKind.
    static const std::array<MapLayerSource, MapLayerKindCount> sources{{
        {"Topo",
         &Settings::TopoServer,
         &Settings::TopoBoxChecked,
         {"USGSShadedReliefOnly", nullptr}},
        {"Counties",
         &Settings::CountiesServer,
         &Settings::CountiesBoxChecked,
         {"Counties", "States"}},
        {"Rivers",
         &Settings::RiversServer,
         &Settings::RiversBoxChecked,
         {"Large Scale Waterbodies", "Large Scale Rivers"}},
        {"Highways",
         &Settings::HighwaysServer,
         &Settings::HighwaysBoxChecked,
         {"Secondary Roads", "Primary Roads"}},
        {"Cities",
         &Settings::CitiesServer,
         &Settings::CitiesBoxChecked,
         {"Incorporated Places", nullptr}},
    }};
    return sources[static_cast<std::size_t>(kind)];
}

}  // namespace

const char* MapLayerName(MapLayerKind kind) { return SourceOf(kind).name; }

const QString& MapLayerServer(const Settings& settings, MapLayerKind kind)
{
    return settings.*SourceOf(kind).server;
}

bool MapLayerChecked(const Settings& settings, MapLayerKind kind)
{
    return settings.*SourceOf(kind).checked;
}

bool MapLayerWanted(const Settings& settings, MapLayerKind kind)
{
    // An address of nothing but spaces counts as not set.
    return MapLayerChecked(settings, kind) && !MapLayerServer(settings, kind).trimmed().isEmpty();
}

QString MapLayerNamesOf(const WmsCapabilities& capabilities, MapLayerKind kind)
{
    QStringList names;
    // The outer loop follows the table, so the order is bottom first however the service lists its
    // layers: "States" named "0" and "Counties" named "1" give "1,0". A title the service lacks is
    // left out, and the other may still be drawn.
    for (const char* title : SourceOf(kind).titles) {
        if (title == nullptr) {
            continue;
        }
        for (const WmsLayer& layer : capabilities.layers) {
            if (layer.title.compare(QLatin1String(title), Qt::CaseInsensitive) == 0) {
                names.append(layer.name);
                // The first layer with the title wins, so a repeated title adds one name.
                break;
            }
        }
    }
    return names.join(u',');
}

}  // namespace nimbrel
