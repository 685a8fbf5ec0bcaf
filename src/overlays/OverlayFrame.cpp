/*
 * Holds the drawing helpers every overlay painter uses on the chart view's painter. The brush
 * selectors leave their brush selected for whatever the caller draws next, whereas DrawRing and
 * DrawArrow put back the brush or pen they change. ArrowLines only computes geometry, which
 * DrawArrow stamps as one batch of lines under a pen of its own. DrawLabel keeps a static cache of
 * fonts keyed by cell height, shared by every call.
 */
#include "overlays/OverlayFrame.h"

#include "chart/GeoTiffChartDeclares.h"
#include "chart/SymbolCache.h"
#include "core/PolyDeclares.h"
#include "platform/Numeric.h"

#include <QBrush>
#include <QHash>
#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace velmora {

bool InsideChart(const ChartRecord &chart, float lat, float lon)
{
    return chart.LeftLon < lon && lon < chart.rightLon && chart.LowerLat < lat && lat < chart.UpperLat;
}

// Tests against CurrentChart() on every call.
bool InsideChart(float lat, float lon) { return InsideChart(CurrentChart(), lat, lon); }

bool InsideViewer(const ChartPaintContext &context, QPoint at)
{
    return 1 <= at.x() && at.x() < context.ViewerWidthPx && 1 <= at.y() && at.y() < context.ViewerHeightPx;
}

int32_t RoundPixel(double value) { return ToInt32(value); }

void SelectFillBrush(QPainter &dc, int16_t fillMode, int16_t hatchStyle, int32_t colour)
{
    if (fillMode == -1) {
        dc.setBrush(QBrush(ColourFromBgr(colour), Qt::SolidPattern));
        return;
    }
    static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,  Qt::VerPattern,   Qt::FDiagPattern,
                                                  Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // Hatch styles outside 0 to 5 fall back to horizontal, so style 7 hatches like style 0.
    const Qt::BrushStyle style = hatchStyle >= 0 && hatchStyle <= 5 ? kHatches[hatchStyle] : Qt::HorPattern;
    dc.setBrush(QBrush(ColourFromBgr(colour), style));
}

void SelectHollowBrush(QPainter &dc) { dc.setBrush(Qt::NoBrush); }

void DrawPolygon(QPainter &dc, const QList<QPoint> &vertices)
{
    if (!vertices.isEmpty())
        StampPolygon(dc, QPolygon(vertices));
}

void DrawRing(QPainter &dc, QPoint centre, int32_t radius)
{
    // The caller's brush is saved and put back, so a ring stays an outline even under a fill
    // brush.
    const QBrush brush = dc.brush();
    dc.setBrush(Qt::NoBrush);
    StampEllipse(dc, QRect(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius));
    dc.setBrush(brush);
}

QList<OverlayLine> ArrowLines(float x1, float y1, float x2, float y2, float headSize, int16_t drawHead,
                              int16_t featherCount, float spacing)
{
    QList<OverlayLine> lines;
    // Equal ends would make length 0 and the unit vector a division by zero, so they return no
    // lines.
    if (x1 == x2 && y1 == y2)
        return lines;
    const int32_t X1 = RoundPixel(x1), Y1 = RoundPixel(y1), X2 = RoundPixel(x2), Y2 = RoundPixel(y2);
    lines.append({{X1, Y1}, {X2, Y2}});
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double ux = dx / length;
    const double uy = dy / length;
    // With one chevron or none the step is 0, so a single chevron sits at the tail.
    const double sx = featherCount > 1 ? ux * spacing : 0.0;
    const double sy = featherCount > 1 ? uy * spacing : 0.0;
    const double h = headSize;
    // Barbs point back from the tip at 45 degrees either side; for a shaft along +x (ux 1, uy 0)
    // with headSize 5 they reach (-5, 5) and (-5, -5) from the end.
    const double b1x = h * (-ux - uy), b1y = h * (ux - uy);
    const double b2x = h * (uy - ux), b2y = h * (-ux - uy);
    const auto side = [&](double bx, double by) {
        if (drawHead != 0)
            lines.append({{X2, Y2}, {RoundPixel(X2 + bx), RoundPixel(Y2 + by)}});
        // Chevrons start at the rounded tail and use the same barb offsets as the head.
        for (int i = 0; i < featherCount; ++i) {
            const double px = X1 + i * sx;
            const double py = Y1 + i * sy;
            lines.append({{RoundPixel(px), RoundPixel(py)}, {RoundPixel(px + bx), RoundPixel(py + by)}});
        }
    };
    side(b1x, b1y);
    side(b2x, b2y);
    return lines;
}

void DrawArrow(QPainter &dc, float x1, float y1, float x2, float y2, float headSize, int16_t drawHead,
               int16_t featherCount, float spacing, int32_t colour, int32_t width)
{
    const QList<OverlayLine> lines = ArrowLines(x1, y1, x2, y2, headSize, drawHead, featherCount, spacing);
    if (lines.isEmpty())
        return;
    const QPen previous = dc.pen();
    // Widths outside 2 to 5, including 0 and 6, draw one pixel wide.
    SelectSolidPen(dc, int16_t(width >= 2 && width <= 5 ? width : 1), colour);
    // Arrows repeat (one wind over a whole route or grid): drawn once per shape and pen.
    QList<QLine> drawn;
    drawn.reserve(lines.size());
    for (const OverlayLine &line : lines)
        drawn.append(QLine(line.from, line.to));
    StampLines(dc, drawn);
    // Restores the caller's pen, however many selects it has nested.
    dc.setPen(previous);
}

void DrawLabel(QPainter &dc, const QString &text, double x, double y, int32_t height, int32_t colour)
{
    const int16_t left = ToInt16(x);
    const int16_t top = ToInt16(y);
    // Sizing a font to its cell height measures it; a repaint writes hundreds of labels in
    // two or three heights, so each height is measured once.
    static QHash<int16_t, QFont> fonts;
    const int16_t cell = ToInt16(height);
    auto known = fonts.constFind(cell);
    if (known == fonts.constEnd()) {
        const QFont previous = dc.font();
        // SelectFont sets the font on the painter, so the previous font is restored after
        // measuring.
        known = fonts.insert(cell, SelectFont(dc, QStringLiteral("Arial"), cell));
        dc.setFont(previous);
    }
    StampText(dc, *known, text, left, top, colour);
}

} // namespace velmora
