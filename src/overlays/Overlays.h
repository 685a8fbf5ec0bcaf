#pragma once
// The overlay painters and the geometry they draw. Each painter draws one layer of the repaint
// pass over the chart view; the geometry functions are split out so the shapes can be checked
// without a screen.

#include "chart/ChartPainters.h"
#include "overlays/OverlayFrame.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QPainter;

namespace velmora {

struct ChartRecord;

// ---- Route overlays -------------------------------------------------------------------------

// Route points with their marks ("Start", names or "Waypoint <i>") and, when wind over the route
// is on, the wind at each drawn point.
void DrawRoute(ChartPaintContext &context);
// A black line for every leg, not culled.
void DrawRouteConnections(ChartPaintContext &context);
// The predicted course over ground, its six-step circles and the animation marker.
void DrawCOG(ChartPaintContext &context);
// The course-over-ground points stored with each calculated leg.
void DrawConstructionVectors(ChartPaintContext &context);

// ---- Cursor and dividers --------------------------------------------------------------------

// Touch mode's cross and square at the stored cursor.
void DrawCursor(ChartPaintContext &context);
// The lines of the cross, in drawing order, and the square's closed outline.
QList<OverlayLine> CursorCrossLines(int32_t cx, int32_t cy, int32_t width, int32_t height);
QList<QPoint> CursorSquare(int32_t cx, int32_t cy);
// A ring around a position, solid pen of width 1.
void DrawCircle(ChartPaintContext &context, float lat, float lon, int32_t radius, int32_t colour);
// The mouse-mode dividers between DividerRefPoint and DividerEndPoint.
void DrawDividers(ChartPaintContext &context, int32_t radius);
// "12.3nm@005°T".
QString DividerLabel(float range, float bearing);

// ---- Ports and chart boundaries -------------------------------------------------------------

void DrawPorts(ChartPaintContext &context);
// The port diamond around a client point and its "T" (bar, then stem).
QList<QPoint> PortDiamond(QPoint at);
std::array<OverlayLine, 2> PortLetter(const QList<QPoint> &diamond);
void DrawChartBoundaries(ChartPaintContext &context);
// "2675 [45]"; the caller trims.
QString ChartBoundaryLabel(const ChartRecord &chart);

// ---- Waypoint symbols -----------------------------------------------------------------------

void DrawWaypointShapes(ChartPaintContext &context);

// How a symbol code is drawn: 1, 2 or 3 bands, top band first.
struct BuoySymbol {
    int bands = 1;
    std::array<int32_t, 3> colours{};
};
// The code is cut at NUL, trimmed and compared in upper case; an unknown code gives one band in
// `waypointColour`.
BuoySymbol BuoySymbolForCode(const QString &sym, int32_t waypointColour);

// Band outlines of the three symbol forms at a client point for size s, bottom band first.
QList<QPoint> BuoyOutline(int32_t x, int32_t y, int32_t s);
std::array<QList<QPoint>, 2> BuoyTwoBands(int32_t x, int32_t y, int32_t s);   // lower, upper
std::array<QList<QPoint>, 3> BuoyThreeBands(int32_t x, int32_t y, int32_t s); // bottom, middle, top

// ---- Own boat ------------------------------------------------------------------------------

// The boat at a fix, turned to `heading`; a heading of 360 or more is reduced by 360 in place.
// Nothing at 0, 0, the position before the first fix. The boat is drawn when its fix falls on
// the chart image or on the margin the view draws beside it at the zoom in force, whether that
// place is on screen or scrolled out of it. Any other fix is not drawn, and status panel 5 says
// "Boat out of Chart Bounds" until a fix is drawn again, which rebuilds the status bar.
void DrawInBoat(ChartPaintContext &context, float lat, float lon, float &heading);
// The six outline vertices P0..P5 of the boat at a client point; k is the outline unit.
QList<QPoint> BoatOutline(int32_t xc, int32_t yc, float heading, double k);
// Horizon, VHF and radar range circles around a fix inside the chart.
void DrawRangeCircles(ChartPaintContext &context, float lat, float lon);
// Cuts `length` (nautical miles) so that a line from the position along `bearing` stops short of
// the chart's edges.
void DistanceToChartEdge(const ChartRecord &chart, float lat, float lon, float bearing, float &length);

// ---- Wrecks, obstructions and dive sites ----------------------------------------------------

// A dive site of the user's own database as the chart draws it.
struct UserSiteMark {
    QString name;
    float lat = 0;
    float lon = 0;
};
// The user's dive sites at 1 to the last index (0 holds none). Until the dive-site database is
// read into the program there are none.
using UserSitesSource = std::function<QList<UserSiteMark>()>;
void SetUserSitesSource(UserSitesSource source);

void DrawUserSites(ChartPaintContext &context);
void DrawWrecks(ChartPaintContext &context);
void DrawObstructions(ChartPaintContext &context);
// The wreck boat (halfWidth 3) or dive-site triangle (halfWidth 6) around a client point.
QList<QPoint> WreckOutline(QPoint centre, float orientation, int32_t halfWidth, bool boat);

// ---- Wind ----------------------------------------------------------------------------------

void DrawInWind(ChartPaintContext &context, float lat, float lon, float direction);
struct WindSymbolPoints {
    QPoint upwind, downwind, sectorA, sectorB;
};
// The four points of the wind symbol at a client point; arm length L, closest sailing angle C.
WindSymbolPoints WindSymbol(QPoint centre, float direction, double armLength, float closestAngle);

struct BarbCounts {
    int16_t pennants = 0;
    int16_t full = 0;
    int16_t half = 0;
    int16_t total() const { return int16_t(pennants + full + half); }
};
BarbCounts BarbCountsFor(float speed);
// Lines of a wind barb in drawing order: shaft, head lines (when drawHead), full barbs, half
// barbs. Empty when tail and head coincide.
QList<OverlayLine> WindBarbLines(float x1, float y1, float x2, float y2, float headSize, int16_t drawHead,
                                 float spacing, BarbCounts counts);
// "15kn @ 292°T".
QString WindLabel(float speed, float direction);

// The entered wind at every whole and half degree inside the chart, from the wind settings'
// speed and direction texts read whole as the wind windows read them ("13,5" is 13.5 kn); a
// text that is no number draws no grid.
void DrawManualWindGrid(ChartPaintContext &context);
// The records of the wind work file in the prediction time's 3-hour slot (DayFractionToSlot of
// the wind subsystem). A missing work file draws nothing and is not created.
void DrawGribWindGrid(ChartPaintContext &context);

// ---- Hazard area ----------------------------------------------------------------------------

// HazardArea as one closed polygon: outline in the own-boat width and colour, hatched inside in
// the hazard colour when the hazard fill is on. Every point is a vertex; the empty form draws
// nothing. No command of the program runs it (see InstallOverlayPainters).
void DrawInHazards(ChartPaintContext &context);

} // namespace velmora
