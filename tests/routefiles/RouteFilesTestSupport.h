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

} // namespace velmora::test
