#include "core/PositionText.h"

#include "platform/Numeric.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

enum class Axis { Latitude, Longitude };

// Zero-padded whole number that stays safe for values no position or time should have.
QString paddedWhole(double wholeValue, int digits)
{
    if (std::isfinite(wholeValue) && std::abs(wholeValue) < 1e15)
        return FormatWhole(static_cast<long long>(wholeValue), digits);
    return QString::number(wholeValue, 'f', 0);
}

QString positionText(float x, Axis axis, int decimals)
{
    const bool latitude = axis == Axis::Latitude;
    // A positive longitude a hair below a whole degree counts as that degree.
    const double whole = (latitude || x < 0) ? std::trunc(double(x)) : std::floor(double(x) + 0.00001);
    float fraction = Single(std::abs(double(x) - whole));
    if (latitude)
        fraction = Single(double(fraction) + 0.00000001);
    float minutes = Single(double(fraction) * 60);

    double degrees = std::abs(whole);
    const bool carry = latitude ? minutes >= 60.0f : minutes > Single(59.99);
    if (carry) {
        degrees += 1;
        minutes = 0;
    }
    QString minutesText = FormatFixed(minutes, 2, decimals);
    // Rounding may still reach 60 minutes; a latitude never shows them.
    if (latitude && minutesText == FormatFixed(60.0f, 2, decimals)) {
        minutesText = FormatFixed(0.0f, 2, decimals);
        degrees += 1;
    }

    const QChar hemisphere = latitude ? (x < 0 ? u'S' : u'N') : (x < 0 ? u'W' : u'E');
    return paddedWhole(degrees, latitude ? 2 : 3) + u'.' + minutesText + hemisphere;
}

bool isWellFormedPosition(QStringView text, Axis axis)
{
    static const QRegularExpression latitudeForm(
        QStringLiteral(R"(^\s*([0-9]{1,2})\.([0-9]{1,2})(?:\.([0-9]+))?[NS]\s*$)"));
    static const QRegularExpression longitudeForm(
        QStringLiteral(R"(^\s*([0-9]{1,3})\.([0-9]{1,2})(?:\.([0-9]+))?[EW]\s*$)"));
    const auto match = (axis == Axis::Latitude ? latitudeForm : longitudeForm).match(text);
    if (!match.hasMatch())
        return false;
    const int degrees = match.capturedView(1).toInt();
    const int wholeMinutes = match.capturedView(2).toInt();
    const QStringView decimals = match.capturedView(3);
    const bool anyDecimal = std::any_of(decimals.begin(), decimals.end(), [](QChar c) { return c != u'0'; });
    const int limit = axis == Axis::Latitude ? 90 : 180;
    if (wholeMinutes >= 60 || degrees > limit)
        return false;
    return degrees < limit || (wholeMinutes == 0 && !anyDecimal);
}

float parsePosition(QStringView text, Axis axis, bool *wellFormed)
{
    // Degrees are read from the text up to and including the first "."; without one they are 0
    // and the whole text is read as minutes ("50N" is 50 minutes).
    const qsizetype afterPoint = text.indexOf(u'.') + 1;
    const float degrees = Single(LeadingNumber(text.left(afterPoint)));
    const float minutes = Single(LeadingNumber(text.mid(afterPoint)));
    float result = Single(double(degrees) + double(Single(double(minutes) / 60)));

    const QChar negative = axis == Axis::Latitude ? u'S' : u'W';
    for (const QChar c : text) {
        if (c == negative)
            result = -result;
    }
    if (wellFormed)
        *wellFormed = isWellFormedPosition(text, axis);
    return result;
}

// Hour text of the clock and duration texts: two digits below 10, otherwise as many as needed.
QString hourText(double hour)
{
    return (hour >= 0 && hour < 10) ? paddedWhole(hour, 2) : paddedWhole(hour, 0);
}

struct HourMinute {
    double hour;
    double minutes;
};

// Rounds to hundredths of an hour first, then to minutes.
HourMinute hundredthsClock(float hours)
{
    // The nudge only decides the hour; the fraction comes from the value itself.
    double hour = std::floor(double(hours) + 0.0001);
    const float fraction = Single(double(hours) - hour);
    const double hundredths = RoundHalfEven(double(fraction) * 100);
    double minutes = RoundHalfEven(Single(double(Single(hundredths / 100)) * 60));
    if (minutes >= 60) {
        hour += 1;
        minutes -= 60;
    }
    return {hour, minutes};
}

} // namespace

QString LatitudeToText(float latitude) { return positionText(latitude, Axis::Latitude, 2); }
QString LongitudeToText(float longitude) { return positionText(longitude, Axis::Longitude, 2); }
QString LatitudeToText3(float latitude) { return positionText(latitude, Axis::Latitude, 3); }
QString LongitudeToText3(float longitude) { return positionText(longitude, Axis::Longitude, 3); }

float ParseLatitudeText(QStringView text, bool *wellFormed)
{
    return parsePosition(text, Axis::Latitude, wellFormed);
}

float ParseLongitudeText(QStringView text, bool *wellFormed)
{
    return parsePosition(text, Axis::Longitude, wellFormed);
}

QString HoursToHHMM(float hours)
{
    double hour = std::floor(double(hours));
    double minutes = RoundHalfEven(double(Single(double(hours) - hour)) * 60);
    if (minutes == 60) {
        hour += 1;
        minutes = 0;
    }
    if (hour == 24)
        hour = 0;
    return hourText(hour) + u':' + paddedWhole(minutes, 2);
}

QString HoursToTime(float hours)
{
    const HourMinute t = hundredthsClock(hours);
    return hourText(t.hour) + u':' + paddedWhole(t.minutes, 2);
}

QString HoursToTime2(float hours) { return HoursToTime(hours); }

QString DurationToText(float hours)
{
    const HourMinute t = hundredthsClock(hours);
    return hourText(t.hour) + QStringLiteral("Hrs ") + paddedWhole(t.minutes, 2) + QStringLiteral("Min ");
}

} // namespace velmora
