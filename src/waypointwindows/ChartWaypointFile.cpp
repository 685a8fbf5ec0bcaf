/*
 * UseWaypointFile and CreateNewWaypointFile make sure the GPX file exists, or can be read, before
 * changing the settings fields through SaveConfigurationCopy, and only then call LoadWaypointFile.
 * AddChartWaypoint re-reads the current file, rewrites it with the new waypoint, and only after
 * that write replaces ChartGpxSet. The locate helpers read the file again each time and sort a
 * list in place. LocateLastFoundIndex keeps the search position in a function-local static that
 * lasts for the whole run. Folder and name texts are checked against one settings field size
 * before anything is written.
 */
#include "waypointwindows/ChartWaypointFile.h"

#include "platform/FileNames.h"
#include "platform/FixedRecord.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/RouteFileNames.h"
#include "routefiles/WaypointFile.h"
#include "waypointwindows/WaypointTexts.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace velmora {

namespace {

// The field size given to FitsFixedText and FixedTextRefusal, for both the folder and the file
// name.
constexpr int kPathFieldSize = 256;

// The reader's verdict on a file, without the notes a load gives (the load that follows gives them).
GpxReadResult CheckGpxFileReads(const QString &path)
{
    // An open failure is reported as Unreadable with Qt's error string. Otherwise the parse result
    // is returned, and the scratch set is reset first and thrown away.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {GpxReadStatus::Unreadable, file.errorString()};
    GpxSet scratch;
    ResetGpxSet(scratch);
    return ReadGpxDocument(file.readAll(), scratch);
}

QString CannotKeepText(const QString &text)
{
    // %1 is the refused text and %2 the reason FixedTextRefusal gives for it.
    return QStringLiteral("the settings cannot hold the name %1: %2").arg(text, FixedTextRefusal(text, kPathFieldSize));
}

} // namespace

bool UseWaypointFile(const QString &chosenPath, QString *error, WaypointFileFailure *failure)
{
    // Records the reason when a failure pointer was given, and returns false, so each failure path
    // is a single return.
    const auto failed = [failure](WaypointFileFailure why) {
        if (failure)
            *failure = why;
        return false;
    };
    // Starts at None, so a successful call leaves None.
    if (failure)
        *failure = WaypointFileFailure::None;
    const QFileInfo chosen(chosenPath);
    // The folder keeps a trailing '/', so folder + name is the full path. The two are checked
    // separately because the settings store them in separate fields.
    const QString folder = chosen.absolutePath() + u'/';
    const QString name = GpxPathFromChosen(chosen.fileName());
    for (const QString &text : {folder, name}) {
        if (!FitsFixedText(text, kPathFieldSize)) {
            if (error)
                *error = CannotKeepText(text);
            return failed(WaypointFileFailure::Refused);
        }
    }
    const QString path = folder + name;
    // For an existing file, only an Unreadable status refuses it. For a missing one, an empty GPX
    // file is written first, and if that fails the settings are not touched.
    if (QFileInfo(path).isFile()) {
        // Chosen, a file that cannot be read would leave the chart without waypoints, across
        // restarts too, and the next mouse waypoint could not go anywhere.
        if (const GpxReadResult read = CheckGpxFileReads(path); read.status == GpxReadStatus::Unreadable) {
            if (error)
                *error = GpxReadFailureText(path, read);
            return failed(WaypointFileFailure::Refused);
        }
    } else if (!WriteGpxFile(path, EmptyGpxDocument(), error)) {
        return failed(WaypointFileFailure::NotCreated);
    }

    // The settings change only after the file exists and reads.
    const auto change = [&](ConfigurationRecord &r) {
        r.WaypointFolder.setText(folder);
        r.WaypointFileName.setText(name);
    };
    if (!SaveConfigurationCopy(State().AppDataFolder, Configuration(), change, error))
        return failed(WaypointFileFailure::SettingsNotSaved);
    LoadWaypointFile();
    return true;
}

QString NewWaypointFileName(const QString &typed)
{
    // Example: "  Passage.old " trims to "Passage.old", is cut to "Passage", and gives
    // "Passage.gpx". Typing ".gpx" leaves an empty base, so the result is empty.
    const QString base = CutAtFirstDot(typed.trimmed()).trimmed();
    const QString name = base + QStringLiteral(".gpx");
    return !base.isEmpty() && IsBareFileName(name) && FitsFixedText(name, kPathFieldSize) ? name : QString();
}

bool CreateNewWaypointFile(const QString &fileName, QString *error)
{
    // The path is plain concatenation, so the stored folder must end in a separator, as
    // UseWaypointFile stores it.
    const QString folder = CleanText(Configuration().WaypointFolder.text());
    if (folder.isEmpty()) {
        if (error)
            *error = QStringLiteral("no waypoint folder is set");
        return false;
    }
    const QString path = folder + fileName;
    // Writing replaces any file of that name, before the settings are changed.
    if (!WriteGpxFile(path, EmptyGpxDocument(), error))
        return false;
    if (!SaveConfigurationCopy(State().AppDataFolder, Configuration(),
                               [&](ConfigurationRecord &r) { r.WaypointFileName.setText(fileName); }, error))
        return false;
    LoadWaypointFile();
    return true;
}

bool AddChartWaypoint(const GpxWaypoint &waypoint, QString *error)
{
    const QString path = CurrentWaypointFilePath(Configuration());
    // Both the computed path and the stored file name must be non-empty.
    if (path.isEmpty() || CleanText(Configuration().WaypointFileName.text()).isEmpty()) {
        if (error)
            *error = BadFileNameText();
        return false;
    }
    GpxSet current;
    const GpxReadResult read = ReadWaypointFileForChange(path, current);
    if (read.status == GpxReadStatus::Unreadable) {
        if (error)
            *error = GpxReadFailureText(path, read);
        return false;
    }
    // The rewrite keeps the file's real waypoints and routes, with the new waypoint last.
    QList<GpxWaypoint> waypoints = RealWaypoints(current.waypoints);
    waypoints.append(waypoint);
    if (!WriteGpxFile(path, WaypointGpxDocument(waypoints, current.routes), error))
        return false;
    // An empty GpxWaypoint is appended only to the in-memory set, after the file is written; the
    // file does not get it.
    waypoints.append(GpxWaypoint{});
    current.waypoints = waypoints;
    CutLongTexts(current);
    ChartGpxSet() = current;
    return true;
}

QList<GpxWaypoint> LocateWaypointList()
{
    return LoadFileWaypoints(CurrentWaypointFilePath(Configuration()), GpxLongTexts::Show);
}

QString LocateRowText(const GpxWaypoint &waypoint)
{
    return WaypointRowText(waypoint.name, waypoint.desc, waypoint.lat, waypoint.lon);
}

void SortWaypointsByCode(QList<GpxWaypoint> &waypoints)
{
    // A case-sensitive comparison by character code: "Zeta" sorts before "alpha". stable_sort
    // keeps waypoints of equal name in their old order.
    std::stable_sort(waypoints.begin(), waypoints.end(), [](const GpxWaypoint &a, const GpxWaypoint &b) {
        return a.name.compare(b.name, Qt::CaseSensitive) < 0;
    });
}

int &LocateLastFoundIndex()
{
    // Starts at 0 once per run. Callers read and write it through the returned reference.
    static int index = 0;
    return index;
}

} // namespace velmora
