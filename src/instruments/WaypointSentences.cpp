/*
 * Turns position texts and waypoint names into NMEA waypoint sentences and writes them to a GPS
 * serial port. PositionTextToNmea yields the latitude and longitude fields, and CleanGpsName or
 * WaypointNumberName shapes a name. BuildWaypointSentence joins these, filters the name through
 * SentenceSafeText and adds the checksum. SendSentenceToGps pushes the bytes through SioPutc, and
 * SentenceFailureText words a short write. None of these functions keeps state between calls.
 */
#include "instruments/WaypointSentences.h"

#include "core/NmeaChecksum.h"
#include "instruments/Serial.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace velmora {

namespace {
constexpr qsizetype kMaxSentence = 82; // NMEA 0183: "$" to the line end
} // namespace

int GpsTypeNumber(const QString &gpsTypeText)
{
    const double value = LeadingNumber(TrimAtNul(gpsTypeText));
    // An infinite, NaN or out-of-range value (magnitude of 1e6 or more) gives 0, so the int
    // conversion cannot overflow; a fraction is truncated toward zero, so 3.7 gives 3.
    return std::isfinite(value) && std::abs(value) < 1e6 ? int(value) : 0;
}

std::optional<QString> PositionTextToNmea(const QString &text, int degreeDigits)
{
    // Degrees, ".", minutes (digits with optional decimals), the hemisphere letter last.
    static const QRegularExpression form(QStringLiteral("^([0-9]+)\\.([0-9]+(?:\\.[0-9]+)?)([NSEW])$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QString degrees = m.captured(1);
    const QString hemisphere = m.captured(3);
    // A width of 2 means latitude; any other width is treated as longitude and takes E or W.
    const QString allowed = degreeDigits == 2 ? QStringLiteral("NS") : QStringLiteral("EW");
    if (degrees.size() > degreeDigits || !allowed.contains(hemisphere))
        return std::nullopt;
    // Only the degrees are padded; the minutes keep whatever digits were typed, so "5.3.2N" at
    // width 2 gives "053.2,N,".
    QString fields = degrees.rightJustified(degreeDigits, u'0') + m.captured(2) + u',' + hemisphere;
    if (degreeDigits == 2)
        fields += u',';
    return fields;
}

QString CleanGpsName(const QString &name)
{
    QString kept;
    for (const QChar c : name) {
        if (!QStringView(u" '-_()").contains(c))
            kept += c;
    }
    return kept.toUpper().left(6);
}

QString WaypointNumberName(int number) { return QString::number(number).rightJustified(4, u'0'); }

QString SentenceSafeText(const QString &text)
{
    QString safe;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Anything outside 0x20 to 0x7E, accented letters included, is dropped rather than
        // replaced.
        if (u >= 0x20 && u <= 0x7E && !QStringView(u"$*,!\\^~").contains(c))
            safe += c;
    }
    return safe;
}

QByteArray BuildWaypointSentence(int gpsType, const QString &latitudeFields, const QString &longitudeFields,
                                 const QString &name)
{
    const bool magellan = gpsType == kMagellanGpsType;
    const QString head = (magellan ? QStringLiteral("PMGNWPL,") : QStringLiteral("GPWPL,")) + latitudeFields +
                         longitudeFields + (magellan ? QStringLiteral(",W,0,") : QStringLiteral(","));
    const QString end = magellan ? QStringLiteral(",,") : QString();
    // "$", "*", two checksum digits, CR and LF around the body.
    const qsizetype room = std::max<qsizetype>(kMaxSentence - 6 - head.size() - end.size(), 0);
    const QString body = head + SentenceSafeText(name).left(room) + end;
    // The checksum covers only the body between "$" and "*".
    return '$' + body.toLatin1() + '*' + NmeaChecksum(body).toLatin1() + "\r\n";
}

SentenceSent SendSentenceToGps(int port, const QByteArray &sentence)
{
    SentenceSent sent;
    for (const char c : sentence) {
        const int result = SioPutc(port, c);
        // The loop stops at the first refusal, so Written counts only the leading bytes the port
        // took; an empty sentence gives Written 0, Failure 0 and counts as whole.
        if (result < 0) {
            sent.Failure = result;
            break;
        }
        ++sent.Written;
    }
    return sent;
}

QString SentenceFailureText(int port, const SentenceSent &sent, const QString &what)
{
    const QString why = SioFailureText(port, sent.Failure);
    const QString head = sent.Written == 0 ? QStringLiteral("Nothing was sent") : what + QStringLiteral(" was not sent whole");
    // Ports are numbered from 0 here and shown from 1, so port 0 reads COM1.
    return QStringLiteral("%1: port COM%2 could not be written: %3.").arg(head).arg(port + 1).arg(why);
}

void SendHandOnCommand(int port)
{
    const SentenceSent sent = SendSentenceToGps(port, kHandOnCommand);
    if (!sent.Whole())
        Messages::Show(SentenceFailureText(port, sent, QStringLiteral("The hand-on command")), Messages::DefaultTitle(),
                       MessageIcon::Warning);
}

} // namespace velmora
