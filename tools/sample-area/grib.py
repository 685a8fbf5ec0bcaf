"""An invented GRIB edition 1 wind forecast over the sample area, made with ecCodes' grib_filter
from its GRIB1 sample: U and V at 10 m, every 3 hours for 48 hours, U then V at each step, the
steps in ascending order.

The weather is made up: a south-westerly freshening ahead of a cold front that crosses the area
from the west during the first evening, then a north-westerly easing through the second day."""

import math
import os

from common import SAMPLE_DATE, out_path, run

FILE_NAME = "Sample Chart Wind.grb"
LATS = [51.25 - 0.25 * j for j in range(5)]    # north to south, as forecasts are usually scanned
LONS = [-2.25 + 0.25 * i for i in range(9)]
STEPS = list(range(0, 49, 3))
KNOT = 1852 / 3600


def wind_at(hour, lon, lat):
    """Speed (knots) and direction the wind blows from (degrees true)."""
    front = 20 + 2.5 * (lon + 1.25)  # the front reaches the east of the area later
    ahead = 1 / (1 + math.exp((hour - front) / 1.5))
    before = (12 + 8 * min(1.0, hour / front)) * ahead
    after = (18 - 10 * min(1.0, max(0.0, hour - front) / (48 - front))) * (1 - ahead)
    speed = (before + after) * (1 + 0.25 * (50.75 - lat))  # more wind out in the Channel
    direction = 220 * ahead + 305 * (1 - ahead) + 4 * (lon + 1.25)
    return speed, direction % 360


def components(hour):
    """U and V (m/s) at every grid point, in packing order (west to east along each row, rows
    from north to south)."""
    u, v = [], []
    for lat in LATS:
        for lon in LONS:
            speed, direction = wind_at(hour, lon, lat)
            ms = speed * KNOT
            u.append(-ms * math.sin(math.radians(direction)))
            v.append(-ms * math.cos(math.radians(direction)))
    return u, v


def rules():
    year, month, day = SAMPLE_DATE
    lines = [
        "set centre = 255;",  # no originating centre: the data is invented
        "set subCentre = 0;",
        "set generatingProcessIdentifier = 255;",
        "set table2Version = 3;",
        "set indicatorOfTypeOfLevel = 105;",
        "set level = 10;",
        f"set Ni = {len(LONS)};",
        f"set Nj = {len(LATS)};",
        f"set latitudeOfFirstGridPointInDegrees = {LATS[0]};",
        f"set longitudeOfFirstGridPointInDegrees = {LONS[0]};",
        f"set latitudeOfLastGridPointInDegrees = {LATS[-1]};",
        f"set longitudeOfLastGridPointInDegrees = {LONS[-1]};",
        "set iDirectionIncrementInDegrees = 0.25;",
        "set jDirectionIncrementInDegrees = 0.25;",
        f"set dataDate = {year:04d}{month:02d}{day:02d};",
        "set dataTime = 0;",
        "set indicatorOfUnitOfTimeRange = 1;",
        "set timeRangeIndicator = 0;",
        "set bitsPerValue = 16;",
    ]
    for step in STEPS:
        u, v = components(step)
        for parameter, values in ((33, u), (34, v)):
            lines.append(f"set P1 = {step};")
            lines.append(f"set indicatorOfParameter = {parameter};")
            lines.append("set values = {" + ", ".join(f"{x:.4f}" for x in values) + "};")
            lines.append('write "out.grb";')
    return "\n".join(lines) + "\n"


def write(scratch, samples_folder):
    with open(os.path.join(scratch, "wind.rules"), "w") as f:
        f.write(rules())
    target = os.path.join(scratch, "out.grb")
    if os.path.exists(target):
        os.remove(target)
    run(["grib_filter", "wind.rules", os.path.join(samples_folder, "regular_ll_sfc_grib1.tmpl")], cwd=scratch)
    os.replace(target, out_path("Grib Data", FILE_NAME))
    check(out_path("Grib Data", FILE_NAME))


def check(path):
    """grib_ls for the order of the messages, grib_get_data for their values."""
    listing = run(["grib_ls", "-p", "editionNumber,indicatorOfParameter,P1,Ni,Nj", path]).splitlines()
    rows = [line.split() for line in listing if line.strip() and line.split()[0] == "1"]
    expected = [["1", str(p), str(step), str(len(LONS)), str(len(LATS))] for step in STEPS for p in (33, 34)]
    if rows != expected:
        raise SystemExit(f"{path}: messages out of order:\n{listing}")
    data = run(["grib_get_data", path]).splitlines()
    values = [float(line.split()[2]) for line in data if line.strip() and not line.startswith("Latitude")]
    wanted = [x for step in STEPS for comp in components(step) for x in comp]
    if len(values) != len(wanted) or max(abs(a - b) for a, b in zip(values, wanted)) > 0.01:
        raise SystemExit(f"{path}: values do not read back")
