/*
 * Computes a day's sun events and a month's lunar phases, and builds the sun table that the
 * results window reads. SunRiseSetTwilights finds the sun's place for the morning and the evening
 * of the day with SunAt, and turns each zenith crossing from SunEventTime into local hours.
 * FillSunTable runs it for each day of the tide month and stores six of the eight events both as
 * text and as hours. LunarPhasesOfMonth picks a lunation number near mid-month and dates its four
 * quarters with PhaseJulianDay and PhaseDate. The check functions validate typed positions before
 * FillSunTable is called, and SunResultsRowOf reads back what FillSunTable stored.
 */
#include "tidewindow/SunMoon.h"

#include "core/Calendar.h"
#include "core/PositionText.h"
#include "platform/Numeric.h"
#include "tidewindow/TideDates.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// The constants of the sunrise algorithm as published, radians unless said.
constexpr double kHalfPi = 1.5708;
constexpr double kPi = 3.14159;
constexpr double kThreeHalvesPi = 4.71239;
constexpr double kTwoPi = 6.28319;
constexpr double kDegreesToRadians = 0.0174533;

// Cosines of the zenith distances: 108, 102 and 96 degrees, and 90 degrees 50 minutes.
constexpr double kAstronomical = -0.309017;
constexpr double kNautical = -0.207912;
constexpr double kCivil = -0.104528;
constexpr double kRiseSet = -0.0145439;

// A right ascension in radians from 0 to below 2π and a declination in radians within ±π/2, as
// SunAt returns them.
struct SunPosition {
    double rightAscension = 0;
    double declination = 0;
};

// The sun's right ascension and declination at t days of the year.
SunPosition SunAt(double t)
{
    // M grows with the day number t; L is M plus two sine terms and a constant, then brought into
    // 0 to below 2π by whole turns.
    const double M = 0.017202 * t - 0.0574039;
    double L = M + 0.0334405 * std::sin(M) + 0.000349066 * std::sin(2 * M) + 4.93289;
    while (L < 0)
        L += kTwoPi;
    while (L >= kTwoPi)
        L -= kTwoPi;
    // quarter is whole only when L is an exact multiple of kHalfPi, the one case the nudge below
    // moves off.
    const double quarter = L / kHalfPi;
    if (quarter == std::floor(quarter))
        L += 4.84814e-06; // keeps tan L finite
    // atan returns -π/2 to π/2, so the quadrant decides the turn added: L past π/2 up to 3π/2 adds
    // π, and L past 3π/2 adds 2π to lift the negative atan into the last quarter circle. Example:
    // L = 3.0 gives q = 1, atan(0.91746 tan 3.0) of about -0.130, and ra of about 3.012.
    const int q = L > kThreeHalvesPi ? 2 : (L > kHalfPi ? 1 : 0);
    double ra = std::atan(0.91746 * std::tan(L));
    if (q == 1)
        ra += kPi;
    else if (q == 2)
        ra += kTwoPi;
    // atan(s / sqrt(1 - s²)) is the arcsine of s, so the declination stays within ±π/2.
    const double sinDelta = 0.39782 * std::sin(L);
    return {ra, std::atan(sinDelta / std::sqrt(1 - sinDelta * sinDelta))};
}

// Leap years of the sunrise day number: the division by 4 alone.
int SunDayNumber(int day, int month, int year)
{
    // Example: 1 March of a year not divisible by 4 gives 91 + 1 - 2 - 30 = 60, and 61 when the
    // year is divisible by 4. January and February subtract nothing, since (month + 9) / 12 floors
    // to 0 for them.
    const int k = year % 4 == 0 ? 1 : 2;
    return int(std::floor(275.0 * month / 9)) + day - k * int(std::floor((month + 9) / 12.0)) - 30;
}

} // namespace

std::optional<double> SunEventTime(double cosZenith, double declination, double latitude, double westLongitude,
                                   bool setting, double t, double rightAscension)
{
    // c is the cosine of the hour angle at which the sun reaches the zenith distance; outside -1
    // to 1 the sun never reaches it that day. The test is written negated so that a NaN c also
    // gives nothing.
    const double c = (cosZenith - std::sin(latitude) * std::sin(declination))
                     / (std::cos(latitude) * std::cos(declination));
    if (!(std::fabs(c) <= 1))
        return std::nullopt;
    // π/2 - atan(c / sqrt(1 - c²)) is the arccosine of c, from 0 to π; at c of exactly ±1 the
    // division gives an infinity and atan its limit, so H is 0 or π. A rising lies before the
    // meridian, so its hour angle is taken as 2π - H.
    double H = kHalfPi - std::atan(c / std::sqrt(1 - c * c));
    if (!setting)
        H = kTwoPi - H;
    // T is the local mean time of the event in radians; adding the west longitude gives Universal
    // Time, which is wrapped into one day and turned into hours by 3.81972, about 24 / 2π.
    // Example: u = π gives 12.0 hours.
    const double T = H + rightAscension - 0.0172028 * t - 1.73364;
    double u = T + westLongitude;
    while (u < 0)
        u += kTwoPi;
    while (u >= kTwoPi)
        u -= kTwoPi;
    return u * 3.81972;
}

SunEvents SunRiseSetTwilights(float latitude, float longitude, int day, int month, int year, int zoneOffset,
                              bool summerTime)
{
    SunEvents events;
    // Beyond these the half-day positions below are meaningless and their angle loops would
    // never end on a huge longitude.
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::fabs(latitude) > 90
        || std::fabs(longitude) > 180)
        return events;
    // Both values are in radians for SunEventTime, with the longitude turned west-positive as it
    // expects.
    const double phi = latitude * kDegreesToRadians;
    const double westLongitude = -(longitude * kDegreesToRadians);
    const int n = SunDayNumber(day, month, year);

    // Turns a Universal Time into the window's local time. No event gives 0; otherwise the zone
    // offset is subtracted, the result is wrapped once by 24, and one hour is added for summer
    // time, so results run up to 25. Example: 23.5 h UT at zone offset -2 gives 25.5, wrapped to
    // 1.5, or 2.5 with summer time.
    auto local = [&](std::optional<double> ut) -> double {
        if (!ut)
            return 0;
        double x = *ut - zoneOffset;
        if (x > 24)
            x -= 24;
        if (x < 0)
            x += 24;
        if (summerTime)
            x += 1;
        return x;
    };

    // The morning events from the sun's place at 6 h local mean time, the evening ones from 18 h.
    auto crossing = [&](double localMeanTime, bool setting, double cosZenith) {
        // The day number plus the fraction of a day at the chosen local mean time, shifted by the
        // west longitude in radians over a full turn. At longitude 0 the morning position is taken
        // at n + 0.25 and the evening one at n + 0.75.
        const double t = n + (localMeanTime + westLongitude) / kTwoPi;
        const SunPosition sun = SunAt(t);
        return local(SunEventTime(cosZenith, sun.declination, phi, westLongitude, setting, t, sun.rightAscension));
    };
    // Dawns use the morning position and rising, and dusks use the evening position and setting.
    // Each zenith distance is computed on its own, so an event that does not happen leaves the
    // others unchanged.
    events.AstronomicalDawn = crossing(kHalfPi, false, kAstronomical);
    events.NauticalDawn = crossing(kHalfPi, false, kNautical);
    events.CivilDawn = crossing(kHalfPi, false, kCivil);
    events.Sunrise = crossing(kHalfPi, false, kRiseSet);
    events.Sunset = crossing(kThreeHalvesPi, true, kRiseSet);
    events.CivilDusk = crossing(kThreeHalvesPi, true, kCivil);
    events.NauticalDusk = crossing(kThreeHalvesPi, true, kNautical);
    events.AstronomicalDusk = crossing(kThreeHalvesPi, true, kAstronomical);
    return events;
}

namespace {

constexpr double kPhasePi = 3.14159265358598;

// Middle of each month as a day of the year.
constexpr double kMidMonthCommon[12] = {15.5, 45, 74.5, 105, 135.5, 166, 196.5, 227.5, 258, 288.5, 319, 349.5};
// From February on, the leap-year middles lie half a day later; they are used as fractions of the
// year in LunarPhasesOfMonth.
constexpr double kMidMonthLeap[12] = {15.5, 45.5, 75, 105.5, 136, 166.5, 197, 228, 258.5, 289, 319.5, 350};

// Angles above 360 degrees brought into the circle; smaller ones, negative too, stay.
double ReduceAbove360(double degrees)
{
    // Example: 725 degrees gives 725 / 360 = 2.0139 turns, whose fraction 0.0139 makes 5 degrees.
    // Exactly 360, and every negative angle, pass unchanged to the sines and cosines that use
    // them.
    if (degrees <= 360)
        return degrees;
    const double turns = degrees / 360;
    return 360 * (turns - std::floor(turns));
}

QString PhaseName(double k, double f)
{
    // f is the fraction of the quarter number k and takes the sign of k, so a negative k gives
    // -0.75 for its first quarter and -0.25 for its last. The exact compares hold because k is a
    // whole number plus quarters, which are exact in binary. New and full moon names differ only
    // in their trailing spaces, by the sign of k.
    const bool negative = k < 0;
    if (f == 0)
        return negative ? QStringLiteral("NEW MOON      ") : QStringLiteral("NEW MOON     ");
    if (f == 0.5 || f == -0.5)
        return negative ? QStringLiteral("FULL MOON     ") : QStringLiteral("FULL MOON    ");
    if (f == 0.25 || f == -0.75)
        return QStringLiteral("FIRST QUARTER");
    return QStringLiteral("LAST QUARTER ");
}

// Julian day of the phase of lunation number k (a quarter number).
double PhaseJulianDay(double k)
{
    // T, T2 and T3 are powers of k / 1236.85 used by the slowly changing terms. M, Mp and F are
    // angles that grow with k; each is reduced by whole turns and converted to radians.
    const double T = k / 1236.85;
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double rad = kPhasePi / 180;
    const double M = ReduceAbove360(359.2242 + 29.10535608 * k - 0.0000333 * T2 - 0.00000347 * T3) * rad;
    const double Mp = ReduceAbove360(306.0253 + 385.81691806 * k + 0.0107306 * T2 + 0.00001236 * T3) * rad;
    const double F = ReduceAbove360(21.2964 + 390.67050646 * k - 0.0016528 * T2 - 0.00000239 * T3) * rad;
    // This is the mean Julian day of the phase plus one small sine term; the sums below add the
    // periodic corrections.
    double jd = 2415020.75933 + 29.53058868 * k + 0.0001178 * T2 - 0.000000155 * T3
                + 0.00033 * std::sin((166.56 + 132.87 * T - 0.009173 * T2) * rad);
    const double f = k - std::trunc(k);
    // New and full moon take one correction series. The quarters take another, followed by a fixed
    // shift whose sign depends on the quarter, chosen by the same fraction rules as PhaseName.
    if (f == 0 || f == 0.5 || f == -0.5) {
        jd += (0.1734 - 0.000393 * T) * std::sin(M) + 0.0021 * std::sin(2 * M) - 0.4068 * std::sin(Mp)
              + 0.0161 * std::sin(2 * Mp) - 0.0004 * std::sin(3 * Mp) + 0.0104 * std::sin(2 * F)
              - 0.0051 * std::sin(M + Mp) - 0.0074 * std::sin(M - Mp) + 0.0004 * std::sin(2 * F + M)
              - 0.0004 * std::sin(2 * F - M) - 0.0006 * std::sin(2 * F + Mp) + 0.0010 * std::sin(2 * F - Mp)
              + 0.0005 * std::sin(M + 2 * Mp);
    } else {
        jd += (0.1721 - 0.0004 * T) * std::sin(M) + 0.0021 * std::sin(2 * M) - 0.6280 * std::sin(Mp)
              + 0.0089 * std::sin(2 * Mp) - 0.0004 * std::sin(3 * Mp) + 0.0079 * std::sin(2 * F)
              - 0.0119 * std::sin(M + Mp) - 0.0047 * std::sin(M - Mp) + 0.0003 * std::sin(2 * F + M)
              - 0.0004 * std::sin(2 * F - M) - 0.0006 * std::sin(2 * F + Mp) + 0.0021 * std::sin(2 * F - Mp)
              + 0.0003 * std::sin(M + 2 * Mp) + 0.0004 * std::sin(M - 2 * Mp) - 0.0003 * std::sin(2 * M - Mp);
        const bool firstQuarter = (k >= 0 && f == 0.25) || (k < 0 && f == -0.75);
        if (firstQuarter)
            jd += 0.0028 - 0.0004 * std::cos(M) + 0.0003 * std::cos(Mp);
        else
            jd += -0.0028 + 0.0004 * std::cos(M) - 0.0003 * std::cos(Mp);
    }
    return jd;
}

// The calendar date of a Julian day by the book's method: Julian calendar before 1582.
CalendarDate PhaseDate(double jd)
{
    // Julian days begin at noon, so adding half a day makes Z the whole day count from midnight
    // and Fr the fraction of the day after it.
    const double J = jd + 0.5;
    const double Z = std::floor(J);
    const double Fr = J - Z;
    double A = Z;
    // From Z = 2299161 on, alpha counts century intervals and A adds the days that the Gregorian
    // rule leaves out; below that value A stays Z.
    if (Z >= 2299161) {
        const double alpha = std::floor((Z - 1867216.25) / 36524.25);
        A = Z + 1 + alpha - std::floor(alpha / 4);
    }
    const double B = A + 1524;
    const double C = std::floor((B - 122.1) / 365.25);
    const double D = std::floor(365.25 * C);
    // E counts months with March as 4: values up to 13 are March to December, and 14 and 15 are
    // January and February. Those two belong to the next year, hence 4715 against 4716.
    const double E = std::floor((B - D) / 30.6001);
    const double day = B - D - std::floor(30.6001 * E) + Fr;
    const double month = E < 13.5 ? E - 1 : E - 13;
    const double year = month > 2.5 ? C - 4716 : C - 4715;
    // The day is cut to its whole part, so the fraction Fr added above never changes the date.
    return {int16_t(std::floor(day)), int16_t(month), int16_t(year)};
}

} // namespace

LunarPhases LunarPhasesOfMonth(int month, int year)
{
    LunarPhases phases;
    double y = 0;
    // y is the month's middle as a fraction of the year, so k0 is the whole lunation number
    // nearest mid-month, with ties rounded to even. A month outside 1 to 12 keeps y at 0.
    if (month >= 1 && month <= 12)
        y = (IsLeapYear(year) ? kMidMonthLeap : kMidMonthCommon)[month - 1] / 365.2422;
    const double k0 = RoundHalfEven((year + y - 1900) * 12.3685);
    // The four quarters follow k0 in steps of 0.25: new moon, first quarter, full moon and last
    // quarter of that one lunation.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double k = k0 + quarter * 0.25;
        const double f = k - std::trunc(k);
        LunarPhases::Phase &phase = phases.List[size_t(quarter)];
        phase.JulianDay = PhaseJulianDay(k);
        const CalendarDate date = PhaseDate(phase.JulianDay);
        // Each line holds three spaces, the day formatted to width 2, the month's abbreviation,
        // the year, seven spaces and the phase name.
        phase.Line = QStringLiteral("   ") + FormatWhole(date.day, 2) + u' ' + MonthAbbreviation(date.month) + u' '
                     + QString::number(date.year) + QStringLiteral("       ") + PhaseName(k, f);
    }
    phases.Count = 4;
    // In time order: a lunation that starts late in the month runs into the next one, whose
    // days are smaller numbers.
    std::stable_sort(phases.List.begin(), phases.List.end(),
                     [](const LunarPhases::Phase &a, const LunarPhases::Phase &b) { return a.JulianDay < b.JulianDay; });
    // Text starts with its own line of spaces. Every line, the last one too, ends in a carriage
    // return, which the results window turns into line breaks.
    phases.Text = QStringLiteral("    \r");
    for (const LunarPhases::Phase &phase : phases.List)
        phases.Text += phase.Line + u'\r';
    return phases;
}

namespace {

std::optional<float> CheckSunPosition(const QString &text, int maxLength, QChar positive, QChar negative,
                                      float limit, float (*parse)(QStringView, bool *))
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > maxLength)
        return std::nullopt;
    const QChar last = t.back();
    const QChar first = t.front();
    // The hemisphere letter must close the text and may not open it. So "50.5N" passes, while a
    // letter alone such as "N" is refused.
    if ((last != positive && last != negative) || first == positive || first == negative)
        return std::nullopt;
    const float value = parse(t, nullptr);
    // The limit is exclusive, so exactly 90 degrees of latitude or 180 of longitude is refused, as
    // is any non-finite result of the parse.
    if (!std::isfinite(value) || std::fabs(value) >= limit)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<float> CheckSunLatitude(const QString &text)
{
    return CheckSunPosition(text, 9, u'N', u'S', 90, ParseLatitudeText);
}

std::optional<float> CheckSunLongitude(const QString &text)
{
    return CheckSunPosition(text, 10, u'E', u'W', 180, ParseLongitudeText);
}

void FillSunTable(SunTable &table, float latitude, float longitude, int month, int year, int zoneOffset,
                  bool summerTime, const QString &portName, const QString &latitudeText,
                  const QString &longitudeText)
{
    table.Clear();
    table.PortName = portName;
    table.LatitudeText = latitudeText.trimmed();
    table.LongitudeText = longitudeText.trimmed();
    // A month that DaysInTideMonth cannot give yields 0 days and leaves the table empty. Rows are
    // indexed by the day number, starting at 1.
    const int days = DaysInTideMonth(month, year).value_or(0);
    for (int day = 1; day <= days; ++day) {
        const SunEvents e = SunRiseSetTwilights(latitude, longitude, day, month, year, zoneOffset, summerTime);
        auto &text = table.Text[size_t(day)];
        auto &times = table.Times[size_t(day)];
        text[SunTable::DateColumn] = u' ' + QString::number(day) + u' ' + MonthAbbreviation(month) + u' '
                                     + QString::number(year);
        times[SunTable::DateColumn] = float(day);
        // Only six events go into the table; the astronomical dawn and dusk computed by
        // SunRiseSetTwilights are not kept.
        const std::pair<SunTable::Column, double> columns[] = {
            {SunTable::NauticalDawn, e.NauticalDawn}, {SunTable::CivilDawn, e.CivilDawn},
            {SunTable::Sunrise, e.Sunrise},           {SunTable::Sunset, e.Sunset},
            {SunTable::CivilDusk, e.CivilDusk},       {SunTable::NauticalDusk, e.NauticalDusk},
        };
        for (const auto &[column, hours] : columns) {
            // Each event is stored as float hours. A value of 0, which SunRiseSetTwilights gives
            // for an event that does not happen, shows as "None".
            const float value = Single(hours);
            times[column] = value;
            text[column] = value == 0 ? QStringLiteral("None") : HoursToHHMM(value);
        }
    }
}

SunResultsRow SunResultsRowOf(const SunTable &table, int row)
{
    SunResultsRow r;
    // Row 0, and any row past the table, gives an empty row.
    if (row < 1 || row >= SunTable::RowCount)
        return r;
    const auto &text = table.Text[size_t(row)];
    const auto &times = table.Times[size_t(row)];
    r.Date = text[SunTable::DateColumn];
    r.NauticalDawn = text[SunTable::NauticalDawn];
    r.CivilDawn = text[SunTable::CivilDawn];
    r.Sunrise = text[SunTable::Sunrise];
    r.Sunset = text[SunTable::Sunset];
    r.CivilDusk = text[SunTable::CivilDusk];
    r.NauticalDusk = text[SunTable::NauticalDusk];
    // The difference is taken in double and then narrowed. Example: sunrise 6.5 and sunset 18.25
    // give 11.75 hours of daylight.
    const float daylight = Single(double(times[SunTable::Sunset]) - times[SunTable::Sunrise]);
    if (daylight > 0) {
        r.DaylightCaption = QStringLiteral("Daylight hours");
        r.Daylight = HoursToHHMM(daylight);
    }
    const float twilight = Single(double(times[SunTable::CivilDusk]) - times[SunTable::CivilDawn]);
    if (twilight > 0) {
        // The caption closes the parenthesis that the time opens, so the two labels side by side
        // read "(HH:MM" and "incl. civil twilight)".
        r.TwilightCaption = QStringLiteral("incl. civil twilight)");
        r.Twilight = u'(' + HoursToHHMM(twilight);
    }
    return r;
}

int SunResultsDayAt(int position, int maximum, int days)
{
    if (maximum <= 0)
        return 1;
    // Example: position 15 of maximum 31 in a 30-day month gives floor(14.52) = 14, while position
    // 0 gives 0, which is raised to day 1.
    const int day = int(std::floor(double(days) * position / maximum));
    return std::max(day, 1);
}

} // namespace velmora
