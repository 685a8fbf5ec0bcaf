#pragma once
// The drawings of a boat polar that the polar plot window and the polar editor share, on
// PictureBox surfaces in user units: the polar diagram (grid, angle labels, one curve per true
// wind speed), its cursor cross, the speed grid of a speed graph, and the graph of boat speed
// against true wind angle with its angle strip. Where the two windows differ (which curves,
// their colours, how far the cross reaches) the caller says so; each routine switches the box's
// persistent drawing on for what it keeps and off again before it returns.

#include <QColor>
#include <QStringList>

namespace velmora {

class PictureBox;
struct PolarSetUpRecordset;

// Captions of the wind-speed options "No Plot" and 2 to 30 knots, index i standing for 2i knots.
const QStringList &PolarWindOptionCaptions();

// The colour the wind speed's option caption names: 2, 12 and 22 knots red, 4, 14 and 24
// yellow, 6, 16 and 26 blue, 8, 18 and 28 mauve, 10, 20 and 30 white.
QColor PolarCurveColour(int windKnots);

// The diagram's grid: the box is made square at `heightPx`, given x 0 to 200 and y -100 (top)
// to 100, and gets the spokes every 10 degrees and the rings every knot (10 units) out to 10
// knots, in black; then it is narrowed to height / 1.75 with the unit size kept, so the
// starboard half shows. Returns the narrowed width in pixels.
int DrawPolarGrid(PictureBox &diagram, int heightPx);

// The angle labels beside the spokes' ends and the title "True Wind Angle".
void DrawPolarLabels(PictureBox &diagram);

// One boat-speed column as a curve, the rows joined in stored order. A row whose angle or speed
// is NULL, not a number, or a speed of 0 or less draws no point; the rows either side are
// joined. Leaves the recordset after its last row.
void PlotPolarCurve(PictureBox &diagram, PolarSetUpRecordset &polar, int windKnots, const QColor &colour);

// The cursor cross, transient: a line from the pole's edge (0, y) to (horizontalEnd, y) and one
// over the full height at x, in the box's fore colour; the previous cross goes first.
void DrawPolarCross(PictureBox &diagram, double x, double y, double horizontalEnd);

// Horizontal speed lines across a graph whose x runs from 0 to `right` and y from 0 to `top`
// knots, with their labels at the left edge: 2, 4, 6, 8 knots when the top is below 11, else
// 5, 10, 15, 20 (those above the top lie outside the box).
void DrawSpeedGrid(PictureBox &graph, float top, double right);

// Clears the graph and its angle strip and draws boat speed against true wind angle for the
// wind speed (2 to 30 knots): the column is loaded into PolarCurveArray, the top chosen from its
// largest speed (SpeedGraphTop), the grid drawn and the rows of this table joined in its colour,
// a row without a speed bridged at the last good one. A table without rows draws the grid only.
void DrawSpeedVsAngleGraph(PictureBox &graph, PictureBox &strip, PolarSetUpRecordset &polar, float windKnots);

} // namespace velmora
