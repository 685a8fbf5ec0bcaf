"""Harmonic constants of real ports, from the TICON-4 constants of the npm package
@neaps/tide-database, as 197-byte port records ("UK.hc", "Refports.hc")."""

import calendar
import csv
import datetime
import json
import math
import os
import shutil
import tempfile

import tidefit
from common import HERE, SAMPLE_DATE, fixed_text, out_path, run, singles

NEAPS_PACKAGE = "@neaps/tide-database@0.10.20260924"
SNAPSHOT = os.path.join(HERE, "ticon-constants.csv")
# Every constituent of each station, one a line, for the full prediction the records are fitted to.
HARMONICS_SNAPSHOT = os.path.join(HERE, "ticon-harmonics.csv")

# The ports of "UK.hc", in order along the coast: the continental North Sea coast down to the
# Strait of Dover, then round Great Britain and Ireland from Deal northwards, so that the loop
# closes at Dover, which must be record 76 (the tide window's default port), and on along the
# French Channel coast. Names are ours (at most 31 characters): a few stations of the package
# carry the name of another station, and there the position and the station id agree with
# each other, so the name follows them.
UK_PORTS = [
    ("ticon/ijmuiden_buitenhaven-ijmdbthvn-nld-rws", "IJmuiden"),
    ("ticon/scheveningen-schevngn-nld-rws", "Scheveningen"),
    ("ticon/maasmond_stroommeetpaal-maasmsmpl-nld-rws", "Hoek van Holland (Maasmond)"),
    ("ticon/vlissingen-vlis-nld-rws", "Vlissingen"),
    ("ticon/dunkerque-2-fra-refmar", "Dunkerque"),
    ("ticon/calais-55-fra-refmar", "Calais"),
    ("ticon/deal_pier-dlp-gbr-cco", "Deal"),
    ("ticon/herne_bay-hby-gbr-cco", "Herne Bay"),
    ("ticon/harwich-har-gbr-bodc", "Harwich"),
    ("ticon/felixstowe-fel-gbr-bodc", "Felixstowe"),
    ("ticon/lowestoft-low-gbr-bodc", "Lowestoft"),
    ("ticon/cromer-cro-gbr-bodc", "Cromer"),
    ("ticon/immingham-imm-gbr-bodc", "Immingham"),
    ("ticon/scarborough-sca-gbr-cco", "Scarborough"),
    ("ticon/whitby-whi-gbr-bodc", "Whitby"),
    ("ticon/north_shields-nsh-gbr-bodc", "North Shields"),
    ("ticon/leith-lei-gbr-bodc", "Leith"),
    ("ticon/aberdeen-abe-gbr-bodc", "Aberdeen"),
    ("ticon/moray_firth-mor-gbr-bodc", "Moray Firth (Ardersier)"),
    ("ticon/wick-wic-gbr-bodc", "Wick"),
    ("ticon/lerwick-ler-gbr-bodc", "Lerwick"),
    ("ticon/kinlochbervie-kin-gbr-bodc", "Kinlochbervie"),
    ("ticon/stornoway-sto-gbr-bodc", "Stornoway"),
    ("ticon/ullapool-ull-gbr-bodc", "Ullapool"),
    ("ticon/tobermory-tob-gbr-bodc", "Tobermory"),
    ("ticon/port_ellen_islay-isl-gbr-bodc", "Port Ellen (Islay)"),
    ("ticon/millport-mil-gbr-bodc", "Millport"),
    ("ticon/portpatrick-por-gbr-bodc", "Portpatrick"),
    ("ticon/portrush-pru-gbr-bodc", "Portrush"),
    ("ticon/malin_head-834-irl-uhslc_fd", "Malin Head"),
    ("ticon/aranmore_island_leabgarrow-ara-irl-mi_c", "Aranmore (Leabgarrow)"),
    ("ticon/killybegs_port-kil-irl-mi_c", "Killybegs"),
    ("ticon/roonagh_pier-roo-irl-mi_c", "Roonagh Pier"),
    ("ticon/inishmore-ini-irl-mi_c", "Inishmore"),
    ("ticon/galway_port-gal-irl-mi_c", "Galway"),
    ("ticon/kilrush_lough-kil-irl-mi_c", "Kilrush"),
    ("ticon/fenit_opw_station-fen-irl-mi_c", "Fenit"),
    ("ticon/dingle_harbour-din-irl-mi_c", "Dingle"),
    ("ticon/castletownbere_port-cas-irl-mi_c", "Castletownbere"),
    ("ticon/union_hall_harbor_2-uni-irl-mi_c", "Union Hall"),
    ("ticon/ballycotton_harbour-bal-irl-mi_c", "Ballycotton"),
    ("ticon/dunmore_east_harbour-dun-irl-mi_c", "Dunmore East"),
    ("ticon/wexford_harbour-wex-irl-mi_c", "Wexford"),
    ("ticon/dublin_port-dub-irl-mi_c", "Dublin"),
    ("ticon/skerries_harbour-ske-irl-mi_c", "Skerries"),
    ("ticon/port_eri_isle_of_man-iom-gbr-bodc", "Port Erin (Isle of Man)"),
    ("ticon/workington-wor-gbr-bodc", "Workington"),
    ("ticon/heysham-hey-gbr-bodc", "Heysham"),
    ("ticon/liverpool_gladstone_dock-liv-gbr-bodc", "Liverpool (Gladstone Dock)"),
    ("ticon/llandudno-lla-gbr-bodc", "Llandudno"),
    ("ticon/holyhead-hol-gbr-bodc", "Holyhead"),
    ("ticon/fishguard-fis-gbr-bodc", "Fishguard"),
    ("ticon/milford_haven-mha-gbr-bodc", "Milford Haven"),
    ("ticon/mumbles-mum-gbr-bodc", "Mumbles"),
    ("ticon/penarth-pen-gbr-cco", "Penarth"),
    ("ticon/newport-npo-gbr-bodc", "Newport"),
    ("ticon/severn_bridge-ssc-gbr-cco", "Severn Bridge"),
    ("ticon/avonmouth-avo-gbr-bodc", "Avonmouth"),
    ("ticon/hinkley_point-hin-gbr-bodc", "Hinkley Point"),
    ("ticon/ilfracombe-ilf-gbr-bodc", "Ilfracombe"),
    ("ticon/port_isaac-pti-gbr-cco", "Port Isaac"),
    ("ticon/st_marys-stm-gbr-da_idh", "St Mary's (Scilly)"),
    ("ticon/newlyn-new-gbr-bodc", "Newlyn"),
    ("ticon/devonport-dev-gbr-bodc", "Devonport"),
    ("ticon/teignmouth_pier-tnp-gbr-cco", "Teignmouth"),
    ("ticon/west_bay_harbour-wbh-gbr-cco", "West Bay"),
    ("ticon/weymouth-wey-gbr-bodc", "Weymouth"),
    ("ticon/swanage_pier-swp-gbr-cco", "Swanage"),
    ("ticon/bournemouth-bou-gbr-bodc", "Bournemouth"),
    ("ticon/southampton-sou-gbr-da_idh", "Southampton"),
    ("ticon/portsmouth-ptm-gbr-bodc", "Portsmouth"),
    ("ticon/sandown_pier-sdp-gbr-cco", "Sandown"),
    ("ticon/brighton-btn-gbr-cco", "Brighton"),
    ("ticon/newhaven-nha-gbr-bodc", "Newhaven"),
    ("ticon/hastings_pier-hgp-gbr-cco", "Hastings"),
    ("ticon/dover-dov-gbr-bodc", "Dover"),
    ("ticon/boulogne_sur_mer-111-fra-refmar", "Boulogne-sur-Mer"),
    ("ticon/dieppe-24-fra-refmar", "Dieppe"),
    ("ticon/le_havre-4-fra-refmar", "Le Havre"),
    ("ticon/ouistreham-311-fra-refmar", "Ouistreham"),
    ("ticon/cherbourg-13-fra-refmar", "Cherbourg"),
    ("ticon/dielette-628-fra-refmar", "Dielette"),
    ("ticon/st_helier_jersey-jer-gbr-bodc", "St Helier (Jersey)"),
    ("ticon/saint_malo-410-fra-refmar", "Saint-Malo"),
    ("ticon/saint_quay_portrieux-506-fra-refmar", "Saint-Quay-Portrieux"),
    ("ticon/roscoff-54-fra-refmar", "Roscoff"),
    ("ticon/le_conquet-152-fra-refmar", "Le Conquet"),
    ("ticon/brest-822-fra-uhslc_fd", "Brest"),
]
DOVER_RECORD = 76

# The standard ports the diamonds refer to; a diamond's RefPort is the record number here.
REF_PORTS = [
    ("ticon/portsmouth-ptm-gbr-bodc", "Portsmouth"),
    ("ticon/southampton-sou-gbr-da_idh", "Southampton"),
]
PORTSMOUTH_REF = 1

CONSTITUENTS = ["M2", "S2", "K1", "O1", "M4", "M6", "SA", "SSA"]
DATUMS = ["MSL", "LAT", "MHWS", "MLWS", "HAT"]


def refresh_snapshot():
    """Installs the package into a scratch folder, reads the stations with Node and writes the
    snapshots of the values used (ticon-constants.csv, ticon-harmonics.csv) and the package's
    credit lines."""
    ids = [i for i, _ in UK_PORTS] + [i for i, _ in REF_PORTS if i not in dict(UK_PORTS)]
    with tempfile.TemporaryDirectory() as scratch:
        run(["npm", "install", "--no-audit", "--no-fund", "--silent", "--prefix", scratch, NEAPS_PACKAGE])
        shutil.copy(os.path.join(HERE, "ticon_extract.mjs"), scratch)
        with open(os.path.join(scratch, "stations.json"), "w") as f:
            json.dump(ids, f)
        data = json.loads(run(["node", "ticon_extract.mjs", "stations.json"], cwd=scratch))
    with open(SNAPSHOT, "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["id", "package_name", "locality", "country", "latitude", "longitude", "license", "epoch"]
                   + DATUMS + [f"{c}_{p}" for c in CONSTITUENTS for p in ("amplitude", "phase")]
                   + ["attribution"])
        for s in data["stations"]:
            w.writerow([s["id"], s["name"], s["locality"], s["country_code"], s["latitude"], s["longitude"],
                        s["license"], s["epoch"]] + [s["datums"][d] for d in DATUMS]
                       + [s["constituents"][c][p] for c in CONSTITUENTS for p in ("amplitude", "phase")]
                       + [s["attribution"]])
    with open(HARMONICS_SNAPSHOT, "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["id", "constituent", "amplitude", "phase"])
        for s in data["stations"]:
            for c in s["harmonics"]:
                w.writerow([s["id"], c["name"], c["amplitude"], c["phase"]])
    with open(os.path.join(HERE, "ticon-package.txt"), "w") as f:
        f.write(f"{data['package']} ({data['packageLicense']})\n")


def load_snapshot():
    with open(SNAPSHOT, newline="") as f:
        rows = {r["id"]: r for r in csv.DictReader(f)}
    for r in rows.values():
        if r["license"] != "cc-by-4.0":
            raise SystemExit(f"{r['id']}: licence {r['license']} is not one we ship")
    return rows


def load_harmonics():
    """Every constituent of each station: id -> [(name, amplitude, phase)], in snapshot order."""
    harmonics = {}
    with open(HARMONICS_SNAPSHOT, newline="") as f:
        for r in csv.DictReader(f):
            harmonics.setdefault(r["id"], []).append((r["constituent"], float(r["amplitude"]), float(r["phase"])))
    return harmonics


def package_version():
    with open(os.path.join(HERE, "ticon-package.txt")) as f:
        return f.read().strip()


def solar_longitude(day):
    """Mean longitude of the sun, degrees, at 12:00 UTC of a date."""
    d = (datetime.datetime(day.year, day.month, day.day, 12) - datetime.datetime(2000, 1, 1, 12)).days
    return (280.46646 + 0.98564736 * d) % 360


def seasonal_corrections(row, year=SAMPLE_DATE[0]):
    """Monthly mean of the annual and semi-annual tides (Sa, Ssa), the seasonal change of mean
    level, January to December."""
    sa_h, sa_g = float(row["SA_amplitude"]), float(row["SA_phase"])
    ssa_h, ssa_g = float(row["SSA_amplitude"]), float(row["SSA_phase"])
    months = []
    for month in range(1, 13):
        days = calendar.monthrange(year, month)[1]
        total = 0.0
        for day in range(1, days + 1):
            h = solar_longitude(datetime.date(year, month, day))
            total += sa_h * math.cos(math.radians(h - sa_g)) + ssa_h * math.cos(math.radians(2 * h - ssa_g))
        months.append(total / days)
    return months


def single_constituent_values(row):
    """The fields of a port record taken straight from the station's constants: the shallow-water
    terms from M4 and M6 alone, the seasonal mean level from Sa and Ssa, M2 the same in every
    month. The fit starts from these and must predict better than they do."""
    h = {c: float(row[f"{c}_amplitude"]) for c in CONSTITUENTS}
    g = {c: float(row[f"{c}_phase"]) for c in CONSTITUENTS}
    m2 = h["M2"]
    return {
        "Latitude": float(row["latitude"]),
        "Longitude": float(row["longitude"]),
        "Z0": float(row["MSL"]) - float(row["LAT"]),
        "M2g": g["M2"], "M2H": m2,
        "S2g": g["S2"], "S2H": h["S2"],
        "K1g": g["K1"], "K1H": h["K1"],
        "O1g": g["O1"], "O1H": h["O1"],
        "f4": (g["M4"] - 2 * g["M2"]) % 360, "F4": h["M4"] / m2 ** 2,
        "f6": (g["M6"] - 3 * g["M2"]) % 360, "F6": h["M6"] / m2 ** 3,
        "DeltaZ0": seasonal_corrections(row),
        "MonthlyM2H": [m2] * 12,
    }


def fitted_values(rows, harmonics):
    """The record fields of every shipped station, fitted to its full prediction; stops when the
    fit predicts a port worse, hour by hour, than the constants taken straight from the station."""
    stations = sorted({i for i, _ in UK_PORTS + REF_PORTS})
    fit = tidefit.FitYear()
    table = tidefit.constituent_table(sorted({c for s in stations for c, _, _ in harmonics[s]}), tidefit.FIT_YEAR)
    values, gains = {}, []
    for station in stations:
        start = single_constituent_values(rows[station])
        truth = tidefit.full_heights(harmonics[station], table, start["Z0"], fit.hours.ravel()).reshape(fit.hours.shape)
        fitted = tidefit.fit_port(fit, start, truth, station)
        before, after = tidefit.hourly_rms(fit, start, truth), tidefit.hourly_rms(fit, fitted, truth)
        if after > before:
            raise SystemExit(f"{station}: the fit predicts worse than the station's own constants "
                             f"(hourly RMS {after:.4f} m against {before:.4f} m)")
        values[station] = fitted
        gains.append((before - after, station, before, after))
        if station in dict(REF_PORTS):
            print(f"  {dict(REF_PORTS)[station]}: hourly RMS {before:.3f} m before the fit, {after:.3f} m after")
    least = min(gains)
    print(f"  {len(stations)} stations fitted; smallest gain {least[2]:.3f} -> {least[3]:.3f} m ({least[1]})")
    return values


def port_record(number, name, v):
    record = (fixed_text(str(number), 5) + fixed_text(name, 31)
              + singles([0.0, v["Latitude"], v["Longitude"]]) + fixed_text("L", 1)
              + singles([v[k] for k in ("Z0", "M2g", "M2H", "S2g", "S2H", "K1g", "K1H", "O1g", "O1H",
                                         "f4", "F4", "f6", "F6")])
              + singles(v["DeltaZ0"]) + singles(v["MonthlyM2H"]))
    assert len(record) == 197
    return record


def portsmouth_ranges(rows):
    """Mean spring and neap ranges of Portsmouth, 2(M2 + S2) and 2(M2 - S2), metres."""
    r = rows[REF_PORTS[PORTSMOUTH_REF - 1][0]]
    m2, s2 = float(r["M2_amplitude"]), float(r["S2_amplitude"])
    return round(2 * (m2 + s2), 1), round(2 * (m2 - s2), 1)


def write_files(rows):
    names = [n for _, n in UK_PORTS]
    if names.index("Dover") + 1 != DOVER_RECORD:
        raise SystemExit(f"Dover is record {names.index('Dover') + 1}, not {DOVER_RECORD}")
    if len(set(i for i, _ in UK_PORTS)) != len(UK_PORTS):
        raise SystemExit("a station is listed twice in UK.hc")
    values = fitted_values(rows, load_harmonics())
    uk = b"".join(port_record(n, name, values[i]) for n, (i, name) in enumerate(UK_PORTS, start=1))
    ref = b"".join(port_record(n, name, values[i]) for n, (i, name) in enumerate(REF_PORTS, start=1))
    with open(out_path("TS", "UK.hc"), "wb") as f:
        f.write(uk)
    for path in (out_path("Refports.hc"), out_path("TS", "Refports.hc")):
        with open(path, "wb") as f:
            f.write(ref)


def port_positions(rows):
    """Name and position of every shipped port, for the charts."""
    seen = {}
    for i, name in UK_PORTS + REF_PORTS:
        seen[i] = (name, float(rows[i]["longitude"]), float(rows[i]["latitude"]))
    return list(seen.values())
