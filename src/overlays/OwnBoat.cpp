// The own boat at the GPS fix: outline, heading vector and range circles.

#include "overlays/Overlays.h"

#include "chart/ChartEngine.h"
#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "core/ChartServices.h"
#include "core/Navigation.h"
#include "core/PolyDeclares.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include <QPainter>
#include <cmath>
#include <optional>

namespace velmora {

namespace {

constexpr double kRadiansPerDegree = 0.017453293;

// The fix on the view, when it falls on what the view draws: the chart image or the margin
// beside it at the zoom in force, on screen or scrolled out of it. Elsewhere the boat would be
// drawn where nobody can scroll to it, so it must be reported instead. A fix the chart cannot
// place at all (no calibration, or a pixel beyond 32 bits) is off it as well.
std::optional<QPoint> FixOnCanvas(const ChartPaintContext &context, float lat, float lon)
{
    try {
        const QPoint fix = context.ToViewer(lat, lon);
        if (context.view.CanvasOnViewer().contains(fix))
            return fix;
    } catch (const OverflowError &) {
    } catch (const GeoreferenceError &) {
    }
    return std::nullopt;
}

} // namespace

QList<QPoint> BoatOutline(int32_t xc, int32_t yc, float heading, double k)
{
    const double theta = double(heading) * kRadiansPerDegree;
    const double psi = (double(heading) - 90) * kRadiansPerDegree;
    const QPoint p1(RoundPixel(xc + k * std::cos(theta + kPi)), RoundPixel(yc + k * std::sin(theta + kPi)));
    const QPoint p5(RoundPixel(xc - k * std::cos(theta + kPi)), RoundPixel(yc - k * std::sin(theta + kPi)));
    const QPoint p2(RoundPixel(p1.x() + 2 * k * std::cos(theta - kPi / 2)),
                    RoundPixel(p1.y() + 2 * k * std::sin(theta - kPi / 2)));
    const QPoint p4(RoundPixel(p5.x() + 2 * k * std::cos(theta - kPi / 2)),
                    RoundPixel(p5.y() + 2 * k * std::sin(theta - kPi / 2)));
    const QPoint p3(RoundPixel(xc + 4 * k * std::cos(psi)), RoundPixel(yc + 4 * k * std::sin(psi)));
    return {QPoint(xc, yc), p1, p2, p3, p4, p5};
}

void DistanceToChartEdge(const ChartRecord &chart, float lat, float lon, float bearing, float &length)
{
    const auto bearingTo = [&](float toLat, float toLon) { return RangeBearing(lat, lon, toLat, toLon).bearing; };
    const float bNW = bearingTo(chart.UpperLat, chart.LeftLon);
    const float bNE = bearingTo(chart.UpperLat, chart.rightLon);
    const float bSE = bearingTo(chart.LowerLat, chart.rightLon);
    const float bSW = bearingTo(chart.LowerLat, chart.LeftLon);
    const double tangent = std::tan(double(bearing) * kRadiansPerDegree);

    const auto shorten = [&](GeoPoint crossing, float factor) {
        const float d = RangeBearing(lat, lon, crossing.lat, crossing.lon).distance;
        if (d < length)
            length = d * factor;
    };
    const auto northSouth = [&](float edgeLat) {
        const float north = (edgeLat - lat) * 60;
        const float east = float(north * tangent);
        shorten(OffsetPosition(lat, lon, east, north), 0.99f);
    };
    const auto eastWest = [&](float edgeLon, float factor) {
        const float dx = RangeBearing(lat, lon, lat, edgeLon).distance;
        const float dn = float(dx / tangent);
        const float h = std::sqrt(dx * dx + dn * dn);
        const VectorParts parts = ResolveVector(bearing, h);
        shorten(OffsetPosition(lat, lon, parts.east, parts.north), factor);
    };

    if (bearing >= bNW || bearing <= bNE)
        northSouth(chart.UpperLat);
    if (bSE <= bearing && bearing <= bSW)
        northSouth(chart.LowerLat);
    if (bNE <= bearing && bearing <= bSE)
        eastWest(chart.rightLon, 0.99f);
    if (bSW <= bearing && bearing <= bNW)
        eastWest(chart.LeftLon, 0.999f);
}

void DrawInBoat(ChartPaintContext &context, float lat, float lon, float &heading)
{
    QPainter &dc = context.dc;
    if (heading >= 360)
        heading -= 360;
    // Before the first fix the position is 0, 0: there is no boat to draw or to report.
    if (lat == 0 && lon == 0)
        return;
    try {
        const ChartRecord &chart = CurrentChart();
        const std::optional<QPoint> onCanvas = FixOnCanvas(context, lat, lon);
        if (!onCanvas) {
            Chart().SetStatusPanelText(5, QStringLiteral("Boat out of Chart Bounds"));
            context.engine.BoatOutOfBoundsShown = true;
            return;
        }
        // Drawn again: the panel gets its own text again, which nothing else may rewrite for as
        // long as the chart stays.
        if (context.engine.BoatOutOfBoundsShown) {
            context.engine.BoatOutOfBoundsShown = false;
            Chart().UpdateStatusBar();
        }
        if (State().DebugStatusOn != 0) {
            ++context.engine.BoatDrawCount;
            Chart().SetStatusPanelText(3, QStringLiteral("Calls to Draw Boat ") +
                                              QString::number(context.engine.BoatDrawCount));
        }
        const ConfigurationRecord &config = Configuration();
        const QPoint fix = *onCanvas;
        float length = config.HeadingVectorLength;
        DistanceToChartEdge(chart, lat, lon, heading, length);
        const double k = Startup().ScreenClientHeight / 120.0;

        const VectorParts parts = ResolveVector(heading, length);
        const GeoPoint end = OffsetPosition(lat, lon, parts.east, parts.north);
        const QPoint tip = context.ToViewer(end.lat, end.lon);
        SelectSolidPen(dc, 1, kOverlayBlack);
        DrawLineDC(fix.x(), fix.y(), tip.x(), tip.y(), dc);
        RestorePen(dc);

        const QList<QPoint> outline = BoatOutline(fix.x(), fix.y(), heading, k);
        SelectHollowBrush(dc);
        SelectSolidPen(dc, config.BoatLineWidth, config.OwnBoatColour);
        DrawPolygon(dc, outline);
        RestorePen(dc);

        SelectSolidPen(dc, 1, kOverlayBlack);
        DrawRing(dc, fix, 4);
        RestorePen(dc);
    } catch (const std::exception &) {
        Chart().SetStatusPanelText(5, QStringLiteral("Draw in Boat Error"));
    }
}

void DrawRangeCircles(ChartPaintContext &context, float lat, float lon)
{
    const ConfigurationRecord &config = Configuration();
    if (!InsideChart(lat, lon) || config.ShowRangeRings != -1)
        return;
    QPainter &dc = context.dc;
    const struct {
        float range;
        int32_t colour;
    } rings[] = {{config.HorizonRangeRing, kOverlayRed},
                 {config.VHFRangeRing, kOverlayBlack},
                 {config.RadarRangeRing, kOverlayBlue}};
    for (const auto &ring : rings) {
        const QPoint fix = context.ToViewer(lat, lon);
        // The range measured on the chart's vertical scale at the fix.
        const GeoPoint north = OffsetPosition(lat, lon, 0, ring.range);
        const QPoint top = context.ToViewer(north.lat, north.lon);
        SelectSolidPen(dc, 1, ring.colour);
        DrawRing(dc, fix, std::abs(fix.y() - top.y()));
        RestorePen(dc);
    }
}

} // namespace velmora
