"""Invented tidal diamonds of the sample area, referred to high water at Portsmouth.

The streams follow the pattern of the Solent in broad strokes (the east-going stream before
high water at Portsmouth, the west-going stream after it, strongest in the narrows at Hurst and
in the harbour entrances, weak in the open Channel) but the numbers are made up: they are sample
data for the program, not for navigation."""

import math
import struct

from common import out_path, singles

CHART_NUMBER = 9999  # diamonds carry the chart number as a number

# Letter, position, direction of the stream before high water (flood, degrees true), hour of
# its strongest flood relative to HW Portsmouth, spring rate at its strongest (knots), the
# share of a quarter-diurnal swing that makes the Solent's double high water, and the neap
# rate as a share of the spring rate.
DIAMONDS = [
    ("A", -1.5650, 50.7000, 62, -3.5, 3.9, 0.30, 0.52),   # Hurst narrows
    ("B", -1.5000, 50.7160, 70, -3.5, 2.6, 0.30, 0.50),   # Yarmouth roads
    ("C", -1.5180, 50.7330, 55, -3.5, 2.1, 0.25, 0.50),   # off Lymington
    ("D", -1.4300, 50.7430, 68, -3.0, 2.4, 0.30, 0.50),   # off Newtown
    ("E", -1.3750, 50.7700, 80, -3.0, 2.2, 0.35, 0.50),   # off Beaulieu
    ("F", -1.3300, 50.7650, 88, -2.5, 2.5, 0.35, 0.52),   # off Gurnard
    ("G", -1.3050, 50.7880, 330, -3.0, 1.6, 0.40, 0.50),  # Calshot
    ("H", -1.2850, 50.7740, 95, -2.5, 2.7, 0.35, 0.50),   # Cowes roads
    ("I", -1.3250, 50.8400, 325, -3.5, 1.2, 0.45, 0.55),  # Southampton Water
    ("J", -1.2100, 50.7720, 100, -2.0, 1.9, 0.30, 0.50),  # Ryde Middle
    ("K", -1.1500, 50.7680, 95, -2.0, 1.4, 0.25, 0.50),   # off Gilkicker
    ("L", -1.1140, 50.7800, 350, -3.5, 2.4, 0.20, 0.55),  # approach to Portsmouth harbour
    ("M", -1.0950, 50.7560, 115, -1.5, 1.2, 0.20, 0.50),  # Spithead
    ("N", -1.0600, 50.7380, 285, -1.0, 1.3, 0.15, 0.50),  # off Horse Sand
    ("O", -1.0100, 50.7000, 250, -1.0, 1.6, 0.10, 0.50),  # off the Nab
]

SEMIDIURNAL = 12.42  # hours


def stream(flood, peak, spring, swing, neap_share, hour):
    """Direction, spring rate and neap rate at HW + hour."""
    phase = 2 * math.pi * (hour - peak) / SEMIDIURNAL
    u = math.cos(phase) + swing * math.cos(2 * phase + 0.6)
    u /= 1 + swing
    direction = flood if u >= 0 else (flood + 180) % 360
    # A little rotation through the turn of the stream, as diamonds in open water show.
    direction = (direction + 12 * math.sin(phase)) % 360
    rate = abs(u) * spring
    return round(direction), round(rate, 1), round(rate * neap_share, 1)


def diamond_rows(spring_range, neap_range, ref_port):
    """One dictionary per diamond with the columns of table `diamonds`."""
    rows = []
    for number, (letter, lon, lat, flood, peak, spring, swing, neap) in enumerate(DIAMONDS, start=1):
        row = {"chartNumber": CHART_NUMBER, "DiaRef": number, "lat": lat, "Lon": lon, "RefPort": ref_port,
               "NPRange": neap_range, "SPRange": spring_range, "letter": letter}
        hours = []
        for hour in range(-6, 7):
            hours.append(stream(flood, peak, spring, swing, neap, hour))
        row["hours"] = hours
        rows.append(row)
    return rows


def hour_columns():
    """The 39 hourly column names, slot 1 (HW-6) to slot 13 (HW+6), direction, spring, neap."""
    names = []
    for hour in range(-6, 7):
        if hour < 0:
            names.append((f"dirM{-hour}", f"spM{-hour}", f"npm{-hour}"))
        elif hour == 0:
            names.append(("dir0", "sp0", "np0"))
        else:
            names.append((f"dirp{hour}", f"spP{hour}", f"npP{hour}"))
    return names


def diamond_record(row):
    """The 196-byte record: seven singles, then 14 directions, 14 spring and 14 neap rates (slot
    0 of each column reserved and 0)."""
    head = [row["chartNumber"], row["DiaRef"], row["RefPort"], row["SPRange"], row["NPRange"], row["lat"], row["Lon"]]
    columns = [[0.0] + [h[c] for h in row["hours"]] for c in range(3)]
    record = singles(head) + b"".join(singles(column) for column in columns)
    assert len(record) == 196
    return record


def write_file(rows, area_name):
    with open(out_path("TS", f"{area_name}.l25"), "wb") as f:
        for row in rows:
            f.write(diamond_record(row))


def check_round_trip(rows, area_name):
    data = open(out_path("TS", f"{area_name}.l25"), "rb").read()
    assert len(data) == 196 * len(rows)
    for k, row in enumerate(rows):
        values = struct.unpack("<49f", data[196 * k:196 * (k + 1)])
        assert values[7] == 0.0 and values[21] == 0.0 and values[35] == 0.0
        assert abs(values[7 + 7] - row["hours"][6][0]) < 1e-6
