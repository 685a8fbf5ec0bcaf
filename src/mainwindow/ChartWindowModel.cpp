/*
 * Does the chart window's work that needs no widget: the clock tick and the return to the present
 * time, the status and caption texts, and the route edits made from the chart. Route points live
 * in RouteLegs() from index 1, with index 0 an empty placeholder. The laid-point lists in
 * ChartWindowState count from 1 in step with them. Inserting, deleting or dropping the last point
 * also drops the last course over ground, and RelinkRoute runs after each change to a route list.
 * Wind lookups go through the ChartWindowServices hook and keep the last found wind for points the
 * hook cannot cover.
 */
#include "mainwindow/ChartWindowModel.h"

#include "core/Calendar.h"
#include "core/Navigation.h"
#include "core/PositionText.h"
#include "platform/Numeric.h"
#include "records/CalculationRecords.h"
#include "records/ConfigurationRecord.h"
#include "wind/WindState.h"

#include <cmath>

namespace velmora {

// Defines the category the header declares, logged under the name velmora.mainwindow.
Q_LOGGING_CATEGORY(lcChartWindow, "velmora.mainwindow")

namespace {

// Sea distance between the start positions of two route points, as RangeBearing gives it;
// PointPassingTime divides it by a leg speed.
float Distance(const RouteLeg &from, const RouteLeg &to)
{
    return RangeBearing(from.StartLat, from.StartLon, to.StartLat, to.StartLon).distance;
}

} // namespace

// The counter only runs while the time follows the clock: log replay, the comms timer or a
// user-set time stop it without resetting it. The count must pass 600, so from 0 the 601st counted
// tick captures the time and returns true, and counting starts again from 0.
bool ClockTick(ProgramState &state, bool commsTimerEnabled, const QDateTime &now)
{
    if (state.LogReplayOn || commsTimerEnabled || state.TimeSetByUser)
        return false;
    ++state.ClockStepCounter;
    if (state.ClockStepCounter <= 600)
        return false;
    state.ClockStepCounter = 0;
    ClockTimeCapture(state, now);
    return true;
}

void ResetPredictionToPresent(ProgramState &state, SavedPredictionTime &saved, const QDateTime &now,
                              bool setNowJulianDay)
{
    // Releasing the parked copy lets a later park keep a fresh time instead of holding on to an
    // old one.
    saved.TimeSaved = 0;
    const QTime time = now.time();
    state.SelectedTimeOfDay = ClockTimeOfDay(time);
    SetPredictionDate(state, now.date());
    // The user-set flag comes back from the parked copy rather than being cleared.
    state.TimeSetByUser = saved.UserSetTime;
    saved.DayOfYear = state.SelectedDayOfYear;
    saved.Year = state.SelectedYear;
    saved.TimeOfDay = state.SelectedTimeOfDay;
    saved.Day = state.SelectedDay;
    QString abbreviation;
    // Day and month are worked out again from the day of year and year; the month abbreviation is
    // thrown away.
    DayOfYearToDate(saved.DayOfYear, saved.Year, state.SelectedDay, abbreviation, state.SelectedMonth);
    saved.Month = state.SelectedMonth;
    // Seconds are passed as 0 to match the whole-minute time of day set above.
    if (setNowJulianDay)
        state.NowJulianDay = JulianDay(state.SelectedDay, state.SelectedMonth, state.SelectedYear,
                                       int16_t(time.hour()), int16_t(time.minute()), 0);
}

bool TakeNewDay(ProgramState &state, const QDateTime &now)
{
    // Only the day of the year is compared; the year is stored alongside it when the day changes.
    const auto today = int16_t(now.date().dayOfYear());
    if (today == state.TodayDayOfYear)
        return false;
    state.TodayDayOfYear = today;
    state.TodayYear = int16_t(now.date().year());
    return true;
}

std::optional<QString> StatusModeText(const ProgramState &state, int16_t mouseMode)
{
    // Later conditions win: route drag over dividers over the mouse mode.
    std::optional<QString> text;
    if (mouseMode == MouseModeRoutePointMarked)
        text = QStringLiteral("Mode = RoutePoint Marked (Delete (Del Key); Insert (Insert key))");
    if (mouseMode == MouseModeRouteCreation)
        text = QStringLiteral("Mode = Route Creation (Use Route Menu or Shift + Click using mouse)");
    if (mouseMode == MouseModeWaypointEntry)
        text = QStringLiteral("Mode = Waypoint Input (Shift + Click adds a waypoint)");
    if (state.DividersOn)
        text = QStringLiteral("Mode = Dividers (Shift + Click sets zero point)");
    if (state.RouteDragOn)
        text = QStringLiteral("Mode = Route Drag; RIGHT Mouse hold & drag");
    // Nothing is returned when no mode or flag applies, so panel 1 keeps what it shows.
    return text;
}

int CatalogueIndexOfPath(const QList<ChartRecord> &catalogue, const QString &chartPath)
{
    // The chart number is the path's file name; either separator may stand in a stored path.
    const QString path = chartPath.trimmed();
    // The later of the last '/' and '\' ends the folder part; with neither, cut is -1 and the
    // whole trimmed path is the number. Example: C:\charts\2675 gives 2675.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString number = path.mid(cut + 1).trimmed();
    for (int i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].chartNumber.trimmed() == number)
            return i;
    }
    return 0;
}

QString ChartInUseText(const ChartRecord &chart)
{
    return QStringLiteral("Chart in use = ") + chart.chartName.trimmed() + QStringLiteral(" : ") + chart.chartNumber
           + QStringLiteral(" : [") + QString::number(chart.rank) + QStringLiteral("]");
}

QString WaypointFileText(const QString &waypointFileName)
{
    const QString name = waypointFileName.trimmed();
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    return QStringLiteral("Waypoints = ") + name.mid(cut + 1);
}

QString RouteLengthText(float distance)
{
    return QStringLiteral("Route= ") + FormatFixed(distance, 1, 1) + QStringLiteral("nm");
}

QString ChartIssuedText(float issueDate)
{
    // The whole part goes before the slash, and the decimals scaled by 10000 go after it: 12.5
    // gives 12 and 5000.
    const float whole = std::floor(issueDate);
    const float fraction = (issueDate - whole) * 10000.0f;
    return QStringLiteral("Chart issued ") + QString::number(qint64(whole)) + QStringLiteral("/")
           + FormatFixed(fraction, 4, 0);
}

QString CaptionText(const ProgramState &state)
{
    // Day, month and year are written without padding, and RouteSummaryText, set while a route is
    // laid, closes the caption.
    return QStringLiteral("Velmora - Selected Time = ") + HoursToHHMM(state.SelectedTimeOfDay) + QStringLiteral("  ")
           + QString::number(state.SelectedDay) + QLatin1Char('/') + QString::number(state.SelectedMonth)
           + QLatin1Char('/') + QString::number(state.SelectedYear) + QStringLiteral("  ") + state.RouteSummaryText;
}

QString RouteCaptionText(float distance)
{
    return QStringLiteral(":  Route = ") + FormatFixed(distance, 1, 1) + QStringLiteral("nm");
}

QStringList RouteComboLines(const QList<RouteLeg> &legs)
{
    QStringList lines;
    // Index 0 is the placeholder, so each leg runs from point i to i+1 with i from 1. A route of U
    // points gives U-1 legs of four lines each, the fourth empty.
    for (int i = 1; i + 1 < legs.size(); ++i) {
        const RouteLeg &from = legs[i];
        const RouteLeg &to = legs[i + 1];
        const RangeAndBearing leg = RangeBearing(from.StartLat, from.StartLon, to.StartLat, to.StartLon);
        lines << QStringLiteral("From   :") + LatitudeToText(from.StartLat) + QLatin1Char(',')
                     + LongitudeToText(from.StartLon) + QStringLiteral("   ") + from.StartName.trimmed();
        lines << QStringLiteral("To      :") + LatitudeToText(to.StartLat) + QStringLiteral(" , ")
                     + LongitudeToText(to.StartLon) + QStringLiteral("   ") + to.StartName.trimmed();
        // The speed shown is the from point's LegSpeed, with up to seven significant digits.
        lines << QStringLiteral("Speed : ") + QString::number(double(from.LegSpeed), 'g', 7)
                     + QStringLiteral(" Kn.   : ") + FormatFixed(leg.distance, 1, 1) + QStringLiteral("nm ")
                     + FormatWhole(ToInt32(leg.bearing), 3) + QStringLiteral("°T");
        lines << QString();
    }
    return lines;
}

QString RouteComboText(const QList<RouteLeg> &legs)
{
    // Fewer than two entries means there is no point 1 behind the placeholder, so the box shows
    // nothing.
    if (legs.size() < 2)
        return QString();
    return QStringLiteral("Start ") + LatitudeToText(legs[1].StartLat) + QLatin1Char(' ')
           + LongitudeToText(legs[1].StartLon);
}

int NearestRoutePoint(const QList<RouteLeg> &legs, float lat, float lon, float start, int exclude)
{
    // Index 0 is never tried, so 0 can mean that no point came closer than start. A tie keeps the
    // earlier point, since only a strictly smaller distance wins.
    int nearest = 0;
    float best = start;
    for (int i = 1; i < legs.size(); ++i) {
        if (i == exclude)
            continue;
        const float d = RangeBearing(lat, lon, legs[i].StartLat, legs[i].StartLon).distance;
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

AppendResult AppendRoutePoint(float lat, float lon, ProgramState &state, ChartWindowState &window,
                              const ConfigurationRecord &config)
{
    // The laying lists and the wind window's per-point winds hold 100 points.
    if (window.RoutePointCount < 0)
        window.RoutePointCount = 0;
    // The limit is checked before any list is touched, so a refusal leaves route, winds and state
    // unchanged.
    if (window.RoutePointCount >= ChartWindowState::kMaxLaidPoints)
        return AppendResult::Refused;

    QList<RouteLeg> &legs = RouteLegs();
    // An empty list first gets the placeholder, so the first laid point lands at index 1 like
    // every other route point.
    if (legs.isEmpty())
        legs.append(RouteLeg{});
    // n is the new point's 1-based laid number and indexes the laid-point lists and the wind rows;
    // entry is its index in the route list.
    const int n = ++window.RoutePointCount;
    legs.append(RouteLeg{});
    const int entry = int(legs.size()) - 1;
    window.RouteSize = window.RoutePointCount;

    RouteLeg &point = legs[entry];
    // Near a chart waypoint, the hover position and name replace the clicked position.
    if (state.HoverPointOn) {
        lat = state.HoverPointLat;
        lon = state.HoverPointLon;
        point.StartName = state.HoverPointName;
    }
    window.RoutePointLat[size_t(n)] = lat;
    window.RoutePointLon[size_t(n)] = lon;
    point.StartLat = lat;
    point.StartLon = lon;

    const EnteredWind wind = CurrentEnteredWind();
    point.WindSpeed = wind.speed;
    point.WindDirection = wind.direction;
    Wind().LegWinds[1][size_t(n)] = wind.speed;
    Wind().LegWinds[2][size_t(n)] = wind.direction;

    // Calculation kind 0 marks a lone start point; it becomes 1 below once a second point makes a
    // leg.
    if (n == 1)
        state.LastCalculationKind = 0;
    point.LegSpeed = config.VesselSpeed;
    RelinkRoute(legs);
    if (n > 1 && entry > 1)
        state.LastCalculationKind = 1;

    RouteLeg &work = SingleLeg();
    work.StartLat = lat;
    work.StartLon = lon;
    work.StartLatText = LatitudeToText(lat);
    work.StartLonText = LongitudeToText(lon);
    state.CalculationStartPoint = {lat, lon};
    // The first point only sets the working leg's start, marked with StartSet -1.
    if (n == 1) {
        work.StartSet = -1;
        state.RouteSummaryText = QStringLiteral(":  Creating Route");
        return AppendResult::FirstPoint;
    }
    // The route length and caption are only refreshed in route creation mode.
    if (window.MouseMode == MouseModeRouteCreation) {
        window.RouteDistance = RouteDistance(legs);
        state.RouteSummaryText = RouteCaptionText(window.RouteDistance);
    }
    const float prevLat = window.RoutePointLat[size_t(n - 1)];
    const float prevLon = window.RoutePointLon[size_t(n - 1)];
    work.StartLat = prevLat;
    work.StartLon = prevLon;
    work.StartLatText = LatitudeToText(prevLat);
    work.StartLonText = LongitudeToText(prevLon);
    work.DestLat = lat;
    work.DestLon = lon;
    work.DestLatText = LatitudeToText(lat);
    work.DestLonText = LongitudeToText(lon);
    const RangeAndBearing leg = RangeBearing(prevLat, prevLon, lat, lon);
    work.LegRange = leg.distance;
    work.LegBearing = leg.bearing;
    return AppendResult::LaterPoint;
}

bool LookUpPointWind(int index, const ProgramState &state, ChartWindowState &window, bool laidPoint)
{
    const auto &getWind = ChartWindowServices().GetWindAt;
    QList<RouteLeg> &legs = RouteLegs();
    // Having no wind hook, or an index outside 1 to the last point, counts as found, so
    // RefreshRouteWinds reports no gap for it.
    if (!getWind || index < 1 || index >= legs.size())
        return true;
    const AddedHours at = PointPassingTime(legs, index, state);
    RouteLeg &point = legs[index];
    const std::optional<WindAtPoint> found = getWind(point.StartLat, point.StartLon, at.dayOfYear, at.year, at.timeOfDay);
    // On a miss, LastWindSpeed and LastWindDirection still hold the last good wind, possibly from
    // an earlier point or call, and the point gets that wind.
    if (found) {
        window.LastWindSpeed = found->speed;
        window.LastWindDirection = found->direction;
    }
    point.WindSpeed = window.LastWindSpeed;
    point.WindDirection = window.LastWindDirection;
    // Only indices the laid-point rows hold are written to the wind window.
    if (laidPoint && index <= ChartWindowState::kMaxLaidPoints) {
        Wind().LegWinds[1][size_t(index)] = point.WindSpeed;
        Wind().LegWinds[2][size_t(index)] = point.WindDirection;
    }
    return found.has_value();
}

AddedHours PointPassingTime(const QList<RouteLeg> &legs, int index, const ProgramState &state)
{
    // A point without a speed adds no time rather than an infinite one.
    float hours = 0;
    // Each step adds the leg into point k at point k's own speed. Example: 10 nm into point 2 at 5
    // kn and 6 nm into point 3 at 6 kn put point 3 three hours after the prediction time; point 1
    // gets no added time.
    for (int k = 2; k <= index && k < legs.size(); ++k) {
        if (legs[k].LegSpeed > 0)
            hours += Distance(legs[k - 1], legs[k]) / legs[k].LegSpeed;
    }
    return AddHoursToDate(state.SelectedDayOfYear, state.SelectedYear, state.SelectedTimeOfDay, hours);
}

bool RefreshRouteWinds(const ProgramState &state, ChartWindowState &window)
{
    bool allFound = true;
    for (int i = 1; i < RouteLegs().size(); ++i)
        allFound = LookUpPointWind(i, state, window, false) && allFound;
    return allFound;
}

void DiscardCourseOverGround()
{
    ClearCogTrack(CogTrack());
    for (RouteLeg &leg : RouteLegs())
        leg.CogPointCount = 0;
}

void InsertRoutePointAt(QList<RouteLeg> &legs, float lat, float lon, float vesselSpeed, bool &anomalous)
{
    anomalous = false;
    // n is the last point's index; with fewer than two points there is no leg to insert into.
    const int n = int(legs.size()) - 1;
    if (n < 2)
        return;
    DiscardCourseOverGround();
    // The legs passed in are cleared as well, since they need not be the shared list that
    // DiscardCourseOverGround clears.
    for (RouteLeg &leg : legs)
        leg.CogPointCount = 0;
    const int b = NearestRoutePoint(legs, lat, lon);
    // The second nearest is sought with b left out; 0 from either means that no point lay within
    // 9999 nm.
    int a = NearestRoutePoint(legs, lat, lon, 9999.0f, b);
    if (b == 0 || a == 0)
        return;
    // When the two nearest points are not neighbours, the new point goes after the nearest.
    // Example: nearest 2 and second nearest 5 give a = 3; when b is the last point, a lies past
    // the end and the point is appended.
    if (std::abs(a - b) != 1) {
        a = b + 1;
        anomalous = true;
    }
    const int low = std::min(a, b);
    const int high = std::max(a, b);

    // The list is rebuilt around a fresh placeholder: points 1 to low, the new point at the vessel
    // speed, then high to n. Example: nearest 3 and 4 on five points give 1, 2, 3, new, 4, 5.
    QList<RouteLeg> rebuilt;
    rebuilt.reserve(legs.size() + 1);
    rebuilt.append(RouteLeg{});
    for (int i = 1; i <= low; ++i)
        rebuilt.append(legs[i]);
    RouteLeg added;
    added.StartLat = lat;
    added.StartLon = lon;
    added.LegSpeed = vesselSpeed;
    rebuilt.append(added);
    for (int i = high; i <= n; ++i)
        rebuilt.append(legs[i]);
    RelinkRoute(rebuilt);
    legs = std::move(rebuilt);
}

void DeleteRoutePointAt(QList<RouteLeg> &legs, float lat, float lon)
{
    DiscardCourseOverGround();
    for (RouteLeg &leg : legs)
        leg.CogPointCount = 0;
    // With no point within 9999 nm, the course over ground is still dropped but the route stays as
    // it was.
    const int k = NearestRoutePoint(legs, lat, lon);
    if (k == 0)
        return;
    legs.removeAt(k);
    RelinkRoute(legs);
}

void RemoveLastRoutePoint(ChartWindowState &window)
{
    if (window.RoutePointCount < 0)
        window.RoutePointCount = 0;
    // The slot at the current count is only zeroed while it lies inside the laid-point lists.
    if (window.RoutePointCount <= ChartWindowState::kMaxLaidPoints) {
        window.RoutePointLat[size_t(window.RoutePointCount)] = 0;
        window.RoutePointLon[size_t(window.RoutePointCount)] = 0;
    }
    QList<RouteLeg> &legs = RouteLegs();
    const int upper = int(legs.size()) - 1;
    // upper is the number of points, so upper - 1 remain after the last goes. Example: the
    // placeholder plus three points gives upper 3 and a count of 2.
    window.RoutePointCount = int16_t(std::max(0, upper - 1));
    ClearCogTrack(CogTrack());
    // The guard keeps the placeholder at index 0 and does nothing on an empty list.
    if (upper >= 1)
        legs.removeLast();
    RelinkRoute(legs);
}

void ClearRouteResults(ProgramState &state, bool emptyResultText)
{
    state.DividersOn = 0;
    if (emptyResultText)
        ClearRouteResultText(RouteResultText());
    ClearCogTrack(CogTrack());
    QList<RouteLeg> &legs = RouteLegs();
    for (int i = 1; i + 1 < legs.size(); ++i)
        legs[i].CogPointCount = 0;
    // RouteCalculatedFlag 0 marks the route as not calculated; the route points themselves stay.
    state.RouteCalculatedFlag = 0;
}

float ZoomInStep(float zoom)
{
    // The sum is held in single precision before it is rounded to one decimal.
    float z = zoom <= 1.0f ? zoom + 0.25f : zoom + 0.5f;
    // Example: 1.0 gives 1.25, and 12.5 rounds half to even to 12, so the step gives 1.2. 0.75
    // gives 1.0, and 2.3 gives 2.8, which is held at 2.5.
    if (z > 2.5f)
        z = 2.5f;
    return Single(RoundHalfEven(double(z) * 10.0) / 10.0);
}

float ZoomOutStep(float zoom)
{
    float z = zoom - 0.5f;
    // Example: 0.3 gives -0.2, which is raised to 0.1; 1.7 gives 1.2.
    if (z < 0.1f)
        z = 0.1f;
    return Single(RoundHalfEven(double(z) * 10.0) / 10.0);
}

float ZoomOutButtonStep(float zoom)
{
    // Example: 1.0 gives 0.75, and 7.5 rounds half to even to 8, so 0.8; 1.5 gives 1.0.
    float z = zoom > 1.0f ? zoom - 0.5f : zoom - 0.25f;
    if (z < 0.1f)
        z = 0.1f;
    if (z > 2.5f)
        z = 2.5f;
    return Single(RoundHalfEven(double(z) * 10.0) / 10.0);
}

} // namespace velmora
