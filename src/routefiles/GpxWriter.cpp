/*
 * Builds GPX 1.1 documents in memory and writes them to disk. GpxWriter wraps a QXmlStreamWriter
 * over its own byte array. The constructor opens the gpx root, callers add wpt, rte and rtept
 * elements through the element methods, and finish() closes the document and returns the bytes, so
 * finish() must be the last call. The free functions choose a coordinate form (general for
 * waypoint files, nine-decimal for route points) and a point layout, then hand the bytes to
 * WriteGpxFile. The sample waypoint file comes from a fixed table whose coordinate texts go into
 * the file unchanged.
 */
#include "routefiles/GpxWriter.h"

#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/SafeFile.h"

#include <cmath>

namespace velmora {

namespace {

// Written as the creator attribute of every gpx root this file produces.
const QString kCreator = QStringLiteral("Velmora Dezudazere Software - https://www.velmora.example");
// Default namespace of the gpx root, and also the first half of the schemaLocation pair built in
// the constructor.
const QString kGpxNamespace = QStringLiteral("http://www.topografix.com/GPX/1/1");
const QString kXsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kGpxSchema = QStringLiteral("http://www.topografix.com/GPX/1/1/gpx.xsd");

// Drops trailing zeros and then a bare trailing dot, but only when the text has a dot. "1.2500"
// becomes "1.25" and "3.000" becomes "3", while "150000000" keeps its zeros because they belong to
// the integer part.
QString StripTrailingZeros(QString text)
{
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

// Cuts the text at its first NUL and trims white space; every route-file text is written in this
// form.
QString Trimmed(const QString &text) { return TrimAtNul(text).trimmed(); }

} // namespace

// Works per UTF-16 code unit, so a character outside the Basic Multilingual Plane passes as its
// two surrogates, both at or above 0x20. Markup characters such as < and & are kept here and
// escaped by QXmlStreamWriter when written.
QString XmlSafeText(const QString &text)
{
    QString clean;
    // The result is never longer than the input, so reserving the input's size avoids regrowing.
    clean.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 || u == u'\t' || u == u'\n' || u == u'\r')
            clean += c;
    }
    return clean;
}

QString GpxGeneralCoordinate(float value)
{
    // Zero, NaN and infinity all give "0". Testing value == 0 also catches -0.0, which 'g' would
    // print as "-0".
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    // Seven significant digits is about what a float holds. 'g' switches to an exponent for
    // magnitudes below 1e-4 or at 1e7 and above, and the branch below rewrites those.
    QString text = QString::number(double(value), 'g', 7);
    if (text.contains(u'e')) {
        // GPX numbers are plain decimals: no exponent, even for a position a hair off 0.
        const int exponent = int(std::floor(std::log10(std::fabs(double(value)))));
        text = StripTrailingZeros(QString::number(double(value), 'f', std::max(0, 6 - exponent)));
    }
    return text;
}

QString GpxNineDecimalCoordinate(float value)
{
    // When FormatFixed gives "-0.000000000", the comparison swaps in the unsigned text, so a zero
    // coordinate never carries a sign.
    const QString text = FormatFixed(value, 1, 9);
    return text == QStringLiteral("-0.000000000") ? QStringLiteral("0.000000000") : text;
}

// m_xml is bound to m_bytes in the initializer list. This relies on m_bytes being declared before
// m_xml, so it is constructed first.
GpxWriter::GpxWriter()
    : m_xml(&m_bytes)
{
    // Two-space indentation. finish() later trims whatever trailing line ends the writer leaves.
    m_xml.setAutoFormatting(true);
    m_xml.setAutoFormattingIndent(2);
    m_xml.writeStartDocument();
    // The gpx root stays open until finish(), so every element written in between lands inside it.
    m_xml.writeStartElement(QStringLiteral("gpx"));
    m_xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    m_xml.writeAttribute(QStringLiteral("creator"), kCreator);
    m_xml.writeAttribute(QStringLiteral("xmlns:xsi"), kXsiNamespace);
    m_xml.writeAttribute(QStringLiteral("xmlns"), kGpxNamespace);
    // schemaLocation pairs the namespace with its schema file, separated by a single space.
    m_xml.writeAttribute(QStringLiteral("xsi:schemaLocation"), kGpxNamespace + u' ' + kGpxSchema);
}

// Leaves the element open so name, desc and sym can follow. The caller must close it with
// endElement().
void GpxWriter::startPoint(QStringView element, const QString &latText, const QString &lonText)
{
    m_xml.writeStartElement(element.toString());
    // Coordinate texts also pass through XmlSafeText, because the string overload of wptElement
    // hands them in verbatim.
    m_xml.writeAttribute(QStringLiteral("lat"), XmlSafeText(latText));
    m_xml.writeAttribute(QStringLiteral("lon"), XmlSafeText(lonText));
}

void GpxWriter::startElement(QStringView element) { m_xml.writeStartElement(element.toString()); }

void GpxWriter::textElement(QStringView element, const QString &text)
{
    m_xml.writeTextElement(element.toString(), XmlSafeText(text));
}

// Closes the innermost element opened by startPoint or startElement. Opens and closes must pair up
// for elements to nest as intended.
void GpxWriter::endElement() { m_xml.writeEndElement(); }

// Writes name, desc and sym even when they are empty, so every waypoint in a waypoint file has the
// same three children.
void GpxWriter::wptElement(const QString &latText, const QString &lonText, const QString &name, const QString &desc,
                           const QString &sym)
{
    startPoint(u"wpt", latText, lonText);
    textElement(u"name", name);
    textElement(u"desc", desc);
    textElement(u"sym", sym);
    endElement();
}

// Coordinates use the general form (lat 50.5 gives "50.5"); the texts are written untrimmed.
void GpxWriter::wptElement(const GpxWaypoint &waypoint)
{
    wptElement(GpxGeneralCoordinate(waypoint.lat), GpxGeneralCoordinate(waypoint.lon), waypoint.name, waypoint.desc,
               waypoint.sym);
}

// Closes every element still open, then replaces any run of trailing line ends with exactly one,
// so the bytes always end in a single newline.
QByteArray GpxWriter::finish()
{
    m_xml.writeEndDocument();
    while (m_bytes.endsWith('\n'))
        m_bytes.chop(1);
    m_bytes.append('\n');
    return m_bytes;
}

// A gpx root with no children.
QByteArray EmptyGpxDocument() { return GpxWriter().finish(); }

QByteArray WaypointGpxDocument(std::span<const GpxWaypoint> waypoints)
{
    GpxWriter writer;
    for (const GpxWaypoint &waypoint : waypoints)
        writer.wptElement(waypoint);
    return writer.finish();
}

namespace {

// Writes one rte; named decides whether a name child comes first. The points loop starts at index
// 1, so route.points[0] is not written.
void WriteRoute(GpxWriter &writer, const GpxRoute &route, bool named)
{
    writer.startElement(u"rte");
    if (named)
        writer.textElement(u"name", route.name);
    for (qsizetype i = 1; i < route.points.size(); ++i)
        WriteTrimmedPoint(writer, u"rtept", route.points[i]);
    writer.endElement();
}

} // namespace

// The name child is always written, even when the name trims to nothing. desc and sym are dropped
// when they are blank after trimming.
void WriteTrimmedPoint(GpxWriter &writer, QStringView element, const GpxWaypoint &point)
{
    writer.startPoint(element, GpxNineDecimalCoordinate(point.lat), GpxNineDecimalCoordinate(point.lon));
    writer.textElement(u"name", Trimmed(point.name));
    if (!Trimmed(point.desc).isEmpty())
        writer.textElement(u"desc", Trimmed(point.desc));
    if (!Trimmed(point.sym).isEmpty())
        writer.textElement(u"sym", Trimmed(point.sym));
    writer.endElement();
}

// routes.first() is treated as the unnamed route and written only when it has points. Every later
// route is written with its name, whether or not it has points. An empty list writes nothing.
void WriteRoutes(GpxWriter &writer, const QList<GpxRoute> &routes)
{
    if (routes.isEmpty())
        return;
    // The unnamed route collects the points of every rte without a name of its own, so it is
    // written first: written after a named route its points would join that route.
    if (routes.first().HasPoints())
        WriteRoute(writer, routes.first(), false);
    for (qsizetype i = 1; i < routes.size(); ++i)
        WriteRoute(writer, routes[i], true);
}

// Every wpt must precede any rte in GPX 1.1, so the waypoint loop runs before WriteRoutes.
QByteArray WaypointGpxDocument(std::span<const GpxWaypoint> waypoints, const QList<GpxRoute> &routes)
{
    GpxWriter writer;
    for (const GpxWaypoint &waypoint : waypoints)
        writer.wptElement(waypoint);
    WriteRoutes(writer, routes);
    return writer.finish();
}

// Unlike WriteRoute, this writes every point from index 0, inside one rte that has no name child.
QByteArray WriteRouteGpx(std::span<const GpxWaypoint> points)
{
    GpxWriter writer;
    writer.startElement(u"rte");
    for (const GpxWaypoint &point : points)
        WriteTrimmedPoint(writer, u"rtept", point);
    writer.endElement();
    return writer.finish();
}

// Only forwards to WriteFileSafely. error may be null, which is what CreateSampleWaypointFile
// passes.
bool WriteGpxFile(const QString &path, const QByteArray &document, QString *error)
{
    return WriteFileSafely(path, document, error);
}

namespace {

// One entry of the sample table. Each field reaches wptElement as text, so the coordinates land in
// the file exactly as spelled, blanks included.
struct SampleWaypoint {
    const char *name;
    const char *lat;
    const char *lon;
    const char *desc;
    const char *sym;
};

// Coordinates as written: the first 43 carry a blank before the longitude.
constexpr SampleWaypoint kSampleWaypoints[] = {
    {"Anvil Point", "50.58233", " -1.930833", "White Tower", "W"},
    {"Bassurelle Buoy", "50.545", " 0.963333", "", ""},
    {"Berry Head", "50.4", " -3.455", "White Tower", "W"},
    {"Bridge Buoy(Needles)", "50.66", " -1.613333", "West Cardinal Buoy", "YBY"},
    {"Brighton", "50.80833", " -0.14", "", ""},
    {"Cap Frehel", "48.685", " -2.32", "Gray square tower, green lantern", "gray"},
    {"Ch 1 Buoy", "49.72167", " -1.701667", "Gray square tower, green lantern;", "RW"},
    {"Ch de Sein Buoy", "48.06333", " -5.128333", "", ""},
    {"Channel Met Stn", "49.90667", " -2.895", "Racon(O)", "R"},
    {"Dartmouth Approaches", "50.32", " -3.545", "", ""},
    {"Dieppe D1 Buoy", "49.95", " 1.038333", "", ""},
    {"Dungeness", "50.90833", " 0.976667", "", ""},
    {"East Channel", "49.97833", " -2.481667", "Racon(T)", "Y"},
    {"Exmouth Appr", "50.59167", " -3.383333", "", ""},
    {"Granvill Buoy", "48.82", " -1.616667", "", ""},
    {"Greenwich LV", "50.40833", " 0.00166", "", "R"},
    {"Ile de Batz", "48.75333", " -4.023333", "", ""},
    {"L Aberwratch Buoy", "48.62", " -4.641667", "", ""},
    {"Le Four", "48.52", " -4.805", "", ""},
    {"Le Harve LV", "49.52833", " -0.17", "", "OWO"},
    {"Le Trieux", "48.90167", " -3.12", "", ""},
    {"Les Vieux Moines", "48.32333", " -4.771667", "", ""},
    {"Lizard", "49.93833", " -5.2", "", ""},
    {"Manacles Buoy", "50.04667", " -5.038333", "", ""},
    {"N Alderney", "49.75", " -2.2", "", ""},
    {"NE Guernsey", "49.50333", " -2.47", "", ""},
    {"Ouistreham Buoy", "49.33833", " -0.246667", "", ""},
    {"Owers Lanby", "50.63833", " -0.681667", "", ""},
    {"Perros Guirec (E)", "48.855", " -3.418333", "", ""},
    {"Plymouth Appr", "50.31667", " -4.158333", "", ""},
    {"Portland Bill", "50.5", " -2.456667", "", ""},
    {"Royal Sovereign", "50.725", " 0.435", "Wh tower, heli platform", "WRW"},
    {"Runnel Stone", "50.01416", " -5.666667", "South Cardinal Buoy", "YB"},
    {"Salcombe", "50.21667", " -3.781667", "", ""},
    {"SE Guernsey", "49.42", " -2.49", "", ""},
    {"Shoreham", "50.81667", " -0.25", "", ""},
    {"St Catherines", "50.57167", " -1.298333", "", ""},
    {"St Malo Freeway", "48.695", " -2.053333", "", ""},
    {"St Vaast Entrance", "49.58833", " -1.246667", "", ""},
    {"Start Point", "50.18833", " -3.641667", "", "WB"},
    {"SW Jersey", "49.155", " -2.251667", "", ""},
    {"Treguier", "48.89", " -3.226667", "", ""},
    {"Ushant NE Buoy", "48.54833", " -5.01", "", ""},
    {"Bembridge Ledge Buoy", "50.685833333", "-1.046833333", "", "BYB"},
    {"East Bramble", "50.787166667", "-1.227333333", "", "BYB"},
    {"Hamble Point", "50.835833333", "-1.311", "", "YB"},
    {"Lepe Spit", "50.779666667", "-1.344", "", "YB"},
};

} // namespace

// Uses the text overload of wptElement, so coordinates are not reformatted through
// GpxGeneralCoordinate. The file keeps the table's order.
QByteArray SampleWaypointDocument()
{
    GpxWriter writer;
    for (const SampleWaypoint &w : kSampleWaypoints) {
        writer.wptElement(QString::fromLatin1(w.lat), QString::fromLatin1(w.lon), QString::fromLatin1(w.name),
                          QString::fromLatin1(w.desc), QString::fromLatin1(w.sym));
    }
    return writer.finish();
}

QString SampleWaypointFilePath(const QString &dataFolder)
{
    // dataFolder is joined directly, so a trailing separator on it would give a doubled slash.
    return dataFolder + QStringLiteral("/VelmoraFiles/Waypoints/Sample.gpx");
}

bool CreateSampleWaypointFile(const QString &dataFolder, QByteArray *document)
{
    // The document is built before the write so the same bytes can be handed back on success.
    const QByteArray text = SampleWaypointDocument();
    // No error text is requested, so the message shown does not say why the write failed.
    if (!WriteGpxFile(SampleWaypointFilePath(dataFolder), text)) {
        Messages::Show(QStringLiteral("Unable to create a Sample Waypoint File."));
        return false;
    }
    // document is filled only after a successful write; on failure it is left untouched.
    if (document)
        *document = text;
    return true;
}

} // namespace velmora
