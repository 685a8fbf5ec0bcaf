#include "routefiles/KmlExport.h"

#include "instruments/NmeaChecksum.h"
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
const QString kDonutIcon = QStringLiteral("http://maps.google.com/mapfiles/kml/shapes/donut.png");

QString Trimmed(const QString &text) { return TrimAtNul(text).trimmed(); }

QString VertexLine(const GeoPoint &p)
{
    return KmlCoordinate(p.lon) + u',' + KmlCoordinate(p.lat) + QStringLiteral(",1");
}

// "WAYPOINT 00" ... "WAYPOINT 09", then "WAYPOINT 10" and on.
QString UnnamedPointName(qsizetype i)
{
    return (i < 10 ? QStringLiteral("WAYPOINT 0") : QStringLiteral("WAYPOINT ")) + QString::number(i);
}

} // namespace

QString KmlCoordinate(float value)
{
    const QString text = FormatFixed(double(value), 1, 7);
    return text == QStringLiteral("-0.0000000") ? QStringLiteral("0.0000000") : text;
}

KmlDocument::KmlDocument(const QString &name, const QString &description, const QString &iconColour,
                         const QString &labelColour)
    : m_xml(&m_bytes)
{
    m_xml.setAutoFormatting(true);
    m_xml.setAutoFormattingIndent(0);
    m_xml.writeStartDocument();
    m_xml.writeStartElement(QStringLiteral("kml"));
    m_xml.writeAttribute(QStringLiteral("xmlns"), kKmlNamespace);
    m_xml.writeStartElement(QStringLiteral("Document"));
    m_xml.writeTextElement(QStringLiteral("name"), XmlSafeText(name));
    m_xml.writeStartElement(QStringLiteral("Style"));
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
    m_xml.writeTextElement(QStringLiteral("coordinates"), KmlCoordinate(lon) + u',' + KmlCoordinate(lat));
    m_xml.writeEndElement(); // Point
    m_xml.writeEndElement(); // Placemark
}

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
    return QDir(folder).filePath(QStringLiteral("Google Earth/") + name + QStringLiteral(".kml"));
}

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
    KmlDocument kml(name, QString());
    kml.lineStyle(QStringLiteral("YellowLineGreenLine"), kKmlYellow, kKmlGreen);
    kml.lineStyle(QStringLiteral("COGLine"), kKmlOlive, kKmlOlive);
    const QList<GeoPoint> routePoints = RoutePositions(legs);
    kml.linePlacemark(name, QString(), QStringLiteral("YellowLineGreenLine"), routePoints);

    const qsizetype last = legs.size() - 1;
    for (qsizetype i = 1; i <= last; ++i) {
        const RouteLeg &leg = legs[i];
        QString base = Trimmed(leg.StartName);
        if (base.isEmpty())
            base = UnnamedPointName(i);
        QString label = base + QStringLiteral("  ");
        if (i < last) {
            const float speed = leg.CogSpeed == 0 ? vesselSpeed : leg.CogSpeed;
            label = base + QStringLiteral(" CTS =  ") + FormatFixed(leg.CourseToSteer, 3, 0) + QStringLiteral(" @ ")
                    + FormatFixed(speed, 1, 1) + QStringLiteral("kn");
        }
        kml.pointPlacemark(label, base, leg.StartLat, leg.StartLon);
    }

    // Every third point keeps the line light; the start and the last predicted point are always
    // on it, so the line ends where the prediction ends.
    QList<GeoPoint> course;
    if (track.size() > 1) {
        for (qsizetype i = 0; i < track.size(); i += 3)
            course.append(GeoPoint{track[i].Lat, track[i].Lon});
        if ((track.size() - 1) % 3 != 0)
            course.append(GeoPoint{track.last().Lat, track.last().Lon});
    }
    kml.linePlacemark(name, QString(), QStringLiteral("COGLine"), course);
    return WriteKmlFile(folder, name, kml.finish());
}

bool SaveRouteAsKML(const QString &folder, const QString &name, const QString &description,
                    const QList<GpxWaypoint> &points, float vesselSpeed)
{
    KmlDocument kml(name, description);
    kml.lineStyle(QStringLiteral("yellowLineGreenPoly"), kKmlYellow, kKmlGreen);
    QList<GeoPoint> vertices;
    for (const GpxWaypoint &point : points)
        vertices.append(GeoPoint{point.lat, point.lon});
    kml.linePlacemark(name, description, QStringLiteral("yellowLineGreenPoly"), vertices);
    const QString speed = QStringLiteral(" @ ") + FormatFixed(vesselSpeed, 1, 1) + QStringLiteral("kn");
    for (qsizetype i = 0; i < points.size(); ++i) {
        QString base = Trimmed(points[i].name);
        if (base.isEmpty())
            base = UnnamedPointName(i);
        kml.pointPlacemark(base + speed, base, points[i].lat, points[i].lon);
    }
    return WriteKmlFile(folder, name, kml.finish());
}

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

// The RMC fix of a recorded line, checked as the GPS input checks it: the checksum must be
// right, the status "A" and both position fields long enough for the fix to be good.
struct RmcFix {
    bool checksumOk = false;
    bool good = false;
    float lat = 0;
    float lon = 0;
    QString latText;
    QString lonText;
    QString timeField;
    QString dateField;
};

QString Field(const QStringList &fields, qsizetype i) { return i < fields.size() ? fields[i] : QString(); }

RmcFix ParseRmc(QStringView line)
{
    RmcFix fix;
    const qsizetype dollar = line.indexOf(u'$');
    if (dollar < 0)
        return fix;
    const QStringView sentence = line.sliced(dollar);
    const qsizetype star = sentence.indexOf(u'*');
    if (star < 0 || sentence.sliced(star + 1) != NmeaChecksum(sentence.sliced(1, star - 1)))
        return fix;
    fix.checksumOk = true;
    // Field 0 is the address (GPRMC); the last field ends at the "*".
    const QStringList fields = sentence.first(star).toString().split(u',');
    fix.timeField = Field(fields, 1);
    fix.dateField = Field(fields, 9);
    const QString status = Field(fields, 2);
    const QString latField = Field(fields, 3);
    const QString lonField = Field(fields, 5);
    fix.good = status.startsWith(u'A') && latField.size() >= 8 && lonField.size() >= 9;
    if (!fix.good)
        return fix;
    const QString latHemisphere = Field(fields, 4).left(1);
    const QString lonHemisphere = Field(fields, 6).left(1);
    const QString latMinutes = latField.mid(2);
    QString lonMinutes = lonField.mid(3);
    if (lonMinutes.size() > 6)
        lonMinutes.chop(1);
    fix.latText = latField.left(2) + u'.' + latMinutes + latHemisphere;
    fix.lonText = lonField.left(3) + u'.' + lonMinutes + lonHemisphere;
    double lat = LeadingNumber(latField.left(2)) + LeadingNumber(latMinutes) / 60;
    double lon = LeadingNumber(lonField.left(3)) + LeadingNumber(lonMinutes) / 60;
    if (latHemisphere == u"S")
        lat = -lat;
    if (lonHemisphere == u"W")
        lon = -lon;
    fix.lat = Single(lat);
    fix.lon = Single(lon);
    return fix;
}

// "14:32" from 143215.00; "12/05/26" from 120526.
QString TimeText(const QString &timeField) { return timeField.left(2) + u':' + timeField.mid(2, 2); }
QString DateText(const QString &dateField)
{
    return dateField.left(2) + u'/' + dateField.mid(2, 2) + u'/' + dateField.mid(4);
}

bool ReadTrackLines(const QString &path, QStringList &lines, QString *error = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QString text = DecodeWindows1252(file.readAll());
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines.append(line);
    }
    return true;
}

bool IsRmc(const QString &line) { return line.contains(u'$') && line.contains(QStringLiteral("RMC")); }

} // namespace

bool ExportTrackToKML(const QString &trackPath, const QString &folder, const QString &name,
                      const QString &description)
{
    QStringList lines;
    QString readError;
    if (!ReadTrackLines(trackPath, lines, &readError)) {
        Messages::Show(QStringLiteral("Error - nothing saved ") + QString::number(int(QFileDevice::ReadError))
                       + QStringLiteral(", ") + readError);
        return false;
    }

    KmlDocument kml(name, description);
    kml.lineStyle(QStringLiteral("yellowLineGreenPoly"), kKmlYellow, kKmlGreen);

    // The line: the first good fix and every ninth fix after it; a fix that is not good where
    // a vertex is due moves the next try on by nine.
    QList<GeoPoint> vertices;
    int counter = 0;
    for (const QString &line : lines) {
        if (!IsRmc(line))
            continue;
        ++counter;
        if (counter == 1) {
            const RmcFix fix = ParseRmc(line);
            if (fix.good) {
                vertices.append(GeoPoint{fix.lat, fix.lon});
                counter = 2;
            }
        }
        if (counter > 9)
            counter = 0;
    }
    kml.linePlacemark(name, description, QStringLiteral("yellowLineGreenPoly"), vertices);

    // Time labels at every eleventh fix, and the last good fix for the finish.
    std::optional<RmcFix> finish;
    counter = 0;
    for (const QString &line : lines) {
        if (!IsRmc(line))
            continue;
        const RmcFix fix = ParseRmc(line);
        if (fix.good)
            finish = fix;
        ++counter;
        if (counter == 1 && fix.good) {
            const QString time = TimeText(fix.timeField);
            kml.pointPlacemark(time, time, fix.lat, fix.lon);
        }
        if (counter > 10)
            counter = 0;
    }
    if (finish) {
        const QString date = DateText(finish->dateField);
        const QString time = TimeText(finish->timeField);
        kml.pointPlacemark(QStringLiteral("Finish at ") + date.trimmed() + u' ' + time,
                           date.leftJustified(16, u' ') + u' ' + time, finish->lat, finish->lon);
    }
    return WriteKmlFile(folder, name, kml.finish());
}

QStringList TrackDetailLines(const QString &trackPath)
{
    QStringList details;
    QStringList lines;
    if (!ReadTrackLines(trackPath, lines))
        return details;
    for (const QString &line : lines) {
        if (!line.contains(u'$'))
            continue;
        if (line.contains(QStringLiteral("RMC"))) {
            const RmcFix fix = ParseRmc(line);
            if (fix.good) {
                details.append(fix.latText + QStringLiteral(" ,") + fix.lonText + QStringLiteral(" ,")
                               + TimeText(fix.timeField) + QStringLiteral(" ,") + DateText(fix.dateField));
            }
        }
        const qsizetype base = line.indexOf(QStringLiteral("$PVMLOG"));
        if (base < 0)
            continue;
        // "$PVMLOG,6,k,": the kind k at the eleventh character, the text from the thirteenth
        // up to the "*".
        const QStringView comment = QStringView(line).sliced(base);
        if (comment.size() < 11)
            continue;
        const QChar kind = comment[10];
        const qsizetype star = comment.indexOf(u'*');
        const QStringView body = comment.first(star < 0 ? comment.size() : star);
        if (kind == u'1') {
            const QStringList fields = body.toString().split(u',');
            const QString latField = Field(fields, 3);
            const QString lonField = Field(fields, 5);
            const QString lat = latField.left(2) + u'.' + latField.mid(2)
                                + (Field(fields, 4).startsWith(u'S') ? u'S' : u'N');
            const QString lon = lonField.left(3) + u'.' + lonField.mid(3)
                                + (Field(fields, 6).startsWith(u'W') ? u'W' : u'E');
            details.append(QStringLiteral("COMMENT IN FILE"));
            details.append(QStringLiteral("Added at ") + lat + QStringLiteral(" ,") + lon + QStringLiteral(" ,")
                           + TimeText(Field(fields, 8)) + QStringLiteral(" ,") + DateText(Field(fields, 7)));
            continue;
        }
        const QString text = body.size() > 12 ? body.sliced(12).toString() : QString();
        if (!text.isEmpty())
            details.append(text);
        if (kind == u'6')
            details.append(QStringLiteral("COMMENT ENDS"));
    }
    return details;
}

} // namespace velmora
