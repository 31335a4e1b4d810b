#!/usr/bin/env python3
"""Builds the program's station directory from the NOAA station list and the US places list.

Writes one line per station or place, fields separated by ";":
name; state or province code; country; station code; latitude; longitude; elevation (m)
and packs the text, in UTF-8, as a raw deflate stream.

usage: make_directory.py NSD_CCCC.TXT US_PLACES.GZ OUTPUT
"""

import gzip
import math
import re
import sys
import unicodedata
import zlib

MAX_LINE = 255
MAX_NAME = 128
PLACE_KINDS = ("city", "town", "village", "borough", "CDP")

# Country names as the country box shows them; the list spells some of them inconsistently.
COUNTRY_NAMES = {
    "Bahamas, The": "Bahamas",
    "Bahamas,The": "Bahamas",
    "Congo, Democratic Republic of the": "Democratic Republic of the Congo",
    "Congo, Republic of the": "Republic of the Congo",
    "Falkland Islands, Islas Malvinas": "Falkland Islands",
    "Gambia, The": "Gambia",
    "JAPAN": "Japan",
    "Korea, North": "North Korea",
    "Korea, South": "South Korea",
    "Macedonia, The Republic of": "Macedonia",
    "Micronesia, Federated States of": "Micronesia",
    "NORTHERN MARIANA ISLAND": "Northern Mariana Islands",
}
US_NAMES = ("United States", "UNITED STATES")
# US territories the list gives as a country or a state, with their code in the state table.
US_TERRITORIES = {"Virgin Islands": "VI"}

# Province abbreviations in Canadian station names, keyed without spaces and dots.
PROVINCES = {
    "ALTA": "AB", "BC": "BC", "MAN": "MB", "NB": "NB", "NFLD": "NL", "NS": "NS",
    "NWT": "NT", "ONT": "ON", "PEI": "PE", "PRINCEEDWARDISLAND": "PE", "QUE": "QC",
    "SASK": "SK", "YT": "YT",
}
# Without a comma before it, only an abbreviation with its dots is taken: a bare "Man" there
# marks a manned station, not Manitoba.
DOTTED_PROVINCE = re.compile(
    r"[\s\\]+(Alta\.|B\. ?C\.|Man\.|N\. ?B\.|N\. ?S\.|N\. ?W\. ?T\.|Nfld\.|Ont\.?|"
    r"P\. ?E\. ?I\.|Que\.|Sask\.|Y\. ?T\.|Nwt)\s*$", re.IGNORECASE)
ROMAN = {"Ii", "Iii", "Iv"}


def title_case(text):
    words = []
    for word in " ".join(text.split()).lower().split(" "):
        word = re.sub(r"(^|[/\-(.])([a-z])", lambda m: m.group(1) + m.group(2).upper(), word)
        # D'Orleans and O'Hare, but Mary's and Int'l.
        word = re.sub(r"^(\w)'([a-z])", lambda m: m.group(1) + "'" + m.group(2).upper(), word)
        word = re.sub(r"^Mc([a-z])(?=[a-z]{2})", lambda m: "Mc" + m.group(1).upper(), word)
        words.append(word.upper() if word in ROMAN else word)
    return " ".join(words)


def province_code(abbreviation):
    return PROVINCES.get(re.sub(r"[\s.\\]", "", abbreviation).upper(), "")


def split_province(name):
    """The name without a trailing province abbreviation, and the province's code."""
    head, comma, tail = name.rpartition(",")
    if comma and province_code(tail):
        return head.strip(), province_code(tail)
    match = DOTTED_PROVINCE.search(name)
    if match and province_code(match.group(1)):
        return name[:match.start()].strip(), province_code(match.group(1))
    return name.strip(), ""


def dms_degrees(text, hemispheres):
    """Signed degrees of a coordinate text like 40-46-39N, or None when it is malformed or out of
    range, or its hemisphere letter is not one of hemispheres (a pair, positive first)."""
    match = re.fullmatch(r"(\d{1,3})(?:-(\d{1,2}))?(?:-(\d{1,2}))?([NSEW])", text)
    if not match or match.group(4) not in hemispheres:
        return None
    degrees, minutes, seconds = (int(part or 0) for part in match.groups()[:3])
    if degrees > (90 if hemispheres == "NS" else 180) or minutes > 60 or seconds > 60:
        return None
    value = degrees + minutes / 60 + seconds / 3600
    return value if match.group(4) == hemispheres[0] else -value


def dms_text(degrees, positive, negative, width):
    seconds = round(abs(degrees) * 3600)
    d, rest = divmod(seconds, 3600)
    m, s = divmod(rest, 60)
    return f"{d:0{width}d}-{m:02d}-{s:02d}{positive if degrees >= 0 else negative}"


def miles(a, b):
    lat1, lon1, lat2, lon2 = map(math.radians, (*a, *b))
    c = (math.sin(lat1) * math.sin(lat2)
         + math.cos(lat1) * math.cos(lat2) * math.cos(lon2 - lon1))
    return math.acos(max(-1.0, min(1.0, c))) * 3958.8


def read_stations(path):
    stations = []
    with open(path, encoding="latin-1") as source:
        for raw in source:
            fields = [field.strip() for field in raw.rstrip("\r\n").split(";")]
            if len(fields) > 6 and fields[4] in US_NAMES and fields[5].isdigit():
                fields.insert(4, "")  # a line that left out its state column
            if len(fields) < 12 or not re.fullmatch(r"[A-Z0-9]{4}", fields[0]):
                continue
            code, name, state, country = fields[0], fields[3], fields[4], fields[5]
            lat, lon = dms_degrees(fields[7], "NS"), dms_degrees(fields[8], "EW")
            elevation = fields[11] if re.fullmatch(r"-?\d+(\.\d+)?", fields[11]) else ""
            stations.append({
                "code": code, "name": title_case(name), "state": state, "country": country,
                "lat": fields[7] if lat is not None else "",
                "lon": fields[8] if lon is not None else "",
                "position": (lat, lon) if lat is not None and lon is not None else None,
                "elevation": elevation})
    return stations


def settle_country(station):
    country, state = station["country"], station["state"]
    if country in US_NAMES + ("",) and len(state) == 2:
        station["country"] = "US"
    elif country in US_NAMES:
        station["country"], station["state"] = title_case(state) or "US", ""
    elif country in US_TERRITORIES:
        station["country"], station["state"] = "US", US_TERRITORIES[country]
    else:
        station["country"] = COUNTRY_NAMES.get(country, country)
        station["state"] = ""


def settle_provinces(stations):
    canadian = [s for s in stations if s["country"] == "Canada"]
    for station in canadian:
        station["name"], station["state"] = split_province(station["name"])
    known = [s for s in canadian if s["state"] and s["position"]]
    for station in canadian:
        if not station["state"] and station["position"]:
            nearest = min(known, key=lambda k: miles(k["position"], station["position"]))
            station["state"] = nearest["state"]


def read_places(path, elevations):
    places = []
    block = {}
    with gzip.open(path, "rt", encoding="utf-8") as source:
        for raw in list(source) + ["["]:
            line = raw.strip()
            if line.startswith("["):
                place = place_of(block, elevations)
                if place:
                    places.append(place)
                block = {}
            elif " = " in line:
                key, value = line.split(" = ", 1)
                block[key] = value
    return places


def place_of(block, elevations):
    match = re.fullmatch(r"(.+) (\S+), ([A-Z]{2})", block.get("description", ""))
    centroid = re.fullmatch(r"\(([-\d.]+), ([-\d.]+)\)", block.get("centroid", ""))
    if not match or match.group(2) not in PLACE_KINDS or not centroid:
        return None
    lat, lon = (math.degrees(float(value)) for value in centroid.groups())
    # The place's own height is not in the list; its nearest station's is the best stand-in.
    station = re.match(r"\('(\w+)'", block.get("station", ""))
    return {"code": "", "name": match.group(1), "state": match.group(3), "country": "US",
            "lat": dms_text(lat, "N", "S", 2), "lon": dms_text(lon, "E", "W", 3),
            "elevation": elevations.get(station.group(1).upper(), "") if station else ""}


def directory_line(entry):
    fields = (entry["name"][:MAX_NAME].strip(), entry["state"], entry["country"], entry["code"],
              entry["lat"], entry["lon"], entry["elevation"])
    line = ";".join(fields)
    assert len(line) <= MAX_LINE and all(";" not in field for field in fields), line
    return line


def main(nsd_path, places_path, output_path):
    stations = read_stations(nsd_path)
    for station in stations:
        settle_country(station)
    settle_provinces(stations)
    elevations = {s["code"]: s["elevation"] for s in stations}
    entries = stations + read_places(places_path, elevations)
    lines = list(dict.fromkeys(directory_line(entry) for entry in entries))
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    text = unicodedata.normalize("NFC", "\n".join(lines) + "\n").encode("utf-8")
    with open(output_path, "wb") as output:
        output.write(packer.compress(text) + packer.flush())
    countries = {s["country"].lower() for s in stations if s["country"] != "US"}
    provinces = {s["state"] for s in stations if s["country"] == "Canada"}
    print(f"{len(lines)} lines, {len(stations)} stations, {len(countries) + 1} countries, "
          f"{len(provinces)} Canadian provinces: {' '.join(sorted(provinces))}")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
