/*
 * Turns a name and two position texts into one waypoint sentence and writes it, byte by byte, to a
 * serial port. Each position text must pass NmeaPositionFields, and GpsWaypointName trims the name
 * to the GPS type's rules. BuildWaypointSentence then joins the parts. SendWaypointToGps runs that
 * build and writes only when the status is Ready.
 */
#include "wrecks/GpsWaypointSentence.h"

#include "instruments/WaypointSentences.h"

namespace velmora {

namespace {

// Keeps, in order, each character of text that is not in characters: "A-B (1)" with "'-_()" gives
// "AB 1".
QString WithoutAny(const QString &text, QStringView characters)
{
    QString kept;
    for (const QChar c : text) {
        if (!characters.contains(c))
            kept += c;
    }
    return kept;
}

} // namespace

QString GpsWaypointName(const QString &name, int gpsType)
{
    const QString safe = SentenceSafeText(name);
    if (gpsType == 1)
        return WithoutAny(safe, u"'-_()").toUpper().left(32);
    if (gpsType == 3)
        return WithoutAny(safe, u" '-_()").toUpper().left(6);
    return safe;
}

std::optional<QString> NmeaPositionFields(const QString &text, int degreeDigits)
{
    // The wreck windows' own position texts carry no blanks and at most 10 characters of minutes.
    std::optional<QString> fields = PositionTextToNmea(text, degreeDigits);
    // A text with leading or trailing blanks is refused even when PositionTextToNmea accepts it.
    // The size check counts the first field past its degree digits: "5025.41" with 2 degree digits
    // has 5 minute characters.
    if (!fields || text != text.trimmed() || fields->section(u',', 0, 0).size() - degreeDigits > 10)
        return std::nullopt;
    // A trailing "," is cut, so the comma the caller adds after the latitude is the only one
    // there.
    if (fields->endsWith(u','))
        fields->chop(1);
    return fields;
}

GpsWaypointSentence BuildGpsWaypointSentence(const QString &name, const QString &latitudeText,
                                             const QString &longitudeText, int gpsType)
{
    const std::optional<QString> latitude = NmeaPositionFields(latitudeText, 2);
    if (!latitude)
        return {GpsSentenceStatus::LatitudeError, {}};
    const std::optional<QString> longitude = NmeaPositionFields(longitudeText, 3);
    if (!longitude)
        return {GpsSentenceStatus::LongitudeError, {}};

    return {GpsSentenceStatus::Ready,
            BuildWaypointSentence(gpsType, *latitude + u',', *longitude, GpsWaypointName(name, gpsType))};
}

GpsSentenceStatus SendWaypointToGps(const QString &name, const QString &latitudeText, const QString &longitudeText,
                                    const QString &gpsTypeText, int16_t port, const SerialPut &put)
{
    const GpsWaypointSentence built =
        BuildGpsWaypointSentence(name, latitudeText, longitudeText, GpsTypeNumber(gpsTypeText));
    if (built.status == GpsSentenceStatus::Ready) {
        // The first refused byte stops the rest. The returned status still says Ready, because it
        // reports the build, not the sending.
        for (const char c : built.sentence) {
            if (!put(port, uint8_t(c)))
                break;
        }
    }
    return built.status;
}

} // namespace velmora
