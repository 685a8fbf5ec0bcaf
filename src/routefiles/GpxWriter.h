#pragma once
// Writing GPX 1.1: every GPX file the program writes starts with the same gpx element, holds
// waypoints and routes in a few fixed forms, and is written whole through a temporary file.
// Texts are escaped and the file is UTF-8; numbers use "." whatever the locale.

#include "records/GpxModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamWriter>
#include <span>

namespace velmora {

// A text as XML can hold it: characters XML 1.0 refuses (control characters other than tab and
// line ends) are left out, so the file stays readable by other programs.
QString XmlSafeText(const QString &text);

// Coordinate texts. The general form is the shortest text of the value with at most seven
// significant digits and no exponent (50.5, -1.25); the nine-decimal form is "0.000000000".
QString GpxGeneralCoordinate(float value);
QString GpxNineDecimalCoordinate(float value);

// A GPX document under construction: the XML declaration and the gpx start tag with the
// program as creator are written at once, finish() closes it.
class GpxWriter {
public:
    GpxWriter();
    GpxWriter(const GpxWriter &) = delete;
    GpxWriter &operator=(const GpxWriter &) = delete;

    // A wpt or rtept start tag; lat first, lon second, the texts as given.
    void startPoint(QStringView element, const QString &latText, const QString &lonText);
    void startElement(QStringView element);
    void textElement(QStringView element, const QString &text);
    void endElement();

    // The waypoint element of the waypoint files: name, desc and sym always, texts as passed.
    void wptElement(const QString &latText, const QString &lonText, const QString &name, const QString &desc,
                    const QString &sym);
    // The same for a waypoint, with general coordinates.
    void wptElement(const GpxWaypoint &waypoint);

    // The closed document, ending in one line end.
    QByteArray finish();

private:
    QByteArray m_bytes;
    QXmlStreamWriter m_xml;
};

// The document of a new waypoint file: no waypoints and no routes.
QByteArray EmptyGpxDocument();

// A waypoint file: one waypoint element per waypoint (real waypoints, without the lists'
// trailing empty element), general coordinates.
QByteArray WaypointGpxDocument(std::span<const GpxWaypoint> waypoints);

// A wpt or rtept in the route files' form: nine-decimal coordinates, the name always, desc and
// sym only when they are not blank, every text cut at NUL and trimmed.
void WriteTrimmedPoint(GpxWriter &writer, QStringView element, const GpxWaypoint &point);

// Writes the routes of a route list after the waypoints, so the file reads back into the same
// list: the unnamed route's points in an rte without a name, then each named route in an rte
// that begins with its name. Points in nine-decimal form with name always, desc and sym when
// not blank.
void WriteRoutes(GpxWriter &writer, const QList<GpxRoute> &routes);

// A waypoint file that keeps the routes it held.
QByteArray WaypointGpxDocument(std::span<const GpxWaypoint> waypoints, const QList<GpxRoute> &routes);

// A route file: one rte without a name and one rtept per point in order, nine-decimal
// coordinates, name always (trimmed), desc and sym only when they are not blank.
QByteArray WriteRouteGpx(std::span<const GpxWaypoint> points);

// Writes a document through a temporary file, so a failure leaves any old file as it was.
bool WriteGpxFile(const QString &path, const QByteArray &document, QString *error = nullptr);

// The sample waypoint file: 47 English Channel waypoints.
QByteArray SampleWaypointDocument();
// <dataFolder>/VelmoraFiles/Waypoints/Sample.gpx
QString SampleWaypointFilePath(const QString &dataFolder);
// Writes "Sample.gpx" in the waypoint folder below the data folder. On failure shows
// "Unable to create a Sample Waypoint File." and returns false. `document`, when given,
// receives the text written, for a caller that also wants it on the clipboard (start-up does
// not).
bool CreateSampleWaypointFile(const QString &dataFolder, QByteArray *document = nullptr);

} // namespace velmora
