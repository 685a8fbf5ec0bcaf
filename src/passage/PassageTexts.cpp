/*
 * Formats the passage windows' texts: leg lists, tack assignment from the wind, reference-port
 * tide sections, route plans and departure-time list entries. It also parses typed departure
 * times, stop minutes, leeway and speed; bad input shows a message and returns nothing. The leg
 * loops run k from 1 to RoutePointCount - 1, pairing point k with point k + 1, because element 0
 * of the legs is reserved. With fewer than two points they give no lines.
 */
#include "passage/PassageTexts.h"

#include "core/Calendar.h"
#include "core/PositionText.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "records/ProgramState.h"
#include "wind/PolarPlot.h"

#include <cmath>

namespace velmora {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Whether the text is digits with at most one point among them, and at least one digit.
bool IsPlainDecimal(QStringView text)
{
    // Only ASCII digits count, because isDigit also accepts digits of other scripts. Example:
    // "3.5" gives true; ".", "1.2.3", "-1" and "" give false.
    int digits = 0;
    int points = 0;
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else if (c == u'.')
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

// Empty text gives false; a sign or a space anywhere also gives false.
bool AllDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!(c.isDigit() && c.unicode() < 128))
            return false;
    }
    return true;
}

QString RangeText(float distance) { return FormatFixed(distance, 1, 1); }

QString PositionPair(float lat, float lon, const QString &separator)
{
    return LatitudeToText(lat) + separator + LongitudeToText(lon);
}

} // namespace

QString PlainNumber(float value) { return ShortestText(value); }

QString WholeBearingText(float bearing) { return FormatWhole((long long)RoundHalfEven(double(bearing)), 3); }

// Variation is always subtracted. Leeway is subtracted on tack 1 and added on tack 2, and any
// other tack gets none. Example: true 100, variation 3, tack 2, leeway 5 gives 97 + 5 = 102 before
// normalising. The arithmetic runs in double and is rounded to float at each step.
float MagneticCourse(float trueCourse, float variation, int16_t tack, bool applyLeeway, float leeway)
{
    float course = Single(double(trueCourse) - variation);
    if (applyLeeway) {
        if (tack == 1)
            course = Single(double(course) - leeway);
        else if (tack == 2)
            course = Single(double(course) + leeway);
    }
    return NormaliseBearing(course);
}

// Gives four lines per leg: From, To, then speed with range and bearing, then a separator that is
// " " with stops and empty without. With stops, every To line except the last leg's gets the dive
// time: with 3 points, leg 1 gets it and leg 2 does not.
QStringList LegListLines(const QList<RouteLeg> &legs, bool withStops)
{
    QStringList lines;
    const int n = RoutePointCount(legs);
    for (int k = 1; k < n; ++k) {
        const RouteLeg &leg = legs[k];
        const RouteLeg &next = legs[k + 1];
        const RangeAndBearing rb = RangeBearing(leg.StartLat, leg.StartLon, next.StartLat, next.StartLon);
        lines << QStringLiteral("From   :") + PositionPair(leg.StartLat, leg.StartLon, QStringLiteral(",")) + QStringLiteral("   ")
                     + leg.StartName.trimmed();
        QString to = QStringLiteral("To      :") + PositionPair(next.StartLat, next.StartLon, QStringLiteral(" , "))
                     + QStringLiteral("   ") + leg.DestName.trimmed();
        if (withStops && k < n - 1)
            to += QStringLiteral("    Dive Time of ") + QString::number(leg.StopTime) + QStringLiteral(" mins");
        lines << to;
        lines << QStringLiteral("Speed : ") + PlainNumber(leg.LegSpeed) + QStringLiteral(" Kn.  Range = ")
                     + RangeText(rb.distance) + QStringLiteral("  Bearing = ") + WholeBearingText(rb.bearing)
                     + QStringLiteral("°T");
        lines << (withStops ? QStringLiteral(" ") : QString());
    }
    return lines;
}

// Sets each leg's Tack to 2 when RelativeWindAngle puts the wind on starboard for the leg's
// bearing, and to 1 otherwise. Unlike the other lists, the names are not trimmed.
QStringList SetTacksFromWind(QList<RouteLeg> &legs, float trueWindDirection)
{
    QStringList lines;
    const int n = RoutePointCount(legs);
    for (int k = 1; k < n; ++k) {
        RouteLeg &leg = legs[k];
        const RouteLeg &next = legs[k + 1];
        const RangeAndBearing rb = RangeBearing(leg.StartLat, leg.StartLon, next.StartLat, next.StartLon);
        const bool starboard = RelativeWindAngle(trueWindDirection, rb.bearing).starboard;
        leg.Tack = starboard ? 2 : 1;
        lines << QStringLiteral("From   :") + PositionPair(leg.StartLat, leg.StartLon, QStringLiteral(",")) + QStringLiteral("   ")
                     + leg.StartName;
        lines << QStringLiteral("To      :") + PositionPair(next.StartLat, next.StartLon, QStringLiteral(" , "))
                     + QStringLiteral("   ") + leg.DestName;
        lines << QStringLiteral("Speed : ") + PlainNumber(leg.LegSpeed) + QStringLiteral(" Kn.   Range = ")
                     + RangeText(rb.distance) + QStringLiteral("  Bearing = ") + WholeBearingText(rb.bearing)
                     + QStringLiteral("°T  ") + (starboard ? QStringLiteral("Starboard Tack") : QStringLiteral("Port Tack"));
        lines << QString();
    }
    return lines;
}

// Gives five lines per leg, with the dive time on every leg, the last one included.
QStringList DiverLegListLines(const QList<RouteLeg> &legs)
{
    QStringList lines;
    const int n = RoutePointCount(legs);
    for (int k = 1; k < n; ++k) {
        const RouteLeg &leg = legs[k];
        const RouteLeg &next = legs[k + 1];
        const RangeAndBearing rb = RangeBearing(leg.StartLat, leg.StartLon, next.StartLat, next.StartLon);
        lines << QStringLiteral("From\t  : ") + PositionPair(leg.StartLat, leg.StartLon, QStringLiteral(",")) + QStringLiteral("   ")
                     + leg.StartName.trimmed();
        lines << QStringLiteral("To\t  : ") + PositionPair(next.StartLat, next.StartLon, QStringLiteral(" , "))
                     + QStringLiteral("   ") + leg.DestName.trimmed();
        lines << QStringLiteral("Speed\t  : ") + PlainNumber(leg.LegSpeed) + QStringLiteral(" Kn.  Range = ")
                     + RangeText(rb.distance) + QStringLiteral("  Bearing = ") + WholeBearingText(rb.bearing)
                     + QStringLiteral("°T");
        lines << QStringLiteral("Dive Time : ") + QString::number(leg.StopTime) + QStringLiteral(" (Minutes)");
        lines << QString();
    }
    return lines;
}

int LegOfLine(int index, int linesPerLeg)
{
    if (index < 0 || linesPerLeg <= 0)
        return 0;
    // Gives a 1-based leg number, or 0 for a negative index or a non-positive count. With 4 lines
    // per leg the index is shifted by one: indices 0 to 2 give leg 1, 3 to 6 give leg 2, and 7
    // gives leg 3. With 5 lines per leg, indices 0 to 4 give leg 1.
    return linesPerLeg == 4 ? (index + 1) / 4 + 1 : index / linesPerLeg + 1;
}

// For each port there is a name line, one tab-separated time and height line per tide point, then
// a line holding " ".
QStringList RefPortSection(const QList<PortTides> &ports)
{
    QStringList lines;
    for (const PortTides &port : ports) {
        lines << QStringLiteral("Port Name ") + port.Name;
        for (const TurningPointText &point : port.TidePoints)
            lines << point.Time + u'\t' + point.Height;
        lines << QStringLiteral(" ");
    }
    return lines;
}

// The day of year becomes a day of month and a month abbreviation. Every list line, the last one
// included, ends with CR LF.
QString RoutePlanText(const QString &departureText, int16_t dayOfYear, int16_t year, const QStringList &listLines)
{
    int16_t dayOfMonth = 0;
    int16_t month = 0;
    QString abbreviation;
    DayOfYearToDate(dayOfYear, year, dayOfMonth, abbreviation, month);
    QString text = QStringLiteral("Route Plan ") + kCrLf + kCrLf + QStringLiteral("Departure Time ") + departureText
                   + QStringLiteral(" on ") + QString::number(dayOfMonth) + QStringLiteral("  ") + abbreviation + u' '
                   + QString::number(year) + kCrLf + kCrLf;
    for (const QString &line : listLines)
        text += line + kCrLf;
    return text;
}

QString TimeListEntry(int value) { return u' ' + FormatWhole(value, 2) + QStringLiteral("  "); }

// A user-set time (TimeSetByUser -1) is clamped to 0 through 23.99 and split into an hour and
// rounded minutes. Example: 7.75 gives 7:45, while 7.995 gives 59.7 minutes, which rounds to 60
// and is capped at 59. Otherwise the clock's own hour and minute are used.
ListedTime StartingDepartureTime(const ProgramState &state, QTime clock)
{
    if (state.TimeSetByUser == -1) {
        const float t = std::clamp(state.SelectedTimeOfDay, 0.0f, 23.99f);
        const int hour = int(std::floor(double(t)));
        const double minutes = RoundHalfEven((double(t) - hour) * 60);
        // 59.5 minutes or more would round to an hour the list has no minute for.
        return {hour, std::min(59, int(minutes))};
    }
    return {clock.hour(), clock.minute()};
}

// Keeps up to two characters after the first colon as the minutes, or the first two characters
// when there is no colon. Empty minutes become "00". Example: "12:35" with hour 8 keeps "35".
QString DepartureTextWithHour(const QString &text, int hour)
{
    const QString hours = FormatWhole(hour, 2);
    const qsizetype colon = text.indexOf(u':');
    QString minutes = colon >= 0 ? text.mid(colon + 1, 2) : text.left(2);
    if (minutes.isEmpty())
        minutes = QStringLiteral("00");
    return hours + u':' + minutes;
}

// The first two characters are taken as the hour part, whatever they hold.
QString DepartureTextWithMinute(const QString &text, int minute) { return text.left(2) + u':' + FormatWhole(minute, 2); }

std::optional<float> ReadDepartureTime(const QString &text, const std::function<void()> &beep)
{
    const QString typed = text.trimmed();
    const qsizetype colon = typed.indexOf(u':');
    const QString hoursText = colon >= 0 ? typed.left(colon) : QString();
    const QString minutesText = colon >= 0 ? typed.mid(colon + 1, 2) : QString();
    // The format is checked first, with no beep: there must be a colon, at least 4 characters
    // after trimming, all-digit hours, and all-digit minutes. Only the two characters after the
    // colon are read, so "12:345" reads 34.
    if (colon < 0 || typed.size() < 4 || !AllDigits(hoursText) || !AllDigits(minutesText)) {
        Messages::Show(QStringLiteral("Please enter a valid time i.e. 12:35"));
        return std::nullopt;
    }
    // More than four hour digits are forced to 99 so that they fail the range check below.
    // Example: "12:35" gives 12 + 35/60, about 12.583; "24:00" beeps, when a beep is given, and is
    // refused.
    const int hours = hoursText.size() > 4 ? 99 : hoursText.toInt();
    const int minutes = minutesText.toInt();
    if (hours > 23 || minutes >= 60) {
        if (beep)
            beep();
        Messages::Show(QStringLiteral("Please enter a valid time"));
        return std::nullopt;
    }
    return Single(hours + minutes / 60.0);
}

std::optional<int16_t> ReadStopMinutes(const QString &text)
{
    const QString typed = text.trimmed();
    // At most five digits and at most 32767, so the value fits in int16_t. "", "-1" and "40000"
    // are refused with the message.
    if (AllDigits(typed) && typed.size() <= 5 && typed.toInt() <= 32767)
        return int16_t(typed.toInt());
    Messages::Show(QStringLiteral("Dive Time must be 0 to 32767 minutes"));
    return std::nullopt;
}

std::optional<float> ReadLeeway(const QString &text)
{
    const std::optional<double> value = PlainDecimalValue(text);
    // The leeway must be a plain decimal from 0 to 90: "5.5" is accepted, "-5" fails the decimal
    // check and "91" fails the range check.
    if (value && *value >= 0 && *value <= 90)
        return Single(*value);
    Messages::Show(QStringLiteral("Leeway must be a number of degrees from 0 to 90"));
    return std::nullopt;
}

std::optional<double> PlainDecimalValue(QStringView text)
{
    // Surrounding whitespace is trimmed; no sign, exponent or inner space is accepted.
    const QStringView typed = text.trimmed();
    if (!IsPlainDecimal(typed))
        return std::nullopt;
    return typed.toString().toDouble();
}

std::optional<float> ReadSpeed(const QString &text)
{
    const float speed = Single(LeadingNumber(text));
    // Any finite value is accepted, zero and negatives included; only a non-finite result shows
    // the message.
    if (!std::isfinite(speed)) {
        Messages::Show(QStringLiteral("Must enter a valid speed"));
        return std::nullopt;
    }
    return speed;
}

} // namespace velmora
