#pragma once
// Route text files: the route builder's route as comma-separated lines, one point per line, for
// spreadsheets and other programs, and the reading of such files back into a route.
//
// The file: a header line "Name,Latitude,Longitude", then name, latitude and longitude per
// point, lines ended by CR LF, UTF-8, and one empty line at the end. A name holding a comma, a
// double quote or a line end is quoted as spreadsheets quote it ("Bass, East" becomes
// "\"Bass, East\""), so that it reads back whole. Positions are decimal degrees with six
// decimals ("50.500000", "-1.250000") or the position texts with three decimals of minutes
// ("50.30.000N", "001.15.000W"), "." whatever the locale.

#include "records/GpxModel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace velmora {

// The whole file for the points, in decimal or position-text form.
QByteArray BuildRouteText(const QList<GpxWaypoint> &points, bool decimal);

// The export's file: the chosen path with ".csv" as its suffix (PathWithExtension).
QString CsvPathFromChosen(const QString &chosenPath);

struct RouteTextReading {
    bool read = false;        // false: the file did not import; nothing of it is to be used
    QString error;            // why, for the log
    QList<GpxWaypoint> points; // the points, in file order
};

// Reads a route text file (any line ends, UTF-8 or the single-byte code page). Lines shorter
// than 3 characters, with fewer than three fields, with an empty name, or whose latitude field
// holds no digit (the header) are passed over. The name is kept as it stands; each position is
// read as a position text when it has that form (two dots and a hemisphere letter), otherwise
// as the decimal number it begins with, a longitude changing sign once for every "W" in its
// field. The file does not import when no line gives a point, when a line is longer than
// 32767 characters, or when a position lies outside the globe.
RouteTextReading ReadRouteText(QByteArrayView bytes);

} // namespace velmora
