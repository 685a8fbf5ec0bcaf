/*
 * Writes the route builder's points as comma-separated text and reads such text back. Writing
 * quotes the names that need it and puts positions in either form. Reading splits each line with
 * the same quoting rules, reads each position in one of the two forms, and stops at the first line
 * that is too long or off the globe. Nothing is returned as read unless at least one point came
 * through.
 */
#include "waypointwindows/RouteText.h"

#include "core/PositionText.h"
#include "platform/Numeric.h"
#include "routefiles/RouteFileNames.h"
#include "waypointwindows/WaypointTexts.h"

#include <optional>

namespace velmora {

namespace {

// Lines longer than this stop the whole import rather than being cut.
constexpr qsizetype kLongestLine = 32767;

QString QuotedField(const QString &text)
{
    // A name with none of these characters is written bare. Otherwise inner quotes are doubled and
    // the whole name is wrapped in quotes: Bass "X" becomes "Bass ""X""".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The fields of a line, a field in double quotes holding commas and doubled quotes.
QStringList SplitFields(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one literal quote character.
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (c == u',') {
            fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field is always added, so "a,b," gives three fields, the third empty.
    fields.append(field);
    return fields;
}

// A field in the export's position-text form: two dots and the position form.
std::optional<float> PositionTextValue(const QString &field, bool latitude)
{
    const QString text = field.trimmed();
    // Exactly two dots mark the position-text form: "50.30.000N" qualifies, while "50.5" has one
    // dot and goes to the decimal reading.
    if (text.count(u'.') != 2)
        return std::nullopt;
    bool wellFormed = false;
    const float value = latitude ? ParseLatitudeText(text, &wellFormed) : ParseLongitudeText(text, &wellFormed);
    return wellFormed ? std::optional<float>(value) : std::nullopt;
}

} // namespace

QByteArray BuildRouteText(const QList<GpxWaypoint> &points, bool decimal)
{
    QString text = QStringLiteral("Name,Latitude,Longitude\r\n");
    for (const GpxWaypoint &point : points) {
        const QString lat = decimal ? FormatFixed(point.lat, 1, 6) : LatitudeToText3(point.lat);
        const QString lon = decimal ? FormatFixed(point.lon, 1, 6) : LongitudeToText3(point.lon);
        text += QuotedField(CleanText(point.name)) + u',' + lat + u',' + lon + QStringLiteral("\r\n");
    }
    // The extra CR LF makes the empty line at the end of the file.
    return (text + QStringLiteral("\r\n")).toUtf8();
}

QString CsvPathFromChosen(const QString &chosenPath) { return PathWithExtension(chosenPath, QStringLiteral("csv")); }

RouteTextReading ReadRouteText(QByteArrayView bytes)
{
    RouteTextReading reading;
    QList<GpxWaypoint> points;
    const QStringList lines = SplitTextLines(DecodeTextFile(bytes));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString &line = lines[n];
        // One overlong line anywhere rejects the whole file, including points already read.
        if (line.size() > kLongestLine) {
            reading.error = QStringLiteral("line %1 is longer than %2 characters").arg(n + 1).arg(kLongestLine);
            return reading;
        }
        if (line.size() < 3)
            continue;
        const QStringList fields = SplitFields(line);
        // The header line is skipped because "Latitude" holds no digit.
        if (fields.size() < 3 || fields[0].isEmpty() || !HasDigit(fields[1]))
            continue;
        GpxWaypoint point;
        point.name = fields[0];
        double lat = 0;
        if (const auto text = PositionTextValue(fields[1], true))
            lat = *text;
        else
            lat = LeadingNumber(fields[1]);
        double lon = 0;
        if (const auto text = PositionTextValue(fields[2], false)) {
            lon = *text;
        } else {
            lon = LeadingNumber(fields[2]);
            // An odd count of W negates the longitude: "1.25W" gives -1.25, and "1.25WW" stays
            // 1.25.
            if (fields[2].count(u'W') % 2 == 1)
                lon = -lon;
        }
        // One line off the globe, such as a latitude of 95, rejects the whole file.
        if (!PositionOnGlobe(lat, lon)) {
            reading.error = QStringLiteral("line %1 holds no position on the globe").arg(n + 1);
            return reading;
        }
        // Both positions are read as double and stored as float.
        point.lat = Single(lat);
        point.lon = Single(lon);
        points.append(point);
    }
    if (points.isEmpty()) {
        reading.error = QStringLiteral("no line holds a route point");
        return reading;
    }
    reading.read = true;
    reading.points = points;
    return reading;
}

} // namespace velmora
