/*
 * Keeps the program's one hazard area and converts hazard lists to and from GPX ".haz" documents
 * and a comma-separated text form. Both readers first reset the list to its empty form. They then
 * treat its last element as a free slot: each point read overwrites that slot and appends a new
 * zero one, and the final free slot is dropped when at least one point was read. The writers emit
 * a lone 0, 0 point for an empty list, which matches the empty form.
 */
#include "overlays/HazardArea.h"

#include "core/PositionText.h"
#include "platform/Numeric.h"
#include "platform/SafeFile.h"
#include "records/GpxModel.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/RouteFileNames.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace velmora {

namespace {

// A line before "<gpx" longer than this makes the file BadGpx.
constexpr int kLongestHeaderLine = 256;
// This counts the lines since the last point stored, not only those of the tag being joined.
// Joining stops once it is passed.
constexpr int kLongestTagLines = 256;

// Every line written ends in CR LF.
const QByteArray kCrLf = QByteArrayLiteral("\r\n");

// Shared by BuildHazardGpx and EmptyHazardGpx, so both start with the same header.
QByteArray HazardHeader()
{
    // The header every GPX document of the program begins with, broken into its seven lines.
    return QByteArrayLiteral("<?xml version=\"1.0\"?>\r\n"
                             "<gpx version=\"1.1\"\r\n"
                             "creator=\"Velmora Dezudazere Software - https://www.velmora.example\"\r\n"
                             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\r\n"
                             "xmlns=\"http://www.topografix.com/GPX/1/1\"\r\n"
                             "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1\r\n"
                             "http://www.topografix.com/GPX/1/1/gpx.xsd\">\r\n");
}

// The number that begins a text, "." always the decimal point.
double Leading(QStringView text) { return LeadingNumber(text); }

// Counts how often one character occurs in a text.
int CountChar(QStringView text, QChar c) { return int(text.count(c)); }

bool HasDigit(QStringView text)
{
    for (const QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

} // namespace

// Built on the first call and kept for the rest of the program, so every caller shares the one
// list.
HazardList &HazardArea()
{
    static HazardList area = EmptyHazardList();
    return area;
}

HazardList EmptyHazardList() { return {HazardPoint{}}; }

bool IsEmptyHazardList(const HazardList &points)
{
    // A lone real point at 0, 0 also counts as empty.
    return points.isEmpty() || (points.size() == 1 && points[0].lat == 0 && points[0].lon == 0);
}

QByteArray BuildHazardGpx(const HazardList &points)
{
    QByteArray document = HazardHeader();
    // An empty list is written as one point at 0, 0, so reading the file back gives the empty form
    // again.
    const HazardList &written = points.isEmpty() ? EmptyHazardList() : points;
    for (const HazardPoint &p : written) {
        document += "<wpt lat=\"" + GpxNineDecimalCoordinate(p.lat).toLatin1() + "\" lon=\"" +
                    GpxNineDecimalCoordinate(p.lon).toLatin1() + "\">" + kCrLf;
        document += "</wpt>" + kCrLf;
    }
    document += "</gpx>" + kCrLf;
    return document;
}

QByteArray EmptyHazardGpx() { return HazardHeader() + "</gpx>" + kCrLf; }

bool WriteHazardFile(const QString &path, const QByteArray &content, QString *error)
{
    // One more CR LF is added after the content.
    return WriteFileSafely(path, content + kCrLf, error);
}

HazardReadStatus ReadHazardGpx(const QString &path, HazardList &points)
{
    // Reset first, so every return leaves a list in a known form.
    points = EmptyHazardList();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return HazardReadStatus::Unreadable;
    QTextStream in(&file);

    bool foundStart = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.size() > kLongestHeaderLine)
            return HazardReadStatus::BadGpx;
        // Lines before the "<gpx" line, such as the XML declaration, are passed over.
        if (line.contains(QStringLiteral("<gpx"))) {
            foundStart = true;
            break;
        }
    }
    if (!foundStart)
        return HazardReadStatus::BadGpx;

    QString tag;
    bool complete = false;
    bool endSeen = false;
    int counter = 0;
    while (!in.atEnd()) {
        QString line = in.readLine();
        ++counter;
        if (line.contains(QStringLiteral("<wpt"))) {
            tag = line;
            // A tag complete on one line gets a trailing blank, like the joined ones.
            if (line.contains(u'>')) {
                tag += u' ';
                complete = true;
            } else {
                // A start tag broken over lines is joined; a runaway one is given up.
                while (!in.atEnd() && counter <= kLongestTagLines) {
                    line = in.readLine();
                    ++counter;
                    // A blank keeps the joined attributes apart for the tag reader.
                    tag += u' ' + line.trimmed();
                    if (line.contains(u'>')) {
                        complete = true;
                        break;
                    }
                }
            }
        }
        // This also tests the line that ended the start tag, so "<wpt ...></wpt>" on one line is
        // complete at once. If joining runs out first, the tag is never complete and no point is
        // stored.
        if (line.contains(QStringLiteral("</wpt")))
            endSeen = true;
        if (complete && endSeen) {
            // lat= and lon= are looked for only before the first ">".
            const QString startTag = tag.left(tag.indexOf(u'>'));
            if (!startTag.contains(QStringLiteral("lat=")) || !startTag.contains(QStringLiteral("lon="))) {
                // Points read so far stay, with the free element after them.
                return HazardReadStatus::Unreadable;
            }
            float lat = 0, lon = 0;
            // A point whose parse fails is stored but gets no new free slot, so the next point
            // overwrites it. For example, [A, free] followed by a failed B gives [A, B], and a
            // good C then gives [A, C, free].
            const bool ok = ParseWptLine(tag, lat, lon);
            points.last() = {lat, lon};
            if (ok)
                points.append(HazardPoint{});
            complete = false;
            endSeen = false;
            tag.clear();
            counter = 0;
        }
    }
    // Drops the trailing element. When no point was read, the 0, 0 empty form is left.
    if (points.size() > 1)
        points.removeLast();
    return HazardReadStatus::Read;
}

QByteArray BuildHazardText(const HazardList &points, bool decimal)
{
    // Each row holds only the latitude and the longitude.
    QByteArray text = "Name,Latitude,Longitude,Description,Symbol" + kCrLf;
    const HazardList &written = points.isEmpty() ? EmptyHazardList() : points;
    for (const HazardPoint &p : written) {
        // With `decimal`, signed degrees are written; otherwise degree-minute text with a
        // hemisphere letter.
        const QString lat = decimal ? FormatFixed(p.lat, 1, 6) : LatitudeToText3(p.lat);
        const QString lon = decimal ? FormatFixed(p.lon, 1, 6) : LongitudeToText3(p.lon);
        text += (lat + u',' + lon).toLatin1() + kCrLf;
    }
    return text;
}

bool ImportHazardText(const QString &path, HazardList &points)
{
    points = EmptyHazardList();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Passes over short lines, lines with fewer than two commas, and lines with an empty first
        // field.
        if (line.size() < 3 || CountChar(line, u',') < 2 || line.startsWith(u','))
            continue;
        const QStringList fields = line.split(u',');
        const QString latField = fields[1];
        const QString lonField = fields[2];
        // The export's own header names the columns; it holds no position.
        if (!HasDigit(latField) && !HasDigit(lonField))
            continue;

        // For "50.25.41N" the first "." is at index 2, so d is 3. "50." gives 50 and "25.41N"
        // gives 25.41, so lat is 50 + 25.41 / 60 = 50.4235.
        qsizetype d = latField.indexOf(u'.') + 1; // 1-based, 0 when there is none
        double lat = Leading(QStringView(latField).first(d)) + Leading(QStringView(latField).sliced(d)) / 60;
        // Each "S" in the field flips the sign once, so one "S" gives a southern, negative
        // latitude.
        for (int i = 0; i < CountChar(latField, u'S'); ++i)
            lat = -lat;

        d = lonField.indexOf(u'.') + 1;
        // The minutes stop before the field's last character, the hemisphere letter.
        const qsizetype span = lonField.size() - d - 1;
        // span is negative for an empty field or one ending in its first ".". Reading then stops
        // with the points so far kept.
        if (span < 0)
            return false;
        double lon = Leading(QStringView(lonField).first(d)) + Leading(QStringView(lonField).sliced(d, span)) / 60;
        for (int i = 0; i < CountChar(lonField, u'W'); ++i)
            lon = -lon;

        points.last() = {Single(lat), Single(lon)};
        points.append(HazardPoint{});
    }
    // No line gave a point, so the list is still the empty form.
    if (points.size() < 2)
        return false;
    points.removeLast();
    return true;
}

QString HazardPathWithExtension(const QString &chosenPath, const QString &extension)
{
    const QFileInfo info(chosenPath);
    const QString name = CutAtFirstDot(info.fileName());
    // The folder is the path with the file name cut off its end, so the separator stays. For
    // example, "charts/area.v2.txt" with ".haz" gives "charts/area.haz".
    const QString folder = chosenPath.left(chosenPath.size() - info.fileName().size());
    return folder + name + extension;
}

} // namespace velmora
