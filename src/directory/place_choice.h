#pragma once

#include <QString>

#include "directory/station_directory.h"
#include "settings/settings.h"

namespace nimbrel {

// Where the chosen place stood in the location page's three lists.
struct PlaceListIndices {
    int country = 0;
    int state = 0;
    int place = 0;
};

// A click on a place: slots 1 to 4 move down to 2 to 5 and the place's line becomes slot 1 (its
// code, name, and position and altitude where the line has them; otherwise slot 1 keeps those of
// the slot before). The list indices and the names of state and country are stored. A place
// without a station of its own gets the nearest station's code. Returns the code shown for slot 1.
QString ChoosePlace(Settings& settings, DirectoryState& directory, const QString& line,
                    const PlaceListIndices& indices, bool unitedStates);

}  // namespace nimbrel
