/*
 * Finds the configured waypoint file, loads it for the chart, and rewrites it when a waypoint is
 * deleted. Loading and re-reading share ReadWaypointFile and differ only in whether long texts are
 * cut. A deletion re-reads the file from disk, picks the nearest waypoint, and writes the rest
 * back together with the file's routes.
 */
#include "routefiles/WaypointFile.h"

#include "core/Navigation.h"
#include "platform/FileNames.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "records/ConfigurationRecord.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/RouteFileNames.h"

#include <QFileInfo>
#include <algorithm>

namespace velmora {

QString WaypointFilePath(const QString &folder, const QString &name)
{
    return TrimAtNul(folder).trimmed() + GpxPathFromChosen(TrimAtNul(name).trimmed());
}

QString CurrentWaypointFilePath(const ConfigurationRecord &config)
{
    const QString name = TrimAtNul(config.WaypointFileName.text()).trimmed();
    // An empty name is not refused here; only a non-empty name that is not a plain file name gives
    // the empty path.
    if (!name.isEmpty() && !IsPlainFileName(name))
        return {};
    return WaypointFilePath(config.WaypointFolder.text(), name);
}

namespace {

GpxReadResult ReadWaypointFile(const QString &path, GpxSet &set, GpxLongTexts longTexts)
{
    // The set is reset before reading, so a missing or unreadable file leaves it empty rather than
    // holding the previous contents.
    ResetGpxSet(set);
    const GpxReadResult result = ReadGpxFile(path, set, longTexts);
    // This runs whatever the read returned, so the list is finished even when nothing was read.
    FinishWaypointList(set.waypoints);
    return result;
}

} // namespace

GpxReadResult LoadChartWaypointGpx(const QString &path)
{
    ResetWaypointList(DialogSpareWaypoints());
    return ReadWaypointFile(path, ChartGpxSet(), GpxLongTexts::Show);
}

void LoadWaypointFile()
{
    const QString path = CurrentWaypointFilePath(Configuration());
    // The chart set is loaded, and so cleared, even for an empty path, so a bad name leaves the
    // chart with no waypoints.
    const GpxReadResult result = LoadChartWaypointGpx(path);
    if (path.isEmpty())
        Messages::Show(QStringLiteral("Error trying to load waypoints") + u'\n' + BadFileNameText());
    else if (result.status == GpxReadStatus::Unreadable)
        Messages::Show(QStringLiteral("Error trying to load waypoints") + u'\n' + result.error);
}

GpxReadResult ReadWaypointFileForChange(const QString &path, GpxSet &set)
{
    return ReadWaypointFile(path, set, GpxLongTexts::Keep);
}

QList<GpxWaypoint> ChartWaypointsForCopy()
{
    GpxSet file;
    // The read result is not checked: an unreadable file leaves `file` empty, and the chart's own
    // texts are kept.
    ReadWaypointFileForChange(CurrentWaypointFilePath(Configuration()), file);
    return WithWholeTexts(RealWaypoints(ChartGpxSet().waypoints), RealWaypoints(file.waypoints));
}

WaypointDeletion DeleteWaypointAt(const QString &path, const GpxSet &set, float lat, float lon, float maxDistance,
                                  QString *error)
{
    // The trailing empty element is no waypoint, so it is never a candidate.
    const QList<GpxWaypoint> waypoints = RealWaypoints(set.waypoints);
    qsizetype best = -1;
    float bestDistance = 0;
    for (qsizetype i = 0; i < waypoints.size(); ++i) {
        const float distance = RangeBearing(lat, lon, waypoints[i].lat, waypoints[i].lon).distance;
        // The limit is inclusive and the comparison strict: a waypoint exactly maxDistance away
        // counts, and of two at the same distance the earlier stays chosen. Example: with
        // maxDistance 0.5 and distances 0.3, 0.2, 0.2, index 1 is chosen.
        if (distance <= maxDistance && (best < 0 || distance < bestDistance)) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best < 0)
        return WaypointDeletion::NoneNear;
    // The file is checked only after a candidate is found, so NoneNear is returned ahead of
    // NoFile.
    if (!QFileInfo(path).isFile())
        return WaypointDeletion::NoFile;
    QList<GpxWaypoint> kept = waypoints;
    kept.removeAt(best);
    if (!WriteGpxFile(path, WaypointGpxDocument(kept, set.routes), error))
        return WaypointDeletion::WriteFailed;
    return WaypointDeletion::Deleted;
}

WaypointDeletion DeleteWaypointAt(float lat, float lon)
{
    const ConfigurationRecord &config = Configuration();
    // A waypoint marked on the chart lies within the search circle, or exactly at the mark.
    const float within = std::max(config.SearchCircleRadius, 0.001f);
    const QString path = CurrentWaypointFilePath(config);
    GpxSet current;
    const GpxReadResult read = ReadWaypointFileForChange(path, current);
    if (read.status == GpxReadStatus::Unreadable) {
        Messages::Show(QStringLiteral("The waypoint was not deleted") + u'\n' + GpxReadFailureText(path, read));
        return WaypointDeletion::Unreadable;
    }
    // A missing file is returned without any message.
    if (read.status == GpxReadStatus::NoFile)
        return WaypointDeletion::NoFile;
    QString error;
    const WaypointDeletion deletion = DeleteWaypointAt(path, current, lat, lon, within, &error);
    // The waypoint stays on the chart after the reload, so the user has to hear why.
    if (deletion == WaypointDeletion::WriteFailed)
        Messages::Show(QStringLiteral("The waypoint was not deleted") + u'\n' + error);
    return deletion;
}

} // namespace velmora
