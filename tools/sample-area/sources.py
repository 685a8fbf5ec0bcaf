"""The file that names every source of the sample area, its licence and its credit line."""

import tidefit
from common import AREA_NAME, out_path, run
from tides import DOVER_RECORD, REF_PORTS, UK_PORTS, package_version

FILE_NAME = f"{AREA_NAME} Sources.txt"


def debian_version(package):
    return run(["dpkg-query", "-W", "-f=${Version}", package]).strip()


def tool_versions():
    return {
        "GMT": run(["gmt", "--version"]).strip(),
        "gmt-gshhg-full": debian_version("gmt-gshhg-full"),
        "ecCodes": debian_version("libeccodes-tools"),
        "gpsd-clients": debian_version("gpsd-clients"),
    }


def write(ticon_rows, charts, diamond_count, wreck_count):
    v = tool_versions()
    credits = sorted({r["attribution"] for r in ticon_rows.values()})
    lines = [
        f'SAMPLE SEA AREA "{AREA_NAME}": SOURCES, LICENCES AND CREDITS',
        "",
        "SAMPLE DATA - NOT FOR NAVIGATION. The sample area shows the program working on the Solent and",
        "the Isle of Wight. Its charts carry no depths, and its tidal diamonds, wrecks, polar table, wind",
        "forecast and NMEA log are invented. Use official charts, tide tables and tidal stream atlases",
        "for any real passage.",
        "",
        "Everything here is made by tools/sample-area/make_sample_area.py in the program's source tree.",
        "",
        "FILES",
        "",
    ]
    for chart in charts:
        lines.append(f"  Charts/{chart['chartNumber']}.l55, .tif   chart \"{chart['chartName']}\", "
                     f"1:{int(chart['chartScale']):,}, rank {chart['rank']}")
    lines += [
        f"  Charts/{AREA_NAME}.l35      area database (SQLite): charts, diamonds, wrecks, vesseltypes",
        f"  TS/UK.hc                     harmonic constants of {len(UK_PORTS)} ports, real (TICON-4)",
        "  Refports.hc, TS/Refports.hc  harmonic constants of the reference ports, real (TICON-4)",
        f"  TS/{AREA_NAME}.l25         {diamond_count} tidal diamonds, INVENTED",
        "  Polars.mdb                   polar table (SQLite) of a 10 m cruising yacht, INVENTED",
        "  Grib Data/Sample Chart Wind.grb    GRIB edition 1 wind forecast, INVENTED",
        "  VelmoraFiles/Tracks/Portsmouth to Cowes.nmea   NMEA and AIS log of a passage, INVENTED",
        "",
        "1. COASTLINE (the chart images)",
        "",
        f"   GSHHG, the Global Self-consistent, Hierarchical, High-resolution Geography database, full",
        f"   resolution, version {v['gmt-gshhg-full'].split('-')[0]} "
        f"(Debian package gmt-gshhg-full {v['gmt-gshhg-full']}).",
        "   Licence: GNU Lesser General Public License, version 3 or later (LGPL-3+).",
        "   Credit: Wessel, P., and W. H. F. Smith (1996), A Global Self-consistent, Hierarchical,",
        "   High-resolution Shoreline Database, J. Geophys. Res., 101(B4), 8741-8743.",
        "   The images were drawn in spherical Mercator with the Generic Mapping Tools (GMT) "
        f"{v['GMT']},",
        "   LGPL-3+: Wessel, P., et al. (2019), The Generic Mapping Tools version 6, Geochemistry,",
        "   Geophysics, Geosystems, 20, 5556-5564. The positions of the place names are approximate.",
        "   The tidal diamonds printed in magenta are the invented diamonds below.",
        "",
        "2. HARMONIC CONSTANTS (UK.hc, Refports.hc)",
        "",
        "   TICON-4 tidal constants, as published in the npm package",
        f"   {package_version().split(' ')[0]}, whose code is under the MIT licence and whose data is",
        "   under each station's own licence. Only stations licensed CC BY 4.0, whose licence allows",
        "   commercial use, are included; the CC BY-NC stations of the package are left out.",
        "   Licence of the data: Creative Commons Attribution 4.0 International (CC BY 4.0),",
        "   https://creativecommons.org/licenses/by/4.0/",
        "   Credit line, as the database gives it for every station used:",
    ]
    for credit in credits:
        lines += ["     " + line for line in wrap(credit, 88)]
    lines += [
        "   Modified: the constants were converted to the program's port record: Z0 = MSL - LAT;",
        "   M2, S2, K1 and O1 amplitudes and Greenwich phase lags (UTC, zone letter L) as published.",
        "   The other fields were fitted: F4, f4, F6, f6, the twelve DeltaZ0 and the twelve",
        f"   MonthlyM2H are the least-squares fit, over the hourly heights of {tidefit.FIT_YEAR}, of the",
        "   program's own prediction to the full prediction from all of the station's constituents",
        "   (speeds, equilibrium arguments and node factors of the libtcd tide database of Debian's",
        f"   xtide-data; the third-degree tides {' and '.join(tidefit.LEFT_OUT)} left out).",
        "   The fit starts from F4 = H(M4)/H(M2)^2, f4 = g(M4) - 2g(M2), F6 = H(M6)/H(M2)^3,",
        "   f6 = g(M6) - 3g(M2), DeltaZ0 from the Sa and Ssa tides and MonthlyM2H = H(M2), and",
        "   predicts every port better than those do.",
        "   Some station names were changed: where the package's name disagreed with the station's",
        "   position and id, the name follows the position (Teignmouth, Port Isaac, West Bay,",
        "   Brighton, Hastings, Severn Bridge, Scarborough).",
        f"   UK.hc holds the ports in order along the coast; Dover is record {DOVER_RECORD}.",
        "",
        "   Record  Port                             Station (npm package id)",
    ]
    for n, (station, name) in enumerate(UK_PORTS, start=1):
        lines.append(f"   UK {n:3d}  {name:<31}  {station}")
    for n, (station, name) in enumerate(REF_PORTS, start=1):
        lines.append(f"   Ref {n:2d}  {name:<31}  {station}")
    lines += [
        "",
        "3. INVENTED DATA",
        "",
        f"   - {diamond_count} tidal diamonds (area database table diamonds and TS/{AREA_NAME}.l25), referred",
        "     to high water at Portsmouth (Refports.hc record 1), with spring and neap ranges from the",
        "     Portsmouth constants. Their streams follow the Solent's pattern only in broad strokes.",
        f"   - {wreck_count} wrecks and obstructions (table wrecks): positions, names, dates and every",
        "     attribute are made up; every row's reference begins SAMPLE- and its circumstances say",
        "     that it is invented. Any likeness to a real vessel is chance.",
        "   - The polar table of a 10 m cruising yacht for two sail set-ups (Polars.mdb).",
        "   - The wind forecast (GRIB edition 1, U and V at 10 m every 3 hours for 48 hours from",
        "     2025-06-14 00:00 UTC, originating centre 255 = none), written with ecCodes "
        f"{v['ecCodes']}",
        "     (Apache-2.0) from its sample regular_ll_sfc_grib1.tmpl.",
        "   - The NMEA log: own track, comments and the AIS reports of SAMPLE FERRY, SAMPLE TANKER,",
        "     SAMPLE YACHT and SAMPLE VIRTUAL MARK (invented MMSIs); AIS checked with gpsdecode from",
        f"     gpsd-clients {v['gpsd-clients']}.",
        "",
    ]
    text = "\n".join(lines)
    with open(out_path(FILE_NAME), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def wrap(text, width):
    words, out, line = text.split(" "), [], ""
    for word in words:
        if line and len(line) + 1 + len(word) > width:
            out.append(line)
            line = word
        else:
            line = f"{line} {word}" if line else word
    return out + [line]
