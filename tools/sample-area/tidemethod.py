"""The program's own tide prediction, step for step as src/tides computes it (the simplified
harmonic method: four constituent groups with daily astronomical arguments, and fourth- and
sixth-diurnal terms from the combined semidiurnal tide), so that the port records can be fitted
to what the program will actually predict from them.

Every value the program keeps in single precision is rounded to it here at the same step, and the
sines, cosines and arctangents are the C library's (numpy's own vectorised ones differ from it in
the last bit on some processors), so the heights are the program's to the last bit."""

import ctypes
import math

import numpy as np

PI = 3.14159265358598  # the program's value of pi
THREE_HALVES_PI = 9.42477796075794 / 2
DEGREES_PER_RADIAN = 57.29577951
DEG_TO_RAD = 0.017453293

# Mean longitudes s, h, p, N, p1 at 0 hours on 1 January of the years the tables were made for.
YEAR_ROWS = {
    1991: (100.91, 280.15, 77.11, 299.13, 282.78),
    1992: (230.30, 279.91, 117.78, 279.80, 282.80),
    1993: (12.86, 280.66, 158.55, 260.42, 282.82),
    1994: (142.24, 280.42, 199.21, 241.09, 282.84),
    1995: (271.63, 280.18, 239.87, 221.76, 282.85),
    1996: (41.01, 279.94, 280.54, 202.44, 282.87),
    1997: (183.57, 280.69, 321.31, 183.06, 282.89),
    1998: (312.96, 280.45, 1.97, 163.73, 282.90),
    1999: (82.34, 280.21, 42.64, 144.40, 282.92),
    2000: (211.73, 279.97, 83.30, 125.07, 282.94),
}
GROUPS = ("M2", "S2", "K1", "O1")
# Degrees a day that a group's daily advance must exceed: semidiurnal and diurnal.
LEAST_ADVANCE = {"M2": 600, "S2": 600, "K1": 300, "O1": 300}


def _libm(function):
    vectorised = np.frompyfunc(function, 1, 1)
    return lambda a: vectorised(np.asarray(a, dtype=np.float64)).astype(np.float64)


cos, sin, arctan = _libm(math.cos), _libm(math.sin), _libm(math.atan)

# The astronomical arguments take the sine and cosine of single values in single precision.
_LIBM = ctypes.CDLL("libm.so.6")
for _name in ("sinf", "cosf"):
    getattr(_LIBM, _name).restype = ctypes.c_float
    getattr(_LIBM, _name).argtypes = [ctypes.c_float]
sinf, cosf = _LIBM.sinf, _LIBM.cosf


def single(x):
    return float(np.float32(x))


SINGLE_RATES = tuple(single(r) for r in (13.176396, 0.985647, 0.111404, -0.052954, 0.000047))


def normalise_bearing(angle):
    a = single(math.fmod(angle, 360.0))
    if a < 0:
        a = single(a + 360)
    return 0.0 if a >= 360 or a == 0 else a


def normalised(angle):
    return normalise_bearing(single(angle))


def is_leap(year):
    return year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)


def year_start(year):
    if year in YEAR_ROWS:
        return tuple(single(v) for v in YEAR_ROWS[year])
    values = [single(v) for v in YEAR_ROWS[1992]]

    def step(days):
        for i in range(5):
            values[i] = normalised(single(values[i] + days * SINGLE_RATES[i]))

    for y in range(1992, year):
        step(366 if is_leap(y) else 365)
    for y in range(1992, year, -1):
        step(-(366 if is_leap(y - 1) else 365))
    return tuple(values)


def day_mean_longitudes(year, day):
    start = year_start(year)
    d = float(day) - 1
    advanced = [single(start[i] + d * SINGLE_RATES[i]) for i in range(5)]
    return [normalised(v) for v in advanced[:4]] + [advanced[4]]


def angle_to_components(angle, length):
    radians = single(angle * PI / 180)
    return single(length * sinf(radians)), single(length * cosf(radians))


def components_to_angle(x, y):
    if x > 0 and y > 0:
        r = math.atan(x / y)
    elif x > 0 and y < 0:
        r = math.atan(abs(y / x)) + PI / 2
    elif x < 0 and y < 0:
        r = math.atan(abs(x / y)) + PI
    elif x < 0 and y > 0:
        r = math.atan(abs(y / x)) + THREE_HALVES_PI
    elif x == 0 and y >= 0:
        r = 0.0
    elif y == 0 and x > 0:
        r = PI / 2
    elif x == 0 and y < 0:
        r = single(PI)
    else:
        r = THREE_HALVES_PI
    return single(r * DEGREES_PER_RADIAN)


def sum_group(terms, solar):
    x = y = 0.0
    for angle, amplitude in terms:
        cx, cy = angle_to_components(normalised(angle), single(amplitude))
        x, y = single(x + cx), single(y + cy)
    factor = single(math.sqrt(x * x + y * y))
    phase = single(360.0 - components_to_angle(x, y))
    if solar:
        phase = single(round(normalise_bearing(phase)))
    else:
        phase = normalise_bearing(single(round(phase)))
    return phase, factor


def daily_arguments(year, day):
    """Phase value and factor of each group at 0 hours of a day of the year."""
    s, h, p, n_deg, p1 = day_mean_longitudes(year, day)
    two_n_deg = normalised(n_deg + n_deg)
    three_n_deg = normalised(3.0 * n_deg)
    two_p_deg = normalised(p + p)
    n = single(n_deg * PI / 180)
    two_n = single(two_n_deg * DEG_TO_RAD)
    three_n = single(three_n_deg * DEG_TO_RAD)
    two_p = single(two_p_deg * PI / 180)
    two_p_n = single(normalised(two_p_deg - n_deg) * PI / 180)
    two_p_2n = single(normalised(two_p_deg - two_n_deg) * PI / 180)
    sin, cos = sinf, cosf
    u_m2 = single(-2.14 * sin(n))
    u_o1 = single(10.8 * sin(n) - 1.34 * sin(two_n) + 0.19 * sin(three_n))
    u_k1 = single(-8.86 * sin(n) + 0.68 * sin(two_n) - 0.07 * sin(three_n))
    u_j1 = single(-12.94 * sin(n) + 1.34 * sin(two_n) - 0.19 * sin(three_n))
    u_k2 = single(-17.74 * sin(n) + 0.68 * sin(two_n) - 0.04 * sin(three_n))
    f_m2 = single(1.0004 - 0.0373 * cos(n) + 0.0002 * cos(two_n))
    f_o1 = single(1.0089 + 0.1871 * cos(n) - 0.0147 * cos(two_n) + 0.0014 * cos(three_n))
    f_k1 = single(1.006 + 0.115 * cos(n) - 0.0088 * cos(two_n) + 0.0006 * cos(three_n))
    f_j1 = single(1.0129 + 0.1676 * cos(n) - 0.017 * cos(two_n) + 0.0016 * cos(three_n))
    f_k2 = single(1.0246 + 0.2863 * cos(n) + 0.0083 * cos(two_n) - 0.0015 * cos(three_n))
    a = single(-0.25 * sin(two_p) - 0.1102 * sin(two_p_n) - 0.0156 * sin(two_p_2n) - 0.037 * sin(n))
    b = single(1 - 0.25 * cos(two_p) - 0.1102 * cos(two_p_n) - 0.0156 * cos(two_p_2n) - 0.037 * cos(n))
    u_l2 = components_to_angle(a, b)
    f_l2 = single(math.sqrt(a * a + b * b))
    return {
        "M2": sum_group([(2 * h - 4 * s + 2 * p + 30 + u_m2, 0.02534 * f_m2),
                         (4 * h - 4 * s + 30 + u_m2, 0.03057 * f_m2),
                         (2 * h - 3 * s + p + 15 + u_m2, 0.19146 * f_m2),
                         (4 * h - 3 * s - p + 15 + u_m2, 0.03636 * f_m2),
                         (2 * h - 2 * s + u_m2, f_m2),
                         (-s + p + 180 - 15 + u_m2, 0.00738 * f_m2),
                         (2 * h - s - p + 180 - 15 + u_l2, 0.02827 * f_l2)], False),
        "S2": sum_group([(-h + p1, 0.05861), (0, 1), (2 * h + u_k2, 0.27215 * f_k2)], True),
        "K1": sum_group([(-2 * h + p1 - 90, 0.01939),
                         (-h - 90, 0.33093),
                         (h + 90 + u_k1, f_k1),
                         (3 * h + 90, 0.01424),
                         (h + s - p + 90 + u_j1, 0.05591 * f_j1)], False),
        "O1": sum_group([(h - 4 * s + 2 * p - 90 + u_o1, 0.02534 * f_o1),
                         (3 * h - 4 * s - 90 + u_o1, 0.03056 * f_o1),
                         (h - 3 * s + p - 90 + u_o1, 0.1946 * f_o1),
                         (3 * h - 3 * s - p - 90 + u_o1, 0.03637 * f_o1),
                         (h - 2 * s - 90 + u_o1, f_o1)], False),
    }


def run_times():
    """The times of a day run's samples, hours from its first midnight: the step of 1/6 hour is
    added up in single precision, so the 300th sample is 49 5/6 hours and the next passes 50."""
    step, t, times = single(1.0 / 6), 0.0, []
    while t <= 50:
        times.append(t)
        t = single(t + step)
    return np.array(times, dtype=np.float64)


class DayRuns:
    """The port-independent part of the day runs of a year: for each day, the phase, speed,
    factor and factor change per hour of each group over the run that starts at midnight of the
    day before, as the program sets them up."""

    def __init__(self, year, days, samples):
        self.year = year
        self.days = np.asarray(days)
        self.t = run_times()[samples]
        self.groups = {}
        args = {d: daily_arguments(year, d) for d in range(int(self.days.min()) - 1, int(self.days.max()) + 1)}
        for g in GROUPS:
            rows = []
            for day in self.days:
                (p1, f1), (p2, f2) = args[day - 1][g], args[day][g]
                advance = p1 - p2
                while advance <= LEAST_ADVANCE[g]:
                    advance += 360
                rows.append((p1, single(advance / 24), f1, single((f2 - f1) / 24)))
            self.groups[g] = np.array(rows, dtype=np.float64)

    def group(self, name, lag, amplitude):
        """Angle (radians) and amplitude of a group at every sample of every day, single values
        as the program keeps them; `amplitude` may differ from day to day."""
        phase, speed, f, df = (self.groups[name][:, i:i + 1] for i in range(4))
        t = self.t[None, :]
        angle = ((np.float64(np.float32(lag)) + phase) - speed * t).astype(np.float32).astype(np.float64)
        h = np.asarray(amplitude, dtype=np.float32).astype(np.float64).reshape(-1, 1)
        amp = ((f + t * df) * h).astype(np.float32).astype(np.float64)
        return angle * DEG_TO_RAD, amp


def components_to_angle_array(x, y):
    with np.errstate(divide="ignore", invalid="ignore"):
        r = np.select(
            [(x > 0) & (y > 0), (x > 0) & (y < 0), (x < 0) & (y < 0), (x < 0) & (y > 0),
             (x == 0) & (y >= 0), (y == 0) & (x > 0), (x == 0) & (y < 0)],
            [arctan(x / y), arctan(np.abs(y / x)) + PI / 2, arctan(np.abs(x / y)) + PI,
             arctan(np.abs(y / x)) + THREE_HALVES_PI, 0.0, PI / 2, single(PI)],
            THREE_HALVES_PI)
    return (r * DEGREES_PER_RADIAN).astype(np.float32).astype(np.float64)


def f32(a):
    return np.asarray(a, dtype=np.float64).astype(np.float32).astype(np.float64)


def semidiurnal_terms(runs, port, m2_amplitude):
    """The M2, S2, K1 and O1 terms of every sample of every day, with each day's M2 amplitude,
    and the combined semidiurnal amplitude R and its angle (degrees) that the shallow-water
    terms are built on."""
    m2_angle, m2_amp = runs.group("M2", port["M2g"], m2_amplitude)
    s2_angle, s2_amp = runs.group("S2", port["S2g"], [port["S2H"]])
    k1_angle, k1_amp = runs.group("K1", port["K1g"], [port["K1H"]])
    o1_angle, o1_amp = runs.group("O1", port["O1g"], [port["O1H"]])
    terms = {
        "M2": f32(m2_amp * cos(m2_angle)),
        "S2": f32(s2_amp * cos(s2_angle)),
        "K1": f32(k1_amp * cos(k1_angle)),
        "O1": f32(o1_amp * cos(o1_angle)),
    }
    x = f32(m2_amp * sin(m2_angle) + s2_amp * sin(s2_angle))
    y = f32(terms["M2"] + terms["S2"])
    terms["R"] = f32(np.sqrt(x * x + y * y))
    terms["theta"] = components_to_angle_array(x, y)
    return terms


def predict(runs, port, m2_amplitude, mean_level):
    """Heights (metres above chart datum) of every sample of every day, with the M2 amplitude and
    mean level of each day's month; `port` holds the record's other fields."""
    t = semidiurnal_terms(runs, port, m2_amplitude)
    r, theta = t["R"], t["theta"]
    big_f4, small_f4 = single(port["F4"]), single(port["f4"])
    big_f6, small_f6 = single(port["F6"]), single(port["f6"])
    fourth = f32(big_f4 * r * r * cos((2.0 * theta + small_f4) * DEG_TO_RAD))
    sixth = f32(big_f6 * r * r * r * cos((3.0 * theta + small_f6) * DEG_TO_RAD))
    level = f32(mean_level).reshape(-1, 1)
    return f32(level + t["M2"] + t["S2"] + t["K1"] + t["O1"] + fourth + sixth)
