#!/usr/bin/env python3
"""The Moon's principal phases by PyEphem (python3-ephem). Reads lines "kind jd" from standard
input (kind 0 new moon, 1 first quarter, 2 full moon, 3 last quarter; jd a Julian day near the
phase) and prints for each the Julian day of that kind of phase nearest to it (Universal Time)
and its UT calendar date as "year month day"."""
import sys

import ephem

FINDERS = [
    (ephem.previous_new_moon, ephem.next_new_moon),
    (ephem.previous_first_quarter_moon, ephem.next_first_quarter_moon),
    (ephem.previous_full_moon, ephem.next_full_moon),
    (ephem.previous_last_quarter_moon, ephem.next_last_quarter_moon),
]
DUBLIN = 2415020.0


def main():
    for line in sys.stdin:
        if not line.strip():
            continue
        kind, jd = line.split()
        near = ephem.Date(float(jd) - DUBLIN)
        before, after = FINDERS[int(kind)]
        candidates = [before(near), after(near)]
        best = min(candidates, key=lambda d: abs(float(d) - float(near)))
        y, m, d, *_ = best.tuple()
        print('%.6f %d %d %d' % (float(best) + DUBLIN, y, m, d))


if __name__ == '__main__':
    main()
