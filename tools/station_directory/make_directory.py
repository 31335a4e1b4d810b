#!/usr/bin/python3
"""Builds the program's station directory: the stations of NOAA's station list that publish
decoded reports, and the US places, each with its position.

Writes one line per station or place, fields separated by ";":
name; state or province code; country; station code; latitude; longitude; elevation (m);
what tells the line apart from others of the same name in its list
and packs the text, in UTF-8, as a raw deflate stream.

Reads nsd_cccc.txt beside this file, the stations and places lists of Debian's weather-util-data
and the boundaries of Debian's gmt-dcw (with python3-netcdf4).

usage: make_directory.py OUTPUT
       make_directory.py --check OUTPUT   (fails when OUTPUT is not what the sources make)
"""

import difflib
import os
import sys
import unicodedata
import zlib

import noaa_stations
import qualifiers
import weather_util
from nearest import NearestStations
from provinces import Provinces

NOAA_LIST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "nsd_cccc.txt")
MAX_LINE = 255
MAX_NAME = 128


def settle_stations(reporting):
    """The stations worth listing. A radar site is no observation station, and one without a
    position cannot be found; both are left out. A station that publishes no report stays as a
    place of its name, without its code, so that choosing it finds the nearest one that does."""
    kept, left_out = [], []
    for station in noaa_stations.read_stations(NOAA_LIST):
        if noaa_stations.is_radar_site(station) or not station["position"]:
            left_out.append(station)
            continue
        if station["code"] not in reporting:
            station["code"], station["former"] = "", True
        kept.append(station)
    return kept, left_out


def drop_shadowed(entries):
    """A station without reports whose name another line of its list carries (a station, a
    place, or another such station) is mostly the same airfield or town under an older code,
    and is left out."""
    taken = {qualifiers.list_key(e) for e in entries if not e.get("former")}
    kept = []
    for entry in entries:
        if entry.get("former"):
            if qualifiers.list_key(entry) in taken:
                continue
            taken.add(qualifiers.list_key(entry))
        kept.append(entry)
    return kept


def settle_provinces(stations, provinces):
    for station in stations:
        if station["country"] == "Canada":
            station["state"] = provinces.at(*station["position"])


def place_entries(places):
    return [{"code": "", "name": place["name"], "state": place["state"], "country": "US",
             "lat": noaa_stations.dms_text(place["position"][0], "N", "S", 2),
             "lon": noaa_stations.dms_text(place["position"][1], "E", "W", 3),
             "position": place["position"], "kind": place["kind"], "county": place["county"]}
            for place in places]


def settle_nearest(entries, stations):
    """Gives each entry without a code of its own the nearest reporting station, and that
    station's height where it has none: a place's own height is not in its list."""
    reporting = [s for s in stations if s["code"]]
    codeless = [e for e in entries if not e["code"]]
    for entry, station in zip(codeless, NearestStations(reporting).of(
            [e["position"] for e in codeless])):
        entry["near"] = station
        entry.setdefault("elevation", station["elevation"])


def directory_line(entry):
    fields = (entry["name"][:MAX_NAME].strip(), entry["state"], entry["country"], entry["code"],
              entry["lat"], entry["lon"], entry["elevation"], entry.get("qualifier", ""))
    line = ";".join(fields).rstrip(";")
    assert len(line) <= MAX_LINE and all(";" not in field for field in fields), line
    return line


def build():
    """The directory's text, and a summary of what went in."""
    stations, left_out = settle_stations(weather_util.reporting_codes())
    settle_provinces(stations, Provinces())
    entries = drop_shadowed(stations + place_entries(weather_util.places()))
    settle_nearest(entries, stations)
    unresolved = qualifiers.settle_qualifiers(entries)
    if unresolved:
        sys.exit(f"lines of one name that nothing tells apart: {unresolved}")
    lines = list(dict.fromkeys(directory_line(entry) for entry in entries))
    text = unicodedata.normalize("NFC", "\n".join(lines) + "\n")
    reporting = sum(1 for e in entries if e["code"])
    former = sum(1 for e in entries if e.get("former"))
    provinces = sorted({s["state"] for s in stations if s["country"] == "Canada"})
    summary = (f"{len(lines)} lines: {reporting} reporting stations, "
               f"{former} stations without reports listed as places; "
               f"left out: {' '.join(s['code'] for s in left_out)}; "
               f"Canadian provinces: {' '.join(provinces)}")
    return text, summary


def packed(text):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    return packer.compress(text.encode("utf-8")) + packer.flush()


def check(text, output_path):
    with open(output_path, "rb") as output:
        current = zlib.decompress(output.read(), -15).decode("utf-8")
    if current != text:
        changes = difflib.unified_diff(current.splitlines(), text.splitlines(), "checked in",
                                       "from the sources", n=0, lineterm="")
        sys.exit(f"{output_path} is out of date:\n" + "\n".join(list(changes)[:20]))


def main(args):
    is_check = args[:1] == ["--check"]
    if is_check:
        args = args[1:]
    if len(args) != 1:
        sys.exit(__doc__)
    text, summary = build()
    if is_check:
        check(text, args[0])
        return
    with open(args[0], "wb") as output:
        output.write(packed(text))
    print(summary)


if __name__ == "__main__":
    main(sys.argv[1:])
