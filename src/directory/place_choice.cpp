/*
 * Turns a chosen directory line into station slot 1: the older slots move down, the line's fields
 * are stored, and a missing station code is filled in from the nearest station.
 */
#include "directory/place_choice.h"

#include "directory/directory_line.h"

namespace nimbrel {

namespace {

constexpr double MetresPerFoot = 0.3048;

void ShiftSlotsDown(StationSlots& stations)
{
    // Goes from the last slot up to the first, so each is copied before it is overwritten; the
    // other way round, slot 0 would spread into all of them.
    for (int slot = StationSlotCount - 1; slot > 0; --slot) {
        stations[slot] = stations[slot - 1];
    }
}

}  // namespace

QString ChoosePlace(Settings& settings, DirectoryState& directory, const QString& line,
                    const PlaceListIndices& indices, bool unitedStates)
{
    ShiftSlotsDown(settings.Stations);
    StationRecord& first = settings.Stations[0];
    first.code = DirectoryField(4, line).trimmed().toUpper().left(StationCodeLength);
    first.name = DirectoryField(1, line).left(SettingTextLength);
    settings.CountryBoxItemIndex = indices.country;
    settings.StateBoxItemIndex = indices.state;
    settings.PlaceListItemIndex = indices.place;
    const std::optional<DirectoryLine> fields = ParseDirectoryLine(line);
    if (fields && fields->position) {
        directory.PlacePosition = *fields->position;
        first.latitude = fields->position->latitude;
        first.longitude = fields->position->longitude;
    }
    if (fields && fields->elevationMetres) {
        // The file gives metres, the slot holds feet: 30.48 / 0.3048 = 100.
        first.altitude = *fields->elevationMetres / MetresPerFoot;
    }
    settings.StateName = DirectoryField(2, line).left(SettingTextLength);
    settings.CountryName = unitedStates ? UnitedStatesName
                                        : DirectoryField(3, line).left(SettingTextLength);
    // A place without a station of its own shows the weather of the nearest one.
    if (first.code.isEmpty()) {
        // Has to come after the position is stored above, since the search starts from
        // PlacePosition.
        first.code = FindClosest(directory.StationDirectory, directory.PlacePosition).toUpper();
    }
    return first.code;
}

}  // namespace nimbrel
