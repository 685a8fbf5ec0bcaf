/*
 * Implements the manager's file work around WaypointManagerState. LoadWaypointGpx fills the
 * working set and routes from a file, CloseManagerFile empties them, and SaveWaypointFile writes a
 * new list with the kept routes before it becomes the working set. The rest are stateless helpers:
 * the sort, the print and clipboard lines, the Save as document, a file copy for back-ups, and
 * CsvField for the edit dialog's lines. The add and edit dialogs meet the manager through three
 * function-local statics, created on first use and shared for the rest of the program.
 */
#include "waypointwindows/WaypointManager.h"

#include "core/PositionText.h"
#include "platform/FixedRecord.h"
#include "platform/Numeric.h"
#include "platform/SafeFile.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/WaypointFile.h"
#include "waypointwindows/WaypointTexts.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace velmora {

ManagerLoad LoadWaypointGpx(WaypointManagerState &state, const QString &path, QString *error)
{
    // The dialog's spare list is emptied on every load, whatever its outcome.
    ResetWaypointList(DialogSpareWaypoints());
    GpxSet read;
    const GpxReadResult result = ReadWaypointFileForChange(path, read);
    // The chart's set is replaced even when the file was unreadable, and only the chart's copy is
    // cut; the manager's own copy below keeps the texts whole.
    ChartGpxSet() = read;
    CutLongTexts(ChartGpxSet());
    if (result.status == GpxReadStatus::Unreadable) {
        // With FileOpen false, SaveWaypointFile then refuses every write.
        CloseManagerFile(state);
        if (error)
            *error = GpxReadFailureText(path, result);
        return ManagerLoad::Unreadable;
    }
    state.FileOpen = true;
    state.FilePath = path;
    state.Waypoints = RealWaypoints(read.waypoints);
    state.Routes = read.routes;
    // A missing file still opens, with its path and an empty working set.
    return result.status == GpxReadStatus::NoFile ? ManagerLoad::NoFile : ManagerLoad::Loaded;
}

void CloseManagerFile(WaypointManagerState &state)
{
    state.FileOpen = false;
    state.FilePath.clear();
    state.Waypoints.clear();
    state.Routes.clear();
}

bool SaveWaypointFile(WaypointManagerState &state, const QList<GpxWaypoint> &waypoints, QString *error)
{
    // A save with no file open, or with no path, writes nothing.
    if (!state.FileOpen || state.FilePath.isEmpty()) {
        if (error)
            *error = QStringLiteral("no waypoint file is open");
        return false;
    }
    if (!WriteGpxFile(state.FilePath, WaypointGpxDocument(waypoints, state.Routes), error))
        return false;
    // Only a completed write replaces the working set; on failure the caller's previous list
    // stays.
    state.Waypoints = waypoints;
    return true;
}

QByteArray WriteWaypointGpx(const QList<GpxWaypoint> &waypoints, const QList<GpxRoute> &routes)
{
    GpxWriter writer;
    // Each waypoint is written as a trimmed wpt element, then the routes as given.
    for (const GpxWaypoint &w : waypoints)
        WriteTrimmedPoint(writer, u"wpt", w);
    WriteRoutes(writer, routes);
    return writer.finish();
}

QList<GpxWaypoint> SortedWaypoints(const QList<GpxWaypoint> &waypoints, WaypointSortKey key, bool lowestFirst)
{
    QList<GpxWaypoint> sorted = waypoints;
    // The Name key ignores lowestFirst and always sorts ascending.
    if (key == WaypointSortKey::Name) {
        // The lower-case names are made once, not once per comparison.
        QList<std::pair<QString, qsizetype>> names;
        names.reserve(sorted.size());
        for (qsizetype i = 0; i < sorted.size(); ++i)
            names.append({sorted[i].name.toLower(), i});
        // Names are paired with their original index, and the stable sort keeps equal names in
        // input order. Example: beta, Alpha, alpha are lowered to beta, alpha, alpha and sort to
        // Alpha, alpha, beta.
        std::stable_sort(names.begin(), names.end(), [](const auto &a, const auto &b) {
            return QStringView(a.first).compare(QStringView(b.first), Qt::CaseSensitive) < 0;
        });
        // The result is rebuilt from the input through those indices.
        for (qsizetype i = 0; i < names.size(); ++i)
            sorted[i] = waypoints[names[i].second];
        return sorted;
    }
    const auto value = [key](const GpxWaypoint &w) { return key == WaypointSortKey::Latitude ? w.lat : w.lon; };
    // Descending uses > rather than a negated <, so equal keys still compare as neither and keep
    // their order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const GpxWaypoint &a, const GpxWaypoint &b) {
        return lowestFirst ? value(a) < value(b) : value(a) > value(b);
    });
    return sorted;
}

QString ManagerPrintLine(const GpxWaypoint &waypoint)
{
    return waypoint.name.trimmed() + u',' + waypoint.desc.trimmed() + u',' + LatitudeToText(waypoint.lat) + u','
           + LongitudeToText(waypoint.lon);
}

QString ManagerCopyLine(const GpxWaypoint &waypoint)
{
    // The coordinates appear twice: as fixed decimals from FormatFixed and as position texts.
    return CleanText(waypoint.name) + u',' + FormatFixed(waypoint.lat, 1, 7) + u',' + FormatFixed(waypoint.lon, 1, 7)
           + u',' + LatitudeToText(waypoint.lat) + u',' + LongitudeToText(waypoint.lon) + u','
           + CleanText(waypoint.desc) + u',' + CleanText(waypoint.sym);
}

QString ManagerCopyAllText(const QList<GpxWaypoint> &waypoints)
{
    QString text;
    for (const GpxWaypoint &w : waypoints)
        text += ManagerCopyLine(w) + QStringLiteral("\r\n");
    return text;
}

bool BackupFile(const QString &source, const QString &destination, QString *error)
{
    const QFileInfo info(source);
    // Directories and missing paths are refused before any open.
    if (!info.isFile()) {
        if (error)
            *error = QStringLiteral("not a file");
        return false;
    }
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    // A read error after readAll fails the copy rather than writing partial bytes.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return WriteFileSafely(destination, bytes, error);
}

WaypointHandOver &AddedWaypoint()
{
    // A function-local static: made on first call and shared by every caller for the life of the
    // program.
    static WaypointHandOver handOver;
    return handOver;
}

QStringList &WaypointEditLines()
{
    static QStringList lines;
    return lines;
}

int &WaypointEditIndex()
{
    // The index starts at 0, the first line.
    static int index = 0;
    return index;
}

QString CsvField(const QString &line, int n)
{
    // Without a comma every field reads "!", which the edit dialog then shows in each box.
    if (!line.contains(u','))
        return QStringLiteral("!");
    const QStringList parts = line.split(u',');
    // n of 1 or less gives the text before the first comma.
    if (n <= 1)
        return parts[0];
    if (n >= 5) {
        // Field 5 keeps later commas: for "a,b,c,d,e,f" it is "e,f". With fewer than five parts it
        // is the last part, so "a,b,c,d" gives "d".
        if (parts.size() >= 5)
            return parts.mid(4).join(u',');
        return parts.last();
    }
    // Fields 2 to 4 need a comma after them. In "a,b,c,d" field 4 is empty, though field 5 is "d".
    // In "Bass,50.25.41N,001.18.11W,Buoy,BYB" field 2 is "50.25.41N".
    return parts.size() > n ? parts[n - 1] : QString();
}

} // namespace velmora
