/*
 * Carries out what the leg set-up windows ask of the shared passage records. The readers turn GPX
 * or ".way" files into waypoint lists, refusing a whole file with a message at its first problem,
 * and the item formatters build the list lines. UseWaypointForStart, UseWaypointForDest and
 * CopyGpsFixToStart write a position into the working leg, the laid points 1 and 2 and, when
 * asked, the route numbered from 1, then refresh the chart's route list. LegSetupDestination and
 * SaveConfigSettings hold the windows' shared hook and their one stored switch.
 */
#include "passage/LegSetup.h"

#include "core/ChartServices.h"
#include "core/PositionText.h"
#include "passage/PassageTexts.h"
#include "passage/RoutePlanEditing.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "routefiles/LegacyFiles.h"

#include <QFileInfo>
#include <cmath>

namespace velmora {

namespace {

bool OnTheGlobe(float lat, float lon)
{
    // NaN and infinite values fail isfinite, so a corrupt record is rejected as well as one out of
    // range.
    return std::isfinite(lat) && std::isfinite(lon) && std::abs(lat) <= 90 && std::abs(lon) <= 180;
}

} // namespace

std::optional<QList<GpxWaypoint>> ReadGpxWaypointList(const QString &path)
{
    GpxSet set;
    ResetGpxSet(set);
    // The leg windows only list the waypoints and take a position: the file keeps its long texts.
    const GpxReadResult result = ReadGpxFile(path, set, GpxLongTexts::Show);
    if (result.status != GpxReadStatus::Read) {
        Messages::Show(result.status == GpxReadStatus::NoFile ? QStringLiteral("File not found: ") + path
                                                               : GpxReadFailureText(path, result));
        return std::nullopt;
    }
    // Element 0 of the set's waypoints is left out; the list holds elements 1 onwards, in file
    // order.
    return set.waypoints.mid(1);
}

std::optional<QList<GpxWaypoint>> ReadWayWaypointList(const QString &path)
{
    QList<WayFileRecord> records;
    QString error;
    const QFileInfo info(path);
    if (!info.isFile()) {
        Messages::Show(QStringLiteral("File not found: ") + path);
        return std::nullopt;
    }
    // A length that is not a whole number of records is refused before any record is read.
    if (info.size() % WayFileRecord::RecordSize != 0) {
        Messages::Show(QStringLiteral("Not a waypoint file (its length is not a whole number of records): ") + path);
        return std::nullopt;
    }
    if (!ReadWayFile(path, records, &error)) {
        Messages::Show(QStringLiteral("The waypoint file could not be read: ") + path + QStringLiteral("\r\n") + error);
        return std::nullopt;
    }
    QList<GpxWaypoint> waypoints;
    for (const WayFileRecord &record : records) {
        // One position off the globe refuses the whole file; no partial list is returned.
        if (!OnTheGlobe(record.lat, record.lon)) {
            Messages::Show(QStringLiteral("Not a waypoint file (a position lies off the globe): ") + path);
            return std::nullopt;
        }
        waypoints.append(GpxWaypoint{record.lat, record.lon, record.name.text(), {}, {}});
    }
    return waypoints;
}

QString GpxWaypointItem(const GpxWaypoint &w)
{
    // The name and description are cut at their first NUL before trimming.
    return TrimAtNul(w.name).trimmed() + QStringLiteral("\t: ") + TrimAtNul(w.desc).trimmed() + QStringLiteral(" (")
           + LatitudeToText(w.lat) + u',' + LongitudeToText(w.lon) + u')';
}

QString WayWaypointItem(const GpxWaypoint &w)
{
    const QString name = w.name;
    // Names shorter than 9 characters get a second TAB so the position column lines up: a 7-letter
    // name gets two.
    return name + (name.size() < 9 ? QStringLiteral("\t\t") : QStringLiteral("\t")) + QStringLiteral(" : ")
           + LatitudeToText(w.lat) + u',' + LongitudeToText(w.lon);
}

QString CurrentWaypointItem(const GpxWaypoint &w)
{
    return LatitudeToText(w.lat) + u',' + LongitudeToText(w.lon) + QStringLiteral(" : ") + w.name.trimmed();
}

BearingAndDuration LegBearingAndDuration(float startLat, float startLon, float destLat, float destLon, float speed)
{
    const RangeAndBearing rb = RangeBearing(startLat, startLon, destLat, destLon);
    BearingAndDuration result{FormatFixed(rb.bearing, 3, 0), std::nullopt};
    // A leg without a speed has no duration to offer.
    if (speed > 0 && std::isfinite(speed))
        result.Duration = HoursToTime2(Single(double(rb.distance) / speed));
    return result;
}

void RefreshChartRouteList()
{
    ChartServices &chart = Chart();
    chart.SetRouteListVisible(true);
    chart.ClearRouteList();
    chart.UpdateRouteCombo();
}

void UseWaypointForStart(PassageRecords &r, const GpxWaypoint &w, bool withRoute)
{
    r.CurrentLeg.StartLat = w.lat;
    r.CurrentLeg.StartLon = w.lon;
    r.Window.RoutePointLat[1] = w.lat;
    r.Window.RoutePointLon[1] = w.lon;
    if (withRoute) {
        // With no route point yet, the route is cleared and one leg appended before point 1 is
        // written.
        if (RoutePointCount(r.Legs) < 1) {
            ClearRoute(r.Legs);
            r.Legs.append(RouteLeg{});
        }
        r.Legs[1].StartLat = w.lat;
        r.Legs[1].StartLon = w.lon;
        r.Legs[1].StartName = w.name.trimmed();
    }
    // A destination latitude of exactly 0 counts as no destination, so the list is then left as it
    // is.
    if (r.CurrentLeg.DestLat != 0)
        RefreshChartRouteList();
}

void UseWaypointForDest(PassageRecords &r, const GpxWaypoint &w, bool withRoute, const QString &speedText)
{
    r.CurrentLeg.DestLat = w.lat;
    r.CurrentLeg.DestLon = w.lon;
    r.Window.RoutePointLat[2] = w.lat;
    r.Window.RoutePointLon[2] = w.lon;
    if (withRoute) {
        // The route grows to three elements so that index 2, the second route point, exists.
        while (r.Legs.size() < 3)
            r.Legs.append(RouteLeg{});
        r.Legs[2].StartLat = w.lat;
        r.Legs[2].StartLon = w.lon;
        r.Legs[2].StartName = w.name;
        RouteLeg &first = r.Legs[1];
        first.DestLat = w.lat;
        first.DestLon = w.lon;
        first.DestName = w.name;
        // The speed is the leading number of the speed box; a non-finite result becomes 0, and the
        // course-over-ground speed copies it.
        const float speed = Single(LeadingNumber(speedText));
        first.LegSpeed = std::isfinite(speed) ? speed : 0;
        first.CogSpeed = first.LegSpeed;
    }
    // With both ends set, judged by non-zero latitudes, the laid leg counts two points.
    if (r.CurrentLeg.StartLat != 0 && r.CurrentLeg.DestLat != 0) {
        r.Window.RoutePointCount = 2;
        RefreshChartRouteList();
    }
    RefreshChartRouteList();
}

bool CopyGpsFixToStart(PassageRecords &r, bool withRoute)
{
    // Only the live fix is used.
    if (!HaveGpsFix(r.State)) {
        Messages::Show(QStringLiteral("No GPS fix"));
        return false;
    }
    const float lat = r.State.GPSLat;
    const float lon = r.State.GPSLon;
    r.CurrentLeg.StartLat = lat;
    r.CurrentLeg.StartLon = lon;
    r.Window.RoutePointLat[1] = lat;
    r.Window.RoutePointLon[1] = lon;
    if (withRoute) {
        if (RoutePointCount(r.Legs) < 1) {
            ClearRoute(r.Legs);
            r.Legs.append(RouteLeg{});
        }
        r.Legs[1].StartLat = lat;
        r.Legs[1].StartLon = lon;
        r.Legs[1].StartName = QStringLiteral("GPS Position");
    }
    if (r.CurrentLeg.DestLat != 0)
        RefreshChartRouteList();
    return true;
}

std::function<DestinationBoxes()> &LegSetupDestination()
{
    // The function is empty until a leg set-up window assigns it, so callers must test it before
    // calling.
    static std::function<DestinationBoxes()> boxes;
    return boxes;
}

bool SaveConfigSettings(ConfigurationRecord &config, bool showWindOptions)
{
    QString error;
    // The switch is stored as -1 for shown and 0 for hidden.
    const int16_t value = showWindOptions ? -1 : 0;
    if (!SaveConfigurationCopy(State().AppDataFolder, config, [value](ConfigurationRecord &c) { c.ShowWindOptions = value; },
                               &error)) {
        // The error text from the save follows the message.
        Messages::Show(QStringLiteral("An error occurred nothing was saved ") + error);
        return false;
    }
    return true;
}

} // namespace velmora
