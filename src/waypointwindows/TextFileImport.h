#pragma once
// Text files of waypoint lines turned into the older waypoint (".way") and route (".rte")
// record files: "name,latitude,longitude" per line, and for a route a fourth field, the leg
// speed in knots. Positions are position texts ("50.25.41N", "001.18.11W").

#include "records/GpxModel.h"
#include "routefiles/LegacyFiles.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

// The check of a whole file (lines of any ending): false when a line longer than 20
// characters has fewer than two commas, or its second comma stands before the 9th character.
bool ImportLinesValid(const QStringList &lines);

// The list entries of a file's lines: "name ,latitude,rest" for each line longer than 22
// characters whose first comma is among its first 35 characters, whose name the record's 35-byte
// field holds whole, and whose position can be read (a longitude with digits, on the globe)
// (the name untrimmed, the latitude and the rest after the second comma trimmed).
QStringList ImportListEntries(const QStringList &lines);

// One list entry as a point, and for a route its leg speed (a speed of 0, or none given, is
// `vesselSpeed`). Waypoints take all of the text after the second comma as the longitude;
// routes read the longitude up to the third comma and the speed after it.
struct ImportedPoint {
    GpxWaypoint point; // name trimmed, position
    float speed = 0;   // knots
};
ImportedPoint ImportEntryPoint(const QString &entry, bool route, float vesselSpeed);

// The record files of the imported points, record n for point n.
QByteArray WayFileBytes(const QList<ImportedPoint> &points);
QByteArray RteFileBytes(const QList<ImportedPoint> &points);

// The name of the file to make from the typed text: the text before its first ".", trimmed;
// empty when that is no plain file name.
QString ImportFileName(const QString &typed);

} // namespace velmora
