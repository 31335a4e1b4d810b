"""The nearest of a set of stations, for many positions at once."""

import numpy

CHUNK = 2000  # positions per pass, so that the table of distances stays small


def radians(positions):
    table = numpy.radians(numpy.asarray(positions, dtype=float).reshape(-1, 2))
    return table[:, 0], table[:, 1]


class NearestStations:
    def __init__(self, stations):
        self.stations = stations
        self.lat, self.lon = radians([s["position"] for s in stations])

    def of(self, positions):
        """For each position, the nearest station (the first of equally near ones)."""
        lat, lon = radians(positions)
        found = []
        for at in range(0, len(lat), CHUNK):
            found.extend(self.nearest_indices(lat[at:at + CHUNK], lon[at:at + CHUNK]))
        return [self.stations[index] for index in found]

    def nearest_indices(self, lat, lon):
        # Haversine, whose order of distances is that of the great-circle distances.
        dlat = lat[:, None] - self.lat[None, :]
        dlon = lon[:, None] - self.lon[None, :]
        h = (numpy.sin(dlat / 2) ** 2
             + numpy.cos(lat[:, None]) * numpy.cos(self.lat[None, :]) * numpy.sin(dlon / 2) ** 2)
        return numpy.argmin(h, axis=1)
