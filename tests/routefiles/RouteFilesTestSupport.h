#pragma once
// Oracles and fixtures shared by the route and waypoint file tests.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace velmora::test {

// A point as gpsbabel reads it from a file.
struct BabelPoint {
    double lat = 0;
    double lon = 0;
    QString name;
};

// gpsbabel's reading of a file of `format` ("gpx", "kml", "nmea"): its waypoints, or with
// `what` "-r" its route points, with "-t" its track points, all in file order.
std::optional<QList<BabelPoint>> BabelRead(const QString &format, const QString &path, const QString &what = {});

// True when xmllint finds the file well-formed XML.
bool XmlWellFormed(const QString &path);

// A complete NMEA sentence: "$", the body, "*" and its checksum.
QString NmeaSentence(const QString &body);

// A waypoint file as another program writes it, with names and descriptions longer than the
// windows show: the waypoint "Short" (50.6N 1.6W, nothing long about it), then the waypoints
// LongText('A'), at 50.2N 1.2W, and LongText('B'), at 50.3N 1.3W, each described by the
// description text of its letter, then a route named LongText('R') whose one point is named
// LongText('P') and described by 'P's description.
QByteArray LongTextsGpx();
// The 1,500-character name of that letter ("A 0001 Ærø & <東> A 0002 …": characters that XML
// escapes, and some outside ASCII), and its description, another such text.
QString LongText(char letter);
QString LongDescription(char letter);
// Every name and description of the file at `path` that is not empty, in document order, as
// Python's XML parser reads them.
std::optional<QStringList> XmlTexts(const QString &path);
// XmlTexts of a file as LongTextsGpx wrote it, without "Short".
QStringList LongTextsInFile();

} // namespace velmora::test
