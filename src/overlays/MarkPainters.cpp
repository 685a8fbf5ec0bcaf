// The touch cursor, the dividers, tide ports, chart boundaries, waypoint symbols, wrecks,
// obstructions and dive sites.

#include "overlays/Overlays.h"

#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "chart/ReadDataBases.h"
#include "core/PolyDeclares.h"
#include "platform/FixedRecord.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"
#include "records/GpxModel.h"
#include "records/ProgramState.h"
#include "tides/HarmonicConstants.h"

#include <QPainter>
#include <optional>
#include <cmath>
#include <cstdlib>

namespace velmora {

namespace {

// Degrees to radians, used by WreckOutline for the orientation and bow angles.
constexpr double kRadiansPerDegree = 0.017453293;
// Height of an equilateral triangle of side 1, so a buoy side that rises kHalfSqrt3 * s while
// moving out s / 2 slopes at 60 degrees.
constexpr double kHalfSqrt3 = 0.866025;
// Greys in the configuration's 0x00BBGGRR form: kGrey dashes chart boundaries and kLightGrey fills
// the port diamonds.
constexpr int32_t kGrey = 0x808080;
constexpr int32_t kLightGrey = 0xC0C0C0;

} // namespace

// ---- Cursor and dividers --------------------------------------------------------------------

QList<OverlayLine> CursorCrossLines(int32_t cx, int32_t cy, int32_t width, int32_t height)
{
    // Four arms of a full-view cross, leaving 10 pixels clear on each side of the cursor; with cx
    // 100 and cy 50 the vertical arm runs to (100, 40) and resumes at (100, 60).
    return {{{cx, 0}, {cx, cy - 10}},
            {{cx, cy + 10}, {cx, height}},
            {{0, cy}, {cx - 10, cy}},
            {{cx + 10, cy}, {width, cy}}};
}

QList<QPoint> CursorSquare(int32_t cx, int32_t cy)
{
    // A 30-pixel square centred on the cursor, its first corner repeated as the fifth point; at
    // (100, 50) it spans x 85 to 115 and y 35 to 65.
    return {{cx - 15, cy - 15}, {cx + 15, cy - 15}, {cx + 15, cy + 15}, {cx - 15, cy + 15}, {cx - 15, cy - 15}};
}

void DrawCursor(ChartPaintContext &context)
{
    QPainter &dc = context.dc;
    const ConfigurationRecord &config = Configuration();
    // The dashed one-pixel cross goes first, then the hollow brush keeps the solid two-pixel
    // square from covering the chart inside it.
    SelectDashPen(dc, 1, kOverlayRed);
    for (const OverlayLine &line : CursorCrossLines(config.CursorX, config.CursorY, context.ViewerWidthPx,
                                                    context.ViewerHeightPx))
        DrawLineDC(line.from.x(), line.from.y(), line.to.x(), line.to.y(), dc);
    RestorePen(dc);
    SelectHollowBrush(dc);
    SelectSolidPen(dc, 2, kOverlayRed);
    DrawPolygon(dc, CursorSquare(config.CursorX, config.CursorY));
    RestorePen(dc);
}

void DrawCircle(ChartPaintContext &context, float lat, float lon, int32_t radius, int32_t colour)
{
    QPainter &dc = context.dc;
    const QPoint at = context.ToViewer(lat, lon);
    SelectSolidPen(dc, 1, colour);
    DrawRing(dc, at, radius);
    RestorePen(dc);
}

QString DividerLabel(float range, float bearing)
{
    return FormatFixed(range, 1, 1) + QStringLiteral("nm@") + FormatFixed(bearing, 3, 0) + QStringLiteral("°T");
}

void DrawDividers(ChartPaintContext &context, int32_t radius)
{
    QPainter &dc = context.dc;
    const ProgramState &state = State();
    // The end point carries the label and a blue ring, and the reference point a red ring, both of
    // the same radius.
    const QPoint end = context.ToViewer(state.DividerEndLat, state.DividerEndLon);
    const QPoint ref = context.ToViewer(state.DividerRefLat, state.DividerRefLon);
    SelectSolidPen(dc, 1, kOverlayRed);
    DrawLineDC(end.x(), end.y(), ref.x(), ref.y(), dc);
    // The label shows only for a range strictly between 0 and 3000; a zero range or one of 3000 or
    // more draws the line and rings without text.
    if (0 < state.DividerRange && state.DividerRange < 3000)
        DrawLabel(dc, DividerLabel(state.DividerRange, state.DividerBearing), end.x(), end.y(),
                  Configuration().AnimationFontSize, kOverlayBlack);
    DrawRing(dc, ref, radius);
    RestorePen(dc);
    SelectSolidPen(dc, 1, kOverlayBlue);
    DrawRing(dc, end, radius);
    RestorePen(dc);
}

// ---- Ports and chart boundaries -------------------------------------------------------------

QList<QPoint> PortDiamond(QPoint at)
{
    // Four corners 8 pixels from the port, in order top, right, bottom, left; for a port at (100,
    // 100) they are (100, 92), (108, 100), (100, 108) and (92, 100).
    return {{at.x(), at.y() - 8}, {at.x() + 8, at.y()}, {at.x(), at.y() + 8}, {at.x() - 8, at.y()}};
}

std::array<OverlayLine, 2> PortLetter(const QList<QPoint> &d)
{
    // A bar 6 pixels under the top corner and a stem from its middle to 4 pixels above the bottom
    // corner; for the diamond at (100, 100) the bar runs (96, 98) to (104, 98) and the stem (100,
    // 98) to (100, 104).
    const int32_t barY = d[0].y() + 6;
    const QPoint barFrom(RoundPixel((d[0].x() + d[3].x()) / 2.0), barY);
    const QPoint barTo(RoundPixel(d[0].x() + (d[0].x() - d[3].x()) / 2.0), barY);
    const QPoint stemFrom(RoundPixel((barFrom.x() + barTo.x()) / 2.0), barY);
    const QPoint stemTo(d[2].x(), d[2].y() - 4);
    return {OverlayLine{barFrom, barTo}, OverlayLine{stemFrom, stemTo}};
}

namespace {

void DrawPortSymbol(QPainter &dc, const QList<QPoint> &diamond)
{
    // The brush is set straight on the painter and stays light grey after the symbol, so later
    // filled shapes must select their own brush.
    dc.setBrush(ColourFromBgr(kLightGrey));
    SelectSolidPen(dc, 2, kOverlayBlack);
    DrawPolygon(dc, diamond);
    RestorePen(dc);
    SelectSolidPen(dc, 1, kOverlayBlack);
    for (const OverlayLine &line : PortLetter(diamond))
        DrawLineDC(line.from.x(), line.from.y(), line.to.x(), line.to.y(), dc);
    RestorePen(dc);
}

} // namespace

void DrawPorts(ChartPaintContext &context)
{
    try {
        const QList<PortListEntry> &ports = PortList();
        // Entry 0 is never drawn, because the loop starts at 1.
        const int upper = int(ports.size()) - 1;
        for (int i = 1; i <= upper; ++i) {
            const PortListEntry &port = ports[i];
            // The strict chart test runs before projection, and the viewer test keeps diamonds at
            // points outside the view from being drawn.
            if (!InsideChart(port.Latitude, port.Longitude))
                continue;
            const QPoint at = context.ToViewer(port.Latitude, port.Longitude);
            if (InsideViewer(context, at))
                DrawPortSymbol(context.dc, PortDiamond(at));
        }
    } catch (const std::exception &) {
    }
}

QString ChartBoundaryLabel(const ChartRecord &chart)
{
    // The chart number, then its rank in brackets, as "1234 [2]"; the caller trims the result.
    return chart.chartNumber + QStringLiteral(" [") + QString::number(chart.rank) + QStringLiteral("]");
}

void DrawChartBoundaries(ChartPaintContext &context)
{
    QPainter &dc = context.dc;
    const ConfigurationRecord &config = Configuration();
    const ChartRecord &current = CurrentChart();
    for (const ChartRecord &chart : ChartCatalogue()) {
        // One chart with an unusable calibration does not stop the others.
        try {
            const int32_t xl = LonToX(chart.LeftLon);
            const int32_t yb = LatToY(chart.LowerLat);
            const int32_t xr = LonToX(chart.rightLon);
            const int32_t yt = LatToY(chart.UpperLat);
            const QPoint lowerLeft = context.view.ImageToViewer(QPoint(xl, yb));
            const QPoint upperRight = context.view.ImageToViewer(QPoint(xr, yt));
            // Half the current chart's pixel width, signed. With LeftPixels 0 and RightPixels 4000
            // it is -2000, so a chart is drawn only when its left edge is right of -2000, its
            // right edge is left of 6000, yt is at least 0 and yb is below LowerPixels.
            const int32_t h = RoundPixel((double(current.LeftPixels) - current.RightPixels) / 2);
            if (!(xr < current.RightPixels + std::abs(h) && xl > h && yt >= 0 && yb < current.LowerPixels))
                continue;
            const int32_t cxL = lowerLeft.x(), cyB = lowerLeft.y(), cxR = upperRight.x(), cyT = upperRight.y();
            SelectHollowBrush(dc);
            SelectDashPen(dc, 2, kGrey);
            DrawPolygon(dc, {{cxL, cyT}, {cxR, cyT}, {cxR, cyB}, {cxL, cyB}, {cxL, cyT}});
            RestorePen(dc);
            // Names show only when ChartNameOnBoundaries is -1, in 16-pixel text placed 5 pixels
            // right of and 15 pixels above the lower-left corner.
            if (config.ChartNameOnBoundaries == -1)
                DrawLabel(dc, ChartBoundaryLabel(chart).trimmed(), cxL + 5, cyB - 15, 16, config.StreamFontColour);
        } catch (const std::exception &) {
        }
    }
}

// ---- Waypoint symbols -----------------------------------------------------------------------

BuoySymbol BuoySymbolForCode(const QString &sym, int32_t waypointColour)
{
    constexpr int32_t red = 255, green = 65280, black = 0, orange = 37119, yellow = 65535, white = 16777215,
                      grey = 12632256;
    struct Entry {
        const char16_t *code;
        int bands;
        // Band colours run from the top band down; entries with fewer bands leave the remaining
        // colours 0.
        std::array<int32_t, 3> colours;
    };
    static const Entry kTable[] = {
        {u"R", 1, {red}},         {u"RED", 1, {red}},       {u"G", 1, {green}},      {u"GREEN", 1, {green}},
        {u"B", 1, {black}},       {u"BLACK", 1, {black}},   {u"O", 1, {orange}},     {u"ORANGE", 1, {orange}},
        {u"Y", 1, {yellow}},      {u"YELLOW", 1, {yellow}}, {u"W", 1, {white}},      {u"WHITE", 1, {white}},
        {u"GRAY", 1, {grey}},     {u"GREY", 1, {grey}},     {u"WB", 2, {white, black}}, {u"BW", 2, {black, white}},
        {u"RG", 2, {red, green}}, {u"GR", 2, {green, red}}, {u"RW", 2, {red, white}}, {u"WR", 2, {white, red}},
        {u"WG", 2, {white, green}}, {u"GW", 2, {green, white}}, {u"YB", 2, {yellow, black}},
        {u"BY", 2, {black, yellow}}, {u"YBY", 3, {yellow, black, yellow}}, {u"BYB", 3, {black, yellow, black}},
        {u"WRW", 3, {white, red, white}}, {u"OWO", 3, {orange, white, orange}}, {u"BRB", 3, {black, red, black}},
    };
    // The code passes through TrimAtNul, is trimmed and upper-cased before lookup, so " yby "
    // matches "YBY".
    const QString code = TrimAtNul(sym).trimmed().toUpper();
    for (const Entry &entry : kTable) {
        if (code == QStringView(entry.code))
            return {entry.bands, entry.colours};
    }
    // An unknown or empty code gives one band in the waypoint colour.
    return {1, {waypointColour, waypointColour, waypointColour}};
}

QList<QPoint> BuoyOutline(int32_t x, int32_t y, int32_t s)
{
    // From the base up: a base s wide centred on x, sides spreading s / 2 at 60 degrees, vertical
    // sides s high, and a top s wide reached at 45 degrees; with x 100, y 100 and s 10 the points
    // are (95, 100), (105, 100), (110, 91), (110, 81), (105, 76), (95, 76), (90, 81), (90, 91).
    const QPoint p0(RoundPixel(x - s / 2.0), y);
    const QPoint p1(p0.x() + s, y);
    const QPoint p2(RoundPixel(p1.x() + 0.5 * s), RoundPixel(y - kHalfSqrt3 * s));
    const QPoint p3(p2.x(), p2.y() - s);
    const QPoint p4(p1.x(), RoundPixel(p3.y() - s / 2.0));
    const QPoint p5(p0.x(), p4.y());
    const QPoint p6(RoundPixel(p0.x() - 0.5 * s), p3.y());
    const QPoint p7(RoundPixel(p0.x() - 0.5 * s), RoundPixel(y - kHalfSqrt3 * s));
    return {p0, p1, p2, p3, p4, p5, p6, p7};
}

std::array<QList<QPoint>, 2> BuoyTwoBands(int32_t x, int32_t y, int32_t s)
{
    // The lower band widens from s to 2s over 0.866s + s / 2, and the upper band narrows back to s
    // over s; with x 100, y 100 and s 10 the bands meet at y 86 and the top lies at y 76.
    const QPoint q0(RoundPixel(x - s / 2.0), y);
    const QPoint q1(q0.x() + s, y);
    const QPoint q2(RoundPixel(q1.x() + 0.5 * s), RoundPixel(y - kHalfSqrt3 * s - s / 2.0));
    const QPoint q3(RoundPixel(q0.x() - 0.5 * s), RoundPixel(y - kHalfSqrt3 * s - s / 2.0));
    return {QList<QPoint>{q0, q1, q2, q3}, QList<QPoint>{q3, q2, {q1.x(), q3.y() - s}, {q0.x(), q3.y() - s}}};
}

std::array<QList<QPoint>, 3> BuoyThreeBands(int32_t x, int32_t y, int32_t s)
{
    // A lower trapezoid up to y - 0.866s, a middle rectangle s high and an upper trapezoid
    // narrowing to width s; with x 100, y 100 and s 10 the joins lie at y 91 and 81 and the top at
    // y 71.
    const QPoint b0(RoundPixel(x - s / 2.0), y);
    const QPoint b1(b0.x() + s, y);
    const QPoint b2(RoundPixel(b1.x() + 0.5 * s), RoundPixel(y - kHalfSqrt3 * s));
    const QPoint b3(RoundPixel(b0.x() - 0.5 * s), RoundPixel(y - kHalfSqrt3 * s));
    const QPoint m2(b2.x(), b2.y() - s);
    const QPoint m3(b3.x(), b2.y() - s);
    return {QList<QPoint>{b0, b1, b2, b3}, QList<QPoint>{b3, b2, m2, m3},
            QList<QPoint>{m3, m2, {b1.x(), m3.y() - s}, {b0.x(), m3.y() - s}}};
}

namespace {

void DrawBand(QPainter &dc, const QList<QPoint> &band, int32_t colour, int16_t fill, int16_t lineWidth)
{
    // Any nonzero fill gives a solid brush, since fillMode -1 selects solid. The pen takes the
    // band colour too, so filled bands show no separate outline.
    if (fill != 0)
        SelectFillBrush(dc, -1, 0, colour);
    else
        SelectHollowBrush(dc);
    SelectSolidPen(dc, lineWidth, colour);
    DrawPolygon(dc, band);
    RestorePen(dc);
    SelectHollowBrush(dc);
}

void DrawPositionMark(QPainter &dc, QPoint at)
{
    SelectSolidPen(dc, 1, kOverlayRed);
    DrawRing(dc, at, 4);
    RestorePen(dc);
}

void DrawBuoySymbol(QPainter &dc, QPoint at, const BuoySymbol &symbol, int16_t fill, int16_t s, int16_t lineWidth)
{
    // A failing symbol ends alone; its labels still follow.
    try {
        // Bands are drawn middle, bottom, then top, and colour 0 goes to the top band, so "YBY"
        // paints yellow top and bottom around a black middle; the red position ring is drawn
        // before the top band.
        if (symbol.bands == 3) {
            const auto bands = BuoyThreeBands(at.x(), at.y(), s);
            DrawBand(dc, bands[1], symbol.colours[1], fill, lineWidth);
            DrawBand(dc, bands[0], symbol.colours[2], fill, lineWidth);
            DrawPositionMark(dc, at);
            DrawBand(dc, bands[2], symbol.colours[0], fill, lineWidth);
        } else if (symbol.bands == 2) {
            const auto bands = BuoyTwoBands(at.x(), at.y(), s);
            DrawBand(dc, bands[0], symbol.colours[1], fill, lineWidth);
            DrawPositionMark(dc, at);
            DrawBand(dc, bands[1], symbol.colours[0], fill, lineWidth);
        } else {
            DrawBand(dc, BuoyOutline(at.x(), at.y(), s), symbol.colours[0], fill, lineWidth);
            DrawPositionMark(dc, at);
        }
    } catch (const std::exception &) {
        // A throw may leave a band's fill brush selected, so it is reset before the waypoint's
        // labels are drawn.
        SelectHollowBrush(dc);
    }
}

} // namespace

void DrawWaypointShapes(ChartPaintContext &context)
{
    QPainter &dc = context.dc;
    const ConfigurationRecord &config = Configuration();
    try {
        const QList<GpxWaypoint> &waypoints = ChartGpxSet().waypoints;
        const int upper = int(waypoints.size()) - 1;
        // Lists of zero or one entry draw nothing.
        if (upper < 1)
            return;
        // The list's empty last element is visited too; at 0, 0 it is culled on any chart
        // that does not hold that point.
        for (int i = 0; i <= upper; ++i) {
            const GpxWaypoint &w = waypoints[i];
            if (!InsideChart(w.lat, w.lon))
                continue;
            const QPoint at = context.ToViewer(w.lat, w.lon);
            if (!InsideViewer(context, at))
                continue;
            DrawBuoySymbol(dc, at, BuoySymbolForCode(w.sym, config.WaypointColour), config.WaypointFilled,
                           config.WaypointSize, config.WaypointLineWidth);
            // The name goes 4 pixels below the point and the description 14 pixels below, the
            // latter only when something is left after TrimAtNul.
            DrawLabel(dc, TrimAtNul(w.name).trimmed(), at.x(), at.y() + 4, config.WaypointTextSize,
                      config.WaypointTextColour);
            const QString desc = TrimAtNul(w.desc);
            if (!desc.isEmpty())
                DrawLabel(dc, desc.trimmed(), at.x(), at.y() + 14, config.WaypointTextSize, config.WaypointTextColour);
        }
    } catch (const std::exception &) {
    }
}

// ---- Wrecks, obstructions and dive sites ----------------------------------------------------

namespace {

UserSitesSource &UserSitesFeed()
{
    // A function-local static, so SetUserSitesSource replaces the source for every later repaint.
    static UserSitesSource source;
    return source;
}

// The half width of wreck symbols, doubled for user sites, and the unit WreckOutline scales its
// boat sides and bow by.
constexpr int32_t kSymbolUnit = 3;

// Whether a symbol at a client point can show anything in the view: the shapes reach 30 pixels
// from their point at most, a label runs right and down from it. Dense lists at high zoom lie
// mostly off the view, where drawing only to be clipped costs more than the test.
bool CanShow(const ChartPaintContext &context, QPoint at, int32_t textSize)
{
    constexpr int kShapeReach = 30;
    constexpr int kLongestLabel = 2000;
    // With textSize 12, a point passes when x lies between -2030 and width + 30 and y between -42
    // and height + 30, all exclusive.
    return at.x() < context.ViewerWidthPx + kShapeReach && at.y() < context.ViewerHeightPx + kShapeReach &&
           at.y() > -kShapeReach - textSize && at.x() > -kShapeReach - kLongestLabel;
}

// Where a mark of the list stands in the view; nothing when it is off the chart or cannot show.
std::optional<QPoint> MarkPosition(ChartPaintContext &context, float lat, float lon)
{
    if (!InsideChart(lat, lon))
        return std::nullopt;
    const QPoint at = context.ToViewer(lat, lon);
    if (!CanShow(context, at, Configuration().WaypointTextSize))
        return std::nullopt;
    return at;
}

// A wreck-like symbol: filled or hollow, outlined with the wreck pen.
void DrawMarkPolygon(QPainter &dc, const QList<QPoint> &shape, int16_t fill, int32_t fillColour, int32_t outline)
{
    // Unlike DrawBand, only a fill of exactly -1 gives a solid brush; any other value draws
    // hollow.
    if (fill == -1)
        SelectFillBrush(dc, -1, 0, fillColour);
    else
        SelectHollowBrush(dc);
    SelectSolidPen(dc, Configuration().WreckLineWidth, outline);
    DrawPolygon(dc, shape);
    RestorePen(dc);
    SelectHollowBrush(dc);
}

// Both symbols end alone on a fault; the list goes on.
void DrawInWreck(ChartPaintContext &context, int16_t fill, int32_t outline, int32_t fillColour, float lat, float lon,
                 float orientation, const QString &name)
{
    QPainter &dc = context.dc;
    const ConfigurationRecord &config = Configuration();
    try {
        const std::optional<QPoint> at = MarkPosition(context, lat, lon);
        if (!at)
            return;
        DrawMarkPolygon(dc, WreckOutline(*at, orientation, kSymbolUnit, true), fill, fillColour, outline);
        // Names containing "UNK" in upper case are never labelled, and other names are labelled
        // only when ShowWreckNames is -1.
        if (config.ShowWreckNames == -1 && !name.contains(QStringLiteral("UNK"), Qt::CaseSensitive))
            DrawLabel(dc, name.trimmed(), at->x(), at->y(), config.WaypointTextSize, config.LabelTextColour);
    } catch (const std::exception &) {
        SelectHollowBrush(dc);
    }
}

void DrawInUserSite(ChartPaintContext &context, int16_t fill, int32_t outline, int32_t fillColour, float lat,
                    float lon, float orientation, const QString &name)
{
    QPainter &dc = context.dc;
    const ConfigurationRecord &config = Configuration();
    try {
        const std::optional<QPoint> at = MarkPosition(context, lat, lon);
        if (!at)
            return;
        // When WreckAsBoat is -1, the outline without boat sides is drawn at twice the wreck half
        // width; any other value draws a ring of radius 5.
        if (config.WreckAsBoat == -1) {
            DrawMarkPolygon(dc, WreckOutline(*at, orientation, 2 * kSymbolUnit, false), fill, fillColour, outline);
        } else {
            SelectSolidPen(dc, config.WreckLineWidth, outline);
            DrawRing(dc, *at, 5);
            RestorePen(dc);
        }
        if (config.ShowWreckNames == -1)
            DrawLabel(dc, name.trimmed(), at->x(), at->y(), config.WaypointTextSize, config.LabelTextColour);
    } catch (const std::exception &) {
        SelectHollowBrush(dc);
    }
}

void DrawObstructionMark(ChartPaintContext &context, float lat, float lon, const QString &name)
{
    QPainter &dc = context.dc;
    const ConfigurationRecord &config = Configuration();
    try {
        const std::optional<QPoint> at = MarkPosition(context, lat, lon);
        if (!at)
            return;
        // Obstructions are rings of radius 5 in their own pen, with no fill brush to reset on
        // failure.
        SelectSolidPen(dc, config.ObstructionLineWidth, config.ObstructionColour);
        DrawRing(dc, *at, 5);
        RestorePen(dc);
        if (config.ShowObstructionDetails == -1)
            DrawLabel(dc, name.trimmed(), at->x(), at->y(), config.WaypointTextSize, config.WaypointTextColour);
    } catch (const std::exception &) {
    }
}

} // namespace

void SetUserSitesSource(UserSitesSource source) { UserSitesFeed() = std::move(source); }

QList<QPoint> WreckOutline(QPoint centre, float orientation, int32_t halfWidth, bool boat)
{
    // p1 and p5 lie halfWidth pixels either side of the centre along the orientation, and p3 lies
    // 12 pixels out at 90 degrees less; with boat set, p2 and p4 are p1 and p5 pushed 6 pixels the
    // same way. With orientation 60, halfWidth 3 and centre (100, 100) this gives p1 (98, 97), p5
    // (102, 103), p2 (103, 94), p4 (107, 100) and p3 (110, 94).
    const double cx = centre.x(), cy = centre.y();
    const double s = kSymbolUnit;
    const double theta = double(orientation) * kRadiansPerDegree;
    double bowAngle = double(orientation) - 90;
    if (bowAngle > 360)
        bowAngle -= 360;
    const double psi = bowAngle * kRadiansPerDegree;
    const double w = halfWidth;
    const QPoint p1(RoundPixel(cx + w * std::cos(theta + kPi)), RoundPixel(cy + w * std::sin(theta + kPi)));
    const QPoint p5(RoundPixel(cx - w * std::cos(theta + kPi)), RoundPixel(cy - w * std::sin(theta + kPi)));
    // Without boat, p2 and p4 repeat p1 and p5, so the polygon is the triangle p1, p3, p5 with the
    // centre on its base.
    QPoint p2 = p1, p4 = p5;
    if (boat) {
        p2 = QPoint(RoundPixel(p1.x() + 2 * s * std::cos(theta - kPi / 2)),
                    RoundPixel(p1.y() + 2 * s * std::sin(theta - kPi / 2)));
        p4 = QPoint(RoundPixel(p5.x() + 2 * s * std::cos(theta - kPi / 2)),
                    RoundPixel(p5.y() + 2 * s * std::sin(theta - kPi / 2)));
    }
    const QPoint p3(RoundPixel(cx + 4 * s * std::cos(psi)), RoundPixel(cy + 4 * s * std::sin(psi)));
    return {centre, p1, p2, p3, p4, p5};
}

void DrawWrecks(ChartPaintContext &context)
{
    const ConfigurationRecord &config = Configuration();
    try {
        const QList<WreckRecord> &wrecks = ChartWrecks();
        // Entry 0 is skipped, and only records whose IsWreck is -1 are drawn, all at orientation
        // 60.
        for (qsizetype i = 1; i < wrecks.size(); ++i) {
            const WreckRecord &w = wrecks[i];
            if (w.IsWreck == -1 && InsideChart(w.latitude, w.longitude))
                DrawInWreck(context, config.FillWrecks, config.WreckLineColour, config.WreckColour, w.latitude,
                            w.longitude, 60, w.name);
        }
    } catch (const std::exception &) {
    }
}

void DrawObstructions(ChartPaintContext &context)
{
    try {
        const QList<WreckRecord> &wrecks = ChartWrecks();
        for (qsizetype i = 1; i < wrecks.size(); ++i) {
            const WreckRecord &w = wrecks[i];
            // Only records whose IsWreck is 0 count as obstructions; records with any other value
            // are drawn by neither this function nor DrawWrecks.
            if (w.IsWreck == 0 && InsideChart(w.latitude, w.longitude))
                DrawObstructionMark(context, w.latitude, w.longitude, w.name);
        }
    } catch (const std::exception &) {
    }
}

void DrawUserSites(ChartPaintContext &context)
{
    const ConfigurationRecord &config = Configuration();
    try {
        // A source that tests false draws nothing; otherwise it is called afresh at every repaint.
        if (!UserSitesFeed())
            return;
        const QList<UserSiteMark> sites = UserSitesFeed()();
        // Entry 0 is skipped; sites use the wreck fill setting, the dive-site colours and
        // orientation 0.
        for (qsizetype i = 1; i < sites.size(); ++i) {
            const UserSiteMark &site = sites[i];
            if (InsideChart(site.lat, site.lon))
                DrawInUserSite(context, config.FillWrecks, config.DiveSiteLineColour, config.DiveSiteColour, site.lat,
                               site.lon, 0, site.name);
        }
    } catch (const std::exception &) {
    }
}

} // namespace velmora
