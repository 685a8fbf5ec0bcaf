#!/usr/bin/env python3
"""Sun events of every day of a year at the sites read from standard input ("lat lon" a line),
computed by PyEphem (python3-ephem) as the sunrise tables of an almanac define them: no
refraction model (pressure 0), the sun's centre, horizon -0:50 for rise and set and -6, -12 and
-18 degrees for the twilights.

Prints one line per site and day: the sun's highest and lowest altitude of the day (degrees),
then astronomical dawn and dusk, nautical dawn and dusk, civil dawn and dusk, rise and set, each
in hours of Universal Time of day, or -1 when the sun does not cross that altitude. The day is
the local mean day of the site's longitude."""
import math
import sys

import ephem


def ut_hours(date):
    jd = float(date) + 2415020.0
    return ((jd + 0.5) % 1.0) * 24.0


def main():
    year = int(sys.argv[1])
    sites = [tuple(map(float, line.split())) for line in sys.stdin if line.strip()]
    days = 366 if (year % 4 == 0 and year % 100 != 0) or year % 400 == 0 else 365
    sun = ephem.Sun()
    for lat, lon in sites:
        obs = ephem.Observer()
        obs.lat = math.radians(lat)
        obs.lon = math.radians(lon)
        obs.elevation = 0
        obs.pressure = 0
        first = ephem.Date('%d/1/1' % year)
        for day in range(days):
            start = ephem.Date(first + day - lon / 360.0)
            obs.horizon = '0'
            obs.date = start
            altitudes = []
            for when in (obs.next_transit(sun, start=start), obs.next_antitransit(sun, start=start)):
                obs.date = when
                sun.compute(obs)
                altitudes.append(math.degrees(sun.alt))
            out = ['%.4f' % a for a in altitudes]
            for horizon in ('-18', '-12', '-6', '-0:50'):
                obs.horizon = horizon
                obs.date = start
                for crossing in (obs.next_rising, obs.next_setting):
                    try:
                        out.append('%.5f' % ut_hours(crossing(sun, start=start, use_center=True)))
                    except (ephem.AlwaysUpError, ephem.NeverUpError):
                        out.append('-1')
            print(' '.join(out))


if __name__ == '__main__':
    main()
