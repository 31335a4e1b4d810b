"""Reads the data files of the weather project (Debian's weather-util-data): blocks of
"key = value" lines, each under a "[name]" heading."""

import gzip
import math
import re

DATA = "/usr/share/weather-util"
PLACE_KINDS = ("city", "town", "village", "borough", "CDP")


def blocks(path):
    """Each block's heading and its values, in the file's order."""
    heading, values = None, {}
    with gzip.open(path, "rt", encoding="utf-8") as source:
        for raw in source:
            line = raw.strip()
            if line.startswith("["):
                if heading:
                    yield heading, values
                heading, values = line[1:-1], {}
            elif " = " in line:
                key, value = line.split(" = ", 1)
                values[key] = value
    if heading:
        yield heading, values


def reporting_codes(path=f"{DATA}/stations.gz"):
    """The codes of the stations whose decoded reports the observation server publishes: the
    project lists every station that has a report file there."""
    return {heading.upper() for heading, _ in blocks(path)}


def places(path=f"{DATA}/places.gz"):
    """The US cities, towns, villages, boroughs and census-designated places, each with its
    kind and, for a part of a county (a county subdivision), the county's name."""
    counties, found = {}, []
    for heading, values in blocks(path):
        match = re.fullmatch(r"(.+) (\S+), ([A-Z]{2})", values.get("description", ""))
        centroid = re.fullmatch(r"\(([-\d.]+), ([-\d.]+)\)", values.get("centroid", ""))
        if not match or not centroid:
            continue
        fips = heading.removeprefix("fips")
        name, kind, state = match.groups()
        if len(fips) == 5:
            counties[fips] = f"{name} {kind}"
        if kind in PLACE_KINDS:
            position = tuple(math.degrees(float(value)) for value in centroid.groups())
            found.append({"fips": fips, "name": name, "kind": kind, "state": state,
                          "position": position})
    for place in found:
        place["county"] = counties.get(place["fips"][:5], "") if len(place["fips"]) == 10 else ""
    return without_county_parts(found)


def without_county_parts(found):
    """A place of the census's place list (a 7-digit code) comes once; the county subdivisions
    and county equivalents that carry the name and kind of a place of their state are that
    place or one county's part of it (Chicago is three of them), and are left out."""
    def identity(place):
        return place["state"], place["name"].upper(), place["kind"]

    census_places = {identity(p) for p in found if len(p["fips"]) == 7}
    return [p for p in found if len(p["fips"]) == 7 or identity(p) not in census_places]
