""""Polars.mdb" (SQLite): an invented polar of a 10 m cruising yacht for two sail set-ups.

The figures are made up to be plausible for a yacht of about 10 m (33 ft) overall and 8.5 m on
the waterline (hull speed about 7 knots): close to published cruising polars of such boats, but
not copied from any of them."""

from common import create_table, new_database, out_path

SPEED_COLUMNS = ["Wind0kn", "wind2kn", "wind4kn", "wind6kn", "wind8kn", "wind10kn", "Wind12kn", "wind14kn",
                 "wind16kn", "wind18kn", "wind20kn", "Wind22kn", "Wind24kn", "Wind26kn", "Wind28kn", "Wind30kn"]
ANGLES = list(range(30, 181, 5))
SETUPS = ["Main and Genoa", "Main and Spinnaker"]

# Boat speed under main and genoa at the true wind speeds (knots) of the header, by true wind
# angle; angles and speeds between the rows are interpolated.
WIND = [6, 8, 10, 12, 14, 16, 20]
BASE = {
    45: [4.3, 5.1, 5.6, 5.9, 6.0, 6.1, 6.2],
    52: [5.0, 5.9, 6.4, 6.7, 6.9, 7.0, 7.1],
    60: [5.3, 6.2, 6.7, 7.0, 7.1, 7.2, 7.3],
    75: [5.5, 6.4, 6.9, 7.2, 7.3, 7.4, 7.6],
    90: [5.6, 6.5, 7.0, 7.3, 7.5, 7.6, 7.8],
    110: [5.4, 6.4, 7.0, 7.3, 7.6, 7.8, 8.1],
    120: [5.1, 6.2, 6.8, 7.2, 7.5, 7.8, 8.2],
    135: [4.5, 5.6, 6.4, 6.9, 7.2, 7.5, 8.0],
    150: [3.8, 4.9, 5.8, 6.4, 6.9, 7.2, 7.7],
    165: [3.4, 4.4, 5.3, 6.0, 6.5, 6.9, 7.4],
    180: [3.2, 4.1, 5.0, 5.7, 6.3, 6.7, 7.2],
}
# Share of the 45-degree speed sailed closer to the wind, where the sails stall.
PINCHING = {30: 0.45, 35: 0.7, 40: 0.9}


def interpolate(x, xs, ys):
    if x <= xs[0]:
        return ys[0]
    for (x0, y0), (x1, y1) in zip(zip(xs, ys), zip(xs[1:], ys[1:])):
        if x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return ys[-1]


def genoa_speed(angle, wind):
    if wind == 0:
        return 0.0
    if angle < 45:
        return genoa_speed(45, wind) * PINCHING[angle]
    rows = sorted(BASE)
    at_wind = [interpolate(wind, WIND, BASE[a]) if wind >= WIND[0] else BASE[a][0] * (wind / WIND[0]) ** 1.1
               for a in rows]
    speed = interpolate(angle, rows, at_wind)
    if wind > 20:
        # Reefed in a blow: a little more off the wind, a little less on it.
        speed += (wind - 20) * (0.03 if angle >= 90 else -0.02)
    return speed


def spinnaker_speed(angle, wind):
    """An asymmetric spinnaker pays from a beam reach downwind, most in light airs; forward of
    the beam it cannot be carried and the boat sails as under genoa, a little slower for the
    sail handling."""
    base = genoa_speed(angle, wind)
    if angle < 80:
        return base * 0.97
    gain = 0.22 * max(0.0, 1 - wind / 26) * min(1.0, (angle - 80) / 40)
    return base * (1 + gain)


def table(setup):
    speed = genoa_speed if setup == SETUPS[0] else spinnaker_speed
    return [[angle] + [round(speed(angle, 2 * k), 1) for k in range(16)] for angle in ANGLES]


def write():
    db = new_database(out_path("Polars.mdb"))
    create_table(db, "SetUps", [("SetUp", "text"), ("Remarks", "text")])
    for setup in SETUPS:
        db.execute("INSERT INTO SetUps VALUES (?, ?)",
                   (setup, "Invented polar of a 10 m cruising yacht, sample data."))
        create_table(db, setup, [("windangle", "int")] + [(c, "real") for c in SPEED_COLUMNS])
        db.executemany(f'INSERT INTO "{setup}" VALUES ({",".join("?" * 17)})', table(setup))
    db.commit()
    db.execute("VACUUM")
    db.close()
