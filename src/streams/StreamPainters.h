#pragma once
// The stream layer of the chart: at each diamond in view an arrow the way the stream runs,
// sized by its rate, and a label "1.5@045°" (or "SLACK"); the same for the points of the
// harmonic stream grid. The arrow is a line with two barbs or, in the shape style, an
// eight-cornered filled arrow whose size follows the rate.
//
// The layer computes the streams of the diamonds in view for the port states as they stand (the
// clock step, tide stepping and the date entry keep them at the prediction time), for itself: a
// repaint changes nothing of the shared records.

#include "chart/ChartPainters.h"

#include <QBrush>
#include <QList>
#include <QPen>
#include <QPoint>
#include <array>
#include <cstdint>

class QPainter;

namespace velmora {

struct ConfigurationRecord;

// Length (pixels) and pen width of a line-style arrow for a rate (knots) on a view W pixels wide.
struct LineArrowSize {
    double Length = 0;
    int32_t Width = 1;
};
LineArrowSize LineArrowSizeFor(float rate, int32_t viewerWidth);

// The label of a stream: "1.5@045°", " SLACK" for a rate of 0, empty when details are hidden.
QString StreamLabel(float rate, float direction, bool hideDetails);

// The shape-style arrow's size unit: length setting x rate, rounded, at least 4 pixels.
int32_t StreamArrowUnit(int16_t lengthSetting, float rate);
// The eight corners of the shape-style arrow around the diamond's point (cx, cy): tail middle,
// tail left, left shoulder, left barb, tip, right barb, right shoulder, tail right. The tip lies
// 4 units from the point the way the stream runs.
std::array<QPoint, 8> StreamArrowVertices(int32_t cx, int32_t cy, float direction, int32_t unit);

// The pens and brush of the shape-style arrows, from the stream settings, made once per layer.
struct StreamArrowStyle {
    bool Filled = true;       // filled in the stream colour with a black outline
    int16_t LengthSetting = 2; // pixels of arrow unit per knot
    QBrush Fill;
    QPen Line;                // the outline of an unfilled arrow
    QPen Outline;             // black, one pixel: the filled arrow's outline and the ring

    static StreamArrowStyle FromConfiguration(const ConfigurationRecord &config);
};

// One shape-style arrow at a position; a black ring marks the diamond's point. Leaves the pen and
// brush it set; the layer's caller restores the painter.
void DrawStreamPoly(ChartPaintContext &context, const StreamArrowStyle &style, float lat, float lon, float direction,
                    float rate);

// The diamonds' streams, culled to the visible area. Draws nothing unless streams are used in
// calculations and the stream layer is shown.
void DrawStreams(ChartPaintContext &context);

// The points of the harmonic stream grid (HarmonicStreamGrid.h), culled to the chart's bounds.
void DrawHarmonicStreams(ChartPaintContext &context);

// Fills the chart's stream slots: the diamonds' layer, and the grid's while HarmonicGridOn is set.
void InstallStreamPainters(ChartPainters &painters);

} // namespace velmora
