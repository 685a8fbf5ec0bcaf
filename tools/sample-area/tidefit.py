"""Fits the constants of the program's port record to a full harmonic prediction.

The program predicts from M2, S2, K1 and O1 (each standing for its group of smaller
constituents in fixed ratios), a monthly mean level and M2 amplitude, and fourth- and
sixth-diurnal terms that multiply powers of the combined semidiurnal amplitude. Taking those
shallow-water terms from single constituents (M4 and M6) overshoots at spring tides, when the
combined amplitude is largest. So the record keeps the station's M2, S2, K1 and O1 and takes
the rest - the shallow-water factors and phases, and the twelve monthly mean levels and M2
amplitudes - from a least-squares fit of the program's own prediction (tidemethod.py) to the
station's full prediction from all of its constituents, hour by hour over a whole year.

The full prediction takes each constituent's speed, equilibrium argument and node factor from
libtcd and the tide database of Debian's xtide-data."""

import ctypes
import datetime
import glob

import numpy as np

import tidemethod

FIT_YEAR = 2027

# Names of the package's constituents that the tide database spells otherwise.
TCD_NAMES = {"EP2": "EPS2", "LAMBDA2": "LDA2", "SGM": "SIG1"}
# Constituents the tide database lacks, as sums of those it has: the annual sidebands of M2
# and of S3 (after T2 and R2 beside S2), and two compound long-period tides.
DERIVED = {
    "MA2": (("M2", 1), ("SA", -1)),
    "MB2": (("M2", 1), ("SA", 1)),
    "MSQM": (("MF", 1), ("MSF", 1)),
    "MTM": (("MF", 1), ("MM", 1)),
    "T3": (("S3", 1), ("T2", 1), ("S2", -1)),
    "R3": (("S3", 1), ("R2", 1), ("S2", -1)),
}
# The third-degree lunar tides, whose argument convention is not settled enough to predict them;
# a few millimetres at most of the sample ports.
LEFT_OUT = ("3N2", "3L2")


class _Header(ctypes.Structure):
    _fields_ = ([("version", ctypes.c_char * 90), ("major_rev", ctypes.c_uint32), ("minor_rev", ctypes.c_uint32),
                 ("last_modified", ctypes.c_char * 90)]
                + [(name, ctypes.c_uint32) for name in ("number_of_records", "start_year", "number_of_years",
                                                        "constituents", "level_unit_types", "dir_unit_types",
                                                        "restriction_types", "datum_types", "countries", "tzfiles",
                                                        "legaleses", "pedigree_types")])


def tcd_constituents(year):
    """Speed (degrees an hour), equilibrium argument V0 + u at 0:00 UTC on 1 January and node
    factor of every constituent of the tide database, for a year."""
    paths = sorted(glob.glob("/usr/share/xtide/*.tcd"))
    if not paths:
        raise SystemExit("no tide database in /usr/share/xtide (Debian: xtide-data)")
    try:
        lib = ctypes.CDLL("libtcd.so.0")
    except OSError:
        raise SystemExit("libtcd is not installed (Debian: libtcd0)")
    lib.open_tide_db.argtypes = [ctypes.c_char_p]
    lib.get_tide_db_header.restype = _Header
    lib.get_constituent.restype = ctypes.c_char_p
    lib.get_constituent.argtypes = [ctypes.c_int32]
    lib.get_speed.restype = ctypes.c_double
    lib.get_speed.argtypes = [ctypes.c_int32]
    for f in ("get_equilibrium", "get_node_factor"):
        getattr(lib, f).restype = ctypes.c_float
        getattr(lib, f).argtypes = [ctypes.c_int32, ctypes.c_int32]
    if not lib.open_tide_db(paths[0].encode()):
        raise SystemExit(f"libtcd cannot open {paths[0]}")
    try:
        header = lib.get_tide_db_header()
        index = year - header.start_year
        if not 0 <= index < header.number_of_years:
            raise SystemExit(f"{paths[0]} has no arguments for {year}")
        return {lib.get_constituent(i).decode(): (lib.get_speed(i), float(lib.get_equilibrium(i, index)),
                                                  float(lib.get_node_factor(i, index)))
                for i in range(header.constituents)}
    finally:
        lib.close_tide_db()


def constituent_table(names, year):
    """Speed, V0 + u and node factor of each of the package's constituent names."""
    tcd = tcd_constituents(year)
    table = {}
    for name in names:
        if name in LEFT_OUT:
            continue
        if name in DERIVED:
            speed, argument, factor = 0.0, 0.0, 1.0
            for parent, k in DERIVED[name]:
                s, a, f = tcd[parent]
                speed, argument, factor = speed + k * s, argument + k * a, factor * f ** abs(k)
            table[name] = (speed, argument % 360, factor)
        elif TCD_NAMES.get(name, name) in tcd:
            table[name] = tcd[TCD_NAMES.get(name, name)]
        else:
            raise SystemExit(f"constituent {name} is neither in the tide database nor derived from it")
    return table


def full_heights(constituents, table, mean_level, hours):
    """Heights above chart datum at `hours` after 0:00 UTC on 1 January of the table's year:
    mean level plus every constituent, each as amplitude x node factor x cos(speed x t + V0 + u - g)."""
    heights = np.full(len(hours), float(mean_level))
    for name, amplitude, phase in constituents:
        if name not in table:
            continue
        speed, argument, factor = table[name]
        heights += amplitude * factor * np.cos(np.radians(speed * hours + argument - phase))
    return heights


class FitYear:
    """The hours of the fit year as the program predicts them: for each day, the whole hours of
    its day run (which starts at midnight of the day before), with the day's month."""

    def __init__(self, year=FIT_YEAR):
        days = np.arange(1, (366 if tidemethod.is_leap(year) else 365) + 1)
        self.runs = tidemethod.DayRuns(year, days, [144 + 6 * k for k in range(24)])
        # Hours after 0:00 UTC on 1 January at which the program's samples fall.
        self.hours = (days[:, None] - 2) * 24.0 + self.runs.t[None, :]
        dates = [datetime.date(year, 1, 1) + datetime.timedelta(days=int(d) - 1) for d in days]
        self.month = np.array([d.month - 1 for d in dates])


def _model(fit, port, m2h, level, shallow):
    """Heights in double precision, and the columns of the linear parameters (the monthly mean
    levels and the two shallow-water terms as cosine and sine parts)."""
    t = tidemethod.semidiurnal_terms(fit.runs, port, m2h[fit.month])
    r, theta = t["R"], np.radians(t["theta"])
    columns = [r ** 2 * np.cos(2 * theta), -r ** 2 * np.sin(2 * theta),
               r ** 3 * np.cos(3 * theta), -r ** 3 * np.sin(3 * theta)]
    heights = level[fit.month][:, None] + t["M2"] + t["S2"] + t["K1"] + t["O1"]
    heights = heights + sum(c * p for c, p in zip(columns, shallow))
    return heights, columns


def _phase(sine, cosine):
    """Degrees from 0 to below 360 in the record's single precision, where a hair under 360
    would round to 360 itself."""
    angle = float(np.degrees(np.arctan2(sine, cosine)) % 360)
    return 0.0 if tidemethod.single(angle) >= 360 else angle


def fit_port(fit, port, truth, name):
    """The record's monthly M2 amplitudes and mean levels and its shallow-water constants that
    bring the program's hourly heights closest to `truth` (days x 24), by Gauss-Newton least
    squares from the values already in `port`."""
    m2h = np.array(port["MonthlyM2H"], dtype=float)
    level = np.array([port["Z0"] + d for d in port["DeltaZ0"]])
    shallow = np.array([port["F4"] * np.cos(np.radians(port["f4"])), port["F4"] * np.sin(np.radians(port["f4"])),
                        port["F6"] * np.cos(np.radians(port["f6"])), port["F6"] * np.sin(np.radians(port["f6"]))])
    months = np.eye(12)[np.repeat(fit.month, 24)]
    step = 1e-3  # metres of M2 amplitude, for its derivatives
    best = None
    for _ in range(50):
        heights, columns = _model(fit, port, m2h, level, shallow)
        squares = float(np.sum((truth - heights) ** 2))
        # The heights carry the program's single-precision rounding, so the steps end in noise
        # rather than at zero: stop once a step no longer brings the sum of squares down.
        if best and squares >= best[0] * (1 - 1e-9):
            break
        best = (squares, m2h, level, shallow)
        shifted, _ = _model(fit, port, m2h + step, level, shallow)
        by_m2h = months * ((shifted - heights) / step).reshape(-1, 1)
        jacobian = np.hstack([by_m2h, months] + [c.reshape(-1, 1) for c in columns])
        change = np.linalg.lstsq(jacobian, (truth - heights).ravel(), rcond=None)[0]
        m2h, level, shallow = m2h + change[:12], level + change[12:24], shallow + change[24:]
    else:
        raise SystemExit(f"{name}: the fit does not settle")
    _, m2h, level, shallow = best
    fitted = dict(port)
    fitted.update({
        "MonthlyM2H": list(m2h),
        "DeltaZ0": list(level - port["Z0"]),
        "F4": float(np.hypot(shallow[0], shallow[1])),
        "f4": _phase(shallow[1], shallow[0]),
        "F6": float(np.hypot(shallow[2], shallow[3])),
        "f6": _phase(shallow[3], shallow[2]),
    })
    return fitted


def hourly_rms(fit, port, truth):
    """Root mean square of the program's hourly heights from a record's values (rounded to
    single precision, as the record stores them) against `truth`."""
    single = [tidemethod.single(v) for v in port["DeltaZ0"]]
    level = np.array([tidemethod.single(tidemethod.single(port["Z0"]) + d) for d in single])
    m2h = np.array([tidemethod.single(v) for v in port["MonthlyM2H"]])
    heights = tidemethod.predict(fit.runs, port, m2h[fit.month], level[fit.month])
    return float(np.sqrt(np.mean((heights - truth) ** 2)))
