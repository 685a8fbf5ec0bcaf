/*
 * Splits NMEA sentences into the fields after the address and turns the RMC, GLL and RMB fields
 * into the caller's texts and degree values. RMC and GLL first test the checksum with
 * NmeaChecksum, then split with FieldsOf and read numbered fields through Field, so a short
 * sentence simply leaves the later fields untouched. Position fields go through SplitPosition for
 * their degree and minute texts and through DegreesOf for the signed value. SentenceInLine and
 * SentenceType let a caller find the sentence in a line and choose the parser for it.
 */
#include "core/NmeaParsers.h"

#include "core/NmeaChecksum.h"
#include "platform/Numeric.h"

#include <QList>

namespace velmora {

namespace {

// Everything after the first "*" must be the checksum of what lies between the first
// character and that "*": a carriage return or a lower-case digit fails.
bool ChecksumAfterStarRight(QStringView sentence)
{
    const qsizetype star = sentence.indexOf(u'*');
    if (star < 1)
        return false;
    // For "$GPRMC,X*hh" the star is at index 8, so the sum covers "GPRMC,X" and the comparison
    // takes all the text from index 9 on.
    return sentence.sliced(star + 1) == NmeaChecksum(sentence.sliced(1, star - 1));
}

// The fields after the address, the last one ending at the "*" (or at the end).
QList<QStringView> FieldsOf(QStringView sentence)
{
    const qsizetype star = sentence.indexOf(u'*');
    // The checksum is dropped before splitting, so the last field never carries "*hh".
    const QStringView body = star < 0 ? sentence : sentence.first(star);
    const qsizetype comma = body.indexOf(u',');
    // A sentence without a comma has no fields, and Field then gives null for every n.
    if (comma < 0)
        return {};
    // Empty fields stay as empty views, so the numbering holds: "$GPRMC,,V*hh" gives the list ""
    // and "V".
    return body.sliced(comma + 1).split(u',');
}

// Field n (from 1), or nothing when the sentence ends before it.
const QStringView *Field(const QList<QStringView> &fields, int n)
{
    // The pointer points into the list, so it is good only while that list lives.
    return n >= 1 && n <= fields.size() ? &fields[n - 1] : nullptr;
}

bool IsDigits(QStringView text)
{
    for (const QChar c : text) {
        // An empty text passes, so "4916." with nothing after the point counts as well formed.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// A position field split into its degrees and its minutes as received: ddmm or dddmm
// (degreeDigits + 2 whole digits), then optionally "." and decimals. Both parts stay empty for
// a field that is not so formed.
struct PositionParts {
    QString degrees;
    QString minutes;
    bool wellFormed = false;
};

PositionParts SplitPosition(QStringView field, int degreeDigits)
{
    const qsizetype point = field.indexOf(u'.');
    const QStringView whole = point < 0 ? field : field.first(point);
    // With degreeDigits 2, "4916.45" has the whole part "4916" of four digits and gives degrees
    // "49" and minutes "16.45"; "916.45" has three and gives empty parts.
    if (whole.size() != degreeDigits + 2 || !IsDigits(whole) || (point >= 0 && !IsDigits(field.sliced(point + 1))))
        return {};
    return {field.first(degreeDigits).toString(), field.sliced(degreeDigits).toString(), true};
}

// An empty field gives empty text instead of failing on first(1).
QString FirstCharacter(QStringView field) { return field.first(std::min<qsizetype>(1, field.size())).toString(); }

float DegreesOf(const QString &degrees, const QString &minutes, bool negative)
{
    // Texts that read as 49 and 16.45 give 49 + 16.45 / 60 = 49.27416..., rounded to single
    // precision and negated for the south or west hemisphere.
    const double value = LeadingNumber(degrees) + LeadingNumber(minutes) / 60.0;
    return Single(negative ? -value : value);
}

} // namespace

void ParseRMCSentence(QStringView sentence, RmcSentenceFields &fields)
{
    // Only the status is written here; every other field keeps what the caller passed.
    if (!ChecksumAfterStarRight(sentence)) {
        fields.Status = kNmeaBad;
        return;
    }
    const QList<QStringView> f = FieldsOf(sentence);
    if (const auto *time = Field(f, 1))
        fields.TimeText = time->toString();
    if (const auto *status = Field(f, 2))
        fields.Status = status->startsWith(u'A') ? kNmeaGood : kNmeaWarning;

    const QStringView *latField = Field(f, 3);
    const QStringView *latHemisphere = Field(f, 4);
    if (latField && latHemisphere) {
        PositionParts lat = SplitPosition(*latField, 2);
        if (!lat.wellFormed)
            fields.Status = kNmeaWarning;
        const QString hemisphere = FirstCharacter(*latHemisphere);
        // A malformed latitude still writes LatText and Lat, with both parts as "0", so LatText is
        // "0.0" followed by the hemisphere.
        if (lat.degrees.isEmpty())
            lat.degrees = QStringLiteral("0");
        if (lat.minutes.isEmpty())
            lat.minutes = QStringLiteral("0");
        fields.LatText = lat.degrees + u'.' + lat.minutes + hemisphere;
        fields.Lat = DegreesOf(lat.degrees, lat.minutes, hemisphere == u"S");
    }

    const QStringView *lonField = Field(f, 5);
    const QStringView *lonHemisphere = Field(f, 6);
    if (lonField && lonHemisphere) {
        PositionParts lon = SplitPosition(*lonField, 3);
        if (!lon.wellFormed)
            fields.Status = kNmeaWarning;
        const QString hemisphere = FirstCharacter(*lonHemisphere);
        // Minutes "18.1234" of seven characters become "18.123"; the cut is made once, so eight
        // characters would leave seven.
        if (lon.minutes.size() > 6)
            lon.minutes.chop(1);
        fields.LonText = lon.degrees + u'.' + lon.minutes + hemisphere;
        fields.Lon = DegreesOf(lon.degrees, lon.minutes, hemisphere == u"W");
    }

    if (const auto *speed = Field(f, 7))
        fields.SpeedText = speed->toString();
    if (const auto *course = Field(f, 8))
        fields.CourseText = course->toString();
    if (const auto *date = Field(f, 9))
        fields.DateText = date->toString();
    if (const auto *variation = Field(f, 10))
        fields.VariationText = variation->toString();
    // NMEA 2.3 adds a mode field after it: the direction ends at its own comma.
    if (const auto *direction = Field(f, 11))
        fields.VariationDirection = direction->toString();
}

bool ParseGLLSentence(QStringView sentence, GllSentenceFields &fields)
{
    if (!ChecksumAfterStarRight(sentence)) {
        fields.Status = kNmeaBad;
        // True here, so a bad checksum shows through Status rather than as a sentence too short to
        // read.
        return true;
    }
    const QList<QStringView> f = FieldsOf(sentence);
    // Nothing has been written yet when this returns false.
    if (f.size() < 6)
        return false;

    PositionParts lat = SplitPosition(f[0], 2);
    // Shorter minutes are left as they are; "16.4512345" becomes "16.451".
    lat.minutes.truncate(6);
    const QString latHemisphere = FirstCharacter(f[1]);
    fields.LatText = lat.degrees + u'.' + lat.minutes + latHemisphere;
    fields.Lat = DegreesOf(lat.degrees, lat.minutes, latHemisphere == u"S");

    PositionParts lon = SplitPosition(f[2], 3);
    if (lon.degrees.isEmpty())
        lon.degrees = QStringLiteral("0");
    lon.minutes.truncate(6);
    const QString lonHemisphere = FirstCharacter(f[3]);
    fields.LonText = lon.degrees + u'.' + lon.minutes + lonHemisphere;
    fields.Lon = DegreesOf(lon.degrees, lon.minutes, lonHemisphere == u"W");
    const bool wellFormed = lat.wellFormed && lon.wellFormed;

    fields.TimeText = f[4].toString();
    // A position that could not be read is no fix, whatever the receiver says.
    fields.Status = f[5].startsWith(u'A') && wellFormed ? kNmeaGood : kNmeaWarning;
    return true;
}

void ParseRMBSentence(QStringView sentence, RmbSentenceFields &fields)
{
    const QList<QStringView> f = FieldsOf(sentence);
    if (const auto *xte = Field(f, 2))
        fields.CrossTrackError = xte->toString();
    if (const auto *steer = Field(f, 3))
        fields.SteerDirection = steer->toString();
    if (const auto *id = Field(f, 5))
        fields.DestinationId = id->toString();
    // "5025.41" with 2 gives "50°25.41"; a value shorter than the split is kept whole with the
    // sign after it.
    const auto positionText = [](QStringView value, QStringView hemisphere, int degreeDigits) {
        const qsizetype split = std::min<qsizetype>(degreeDigits, value.size());
        return value.first(split).toString() + u'°' + value.sliced(split).toString() + hemisphere.toString();
    };
    if (const auto *lat = Field(f, 6); lat && Field(f, 7))
        fields.DestinationLatText = positionText(*lat, *Field(f, 7), 2);
    if (const auto *lon = Field(f, 8); lon && Field(f, 9))
        fields.DestinationLonText = positionText(*lon, *Field(f, 9), 3);
    if (const auto *range = Field(f, 10))
        fields.RangeText = range->toString();
    if (const auto *bearing = Field(f, 11))
        fields.BearingText = bearing->toString();
}

QString SentenceType(QStringView sentence)
{
    if (sentence.isEmpty())
        return {};
    // Without a comma the address ends at the "*", so "$GPGGA*hh" still has a type.
    qsizetype end = sentence.indexOf(u',');
    if (end < 0)
        end = sentence.indexOf(u'*');
    // An end at index 6 means exactly five address characters after the first character.
    if (end != 6)
        return {};
    const QStringView address = sentence.sliced(1, 5);
    if (address.startsWith(u'P'))
        return {};
    return address.sliced(2).toString();
}

QStringView SentenceInLine(QStringView line)
{
    const qsizetype dollar = line.indexOf(u'$');
    return dollar < 0 ? QStringView() : line.sliced(dollar);
}

QString NumberText(float value)
{
    if (value == 0)
        return QStringLiteral(" 0"); // negative zero too
    const QString text = ShortestText(value);
    return value < 0 ? text : u' ' + text;
}

} // namespace velmora
