/*
 * Builds and drives the polar plot dialog. BuildControls creates the widgets at fixed pixel places
 * and wires the option group and the mouse signals of the two picture boxes. Form_Load draws the
 * empty grid and preselects the option that matches the given wind speed. Each option click clears
 * both pictures, redraws the grid, and draws up to three curves on the diagram, or hides the graph
 * for option 0; it then redraws the speed-against-angle graph. Mouse moves report the cursor
 * position, and presses turn the point under the mouse into a boat-speed estimate, shown here and
 * passed to the opener.
 */
#include "wind/frmPolarPlot.h"

#include "platform/Numeric.h"
#include "platform/PictureBox.h"
#include "platform/WindowSupport.h"
#include "wind/PolarDatabase.h"
#include "wind/PolarDrawing.h"
#include "wind/PolarPlot.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace velmora {

namespace {

// The window's design, in pixels at 15 twips each.
constexpr int kClientWidth = 719;  // 10785 twips
constexpr int kClientHeight = 613; // 9195 twips
constexpr int kDiagramHeight = 485; // 7275 twips
constexpr int kGraphWidth = 269;    // 4035 twips
constexpr int kGraphHeight = 133;   // 1995 twips
constexpr int kStripHeight = 21;    // 315 twips
constexpr int kMargin = 8;

const QColor kBlack(0, 0, 0);

// Colours of the curves on the diagram; the 20-knot curve is black there so it shows on the
// button-face background between its neighbours.
QColor DiagramColour(int knots) { return knots == 20 ? kBlack : PolarCurveColour(knots); }

// The curves an option draws on the diagram, in ascending order.
QList<int> CurvesOfOption(int option)
{
    // Option n stands for 2n knots and draws 2n-2, 2n and 2n+2 knots, limited to 2 to 30. For
    // example, option 1 gives {0, 2, 4}, which becomes {2, 4}, and option 10 gives {18, 20, 22}.
    // Option 15 is taken out first so it still draws three curves ({26, 28, 30}) instead of the
    // loop's {28, 30}.
    if (option == 15)
        return {26, 28, 30};
    QList<int> curves;
    // Each candidate is tested on its own, so the result stays in ascending order with no
    // duplicates.
    for (int knots : {2 * option - 2, 2 * option, 2 * option + 2}) {
        if (knots >= 2 && knots <= 30)
            curves.append(knots);
    }
    return curves;
}

// Makes the frame caption bold. Qt passes a parent's font to children that have not set their own,
// so the children here reset it.
QGroupBox *BoldFrame(const QString &name, const QString &caption, QWidget *parent)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    return frame;
}

QLabel *PlainLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Set explicitly to non-bold so the label does not inherit the bold font of its frame.
    QFont plain = label->font();
    plain.setBold(false);
    label->setFont(plain);
    return label;
}

} // namespace

frmPolarPlot::frmPolarPlot(PolarSetUpRecordset &polar, float trueWindSpeed,
                           std::function<void(const QString &)> estimate, QWidget *parent)
    : QDialog(parent), m_polar(polar), m_estimate(std::move(estimate))
{
    setObjectName(QStringLiteral("frmPolarPlot"));
    setWindowTitle(QStringLiteral("Polar Plot"));
    BuildControls();
    Form_Load(trueWindSpeed);
}

void frmPolarPlot::BuildControls()
{
    setFixedSize(kClientWidth, kClientHeight);
    frmPolarCursor = BoldFrame(QStringLiteral("frmPolarCursor"), QStringLiteral("Cursor Position"), this);
    lblPolarCursor = PlainLabel(QStringLiteral("lblPolarCursor"), QString(), frmPolarCursor);
    (new QVBoxLayout(frmPolarCursor))->addWidget(lblPolarCursor);
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Label1 = new QLabel(QStringLiteral("Estimated Boat Speed for Conditions"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtEstBoatSpeed = new QLineEdit(this);
    txtEstBoatSpeed->setObjectName(QStringLiteral("txtEstBoatSpeed"));
    Label2 = new QLabel(QStringLiteral("kn"), this);
    Label2->setObjectName(QStringLiteral("Label2"));

    Frame1 = BoldFrame(QStringLiteral("Frame1"), QStringLiteral("Select Wind Speed"), this);
    auto *options = new QVBoxLayout(Frame1);
    options->setSpacing(0);
    m_options = new QButtonGroup(this);
    const QStringList &captions = PolarWindOptionCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        auto *option = new QRadioButton(captions[i], Frame1);
        option->setObjectName(QStringLiteral("optWindPlot(%1)").arg(i));
        // The same reset as in PlainLabel, so the options stay plain inside the bold Frame1.
        QFont plain = option->font();
        plain.setBold(false);
        option->setFont(plain);
        // The button id equals the caption position, and optWindPlot_Click receives it as the
        // option index.
        m_options->addButton(option, i);
        options->addWidget(option);
        optWindPlot.append(option);
    }
    // Option 0 draws no curve and hides the graph. It stays checked unless Form_Load finds a wind
    // speed.
    optWindPlot[0]->setChecked(true);

    frmSpeedvsAngleMouse = BoldFrame(QStringLiteral("frmSpeedvsAngleMouse"), QStringLiteral("Cursor Position"), this);
    lblWindAngle = PlainLabel(QStringLiteral("lblWindAngle"), QString(), frmSpeedvsAngleMouse);
    (new QVBoxLayout(frmSpeedvsAngleMouse))->addWidget(lblWindAngle);
    pctSpeedVsAngle = new PictureBox(this);
    pctSpeedVsAngle->setObjectName(QStringLiteral("pctSpeedVsAngle"));
    pctSpeedVsAngle->setFixedSize(kGraphWidth, kGraphHeight);
    pctWindAngleScale = new PictureBox(this);
    pctWindAngleScale->setObjectName(QStringLiteral("pctWindAngleScale"));
    pctWindAngleScale->setFixedSize(kGraphWidth, kStripHeight);
    lblBoatSpeedvsWindAngle = new QLabel(QStringLiteral("BoatSpeed Vs Wind Angle for 10kn Wind"), this);
    lblBoatSpeedvsWindAngle->setObjectName(QStringLiteral("lblBoatSpeedvsWindAngle"));
    QFont bold = lblBoatSpeedvsWindAngle->font();
    bold.setBold(true);
    lblBoatSpeedvsWindAngle->setFont(bold);

    // Fixed places down the left and the right column; the right column's left edge follows the
    // diagram's width (DrawPolarBackground).
    m_diagramHeight = kDiagramHeight;
    // The left column holds the cursor frame, the diagram at y 56, and the estimate row at 56 +
    // 485 + 10 = 551.
    frmPolarCursor->move(kMargin, 4);
    frmPolarCursor->setFixedHeight(48);
    Picture1->move(kMargin, 56);
    Label1->setGeometry(kMargin, 56 + kDiagramHeight + 10, 230, 22);
    txtEstBoatSpeed->setGeometry(kMargin + 235, 56 + kDiagramHeight + 8, 60, 24);
    Label2->setGeometry(kMargin + 300, 56 + kDiagramHeight + 10, 30, 22);
    // The right-column widgets start at x 0. DrawPolarBackground moves each one sideways and keeps
    // these y values.
    Frame1->setGeometry(0, 4, kGraphWidth, 300);
    frmSpeedvsAngleMouse->setGeometry(0, 308, kGraphWidth, 48);
    pctSpeedVsAngle->move(0, 360);
    // The angle scale sits directly under the graph, at 360 + 133 = 493.
    pctWindAngleScale->move(0, 360 + kGraphHeight);
    lblBoatSpeedvsWindAngle->setGeometry(0, 360 + kGraphHeight + kStripHeight + 6, kGraphWidth + 60, 22);

    connect(m_options, &QButtonGroup::idClicked, this, &frmPolarPlot::optWindPlot_Click);
    connect(Picture1, &PictureBox::mouseMoved, this, [this](double x, double y) { Picture1_MouseMove(x, y); });
    connect(Picture1, &PictureBox::mousePressed, this, [this](double x, double y) { Picture1_MouseDown(x, y); });
    connect(pctSpeedVsAngle, &PictureBox::mouseMoved, this,
            [this](double x, double y) { pctSpeedVsAngle_MouseMove(x, y); });
    connect(pctSpeedVsAngle, &PictureBox::mousePressed, this,
            [this](double x, double y) { pctSpeedVsAngle_MouseDown(x, y); });
}

void frmPolarPlot::Form_Load(float trueWindSpeed)
{
    CentreOnScreen(this);
    // The grid shows even when no wind speed gets chosen.
    DrawPolarBackground();
    // Only an option above 0 is clicked. Otherwise option 0 stays checked and no curve is drawn.
    const int option = PolarPlotOptionForWindSpeed(trueWindSpeed);
    if (option > 0) {
        optWindPlot[option]->setChecked(true);
        optWindPlot_Click(option);
    }
}

void frmPolarPlot::DrawPolarBackground()
{
    // DrawPolarGrid returns the diagram width. The cursor frame takes that width, and the right
    // column starts 5% beyond it. For example, a width of 400 gives 8 + 420 = 428.
    const int width = DrawPolarGrid(*Picture1, m_diagramHeight);
    frmPolarCursor->setFixedWidth(width);
    const int right = Picture1->x() + int(std::lround(width * 1.05));
    for (QWidget *w : std::initializer_list<QWidget *>{Frame1, frmSpeedvsAngleMouse, pctSpeedVsAngle, pctWindAngleScale,
                                                       lblBoatSpeedvsWindAngle})
        w->move(right, w->y());
    velmora::DrawPolarLabels(*Picture1);
}

void frmPolarPlot::optWindPlot_Click(int index)
{
    // Both pictures are cleared before redrawing so the curves of the previous option do not build
    // up.
    Picture1->setAutoRedraw(true);
    pctSpeedVsAngle->setAutoRedraw(true);
    Picture1->clearAll();
    pctSpeedVsAngle->clearAll();
    DrawPolarBackground();
    if (index == 0) {
        ShowGraph(false);
    } else {
        // The curve list can have two or three entries. Option 1 leaves out the 0-knot neighbour.
        for (int knots : CurvesOfOption(index))
            PlotCurve(knots);
    }
    RedrawSpeedVsAngleGraph();
    // Uses the same 2n knots as the option. For option 0 the text reads 0kn, but that label has
    // just been hidden.
    lblBoatSpeedvsWindAngle->setText(QStringLiteral("Boat Speed Vs Wind Angle for %1kn Wind").arg(2 * index));
}

void frmPolarPlot::plot2kn() { PlotCurve(2); }

void frmPolarPlot::PlotCurve(int windKnots) { PlotPolarCurve(*Picture1, m_polar, windKnots, DiagramColour(windKnots)); }

void frmPolarPlot::ShowGraph(bool visible)
{
    for (QWidget *w : std::initializer_list<QWidget *>{pctSpeedVsAngle, pctWindAngleScale, frmSpeedvsAngleMouse,
                                                       lblWindAngle, lblBoatSpeedvsWindAngle})
        w->setVisible(visible);
}

void frmPolarPlot::RedrawSpeedVsAngleGraph()
{
    // checkedId is -1 when no button is checked. std::max maps this to 0 knots, which, like option
    // 0, draws nothing and leaves the graph hidden.
    const int knots = 2 * std::max(0, m_options->checkedId());
    if (knots == 0)
        return;
    // The graph widgets are shown again before drawing, undoing any earlier ShowGraph(false).
    ShowGraph(true);
    DrawSpeedVsAngleGraph(float(knots));
}

void frmPolarPlot::DrawSpeedVsAngleGraph(float windKnots)
{
    velmora::DrawSpeedVsAngleGraph(*pctSpeedVsAngle, *pctWindAngleScale, m_polar, windKnots);
}

void frmPolarPlot::Picture1_MouseMove(double x, double y)
{
    DrawPolarCross(*Picture1, x, y, 120);
    lblPolarCursor->setText(PolarCursorText(float(x), float(y)));
}

void frmPolarPlot::Picture1_MouseDown(double x, double y)
{
    // Removes what the mouse-move cross left before the estimate is taken.
    Picture1->clearTransient();
    // The diagram has 0 degrees up, so the upward distance (-y) and the sideways x are passed. The
    // radius, at 10 units per knot, is divided by 10; for example, 65 gives "6.5".
    const PolarPoint p = PolarFromXY(float(-y), float(x));
    SetEstimate(FormatFixed(p.radius / 10, 1, 1));
}

void frmPolarPlot::pctSpeedVsAngle_MouseMove(double x, double y)
{
    lblWindAngle->setText(SpeedVsAngleCursorText(float(x), float(y)));
}

// On the graph, y is already boat speed in knots, so the angle (x) is ignored.
void frmPolarPlot::pctSpeedVsAngle_MouseDown(double, double y) { SetEstimate(FormatFixed(float(y), 1, 1)); }

void frmPolarPlot::SetEstimate(const QString &speed)
{
    txtEstBoatSpeed->setText(speed);
    // An empty callback is allowed; then only this window's box changes.
    if (m_estimate)
        m_estimate(speed);
}

} // namespace velmora
