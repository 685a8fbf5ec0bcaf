#pragma once
// Joining waypoint files and route files into one GPX file, for receivers that take both from
// one file: the named waypoints of every waypoint file first, then every route of every route
// file, each in an rte that begins with its name.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmora {

// The ordinary files of a folder whose names contain ".gpx" (exactly, anywhere), in the order
// the folder lists them.
QStringList CompoundGpxFiles(const QString &folder);

struct CompoundExport {
    QByteArray document;
    QStringList unreadable; // files that could not be read and gave nothing, with the reason
};

// The document. Waypoints without a name are left out; routes without points are left out; a
// route without a name takes its file's name (before its first "."); a route point without a
// name is called "Waypoint" and its position in its route from 1. Coordinates in the
// nine-decimal form; name, desc and sym always written, trimmed. Missing files give nothing.
CompoundExport BuildCompoundGpx(const QStringList &waypointFiles, const QStringList &routeFiles);

} // namespace velmora
