"""The Canadian province or territory a position lies in, from the boundaries of the Digital
Chart of the World for GMT (Debian's gmt-dcw)."""

import math

import netCDF4
import numpy

DCW = "/usr/share/gmt-dcw/dcw-gmt.nc"
CODES = ("AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT")
GAP = 65535  # a coordinate of this value ends one ring of a boundary
KM_PER_DEGREE = 111.2


class Provinces:
    def __init__(self, path=DCW):
        with netCDF4.Dataset(path) as data:
            data.set_auto_maskandscale(False)
            self.edges = {code: boundary_edges(data, "CA" + code) for code in CODES}
        self.boxes = {code: bounding_box(edges) for code, edges in self.edges.items()}

    def at(self, latitude, longitude):
        """The province whose boundary holds the position; for a position on the water just
        off the coast (a lighthouse, a rig), the province with the nearest boundary."""
        longitude %= 360  # the boundaries run from 0 to 360 degrees east
        inside = [code for code in CODES if box_distance_km(self.boxes[code], latitude,
                                                            longitude) == 0
                  and holds(self.edges[code], latitude, longitude)]
        if len(inside) == 1:
            return inside[0]
        return self.nearest(latitude, longitude)

    def nearest(self, latitude, longitude):
        """The province with the nearest boundary; one whose bounding box lies farther off than
        the nearest boundary found so far is passed over."""
        best, best_km = None, math.inf
        for box_km, code in sorted((box_distance_km(box, latitude, longitude), code)
                                   for code, box in self.boxes.items()):
            if box_km > best_km:
                break
            km = distance_km(self.edges[code], latitude, longitude)
            if km < best_km:
                best, best_km = code, km
        return best


def ring_coordinates(variable):
    """The decoded coordinates of a boundary variable, with NaN where one ring ends."""
    raw = variable[:].astype(float)
    values = variable.getncattr("min") + raw / variable.getncattr("scale")
    values[raw == GAP] = numpy.nan
    return values


def boundary_edges(data, name):
    """The boundary's edges as four arrays: start and end longitude and latitude. Each ring
    closes on itself; no edge joins two rings."""
    lon = ring_coordinates(data.variables[name + "_lon"])
    lat = ring_coordinates(data.variables[name + "_lat"])
    starts, ends = [], []
    for ring in numpy.split(numpy.arange(len(lon)), numpy.flatnonzero(numpy.isnan(lon))):
        ring = ring[~numpy.isnan(lon[ring])]
        if len(ring) > 1:
            starts.append(ring)
            ends.append(numpy.roll(ring, -1))
    start, end = numpy.concatenate(starts), numpy.concatenate(ends)
    return lon[start], lat[start], lon[end], lat[end]


def bounding_box(edges):
    lon, lat = edges[0], edges[1]
    return lon.min(), lon.max(), lat.min(), lat.max()


def box_distance_km(box, latitude, longitude):
    """At most the distance to anything inside the box; 0 inside it."""
    west, east, south, north = box
    dlat = max(south - latitude, 0, latitude - north)
    dlon = max(west - longitude, 0, longitude - east) * math.cos(math.radians(latitude))
    return math.hypot(dlat, dlon) * KM_PER_DEGREE


def holds(edges, latitude, longitude):
    """Whether a ray east from the position crosses the boundary an odd number of times."""
    x1, y1, x2, y2 = edges
    spans = (y1 > latitude) != (y2 > latitude)
    x1, y1, x2, y2 = x1[spans], y1[spans], x2[spans], y2[spans]
    crossing = x1 + (latitude - y1) * (x2 - x1) / (y2 - y1)
    return numpy.count_nonzero(longitude < crossing) % 2 == 1


def distance_km(edges, latitude, longitude):
    """Distance to the nearest edge, on a plane that is true near the position."""
    x1, y1, x2, y2 = edges
    shrink = math.cos(math.radians(latitude))
    px, py = (longitude - x1) * shrink, latitude - y1
    dx, dy = (x2 - x1) * shrink, y2 - y1
    length = numpy.maximum(dx * dx + dy * dy, 1e-18)
    t = numpy.clip((px * dx + py * dy) / length, 0, 1)
    return float(numpy.sqrt((px - t * dx) ** 2 + (py - t * dy) ** 2).min()) * KM_PER_DEGREE
