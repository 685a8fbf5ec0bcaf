/*
 * Supports the result windows with tidal-data lines, clipboard text and the refill of the chart's
 * route list. The tidal lines pair the stream steps with course-over-ground points of the same
 * index. RefreshRouteWindsAtArrival rebuilds each route point's arrival time by adding the leg
 * times and stop minutes from the prediction time. It then asks the chart's wind lookup for each
 * point, and the last wind found is carried in the window record. FinishCalculationOnChart runs
 * that refresh only when the wind is not user-entered, then resets the reference ports and the
 * animation menus.
 */
#include "passage/ResultsModel.h"

#include "core/Calendar.h"
#include "core/ChartServices.h"
#include "core/PositionText.h"
#include "platform/Numeric.h"
#include "records/ChartWindowHooks.h"

namespace velmora {

namespace {

// Fills the route list with the lines, takes out those at `removals` in turn and makes the first
// left the current one.
void MoveLines(const QStringList &lines, std::initializer_list<int> removals)
{
    ChartServices &chart = Chart();
    chart.ClearRouteList();
    for (const QString &line : lines)
        chart.AddRouteListItem(line);
    // `count` follows the list's size as items go, so each removal index is checked against the
    // list as it then stands.
    qsizetype count = lines.size();
    for (int index : removals) {
        if (index < count) {
            chart.RemoveRouteListItem(index);
            --count;
        }
    }
    if (count > 0)
        chart.SetRouteListIndex(0);
}

} // namespace

QString TidalDataHeader(bool withStreamIds)
{
    QString header = QStringLiteral("Time\tStream\t\tPredicted Position");
    if (withStreamIds)
        header += QStringLiteral("\t\tTidal Stream ID");
    return header;
}

QStringList TidalDataLines(const QList<StreamStep> &steps, const QList<CogPoint> &track, bool everyStep,
                           bool withStreamIds)
{
    QStringList lines;
    // Step 0 is never listed. With 8 steps and 8 track points and a stride of 3, lines come from
    // steps 1, 4 and 7.
    const int stride = everyStep ? 1 : 3;
    for (qsizetype i = 1; i < steps.size() && i < track.size(); i += stride) {
        const StreamStep &s = steps[i];
        QString line = HoursToTime2(s.TimeOfDay) + u'\t' + FormatFixed(s.Rate, 1, 1) + u'@' + FormatFixed(s.Direction, 3, 0)
                       + QStringLiteral("\t\t") + LatitudeToText(track[i].Lat) + QStringLiteral(", ")
                       + LongitudeToText(track[i].Lon);
        if (withStreamIds)
            line += u'\t' + s.StreamId;
        lines << line;
    }
    return lines;
}

QString ClipboardText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

bool RefreshRouteWindsAtArrival(PassageRecords &r)
{
    const auto &getWind = ChartWindowServices().GetWindAt;
    // With no wind lookup installed, no point changes and the result is true.
    if (!getWind)
        return true;
    QList<RouteLeg> &legs = r.Legs;
    const ProgramState &state = r.State;
    bool allFound = true;
    double elapsed = 0;
    // Route points are indexed from 1. Point 1 is looked up at the prediction time itself.
    for (int i = 1; i <= RoutePointCount(legs); ++i) {
        if (i >= 2)
            elapsed += legs[i - 1].LegTime;
        // The stop at the point before this one: the dive ends before the leg here begins.
        if (i >= 3)
            elapsed += legs[i - 2].StopTime / 60.0;
        const AddedHours at =
            AddHoursToDate(state.SelectedDayOfYear, state.SelectedYear, state.SelectedTimeOfDay, Single(elapsed));
        RouteLeg &point = legs[i];
        const std::optional<WindAtPoint> found = getWind(point.StartLat, point.StartLon, at.dayOfYear, at.year, at.timeOfDay);
        if (found) {
            r.Window.LastWindSpeed = found->speed;
            r.Window.LastWindDirection = found->direction;
        }
        // The loop still visits the remaining points after a miss, so one gap does not leave the
        // later points unrefreshed.
        allFound = allFound && found.has_value();
        // A missed point takes the stored last wind. This may come from an earlier point or from
        // an earlier call.
        point.WindSpeed = r.Window.LastWindSpeed;
        point.WindDirection = r.Window.LastWindDirection;
    }
    return allFound;
}

void FinishCalculationOnChart(PassageRecords &r, const PassageStreams &streams)
{
    if (r.Config.UserEnteredWind == 0)
        RefreshRouteWindsAtArrival(r);
    streams.RefPorts(CaptionPortTime(r.State));
    Chart().AnimateMenusEnable();
}

void MoveRouteInfoLines(const QStringList &lines) { MoveLines(lines, {0, 0}); }

void MoveOptimiseResultLines(const QStringList &lines)
{
    // The pointer changes before the list is rebuilt.
    Chart().SetCrossPointer();
    MoveLines(lines, {3, 3, 1, 0});
}

} // namespace velmora
