"""An invented NMEA log of a passage from Portsmouth to Cowes, as the program records it: RMC,
GLL and RMB once a second, a few "$PVMLOG" comment groups, and AIS reports of other vessels
encoded here and checked with gpsdecode (gpsd-clients).

The track is steered along a route with a small, smooth wander, so the positions follow from
the reported course and speed over ground second by second."""

import datetime
import json
import math
import random

from common import SAMPLE_DATE, in_water, nmea_checksum, out_path, run

FILE_NAME = "Portsmouth to Cowes.nmea"
START = datetime.datetime(*SAMPLE_DATE, 9, 0, 0)
VARIATION = "0.3,W"

# The route: name, longitude, latitude, speed on the leg that ends there (knots), and how much
# the helmsman wanders off the line on it (none in the narrow harbour entrance).
ROUTE = [
    ("PTSHBR", -1.1150, 50.8060, 0, 0),
    ("HBRCHN", -1.1180, 50.7990, 4.0, 0),
    ("ENTRNC", -1.1160, 50.7930, 4.0, 0),
    ("NARROW", -1.1136, 50.7885, 4.0, 0),
    ("OUTSPT", -1.1120, 50.7790, 4.5, 0.3),
    ("SPITHD", -1.1300, 50.7690, 5.5, 1),
    ("GILKKR", -1.1650, 50.7660, 6.0, 1),
    ("RYDMID", -1.2250, 50.7700, 6.2, 1),
    ("NBRAMB", -1.2700, 50.7700, 6.2, 1),
    ("COWES", -1.2930, 50.7690, 5.0, 1),
]

COMMENTS = [  # second of the passage, five lines of at most 40 characters
    (5, ["INVENTED SAMPLE TRACK - NOT REAL", "Leaving Portsmouth Harbour", "Wind SW 4 and sea slight",
         "Crew of three", ""]),
    (None, ["Gilkicker Point abeam to starboard", "Main and genoa set and engine off", "Tanker inbound astern",
            "", ""]),
    (-30, ["Arriving Cowes Roads", "Stream turning west-going", "Log {log:.1f} nm", "", "INVENTED SAMPLE TRACK"]),
]


def nm_between(a, b):
    """Distance (nautical miles) and bearing (degrees true) on a local flat earth."""
    (lon1, lat1), (lon2, lat2) = a, b
    dy = (lat2 - lat1) * 60
    dx = (lon2 - lon1) * 60 * math.cos(math.radians((lat1 + lat2) / 2))
    return math.hypot(dx, dy), math.degrees(math.atan2(dx, dy)) % 360


def move(position, course, distance):
    lon, lat = position
    lat2 = lat + distance * math.cos(math.radians(course)) / 60
    lon2 = lon + distance * math.sin(math.radians(course)) / (60 * math.cos(math.radians(lat)))
    return lon2, lat2


def own_track(seed=14):
    """One fix a second: time, position, speed and course over ground, leg index."""
    rnd = random.Random(seed)
    position = ROUTE[0][1:3]
    leg = 1
    gilkicker = next(k for k, r in enumerate(ROUTE) if r[0] == "GILKKR")
    wander, swell, t = 0.0, 0.0, 0
    fixes = []
    while leg < len(ROUTE):
        name, lon, lat, speed, steadiness = ROUTE[leg]
        target = (lon, lat)
        distance, bearing = nm_between(position, target)
        if distance < (0.03 if steadiness else 0.008):
            leg += 1
            continue
        # Aim at the route line a little ahead of where the boat is, to hold the track.
        origin = ROUTE[leg - 1][1:3]
        leg_length, leg_bearing = nm_between(origin, target)
        along_distance, along_bearing = nm_between(origin, position)
        off = along_distance * math.sin(math.radians(along_bearing - leg_bearing))
        along = along_distance * math.cos(math.radians(along_bearing - leg_bearing))
        ahead = min(leg_length, along + (0.08 if steadiness else 0.02))
        aim = move(origin, leg_bearing, ahead)
        _, aim_bearing = nm_between(position, aim)
        wander = 0.97 * wander + rnd.gauss(0, 0.35) * steadiness
        swell = 0.9 * swell + rnd.gauss(0, 0.03)
        course = (aim_bearing + wander) % 360
        sog = max(0.5, speed + swell + 0.3 * math.sin(t / 300))
        fixes.append(dict(t=t, lon=position[0], lat=position[1], sog=round(sog, 1), cog=round(course, 1), leg=leg,
                          xte=off, past_gilkicker=leg > gilkicker))
        position = move(position, fixes[-1]["cog"], fixes[-1]["sog"] / 3600)
        t += 1
    return fixes


def lat_field(lat, decimals=4):
    value = abs(lat)
    degrees = int(value)
    minutes = (value - degrees) * 60
    return f"{degrees:02d}{minutes:0{3 + decimals}.{decimals}f}", "N" if lat >= 0 else "S"


def lon_field(lon, decimals=4):
    value = abs(lon)
    degrees = int(value)
    minutes = (value - degrees) * 60
    return f"{degrees:03d}{minutes:0{3 + decimals}.{decimals}f}", "E" if lon >= 0 else "W"


def sentence(body, start="$"):
    return f"{start}{body}*{nmea_checksum(body)}"


def gps_sentences(fix):
    when = START + datetime.timedelta(seconds=fix["t"])
    hms = when.strftime("%H%M%S") + ".00"
    date = when.strftime("%d%m%y")
    lat, ns = lat_field(fix["lat"])
    lon, ew = lon_field(fix["lon"])
    rmc = sentence(f"GPRMC,{hms},A,{lat},{ns},{lon},{ew},{fix['sog']:.1f},{fix['cog']:.1f},{date},{VARIATION},A")
    gll = sentence(f"GPGLL,{lat},{ns},{lon},{ew},{hms},A,A")
    origin, destination = ROUTE[fix["leg"] - 1], ROUTE[fix["leg"]]
    distance, bearing = nm_between((fix["lon"], fix["lat"]), destination[1:3])
    vmg = fix["sog"] * math.cos(math.radians(fix["cog"] - bearing))
    steer = "L" if fix["xte"] > 0 else "R"
    dlat, dns = lat_field(destination[2])
    dlon, dew = lon_field(destination[1])
    rmb = sentence(f"GPRMB,A,{abs(fix['xte']):.2f},{steer},{origin[0]},{destination[0]},{dlat},{dns},{dlon},{dew},"
                   f"{distance:.1f},{bearing:.1f},{vmg:.1f},{'A' if distance < 0.05 else 'V'},A")
    return rmc, gll, rmb, (date, hms)


def comment_group(fix, date_time, lines):
    """Six "$PVMLOG" sentences: position, GPS date and time, then the five comment lines."""
    lat, ns = lat_field(fix["lat"], 2)
    lon, ew = lon_field(fix["lon"], 2)
    date, hms = date_time
    bodies = [f"PVMLOG,6,1,{lat},{ns},{lon},{ew},{date},{hms}"]
    bodies += [f"PVMLOG,6,{k + 2},{line.strip()[:40]}" for k, line in enumerate(lines)]
    return [sentence(b) for b in bodies]


# --- AIS ---------------------------------------------------------------------------------------

class Bits:
    def __init__(self):
        self.bits = []

    def add(self, value, width):
        value &= (1 << width) - 1
        self.bits += [(value >> (width - 1 - k)) & 1 for k in range(width)]
        return self

    def text(self, text, characters):
        text = text.upper()[:characters].ljust(characters, "@")
        for ch in text:
            code = ord(ch)
            self.add(code - 64 if code >= 64 else code, 6)
        return self

    def armour(self):
        fill = (-len(self.bits)) % 6
        bits = self.bits + [0] * fill
        out = []
        for k in range(0, len(bits), 6):
            v = int("".join(map(str, bits[k:k + 6])), 2)
            out.append(chr(v + 48 if v < 40 else v + 56))
        return "".join(out), fill


def position_report(kind, mmsi, status, sog, lon, lat, cog, heading, second):
    b = Bits().add(kind, 6).add(0, 2).add(mmsi, 30).add(status, 4).add(0, 8).add(round(sog * 10), 10).add(1, 1)
    b.add(round(lon * 600000), 28).add(round(lat * 600000), 27).add(round(cog * 10), 12).add(heading, 9)
    return b.add(second, 6).add(0, 4).add(0, 1).add(0, 1).add(0, 19)


def class_b_report(mmsi, sog, lon, lat, cog, second):
    b = Bits().add(18, 6).add(0, 2).add(mmsi, 30).add(0, 8).add(round(sog * 10), 10).add(1, 1)
    b.add(round(lon * 600000), 28).add(round(lat * 600000), 27).add(round(cog * 10), 12).add(511, 9)
    return b.add(second, 6).add(0, 2).add(1, 1).add(0, 1).add(1, 1).add(1, 1).add(1, 1).add(0, 1).add(0, 1).add(0, 20)


def static_report(v):
    b = Bits().add(5, 6).add(0, 2).add(v["mmsi"], 30).add(0, 2).add(v["imo"], 30).text(v["callsign"], 7)
    b.text(v["name"], 20).add(v["shiptype"], 8).add(v["bow"], 9).add(v["stern"], 9).add(v["port"], 6)
    b.add(v["starboard"], 6).add(1, 4).add(SAMPLE_DATE[1], 4).add(SAMPLE_DATE[2], 5).add(12, 5).add(0, 6)
    return b.add(round(v["draught"] * 10), 8).text(v["destination"], 20).add(0, 1).add(0, 1)


def static_b_part_a(v):
    return Bits().add(24, 6).add(0, 2).add(v["mmsi"], 30).add(0, 2).text(v["name"], 20).add(0, 8)


def static_b_part_b(v):
    b = Bits().add(24, 6).add(0, 2).add(v["mmsi"], 30).add(1, 2).add(v["shiptype"], 8).text("SAMPLE", 7)
    b.text(v["callsign"], 7).add(v["bow"], 9).add(v["stern"], 9).add(v["port"], 6).add(v["starboard"], 6)
    return b.add(0, 6)


def aid_report(v, second):
    b = Bits().add(21, 6).add(0, 2).add(v["mmsi"], 30).add(v["aid_type"], 5).text(v["name"], 20).add(1, 1)
    b.add(round(v["lon"] * 600000), 28).add(round(v["lat"] * 600000), 27).add(1, 9).add(1, 9).add(1, 6).add(1, 6)
    return b.add(1, 4).add(second, 6).add(0, 1).add(0, 8).add(0, 1).add(1, 1).add(0, 1).add(0, 1)


def vdm(bits, channel, sequence=None, limit=60):
    """!AIVDM sentences carrying the message, 60 payload characters at most in each."""
    payload, fill = bits.armour()
    parts = [payload[k:k + limit] for k in range(0, len(payload), limit)]
    out = []
    for n, part in enumerate(parts, start=1):
        last = n == len(parts)
        seq = "" if len(parts) == 1 else str(sequence)
        out.append(sentence(f"AIVDM,{len(parts)},{n},{seq},{channel},{part},{fill if last else 0}", "!"))
    return out


FERRY = dict(mmsi=235900001, imo=9900001, callsign="2SMPL1", name="SAMPLE FERRY", shiptype=60, bow=60, stern=30,
             port=8, starboard=8, draught=3.8, destination="SOUTHAMPTON", speed=12.0,
             path=[(-1.2950, 50.7740), (-1.2950, 50.8000), (-1.2980, 50.8150), (-1.3100, 50.8280),
                   (-1.3250, 50.8380), (-1.3280, 50.8460), (-1.3500, 50.8560), (-1.3750, 50.8700)])
TANKER = dict(mmsi=235900002, imo=9900002, callsign="2SMPL2", name="SAMPLE TANKER", shiptype=80, bow=150,
              stern=30, port=15, starboard=15, draught=9.5, destination="FAWLEY", speed=8.0,
              path=[(-0.9900, 50.6750), (-1.0600, 50.7400), (-1.1200, 50.7600), (-1.2000, 50.7730),
                    (-1.2750, 50.7850), (-1.3050, 50.8100), (-1.3300, 50.8330)])
YACHT = dict(mmsi=235900003, callsign="2SMPL3", name="SAMPLE YACHT", shiptype=36, bow=9, stern=3, port=2,
             starboard=1, speed=5.0,
             path=[(-1.2850, 50.7720), (-1.2200, 50.7670), (-1.1500, 50.7600), (-1.1000, 50.7520),
                   (-1.0600, 50.7420)])
MARK = dict(mmsi=992359001, name="SAMPLE VIRTUAL MARK", aid_type=22, lon=-1.2400, lat=50.7790)


def along_path(vessel, t, shuttle=False):
    """Position, course and speed of a vessel `t` seconds into the passage."""
    path, speed = vessel["path"], vessel["speed"]
    legs = [nm_between(a, b) for a, b in zip(path, path[1:])]
    total = sum(d for d, _ in legs)
    run_nm = speed * t / 3600
    if shuttle:
        cycle = 2 * total + speed * 600 / 3600  # ten minutes alongside at the far end
        run_nm %= cycle
        if total <= run_nm < total + speed * 600 / 3600:
            return path[-1], legs[-1][1], 0.0, True
        if run_nm >= total:
            back = run_nm - total - speed * 600 / 3600
            reverse = dict(vessel, path=list(reversed(path)))
            position, course, sog, _ = along_path(reverse, back * 3600 / speed)
            return position, course, sog, False
    run_nm = min(run_nm, total)
    for (a, b), (d, bearing) in zip(zip(path, path[1:]), legs):
        if run_nm <= d:
            return move(a, bearing, run_nm), bearing, speed, False
        run_nm -= d
    return path[-1], legs[-1][1], 0.0, True


def ais_lines(t, sequence):
    """The AIS sentences heard in second `t`."""
    lines = []
    second = (START + datetime.timedelta(seconds=t)).second
    channel = "A" if t % 2 == 0 else "B"
    if t % 10 == 3:
        (lon, lat), course, sog, moored = along_path(FERRY, t, shuttle=True)
        lines += vdm(position_report(1, FERRY["mmsi"], 5 if moored else 0, sog, lon, lat, course,
                                     round(course) % 360, second), channel)
    if t % 10 == 7:
        (lon, lat), course, sog, _ = along_path(TANKER, t)
        lines += vdm(position_report(2, TANKER["mmsi"], 0, sog, lon, lat, course, round(course) % 360, second),
                     channel)
    if t % 30 == 12:
        (lon, lat), course, sog, _ = along_path(YACHT, t)
        lines += vdm(class_b_report(YACHT["mmsi"], sog, lon, lat, course, second), channel)
    if t % 360 == 20:
        lines += vdm(static_report(FERRY), channel, next(sequence))
    if t % 360 == 200:
        lines += vdm(static_report(TANKER), channel, next(sequence))
    if t % 360 == 45:
        lines += vdm(static_b_part_a(YACHT), channel)
    if t % 360 == 46:
        lines += vdm(static_b_part_b(YACHT), channel)
    if t % 180 == 90:
        lines += vdm(aid_report(MARK, second), channel)
    return lines


def sequence_ids():
    n = 0
    while True:
        yield n
        n = (n + 1) % 10


def write(scratch):
    fixes = own_track()
    wet = in_water([(f["lon"], f["lat"]) for f in fixes], scratch)
    if len(wet) != len(fixes):
        dry = sorted(set(range(len(fixes))) - wet)
        raise SystemExit(f"the track crosses land at {len(dry)} fixes, first at second {dry[0]}")
    for vessel in (FERRY, TANKER, YACHT):
        samples = [along_path(vessel, t, shuttle=vessel is FERRY)[0] for t in range(0, len(fixes), 20)]
        if len(in_water(samples, scratch)) != len(samples):
            raise SystemExit(f"{vessel['name']} crosses land")
    gilkicker = next(f["t"] for f in fixes if f["past_gilkicker"])
    comment_at = {}
    for at, lines in COMMENTS:
        t = gilkicker if at is None else at if at >= 0 else len(fixes) + at
        log = sum(f["sog"] for f in fixes[:t]) / 3600
        comment_at[t] = [line.format(log=log) for line in lines]
    sequence = sequence_ids()
    out = []
    for fix in fixes:
        rmc, gll, rmb, date_time = gps_sentences(fix)
        out += [rmc, gll, rmb]
        if fix["t"] in comment_at:
            out += comment_group(fix, date_time, comment_at[fix["t"]])
        out += ais_lines(fix["t"], sequence)
    with open(out_path("VelmoraFiles", "Tracks", FILE_NAME), "w", newline="\r\n") as f:
        f.write("\n".join(out) + "\n")
    check_ais([line for line in out if line.startswith("!")])
    return fixes, out


def check_ais(lines):
    """gpsdecode must read back what was encoded: every message, its type, MMSI, position and
    names. Class B static parts are read one by one (-s), as the program stores them."""
    decoded = [json.loads(line) for line in run(["gpsdecode", "-j", "-s"], stdin="\n".join(lines) + "\n").splitlines()
               if line.startswith("{")]
    messages = sum(1 for line in lines if line.split(",")[2] == "1")
    if len(decoded) != messages:
        raise SystemExit(f"gpsdecode decoded {len(decoded)} of {messages} AIS messages")
    names = {FERRY["mmsi"]: FERRY, TANKER["mmsi"]: TANKER, YACHT["mmsi"]: YACHT, MARK["mmsi"]: MARK}
    types = set()
    for d in decoded:
        types.add(d["type"])
        vessel = names[d["mmsi"]]
        if d["type"] in (5, 21) or (d["type"] == 24 and d.get("part") == "A"):
            name = d.get("name" if d["type"] == 21 else "shipname", "")
            if name.strip() != vessel["name"]:
                raise SystemExit(f"gpsdecode read the name {name!r} for {vessel['name']}")
        if d["type"] == 21 and (abs(d["lat"] - MARK["lat"]) > 2e-6 or abs(d["lon"] - MARK["lon"]) > 2e-6):
            raise SystemExit("gpsdecode read another position for the mark")
    if types != {1, 2, 5, 18, 21, 24}:
        raise SystemExit(f"AIS message types {sorted(types)}")
