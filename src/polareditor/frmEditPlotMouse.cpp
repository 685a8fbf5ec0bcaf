// The polar editor's graph of boat speed against wind speed, the mouse read-outs over its three
// drawings and what a press picks from them.

#include "polareditor/frmEditPlot.h"

#include "platform/Numeric.h"
#include "platform/PictureBox.h"
#include "polareditor/PolarEdits.h"
#include "polareditor/PolarRowGraph.h"
#include "wind/PolarDatabase.h"
#include "wind/PolarDrawing.h"
#include "wind/PolarPlot.h"
#include "wind/WindBoxes.h"

#include <QLabel>
#include <QLineEdit>

namespace velmora {

namespace {

// The cross on the diagram reaches 10 knots to the right of the pole.
constexpr double kCrossEnd = 100;

const QColor kBlack(0, 0, 0);
// Red marks a wind speed whose boat speed is missing from the row; black is used for the grid
// lines and the curve.
const QColor kMissing(255, 0, 0);

} // namespace

// Builds the row graph from nothing on each call: both pictures are cleared, scaled and given
// their grid and labels, then the row's points are joined in order. Auto-redraw is switched on
// before the clear and drawing, and off again when each picture is finished.
void frmEditPlot::PlotSpeedVsWindSpeedAtAngle(float angle)
{
    pctGraph2->setAutoRedraw(true);
    pctWindSpeedScale->setAutoRedraw(true);
    pctGraph2->clearAll();
    pctWindSpeedScale->clearAll();
    const SpeedVsWindSpeedGraph graph = SpeedVsWindSpeedAtAngle(m_store.recordset, angle);
    const float top = graph.top;
    // The wind-speed axis spans 0 to 30 knots. The speed axis starts at the row's own top with a
    // negative extent, so speeds grow upward from 0 at the bottom.
    pctGraph2->setScale(0, top, 30, -top);
    // The scale strip has the same 30-knot width as the graph, so its labels sit under the graph's
    // 5-knot lines.
    pctWindSpeedScale->setScale(0, 100, 30, -100);
    DrawSpeedGrid(*pctGraph2, top, 30);
    for (int knots = 5; knots <= 25; knots += 5)
        pctGraph2->drawLine({double(knots), 0}, {double(knots), top}, kBlack);
    const struct {
        const char *text;
        double x;
    } labels[] = {{"(Wind)", 0.5}, {"5kn", 4.5}, {"10kn", 9.5}, {"15kn", 14.5}, {"20kn", 19.5}, {"25kn", 24.5}};
    for (const auto &l : labels)
        pctWindSpeedScale->drawText({l.x, 80}, QLatin1String(l.text));
    pctWindSpeedScale->setAutoRedraw(false);

    // A missing speed is marked over the graph's height and drawn at its stand-in.
    for (int i = 0; i < graph.points.size(); ++i) {
        const PolarRowPoint &p = graph.points[i];
        if (p.missing)
            pctGraph2->drawLine({double(p.windKnots), 0}, {double(p.windKnots), top}, kMissing);
        if (i > 0) {
            const PolarRowPoint &previous = graph.points[i - 1];
            pctGraph2->drawLine({double(previous.windKnots), previous.speed}, {double(p.windKnots), p.speed}, kBlack);
        }
    }
    pctGraph2->setAutoRedraw(false);
}

void frmEditPlot::Picture1_MouseMove(float x, float y)
{
    DrawPolarCross(*Picture1, x, y, kCrossEnd);
    lblPolarCursor->setText(PolarCursorText(x, y));
}

void frmEditPlot::Picture1_MouseDown(Qt::MouseButton button, float x, float y)
{
    // The radius comes in drawing units, ten to the knot, so a press 65 units from the pole reads
    // 6.5 knots.
    const PolarPoint p = PolarFromXY(-y, x);
    const float speed = p.radius / 10;
    PolarEditorState &picked = PolarEditor();
    // The snapped angle goes straight into the state kept between openings. The row key rounds it
    // half to even, so 42.5 gives 42 and 43.5 gives 44.
    SnapWindAngle(p.angle, picked.SelectedWindAngle);
    picked.PolarRowKey = int16_t(RoundHalfEven(picked.SelectedWindAngle));
    PlotSpeedVsWindSpeedAtAngle(picked.SelectedWindAngle);
    lblAngletoWind->setText(QStringLiteral("Boat Speed vs Wind Speed at Wind Angle of ") +
                            ShortestText(picked.SelectedWindAngle) + QStringLiteral("°"));
    txtEstBoatSpeed->setText(FormatFixed(speed, 1, 1));
    // A left press only picks the row and shows its graph and the estimate; nothing is written.
    if (button != Qt::RightButton)
        return;
    // The right button writes the speed under the mouse into the picked row at once.
    if (const int knots = SelectedWindSpeed())
        txtWindSpeed1->setText(QString::number(knots));
    txtBoatSpeed1->setText(FormatFixed(speed, 1, 1));
    // The change reads the two boxes filled just above and the row key set earlier, so these steps
    // must stay before it.
    cmdChange1_Click();
}

void frmEditPlot::pctSpeedVsAngle_MouseMove(float x, float y) { lblWindAngle->setText(SpeedVsAngleCursorText(x, y)); }

// Fills the boxes of the speed-by-wind-speed change from the press; the table is written only when
// that change is accepted.
void frmEditPlot::pctSpeedVsAngle_MouseDown(float x, float y)
{
    float rowAngle = 0;
    SnapWindAngle(x, rowAngle);
    txtAngle->setText(ShortestText(rowAngle));
    txtBoatSpeed2->setText(FormatFixed(y, 1, 1));
    txtEstBoatSpeed->setText(FormatFixed(y, 1, 1));
}

void frmEditPlot::pctGraph2_MouseMove(float x, float y) { lblWindMousePos1->setText(SpeedVsWindSpeedCursorText(x, y)); }

// Only fills the boxes of the speed-by-angle change; nothing is written until that change is
// accepted.
void frmEditPlot::pctGraph2_MouseDown(float x, float y)
{
    txtBoatSpeed1->setText(FormatFixed(y, 1, 1));
    txtWindSpeed1->setText(QString::number(WindSpeedAtGraphX(x)));
    txtEstBoatSpeed->setText(FormatFixed(y, 1, 1));
}

} // namespace velmora
