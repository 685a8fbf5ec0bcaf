#include "wrecks/GpsWaypointSentence.h"

#include "instruments/NmeaChecksum.h"
#include "platform/FixedRecord.h"
#include "platform/Numeric.h"

#include <QRegularExpression>
#include <cmath>

namespace velmora {

namespace {

constexpr int kMaxSentence = 82; // NMEA 0183: "$" to the line end

// Printable ASCII, less the characters that delimit NMEA fields and sentences or are reserved.
bool SentenceSafe(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x20 && u <= 0x7E && !QStringView(u"$*,!\\^~").contains(c);
}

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

int GpsTypeNumber(const QString &gpsTypeText)
{
    const double value = LeadingNumber(TrimAtNul(gpsTypeText));
    return std::isfinite(value) && std::abs(value) < 1e6 ? int(value) : 0;
}

QString GpsWaypointName(const QString &name, int gpsType)
{
    QString safe;
    for (const QChar c : name) {
        if (SentenceSafe(c))
            safe += c;
    }
    if (gpsType == 1)
        return WithoutAny(safe, u"'-_()").toUpper().left(32);
    if (gpsType == 3)
        return WithoutAny(safe, u" '-_()").toUpper().left(6);
    return safe;
}

std::optional<QString> NmeaPositionFields(const QString &text, int degreeDigits)
{
    const QString hemispheres = degreeDigits == 2 ? QStringLiteral("NS") : QStringLiteral("EW");
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,3})\\.([0-9]+(?:\\.[0-9]+)?)([A-Z])$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString degrees = m.captured(1);
    const QString minutes = m.captured(2);
    const QString hemisphere = m.captured(3);
    if (degrees.size() > degreeDigits || minutes.size() > 10 || !hemispheres.contains(hemisphere))
        return std::nullopt;
    return degrees.rightJustified(degreeDigits, u'0') + minutes + u',' + hemisphere;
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

    const bool magellan = gpsType == 3;
    const QString head = (magellan ? QStringLiteral("PMGNWPL,") : QStringLiteral("GPWPL,")) + *latitude + u',' +
                         *longitude + (magellan ? QStringLiteral(",W,0,") : QStringLiteral(","));
    const QString end = magellan ? QStringLiteral(",,") : QString();
    // "$", "*", two checksum digits, CR and LF around the body.
    const qsizetype room = kMaxSentence - 6 - head.size() - end.size();
    const QString body = head + GpsWaypointName(name, gpsType).left(std::max<qsizetype>(room, 0)) + end;
    const QByteArray bytes = body.toLatin1();
    return {GpsSentenceStatus::Ready, '$' + bytes + '*' + NmeaChecksum(body).toLatin1() + "\r\n"};
}

GpsSentenceStatus SendWaypointToGps(const QString &name, const QString &latitudeText, const QString &longitudeText,
                                    const QString &gpsTypeText, int16_t port, const SerialPut &put)
{
    const GpsWaypointSentence built =
        BuildGpsWaypointSentence(name, latitudeText, longitudeText, GpsTypeNumber(gpsTypeText));
    if (built.status == GpsSentenceStatus::Ready) {
        for (const char c : built.sentence)
            put(port, uint8_t(c));
    }
    return built.status;
}

} // namespace velmora
