/*
 * Turns routes, waypoints and recorded tracks into KML files. KmlDocument's constructor writes the
 * kml root, a Document with its name, a shared donut icon style and the description. Callers then
 * add line styles, line placemarks and point placemarks, and finish() closes the document. Each
 * export builds one document and passes the bytes to WriteKmlFile, which reports any failure
 * itself. Track exports read the recorded lines and walk them twice, once for the line and once
 * for time labels, using only RMC fixes whose status is good.
 */
#include "routefiles/KmlExport.h"

#include "core/NmeaParsers.h"
#include "core/RecordingLines.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/SafeFile.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/RouteFileNames.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <optional>

namespace velmora {

namespace {

const QString kKmlNamespace = QStringLiteral("http://www.opengis.net/kml/2.2");
// The icon shared by every point placemark through the sn_donut1 style.
const QString kDonutIcon = QStringLiteral("http://maps.google.com/mapfiles/kml/shapes/donut.png");

QString Trimmed(const QString &text) { return TrimAtNul(text).trimmed(); }

// KML orders a vertex as longitude, latitude, altitude. The altitude is a fixed 1, read as
// absolute because of the LineString's altitudeMode.
QString VertexLine(const GeoPoint &p)
{
    return KmlCoordinate(p.lon) + u',' + KmlCoordinate(p.lat) + QStringLiteral(",1");
}

// "WAYPOINT 00" ... "WAYPOINT 09", then "WAYPOINT 10" and on.
QString UnnamedPointName(qsizetype i)
{
    // The number is the point's index in its list, not a count of unnamed points. An unnamed
    // fourth point is "WAYPOINT 03" even when the first three have names.
    return (i < 10 ? QStringLiteral("WAYPOINT 0") : QStringLiteral("WAYPOINT ")) + QString::number(i);
}

} // namespace

QString KmlCoordinate(float value)
{
    // Seven decimals. The comparison swaps "-0.0000000" for the unsigned text, so a coordinate
    // that prints as zero never carries a sign.
    const QString text = FormatFixed(double(value), 1, 7);
    return text == QStringLiteral("-0.0000000") ? QStringLiteral("0.0000000") : text;
}

// Leaves both kml and Document open, so everything added later lands inside Document, after the
// description.
KmlDocument::KmlDocument(const QString &name, const QString &description, const QString &iconColour,
                         const QString &labelColour)
    : m_xml(&m_bytes)
{
    m_xml.setAutoFormatting(true);
    // An indent of 0 still puts each element on its own line, just without indentation.
    m_xml.setAutoFormattingIndent(0);
    m_xml.writeStartDocument();
    m_xml.writeStartElement(QStringLiteral("kml"));
    m_xml.writeAttribute(QStringLiteral("xmlns"), kKmlNamespace);
    m_xml.writeStartElement(QStringLiteral("Document"));
    m_xml.writeTextElement(QStringLiteral("name"), XmlSafeText(name));
    m_xml.writeStartElement(QStringLiteral("Style"));
    // pointPlacemark always refers to this fixed id. The icon and label colours are the only
    // choices made per document.
    m_xml.writeAttribute(QStringLiteral("id"), QStringLiteral("sn_donut1"));
    m_xml.writeStartElement(QStringLiteral("IconStyle"));
    m_xml.writeTextElement(QStringLiteral("color"), iconColour);
    m_xml.writeTextElement(QStringLiteral("scale"), QStringLiteral("0.4"));
    m_xml.writeStartElement(QStringLiteral("Icon"));
    m_xml.writeTextElement(QStringLiteral("href"), kDonutIcon);
    m_xml.writeEndElement(); // Icon
    m_xml.writeEndElement(); // IconStyle
    m_xml.writeStartElement(QStringLiteral("LabelStyle"));
    m_xml.writeTextElement(QStringLiteral("color"), labelColour);
    m_xml.writeTextElement(QStringLiteral("scale"), QStringLiteral("0.8"));
    m_xml.writeEndElement(); // LabelStyle
    m_xml.writeEndElement(); // Style
    m_xml.writeTextElement(QStringLiteral("description"), XmlSafeText(description));
}

// linePlacemark names a style by this id. ExportCOGToKML writes two such styles so its route line
// and course line look different.
void KmlDocument::lineStyle(const QString &id, const QString &lineColour, const QString &polyColour)
{
    m_xml.writeStartElement(QStringLiteral("Style"));
    m_xml.writeAttribute(QStringLiteral("id"), id);
    m_xml.writeStartElement(QStringLiteral("LineStyle"));
    m_xml.writeTextElement(QStringLiteral("color"), lineColour);
    m_xml.writeTextElement(QStringLiteral("width"), QStringLiteral("4"));
    m_xml.writeEndElement();
    m_xml.writeStartElement(QStringLiteral("PolyStyle"));
    m_xml.writeTextElement(QStringLiteral("color"), polyColour);
    m_xml.writeEndElement();
    m_xml.writeEndElement();
}

void KmlDocument::linePlacemark(const QString &name, const QString &description, const QString &styleId,
                                std::span<const GeoPoint> vertices)
{
    m_xml.writeStartElement(QStringLiteral("Placemark"));
    m_xml.writeTextElement(QStringLiteral("name"), XmlSafeText(name));
    m_xml.writeTextElement(QStringLiteral("description"), XmlSafeText(description));
    m_xml.writeTextElement(QStringLiteral("styleUrl"), u'#' + styleId);
    m_xml.writeStartElement(QStringLiteral("LineString"));
    m_xml.writeTextElement(QStringLiteral("extrude"), QStringLiteral("1"));
    m_xml.writeTextElement(QStringLiteral("tessellate"), QStringLiteral("1"));
    m_xml.writeTextElement(QStringLiteral("altitudeMode"), QStringLiteral("absolute"));
    // The coordinate text starts with a line end and puts each vertex on its own line. With no
    // vertices it is a lone line end.
    QString coordinates = QStringLiteral("\n");
    for (const GeoPoint &vertex : vertices)
        coordinates += VertexLine(vertex) + u'\n';
    m_xml.writeTextElement(QStringLiteral("coordinates"), coordinates);
    m_xml.writeEndElement(); // LineString
    m_xml.writeEndElement(); // Placemark
}

void KmlDocument::pointPlacemark(const QString &label, const QString &id, float lat, float lon)
{
    m_xml.writeStartElement(QStringLiteral("Placemark"));
    m_xml.writeTextElement(QStringLiteral("styleUrl"), QStringLiteral("#sn_donut1"));
    m_xml.writeTextElement(QStringLiteral("name"), XmlSafeText(label));
    m_xml.writeStartElement(QStringLiteral("Point"));
    m_xml.writeAttribute(QStringLiteral("id"), XmlSafeText(id));
    // Longitude comes first, as KML requires, and there is no altitude, unlike line vertices.
    m_xml.writeTextElement(QStringLiteral("coordinates"), KmlCoordinate(lon) + u',' + KmlCoordinate(lat));
    m_xml.writeEndElement(); // Point
    m_xml.writeEndElement(); // Placemark
}

// Closes Document and kml, then leaves exactly one line end at the end of the bytes.
QByteArray KmlDocument::finish()
{
    m_xml.writeEndDocument();
    while (m_bytes.endsWith('\n'))
        m_bytes.chop(1);
    m_bytes.append('\n');
    return m_bytes;
}

QString KmlFilePath(const QString &folder, const QString &name)
{
    // For example, folder "/data" and name "Trip" give "/data/Google Earth/Trip.kml".
    return QDir(folder).filePath(QStringLiteral("Google Earth/") + name + QStringLiteral(".kml"));
}

// The number in the message is a QFileDevice error code: OpenError when the name is rejected
// before any write, WriteError when WriteFileSafely fails, followed by the reason. Every failure
// shows a message, so callers need only the returned bool.
bool WriteKmlFile(const QString &folder, const QString &name, const QByteArray &document)
{
    int number = 0;
    QString description;
    if (!IsBareFileName(name)) {
        number = int(QFileDevice::OpenError);
        description = QStringLiteral("\"%1\" is not a file name").arg(name);
    } else {
        QString error;
        if (WriteFileSafely(KmlFilePath(folder, name), document, &error))
            return true;
        number = int(QFileDevice::WriteError);
        description = error;
    }
    Messages::Show(QStringLiteral("Error - nothing saved ") + QString::number(number) + QStringLiteral(", ")
                   + description);
    return false;
}

bool ExportCOGToKML(const QString &name, const QString &folder, const QList<RouteLeg> &legs,
                    const QList<CogPoint> &track, float vesselSpeed)
{
    // No description. The two line styles below keep the planned route and the predicted course
    // apart.
    KmlDocument kml(name, QString());
    kml.lineStyle(QStringLiteral("YellowLineGreenLine"), kKmlYellow, kKmlGreen);
    kml.lineStyle(QStringLiteral("COGLine"), kKmlOlive, kKmlOlive);
    const QList<GeoPoint> routePoints = RoutePositions(legs);
    kml.linePlacemark(name, QString(), QStringLiteral("YellowLineGreenLine"), routePoints);

    // With no legs last is -1, and with one leg it is 0, so in both cases no point placemark is
    // written.
    const qsizetype last = legs.size() - 1;
    for (qsizetype i = 1; i <= last; ++i) {
        const RouteLeg &leg = legs[i];
        QString base = Trimmed(leg.StartName);
        if (base.isEmpty())
            base = UnnamedPointName(i);
        QString label = base + QStringLiteral("  ");
        // Only the final leg lacks course and speed; its label is its name followed by two blanks.
        if (i < last) {
            // A CogSpeed of 0 falls back to vesselSpeed, so every other label still shows a speed.
            const float speed = leg.CogSpeed == 0 ? vesselSpeed : leg.CogSpeed;
            label = base + QStringLiteral(" CTS =  ") + FormatFixed(leg.CourseToSteer, 3, 0) + QStringLiteral(" @ ")
                    + FormatFixed(speed, 1, 1) + QStringLiteral("kn");
        }
        kml.pointPlacemark(label, base, leg.StartLat, leg.StartLon);
    }

    // Every third point keeps the line light; the start and the last predicted point are always
    // on it, so the line ends where the prediction ends.
    QList<GeoPoint> course;
    // With 8 track points, indices 0, 3 and 6 are taken; since 7 % 3 is 1, index 7 is added too.
    // With 7 points, index 6 is already the last, so nothing is added. Fewer than two points leave
    // the course line without vertices.
    if (track.size() > 1) {
        for (qsizetype i = 0; i < track.size(); i += 3)
            course.append(GeoPoint{track[i].Lat, track[i].Lon});
        if ((track.size() - 1) % 3 != 0)
            course.append(GeoPoint{track.last().Lat, track.last().Lon});
    }
    // The course placemark is written even when it has no vertices.
    kml.linePlacemark(name, QString(), QStringLiteral("COGLine"), course);
    return WriteKmlFile(folder, name, kml.finish());
}

bool SaveRouteAsKML(const QString &folder, const QString &name, const QString &description,
                    const QList<GpxWaypoint> &points, float vesselSpeed)
{
    // The route line runs through every point in list order, starting at index 0.
    KmlDocument kml(name, description);
    kml.lineStyle(QStringLiteral("yellowLineGreenPoly"), kKmlYellow, kKmlGreen);
    QList<GeoPoint> vertices;
    for (const GpxWaypoint &point : points)
        vertices.append(GeoPoint{point.lat, point.lon});
    kml.linePlacemark(name, description, QStringLiteral("yellowLineGreenPoly"), vertices);
    // The same vesselSpeed text is appended to every point's label.
    const QString speed = QStringLiteral(" @ ") + FormatFixed(vesselSpeed, 1, 1) + QStringLiteral("kn");
    for (qsizetype i = 0; i < points.size(); ++i) {
        QString base = Trimmed(points[i].name);
        if (base.isEmpty())
            base = UnnamedPointName(i);
        kml.pointPlacemark(base + speed, base, points[i].lat, points[i].lon);
    }
    return WriteKmlFile(folder, name, kml.finish());
}

// Waypoints get point placemarks only, with no line, and their own icon and label colours. An
// unnamed waypoint keeps an empty label instead of a WAYPOINT number.
bool SaveWaypointsAsKML(const QString &folder, const QString &name, const QString &description,
                        const QList<GpxWaypoint> &waypoints)
{
    KmlDocument kml(name, description, kKmlYellow, kKmlWhite);
    for (const GpxWaypoint &waypoint : waypoints) {
        const QString label = Trimmed(waypoint.name);
        kml.pointPlacemark(label, label, waypoint.lat, waypoint.lon);
    }
    return WriteKmlFile(folder, name, kml.finish());
}

namespace {

// The RMC fix of a recorded line, checked as the GPS input checks it; nothing for another
// sentence.
std::optional<RmcSentenceFields> RecordedRmc(const QString &line)
{
    // A line that is not an RMC sentence yields nothing. An RMC fix is returned whatever its
    // status, so callers test Good themselves.
    const QStringView sentence = SentenceInLine(line);
    if (SentenceType(sentence) != u"RMC")
        return std::nullopt;
    RmcSentenceFields fix;
    ParseRMCSentence(sentence, fix);
    return fix;
}

bool Good(const RmcSentenceFields &fix) { return fix.Status == kNmeaGood; }

// "14:32" from 143215.00; "12/05/26" from 120526.
QString TimeText(const QString &timeField) { return timeField.left(2) + u':' + timeField.mid(2, 2); }
// Splits the RMC date field into three pairs. A shorter field simply gives shorter or empty
// pieces.
QString DateText(const QString &dateField)
{
    return dateField.left(2) + u'/' + dateField.mid(2, 2) + u'/' + dateField.mid(4);
}

} // namespace

// An unreadable file shows the ReadError code and reason and writes nothing. Otherwise the result
// is whatever WriteKmlFile reports.
bool ExportTrackToKML(const QString &trackPath, const QString &folder, const QString &name,
                      const QString &description)
{
    QStringList lines;
    QString readError;
    if (!ReadRecordingLines(trackPath, lines, &readError)) {
        Messages::Show(QStringLiteral("Error - nothing saved ") + QString::number(int(QFileDevice::ReadError))
                       + QStringLiteral(", ") + readError);
        return false;
    }

    KmlDocument kml(name, description);
    kml.lineStyle(QStringLiteral("yellowLineGreenPoly"), kKmlYellow, kKmlGreen);

    // The line: the first good fix and every ninth fix after it; a fix that is not good where
    // a vertex is due moves the next try on by nine.
    QList<GeoPoint> vertices;
    // Only RMC lines advance the count. A good fix at count 1 is kept and the count jumps to 2, so
    // it passes 9 and resets at the ninth fix after, making fixes 1, 10, 19 the vertices. A fix
    // that is not good at count 1 leaves the count at 1, so the next try comes at fix 11.
    int counter = 0;
    for (const QString &line : lines) {
        const std::optional<RmcSentenceFields> fix = RecordedRmc(line);
        if (!fix)
            continue;
        ++counter;
        if (counter == 1 && Good(*fix)) {
            vertices.append(GeoPoint{fix->Lat, fix->Lon});
            counter = 2;
        }
        if (counter > 9)
            counter = 0;
    }
    kml.linePlacemark(name, description, QStringLiteral("yellowLineGreenPoly"), vertices);

    // Time labels at every eleventh fix, and the last good fix for the finish.
    std::optional<RmcSentenceFields> finish;
    // The count restarts for the labels. Without the jump to 2 it resets only after passing 10, so
    // labels fall on fixes 1, 12, 23, each showing that fix's time.
    counter = 0;
    for (const QString &line : lines) {
        const std::optional<RmcSentenceFields> fix = RecordedRmc(line);
        if (!fix)
            continue;
        // finish keeps the last good fix in the whole file, whether or not that fix got a label.
        if (Good(*fix))
            finish = fix;
        ++counter;
        if (counter == 1 && Good(*fix)) {
            const QString time = TimeText(fix->TimeText);
            kml.pointPlacemark(time, time, fix->Lat, fix->Lon);
        }
        if (counter > 10)
            counter = 0;
    }
    // With no good fix at all, the file has an empty line and no finish placemark.
    if (finish) {
        const QString date = DateText(finish->DateText);
        const QString time = TimeText(finish->TimeText);
        // The label reads like "Finish at 12/05/26 14:32"; the id pads the date to 16 characters
        // before the time.
        kml.pointPlacemark(QStringLiteral("Finish at ") + date.trimmed() + u' ' + time,
                           date.leftJustified(16, u' ') + u' ' + time, finish->Lat, finish->Lon);
    }
    return WriteKmlFile(folder, name, kml.finish());
}

// A read failure gives an empty list and shows no message. Each good fix becomes a "lat ,lon
// ,hh:mm ,dd/mm/yy" line, comment lines are expanded below, and all other lines are skipped.
QStringList TrackDetailLines(const QString &trackPath)
{
    QStringList details;
    QStringList lines;
    if (!ReadRecordingLines(trackPath, lines))
        return details;
    for (const QString &line : lines) {
        if (const std::optional<RmcSentenceFields> fix = RecordedRmc(line); fix && Good(*fix)) {
            details.append(fix->LatText + QStringLiteral(" ,") + fix->LonText + QStringLiteral(" ,")
                           + TimeText(fix->TimeText) + QStringLiteral(" ,") + DateText(fix->DateText));
            continue;
        }
        LogCommentLine comment;
        // A damaged comment line has nothing to list.
        if (ReadLogCommentLine(line, comment) != CommentLineKind::Comment)
            continue;
        if (comment.Number == 1) {
            const QString lat = comment.LatField.left(2) + u'.' + comment.LatField.mid(2)
                                + (comment.LatHemisphere.startsWith(u'S') ? u'S' : u'N');
            const QString lon = comment.LonField.left(3) + u'.' + comment.LonField.mid(3)
                                + (comment.LonHemisphere.startsWith(u'W') ? u'W' : u'E');
            details.append(QStringLiteral("COMMENT IN FILE"));
            details.append(QStringLiteral("Added at ") + lat + QStringLiteral(" ,") + lon + QStringLiteral(" ,")
                           + TimeText(comment.Time) + QStringLiteral(" ,") + DateText(comment.Date));
            continue;
        }
        if (!comment.Text.isEmpty())
            details.append(comment.Text);
        if (comment.Number == 6)
            details.append(QStringLiteral("COMMENT ENDS"));
    }
    return details;
}

} // namespace velmora
