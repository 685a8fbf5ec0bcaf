/*
 * Builds one GPX document from several waypoint files and route files. Each file is read in turn
 * into the shared DialogGpxSet, which is reset first, so the set holds one file's contents at a
 * time. Waypoints are gathered from all the waypoint files before anything is written, so every
 * wpt comes before every rte, as the GPX schema orders them. A file that exists but fails to read
 * is recorded with its reason and skipped.
 */
#include "routefiles/CompoundExport.h"

#include "platform/FixedRecord.h"
#include "records/GpxModel.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/RouteFileNames.h"

#include <QDir>

namespace velmora {

QStringList CompoundGpxFiles(const QString &folder)
{
    QStringList names;
    const QStringList entries = QDir(folder).entryList(QDir::Files, QDir::Unsorted);
    for (const QString &name : entries) {
        // The match is case-sensitive and can fall anywhere in the name: "a.gpx" and "a.gpx.bak"
        // match, "A.GPX" does not.
        if (name.contains(QStringLiteral(".gpx"), Qt::CaseSensitive))
            names.append(name);
    }
    return names;
}

namespace {

// Cuts the text at the first NUL, then drops the blanks around it.
QString Trimmed(const QString &text) { return TrimAtNul(text).trimmed(); }

void WritePoint(GpxWriter &writer, QStringView element, const GpxWaypoint &point)
{
    // Coordinates go through the nine-decimal formatter; the three text elements are written even
    // when they are empty.
    writer.startPoint(element, GpxNineDecimalCoordinate(point.lat), GpxNineDecimalCoordinate(point.lon));
    writer.textElement(u"name", Trimmed(point.name));
    writer.textElement(u"desc", Trimmed(point.desc));
    writer.textElement(u"sym", Trimmed(point.sym));
    writer.endElement();
}

// Reads one file into DialogGpxSet, as every dialog reader does; false (with the reason noted)
// for a file that is there but cannot be read.
bool ReadIntoDialogSet(const QString &path, QStringList &unreadable)
{
    GpxSet &set = DialogGpxSet();
    ResetGpxSet(set);
    const GpxReadResult result = ReadGpxFile(path, set);
    if (result.status == GpxReadStatus::Unreadable) {
        unreadable.append(GpxReadFailureText(path, result));
        return false;
    }
    // Any status other than Read gives false. Only Unreadable adds a note, so a missing file is
    // skipped silently.
    return result.status == GpxReadStatus::Read;
}

} // namespace

CompoundExport BuildCompoundGpx(const QStringList &waypointFiles, const QStringList &routeFiles)
{
    CompoundExport result;
    QList<GpxWaypoint> waypoints;
    for (const QString &path : waypointFiles) {
        if (!ReadIntoDialogSet(path, result.unreadable))
            continue;
        for (const GpxWaypoint &waypoint : DialogGpxSet().waypoints) {
            // The test is on the untrimmed name, so a waypoint whose name is only blanks is kept.
            if (!waypoint.name.isEmpty())
                waypoints.append(waypoint);
        }
    }

    GpxWriter writer;
    for (const GpxWaypoint &waypoint : waypoints)
        WritePoint(writer, u"wpt", waypoint);

    for (const QString &path : routeFiles) {
        // Taken before reading: "/x/my.solent.gpx" gives "my" as the fallback route name.
        const QString fileName = CutAtFirstDot(GetFileNameFromPath(path));
        if (!ReadIntoDialogSet(path, result.unreadable))
            continue;
        for (const GpxRoute &route : DialogGpxSet().routes) {
            if (!route.HasPoints())
                continue;
            writer.startElement(u"rte");
            const QString name = Trimmed(route.name);
            writer.textElement(u"name", name.isEmpty() ? fileName : name);
            // Index 0 of a point list is its reserved empty element; every point after it is
            // real, on the equator or the meridian too.
            for (qsizetype i = 1; i < route.points.size(); ++i) {
                GpxWaypoint point = route.points[i];
                if (Trimmed(point.name).isEmpty())
                    point.name = QStringLiteral("Waypoint") + QString::number(i);
                WritePoint(writer, u"rtept", point);
            }
            writer.endElement();
        }
    }
    result.document = writer.finish();
    return result;
}

} // namespace velmora
