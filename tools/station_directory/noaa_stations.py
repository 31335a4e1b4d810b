"""Reads NOAA's station list (nsd_cccc.txt): one station a line, fields separated by ";"."""

import re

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
RADAR_SITE = re.compile(r"\bNexrad$", re.IGNORECASE)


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


def without_province(name):
    """The name without a trailing province abbreviation, which is often out of date (Nunavut's
    stations still say N.W.T.); the province comes from the position instead."""
    head, comma, tail = name.rpartition(",")
    if comma and province_code(tail):
        return head.strip()
    match = DOTTED_PROVINCE.search(name)
    if match and province_code(match.group(1)):
        return name[:match.start()].strip()
    return name.strip()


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


def position_of(latitude, longitude):
    """The coordinate texts and their degrees, or None when either does not read."""
    lat, lon = dms_degrees(latitude, "NS"), dms_degrees(longitude, "EW")
    if lat is None or lon is None:
        return None
    return {"lat": latitude, "lon": longitude, "position": (lat, lon)}


def read_stations(path):
    """Every station of the list. A station whose own coordinates do not read takes those of
    its upper-air site, given on the same line (Pendleton's are 45-70N 118-83W); one with
    neither has no position."""
    stations = []
    with open(path, encoding="latin-1") as source:
        for raw in source:
            fields = [field.strip() for field in raw.rstrip("\r\n").split(";")]
            if len(fields) > 6 and fields[4] in US_NAMES and fields[5].isdigit():
                fields.insert(4, "")  # a line that left out its state column
            if len(fields) < 12 or not re.fullmatch(r"[A-Z0-9]{4}", fields[0]):
                continue
            place = position_of(fields[7], fields[8]) or position_of(fields[9], fields[10])
            station = {
                "code": fields[0], "name": title_case(fields[3]), "state": fields[4],
                "country": fields[5], "lat": "", "lon": "", "position": None,
                "elevation": fields[11] if re.fullmatch(r"-?\d+(\.\d+)?", fields[11]) else ""}
            station.update(place or {})
            settle_country(station)
            stations.append(station)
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
    if station["country"] == "Canada":
        station["name"] = without_province(station["name"])


def is_radar_site(station):
    return bool(RADAR_SITE.search(station["name"]))
