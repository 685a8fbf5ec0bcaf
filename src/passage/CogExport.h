#pragma once
// The course over ground as a text file: one numbered position to a line, "0007, 50.25.41N,
// 001.18.11W", the number being the point's index in the track (the start is 0000), lines ended
// by CR LF. The export window lists the same points as "50.25.41N,001.18.11W,"0007"".

#include "records/RouteModel.h"

#include <QString>
#include <QStringList>

namespace velmora {

// The index as at least four digits: 0007, 0123, 1234, 12345.
QString PadNumber(int value);

// The file's lines and the window's list items for the track's points 0 to the last; none for a
// track without points after its start.
QStringList CogFileLines(const QList<CogPoint> &track);
QStringList CogListItems(const QList<CogPoint> &track);

// The default folder and name: "<DataFolder>/VelmoraFiles/Tracks/" and "VelmoraCOG.txt".
QString DefaultCogExportFolder();
QString DefaultCogExportName();

// Writes the file. An existing file is replaced only when the user answers "File exist -
// Overwrite?" with Yes; the writing goes through a temporary file, so a failure ("Disk Error -
// file not written") leaves the old file as it was. Says "File Exported to" and the path when
// done. False when nothing was written.
bool ExportCOGFile(const QString &path, const QList<CogPoint> &track);

} // namespace velmora
