"""What tells apart the lines of one list that carry the same name: the place list shows it in
brackets after the name, for example "Franklin (town, Jackson County)"."""

import math
from collections import defaultdict

EARTH_RADIUS_KM = 6371.0
COMPASS = ("N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
           "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW")


def list_key(entry):
    """Lines of the United States and Canada are listed by state or province, the others by
    country; a list is told apart by its names regardless of case and surrounding spaces."""
    region = entry["state"].strip().upper()
    return region, "" if region else entry["country"].upper(), entry["name"].strip().upper()


def description(entry):
    """A station is known by its code; a place by its kind and, for a part of a county, the
    county."""
    if entry["code"]:
        return entry["code"]
    if entry.get("former"):
        return "no reports"  # a station that publishes none, listed as a place
    return ", ".join(part for part in (entry["kind"], entry["county"]) if part)


def near(entry):
    if entry["code"]:
        return entry["code"]
    return f"{description(entry)}, near {entry['near']['name']}"


def bearing_from(entry):
    if entry["code"]:
        return entry["code"]
    station = entry["near"]
    km, direction = distance_and_direction(station["position"], entry["position"])
    return f"{description(entry)}, {km:.0f} km {direction} of {station['name']}"


def distance_and_direction(origin, target):
    lat1, lon1, lat2, lon2 = map(math.radians, (*origin, *target))
    cosine = (math.sin(lat1) * math.sin(lat2)
              + math.cos(lat1) * math.cos(lat2) * math.cos(lon2 - lon1))
    km = math.acos(max(-1.0, min(1.0, cosine))) * EARTH_RADIUS_KM
    east = math.sin(lon2 - lon1) * math.cos(lat2)
    north = (math.cos(lat1) * math.sin(lat2)
             - math.sin(lat1) * math.cos(lat2) * math.cos(lon2 - lon1))
    degrees = math.degrees(math.atan2(east, north)) % 360
    return km, COMPASS[round(degrees / 22.5) % 16]


def settle_qualifiers(entries):
    """Sets "qualifier" of every entry that shares its list and name with another: the first
    of its description, then with the nearest station's name, then with its distance and
    direction from that station, that tells the group's lines apart. Returns the groups that
    none of them tells apart."""
    groups = defaultdict(list)
    for entry in entries:
        groups[list_key(entry)].append(entry)
    unresolved = []
    for group in (g for g in groups.values() if len(g) > 1):
        for describe in (description, near, bearing_from):
            labels = [describe(entry) for entry in group]
            if len({label.upper() for label in labels}) == len(labels):
                break
        else:
            unresolved.append([entry["name"] for entry in group])
        for entry, label in zip(group, labels):
            entry["qualifier"] = label
    return unresolved
