/*
 * Reads a degrees-and-minutes position in the form the GPS details window shows it. It then
 * appends the position as a waypoint to the current waypoint file, rewriting the whole GPX file
 * along with its routes.
 */
#include "instruments/GpsWaypointSave.h"

#include "records/ConfigurationRecord.h"
#include "records/GpxModel.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/WaypointFile.h"

#include <cmath>

namespace velmora {

std::optional<double> WaypointTextDegrees(const QString &text, int degreeDigits)
{
    const QString trimmed = text.trimmed();
    const qsizetype mark = trimmed.indexOf(u'\u00B0');
    // The degree sign must follow exactly degreeDigits characters: index 2 for a latitude, 3 for a
    // longitude.
    if (mark != degreeDigits)
        return std::nullopt;
    bool degreesOk = false;
    const int degrees = trimmed.left(degreeDigits).toInt(&degreesOk);
    QString minutesText = trimmed.mid(mark + 1);
    const QChar hemisphere = minutesText.isEmpty() ? QChar() : minutesText.back();
    const bool southOrWest = hemisphere == u'S' || hemisphere == u'W';
    if (hemisphere != u'N' && hemisphere != u'E' && !southOrWest)
        return std::nullopt;
    minutesText.chop(1);
    bool minutesOk = false;
    const double minutes = minutesText.toDouble(&minutesOk);
    if (!degreesOk || !minutesOk || minutes < 0 || minutes >= 60)
        return std::nullopt;
    // For example, "50°25.41N" gives 50 + 25.41 / 60 = 50.4235, and "001°18.11W" gives -1.30183.
    const double value = degrees + minutes / 60.0;
    if (value > (degreeDigits == 2 ? 90.0 : 180.0))
        return std::nullopt;
    return southOrWest ? -value : value;
}

bool SaveGpsWaypoint(const QString &name, const QString &latText, const QString &lonText, QString *error)
{
    const auto lat = WaypointTextDegrees(latText, 2);
    const auto lon = WaypointTextDegrees(lonText, 3);
    if (!lat || !lon) {
        *error = QStringLiteral("The waypoint's position \"%1 %2\" cannot be read.").arg(latText, lonText);
        return false;
    }
    const QString path = CurrentWaypointFilePath(Configuration());
    if (path.isEmpty()) {
        *error = QStringLiteral("There is no current waypoint file to save to.");
        return false;
    }
    GpxSet set;
    const GpxReadResult read = ReadWaypointFileForChange(path, set);
    // Only an unreadable file stops the save; any other read result goes on with whatever the set
    // holds.
    if (read.status == GpxReadStatus::Unreadable) {
        *error = GpxReadFailureText(path, read);
        return false;
    }
    QList<GpxWaypoint> waypoints = RealWaypoints(set.waypoints);
    waypoints.append(GpxWaypoint{float(*lat), float(*lon), name.trimmed(), QString(), QString()});
    // The new waypoint goes last, with its name trimmed, and the routes are written back as they
    // were read.
    return WriteGpxFile(path, WaypointGpxDocument(waypoints, set.routes), error);
}

} // namespace velmora
