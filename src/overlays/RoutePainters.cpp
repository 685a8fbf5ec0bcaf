// The route, its connections, the predicted course over ground and the construction vectors.

#include "overlays/Overlays.h"

#include "chart/ChartEngine.h"
#include "core/PolyDeclares.h"
#include "platform/FixedRecord.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/StartupValues.h"

#include <QPainter>
#include <QScopeGuard>
#include <stdexcept>

namespace velmora {

// Rings every route point that lies inside the chart, red for the first and blue for the rest,
// then labels it and, if enabled, draws the wind there. Points are read from index 1 to
// RoutePointCount, so index 0 is never drawn. UpdateThumbnailOutline runs before any point is
// drawn.
void DrawRoute(ChartPaintContext &context)
{
    QPainter &dc = context.dc;
    const QList<RouteLeg> &legs = RouteLegs();
    const ConfigurationRecord &config = Configuration();
    try {
        context.engine.UpdateThumbnailOutline();
        const int upper = RoutePointCount(legs);
        // The setting counts as on only at -1; any other value leaves the wind symbols out.
        const bool windOnRoute = config.ShowWindOnRoute == -1;
        for (int i = 1; i <= upper; ++i) {
            const RouteLeg &leg = legs[i];
            if (!InsideChart(leg.StartLat, leg.StartLon))
                continue;
            const QPoint at = context.ToViewer(leg.StartLat, leg.StartLon);
            SelectSolidPen(dc, 2, i == 1 ? kOverlayRed : kOverlayBlue);
            DrawRing(dc, at, context.MarkSize);
            RestorePen(dc);
            if (i == 1) {
                // The start is labelled even when it lies out of the view.
                DrawLabel(dc, QStringLiteral("Start"), at.x(), at.y(), config.WaypointTextSize, kOverlayBlack);
            } else if (InsideViewer(context, at)) {
                // The stored name is cut at its first NUL and then trimmed. A blank name at i = 3
                // is labelled "Waypoint 3".
                QString label = TrimAtNul(leg.StartName).trimmed();
                if (label.isEmpty())
                    label = QStringLiteral("Waypoint ") + QString::number(i);
                DrawLabel(dc, label, at.x(), at.y(), config.WaypointTextSize, kOverlayBlack);
            }
            // The wind symbol follows the chart test, not the view test. A point inside the chart
            // but scrolled out of view still gets one.
            if (windOnRoute)
                DrawInWind(context, leg.StartLat, leg.StartLon, leg.WindDirection);
        }
    } catch (const std::exception &) {
        // The layer ends here; what it drew stays.
    }
}

void DrawRouteConnections(ChartPaintContext &context)
{
    QPainter &dc = context.dc;
    const QList<RouteLeg> &legs = RouteLegs();
    try {
        const int upper = RoutePointCount(legs);
        for (int i = 1; i <= upper; ++i) {
            const RouteLeg &leg = legs[i];
            // A destination latitude of 0 is taken as a leg with no destination and draws no line.
            if (leg.DestLat == 0)
                continue;
            // Not culled: a leg between two points off the chart still shows where it crosses.
            const QPoint from = context.ToViewer(leg.StartLat, leg.StartLon);
            const QPoint to = context.ToViewer(leg.DestLat, leg.DestLon);
            SelectSolidPen(dc, 1, kOverlayBlack);
            DrawLineDC(from.x(), from.y(), to.x(), to.y(), dc);
            RestorePen(dc);
        }
    } catch (const std::exception &) {
    }
}

void DrawCOG(ChartPaintContext &context)
{
    QPainter &dc = context.dc;
    const QList<CogPoint> &track = CogTrack();
    const ConfigurationRecord &config = Configuration();
    const ProgramState &state = State();
    // upper is the last index, so a track of fewer than three points draws nothing.
    const int upper = int(track.size()) - 1;
    if (upper < 2)
        return;
    try {
        context.engine.UpdateThumbnailOutline();
        const int32_t colour = config.PredictedCOGColour;
        const int32_t width = ToInt32(config.CourseLineWidth);
        // The arrow head scales with the screen: a client height of 900 gives heads of 9.
        const float head = float(Startup().ScreenClientHeight) / 100.0f;
        // The line starts at point 0 only when that point is inside the chart; otherwise the first
        // point inside the chart starts it.
        bool havePrevious = InsideChart(track[0].Lat, track[0].Lon);
        QPoint previous = havePrevious ? context.ToViewer(track[0].Lat, track[0].Lon) : QPoint();
        for (int i = 1; i <= upper; ++i) {
            const CogPoint &point = track[i];
            // Points off the chart are skipped without breaking the line.
            if (!InsideChart(point.Lat, point.Lon))
                continue;
            const QPoint at = context.ToViewer(point.Lat, point.Lon);
            // Rings mark track indices 6, 12, 18 and so on, and only where those points are inside
            // the chart.
            if (i % 6 == 0) {
                SelectSolidPen(dc, 1, colour);
                DrawRing(dc, at, 6);
                RestorePen(dc);
            }
            if (havePrevious)
                DrawArrow(dc, previous.x(), previous.y(), at.x(), at.y(), head, 0, 0, 0, colour, width);
            previous = at;
            havePrevious = true;
        }

        // The animation marker stands where the animation is, on the chart or not.
        const int step = state.CogAnimationStep;
        if (step >= 1) {
            // A step past the last point throws, and the catch ends the layer. The track already
            // drawn stays; only the marker is missing.
            if (step > upper)
                throw std::out_of_range("animation step beyond the track");
            const QPoint at = context.ToViewer(track[step].Lat, track[step].Lon);
            SelectSolidPen(dc, 2, kOverlayRed);
            DrawRing(dc, at, 6);
            RestorePen(dc);
            DrawLabel(dc, state.CogLabelText, at.x() + 6, at.y() - 6, config.AnimationFontSize, kOverlayBlack);
        }
    } catch (const std::exception &) {
    }
}

void DrawConstructionVectors(ChartPaintContext &context)
{
    QPainter &dc = context.dc;
    const QList<RouteLeg> &legs = RouteLegs();
    const int upper = RoutePointCount(legs);
    // Nothing is drawn while ConstructionVectorsShown is 0 or the route has fewer than two points.
    if (State().ConstructionVectorsShown == 0 || upper < 2)
        return;
    const float head = float(Startup().ScreenClientHeight) / 100.0f;
    SelectSolidPen(dc, 1, kOverlayRed);
    // The red pen is selected once for the whole pass. The guard restores it on every exit,
    // including the throw below, which this function does not catch.
    const auto restore = qScopeGuard([&] { RestorePen(dc); });
    for (int i = 1; i <= upper; ++i) {
        const RouteLeg &leg = legs[i];
        const int count = leg.CogPointCount;
        // The leg's start decides for the whole leg.
        if (count <= 0 || !InsideChart(leg.StartLat, leg.StartLon))
            continue;
        // The loop reads CogPoints 0 through count, so count must stay below kTrackPoints.
        if (count >= RouteLeg::kTrackPoints)
            throw std::out_of_range("course-over-ground count beyond the leg's points");
        QPoint previous = context.ToViewer(leg.CogPoints[0].lat, leg.CogPoints[0].lon);
        for (int j = 1; j <= count; ++j) {
            const QPoint at = context.ToViewer(leg.CogPoints[size_t(j)].lat, leg.CogPoints[size_t(j)].lon);
            DrawArrow(dc, previous.x(), previous.y(), at.x(), at.y(), head, 0, 0, 0, kOverlayRed, 0);
            previous = at;
        }
        // Each leg ends with a ring of radius 4 at its destination and a last arrow from its final
        // stored point to that destination.
        const QPoint destination = context.ToViewer(leg.DestLat, leg.DestLon);
        DrawRing(dc, destination, 4);
        DrawArrow(dc, previous.x(), previous.y(), destination.x(), destination.y(), head, 0, 0, 0, kOverlayRed, 0);
    }
}

} // namespace velmora
