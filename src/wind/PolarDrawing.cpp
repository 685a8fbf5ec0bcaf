/*
 * Draws the polar diagram and the speed graph on PictureBox surfaces. In the diagram a boat speed
 * is 10 user units per knot, and true wind angle 0 points up (negative y), turning through
 * starboard to 180 at the bottom: a row is drawn at (speed·sin·10, −speed·cos·10). What must
 * persist is drawn between setAutoRedraw(true) and setAutoRedraw(false). The cursor cross is drawn
 * outside that pair and cleared by clearTransient. DrawSpeedVsAngleGraph reads its points from
 * PolarCurveArray after LoadPolarCurve has filled it.
 */
#include "wind/PolarDrawing.h"

#include "core/Navigation.h"
#include "platform/Numeric.h"
#include "platform/PictureBox.h"
#include "wind/PolarDatabase.h"
#include "wind/PolarPlot.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

const QColor kBlack(0, 0, 0);

} // namespace

const QStringList &PolarWindOptionCaptions()
{
    static const QStringList captions{
        QStringLiteral("No Plot"),       QStringLiteral("2Kn Wind (Red on Polar)"), QStringLiteral("4Kn Wind (Yellow)"),
        QStringLiteral("6kn (Blue)"),    QStringLiteral("8kn (Mauve)"),             QStringLiteral("10kn (White)"),
        QStringLiteral("12kn (Red)"),    QStringLiteral("14Kn (Yellow)"),           QStringLiteral("16kn (Blue)"),
        QStringLiteral("18kn (Mauve)"),  QStringLiteral("20kn (White)"),            QStringLiteral("22kn (Red)"),
        QStringLiteral("24kn (Yellow)"), QStringLiteral("26kn (Blue)"),             QStringLiteral("28kn (Mauve)"),
        QStringLiteral("30kn (White)")};
    return captions;
}

// Five colours cycle every 10 knots: 14 knots gives 14/2−1 = 6, 6 % 5 = 1, yellow. Below 4 knots
// the index clamps to 0, red.
QColor PolarCurveColour(int windKnots)
{
    static const QColor cycle[] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 0, 255), QColor(192, 0, 192),
                                   QColor(255, 255, 255)};
    return cycle[size_t(std::max(0, windKnots / 2 - 1) % 5)];
}

int DrawPolarGrid(PictureBox &diagram, int heightPx)
{
    diagram.setAutoRedraw(true);
    diagram.setFixedSize(heightPx, heightPx);
    diagram.setScale(0, -100, 200, 200);
    // The outer ring sits 100 units from the pole: 10 knots at 10 units per knot.
    const double R = 100; // 10 knots
    // Nineteen spokes, 0 to 180 degrees; x = R·sin and y = −R·cos put 0 degrees at the top.
    for (int angle = 0; angle <= 180; angle += 10) {
        const double a = angle * kPi / 180;
        diagram.drawLine({0, 0}, {R * std::sin(a), -R * std::cos(a)}, kBlack);
    }
    for (int ring = 0; ring <= 10; ++ring)
        diagram.drawCircle({0, 0}, ring * R / 10, kBlack);
    diagram.setAutoRedraw(false);
    // Only the starboard half shows; the unit size stays.
    const int width = int(std::lround(heightPx / 1.75));
    diagram.setFixedWidth(width);
    diagram.setScale(0, -100, 200.0 * width / heightPx, 200);
    return width;
}

void DrawPolarLabels(PictureBox &diagram)
{
    const struct {
        const char *text;
        double x, y;
    } labels[] = {{"30°", 51, -92},  {"40°", 66, -81},  {"50°", 77, -69},  {"60°", 88, -54},  {"70°", 95, -39},
                  {"80°", 99, -21},  {"90°", 102, -4},  {"100°", 99, 17},  {"110°", 95, 35},  {"120°", 88, 50},
                  {"130°", 77, 65},  {"140°", 66, 77},  {"150°", 51, 88},  {"160°", 34, 95},
                  {"True Wind Angle", 61, -95}};
    // The label positions are fixed user units set just outside the 100-unit ring, so they match
    // only the scale that DrawPolarGrid sets.
    diagram.setAutoRedraw(true);
    for (const auto &l : labels)
        diagram.drawText({l.x, l.y}, QString::fromUtf8(l.text));
    diagram.setAutoRedraw(false);
}

void PlotPolarCurve(PictureBox &diagram, PolarSetUpRecordset &polar, int windKnots, const QColor &colour)
{
    diagram.setAutoRedraw(true);
    const QString column = PolarColumnName(windKnots);
    bool havePrevious = false;
    QPointF previous;
    for (int r = 0; r < polar.rowCount(); ++r) {
        // A cell without a number draws no point; the curve joins the rows either side.
        bool angleDigits = false, speedDigits = false;
        const std::optional<float> angle = PolarCellNumber(polar, r, QStringLiteral("windangle"), &angleDigits);
        const std::optional<float> speed = PolarCellNumber(polar, r, column, &speedDigits);
        // A row is skipped unless both cells give a value that PolarCellNumber reports as digits
        // and the speed is above 0. Because previous is not moved, the next drawn point joins the
        // last drawn one.
        if (!angle || !speed || !angleDigits || !speedDigits || *speed <= 0)
            continue;
        const double a = double(*angle) * kPi / 180;
        const QPointF point(Single(double(*speed) * std::sin(a) * 10), Single(double(*speed) * std::cos(a) * -10));
        // The first segment starts and ends at the first point, so no line is drawn from the pole.
        if (!havePrevious)
            previous = point;
        havePrevious = true;
        diagram.drawLine(previous, point, colour);
        previous = point;
    }
    // Leaves the shared recordset after its last row, as its other readers expect.
    polar.position = polar.rowCount();
    diagram.setAutoRedraw(false);
}

void DrawPolarCross(PictureBox &diagram, double x, double y, double horizontalEnd)
{
    diagram.clearTransient();
    diagram.drawLine({0, y}, {horizontalEnd, y}, diagram.foreColor());
    diagram.drawLine({x, -100}, {x, 100}, diagram.foreColor());
}

void DrawSpeedGrid(PictureBox &graph, float top, double right)
{
    // A top below 11 gets lines at 2, 4, 6 and 8 knots, otherwise at 5, 10, 15 and 20. With a top
    // of 12, the lines at 15 and 20 fall outside the box.
    const bool fine = top < 11;
    for (int k = 1; k <= 4; ++k) {
        const double speed = fine ? 2 * k : 5 * k;
        graph.drawLine({0, speed}, {right, speed}, kBlack);
        // The graph's y grows upward, so the label sits just above its line; the offset is larger
        // on the coarse grid.
        graph.drawText({0, fine ? speed + 0.9 : speed + 2}, QStringLiteral("%1kn").arg(speed));
    }
}

void DrawSpeedVsAngleGraph(PictureBox &graph, PictureBox &strip, PolarSetUpRecordset &polar, float windKnots)
{
    strip.setAutoRedraw(true);
    strip.clearAll();
    strip.setScale(0, 100, 180, -100);
    graph.setAutoRedraw(true);
    graph.clearAll();

    float maxSpeed = -1;
    QColor colour(255, 255, 255);
    // Only an even wind speed from 2 to 30 loads a column. Any other value leaves maxSpeed at −1
    // for SpeedGraphTop and the colour white.
    for (int knots = 2; knots <= 30; knots += 2) {
        if (windKnots == float(knots)) {
            maxSpeed = LoadPolarCurve(polar, knots);
            colour = PolarCurveColour(knots);
        }
    }
    const float top = SpeedGraphTop(maxSpeed);
    // The y range runs from `top` at the upper edge down to 0 at the bottom; x is in degrees, from
    // 0 to 180.
    graph.setScale(0, top, 180, -top);
    for (int x = 30; x <= 180; x += 30)
        graph.drawLine({double(x), 0}, {double(x), double(top)}, kBlack);
    const struct {
        const char *text;
        double x;
    } angles[] = {{"30°", 20}, {"60°", 50}, {"90°", 80}, {"120°", 110}, {"150°", 140}};
    for (const auto &a : angles)
        strip.drawText({a.x, 80}, QString::fromUtf8(a.text));
    DrawSpeedGrid(graph, top, 180);
    strip.setAutoRedraw(false);

    // Rows without a speed are bridged at the last good one. Only the rows of this table are
    // joined: rows past a shorter table belong to another set-up.
    const PolarCurve &curve = PolarCurveArray();
    float lastGood = 0;
    // Segment r joins rows r and r+1, so at most indexes 1 to 31 are read. values[1] holds the
    // angle and values[2] the speed.
    for (int r = 1; r < std::min(31, curve.loadedRows); ++r) {
        float y1 = curve.values[2][size_t(r)];
        // A segment's start with no speed takes lastGood and does not update it. A segment's end
        // below 0.1 also takes lastGood. For speeds 5, 0, 6 both segments meet at 5.
        if (y1 <= 0)
            y1 = lastGood;
        else
            lastGood = y1;
        float y2 = curve.values[2][size_t(r + 1)];
        if (y2 < 0.1f)
            y2 = lastGood;
        graph.drawLine({curve.values[1][size_t(r)], y1}, {curve.values[1][size_t(r + 1)], y2}, colour);
    }
    graph.setAutoRedraw(false);
}

} // namespace velmora
