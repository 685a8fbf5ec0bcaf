#pragma once
// Sunrise, sunset and twilight by the sunrise algorithm of the Almanac for Computers (1990),
// and the month's lunar phases by the mean-phase series with periodic corrections of Meeus's
// Astronomical Formulae for Calculators. Both work with the constants of those publications as
// the tide window has always used them, so its times stay those its users know.

#include "tidewindow/TideWindowState.h"

#include <QString>
#include <array>
#include <optional>

namespace velmora {

// The eight events of a day in local time, decimal hours (0 to 24, up to 25 with the summer
// hour); 0 for an event that does not happen that day.
struct SunEvents {
    double AstronomicalDawn = 0;
    double NauticalDawn = 0;
    double CivilDawn = 0;
    double Sunrise = 0;
    double Sunset = 0;
    double CivilDusk = 0;
    double NauticalDusk = 0;
    double AstronomicalDusk = 0;
};

// The events at a position (degrees, north and east positive) on a date. Universal Time less
// the port's zone offset (hours of its time-zone letter), one hour later with summer time. A
// position that is no number or lies beyond the poles or the date line has no events.
SunEvents SunRiseSetTwilights(float latitude, float longitude, int day, int month, int year, int zoneOffset,
                              bool summerTime);

// The Universal Time in hours (0 to below 24) of one rising (setting false) or setting of the
// sun past a zenith distance, from the sun's position of that half day; nothing when the sun
// stays above or below it all day. Angles in radians, longitude west positive, t in days.
std::optional<double> SunEventTime(double cosZenith, double declination, double latitude, double westLongitude,
                                   bool setting, double t, double rightAscension);

// The four phases of the lunation whose new moon lies nearest the middle of the month, in time
// order. A month outside 1 to 12 takes the year's start.
LunarPhases LunarPhasesOfMonth(int month, int year);

// The sunrise window's check of a typed position: trimmed, at most 9 (latitude) or 10
// (longitude) characters, ending and not beginning with its hemisphere letter, and within 90
// (180) degrees. Nothing when the text fails.
std::optional<float> CheckSunLatitude(const QString &text);
std::optional<float> CheckSunLongitude(const QString &text);

// Fills the sun table for every day of the month at the position, for the port label and the
// position texts it was computed for.
void FillSunTable(SunTable &table, float latitude, float longitude, int month, int year, int zoneOffset,
                  bool summerTime, const QString &portName, const QString &latitudeText,
                  const QString &longitudeText);

// One day of the sun table as the sun results window shows it. The daylight pair is empty on a
// day without sunrise and sunset, the twilight pair on one without civil twilight.
struct SunResultsRow {
    QString Date, NauticalDawn, CivilDawn, Sunrise, Sunset, CivilDusk, NauticalDusk;
    QString DaylightCaption, Daylight;   // "Daylight hours", "HH:MM"
    QString TwilightCaption, Twilight;   // "incl. civil twilight)", "(HH:MM"
};
SunResultsRow SunResultsRowOf(const SunTable &table, int row);

// The day a scroll position shows: days * position / maximum, cut, and at least 1.
int SunResultsDayAt(int position, int maximum, int days);

} // namespace velmora
