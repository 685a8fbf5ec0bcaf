#pragma once
// What every overlay painter shares: the strict chart-bounds test, the viewer test for labels,
// brushes, outlines and polygons over the chart view's painter, and the arrow with optional
// head and chevrons that the course, construction-vector and wind painters draw with.
//
// Pixel positions computed from real numbers are rounded to the nearest whole pixel, halves to
// the even one, so the shapes land on the same pixels at every redraw.

#include "chart/ChartPainters.h"

#include <QList>
#include <QPoint>
#include <cstdint>

class QPainter;

namespace velmora {

struct ChartRecord;

// Colours as the configuration stores them, 0x00BBGGRR.
inline constexpr int32_t kOverlayRed = 255;
inline constexpr int32_t kOverlayBlue = 0xFF0000;
inline constexpr int32_t kOverlayBlack = 0;

// Strictly inside the calibrated bounds: a position on a bound is outside.
bool InsideChart(const ChartRecord &chart, float lat, float lon);
// The chart in use.
bool InsideChart(float lat, float lon);

// Label points: 1 <= x < width and 1 <= y < height.
bool InsideViewer(const ChartPaintContext &context, QPoint at);

// Nearest whole pixel, halves to even; OverflowError beyond 32 bits.
int32_t RoundPixel(double value);

// Fill brush of a shape. A solid brush when `fillMode` is -1, otherwise hatched in one of the
// six hatch styles (0 horizontal, 1 vertical, 2 forward diagonal, 3 backward diagonal, 4 cross,
// 5 diagonal cross).
void SelectFillBrush(QPainter &dc, int16_t fillMode, int16_t hatchStyle, int32_t colour);
void SelectHollowBrush(QPainter &dc);

// A closed polygon through the vertices with the pen and brush selected.
void DrawPolygon(QPainter &dc, const QList<QPoint> &vertices);

// The whole outline of a circle of `radius` pixels with the selected pen, never filled.
void DrawRing(QPainter &dc, QPoint centre, int32_t radius);

// One line of an arrow or barb, as drawn.
struct OverlayLine {
    QPoint from;
    QPoint to;
    friend bool operator==(const OverlayLine &, const OverlayLine &) = default;
};

// The lines of an arrow from (x1, y1) to (x2, y2) in drawing order: the shaft, the first barb of
// the head (when drawHead is not 0), the first side of each chevron from the tail, the second
// barb of the head, the second side of each chevron. Chevrons step `spacing` along the shaft
// when there is more than one. Empty when both ends are the same point.
QList<OverlayLine> ArrowLines(float x1, float y1, float x2, float y2, float headSize, int16_t drawHead,
                              int16_t featherCount, float spacing);

// Draws ArrowLines with a solid pen of its own: `width` when it is 2 to 5, else 1 pixel. The
// caller's pen is selected again afterwards.
void DrawArrow(QPainter &dc, float x1, float y1, float x2, float y2, float headSize, int16_t drawHead,
               int16_t featherCount, float spacing, int32_t colour, int32_t width);

// A label in "Arial" of that cell height, transparent, its top-left corner at (x, y) (16-bit
// client pixels: OverflowError beyond them).
void DrawLabel(QPainter &dc, const QString &text, double x, double y, int32_t height, int32_t colour);

} // namespace velmora
