#include "wind/frmPolarPlot.h"

#include "core/Navigation.h"
#include "platform/Numeric.h"
#include "platform/PictureBox.h"
#include "routefiles/WindowSupport.h"
#include "wind/PolarDatabase.h"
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

const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kMauve(192, 0, 192);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

const QStringList kOptionCaptions{
    QStringLiteral("No Plot"),      QStringLiteral("2Kn Wind (Red on Polar)"), QStringLiteral("4Kn Wind (Yellow)"),
    QStringLiteral("6kn (Blue)"),   QStringLiteral("8kn (Mauve)"),             QStringLiteral("10kn (White)"),
    QStringLiteral("12kn (Red)"),   QStringLiteral("14Kn (Yellow)"),           QStringLiteral("16kn (Blue)"),
    QStringLiteral("18kn (Mauve)"), QStringLiteral("20kn (White)"),            QStringLiteral("22kn (Red)"),
    QStringLiteral("24kn (Yellow)"), QStringLiteral("26kn (Blue)"),            QStringLiteral("28kn (Mauve)"),
    QStringLiteral("30kn (White)")};

// Colours of the curves on the diagram; the 20-knot curve is black there so it shows on the
// button-face background between its neighbours.
QColor DiagramColour(int knots)
{
    if (knots == 20)
        return kBlack;
    const QColor cycle[] = {kRed, kYellow, kBlue, kMauve, kWhite};
    return cycle[(knots / 2 - 1) % 5];
}

// Colours of the curve on the speed-versus-angle graph.
QColor GraphColour(int knots)
{
    const QColor cycle[] = {kRed, kYellow, kBlue, kMauve, kWhite};
    return cycle[(knots / 2 - 1) % 5];
}

// The curves an option draws on the diagram, in ascending order.
QList<int> CurvesOfOption(int option)
{
    if (option == 15)
        return {26, 28, 30};
    QList<int> curves;
    for (int knots : {2 * option - 2, 2 * option, 2 * option + 2}) {
        if (knots >= 2 && knots <= 30)
            curves.append(knots);
    }
    return curves;
}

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
    for (int i = 0; i < kOptionCaptions.size(); ++i) {
        auto *option = new QRadioButton(kOptionCaptions[i], Frame1);
        option->setObjectName(QStringLiteral("optWindPlot(%1)").arg(i));
        QFont plain = option->font();
        plain.setBold(false);
        option->setFont(plain);
        m_options->addButton(option, i);
        options->addWidget(option);
        optWindPlot.append(option);
    }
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
    frmPolarCursor->move(kMargin, 4);
    frmPolarCursor->setFixedHeight(48);
    Picture1->move(kMargin, 56);
    Label1->setGeometry(kMargin, 56 + kDiagramHeight + 10, 230, 22);
    txtEstBoatSpeed->setGeometry(kMargin + 235, 56 + kDiagramHeight + 8, 60, 24);
    Label2->setGeometry(kMargin + 300, 56 + kDiagramHeight + 10, 30, 22);
    Frame1->setGeometry(0, 4, kGraphWidth, 300);
    frmSpeedvsAngleMouse->setGeometry(0, 308, kGraphWidth, 48);
    pctSpeedVsAngle->move(0, 360);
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
    const int option = PolarPlotOptionForWindSpeed(trueWindSpeed);
    if (option > 0) {
        optWindPlot[option]->setChecked(true);
        optWindPlot_Click(option);
    }
}

void frmPolarPlot::DrawPolarBackground()
{
    Picture1->setAutoRedraw(true);
    Picture1->setFixedSize(m_diagramHeight, m_diagramHeight);
    Picture1->setScale(0, -100, 200, 200);
    const double R = 100; // 10 knots
    for (int angle = 0; angle <= 180; angle += 10) {
        const double a = angle * kPi / 180;
        Picture1->drawLine({0, 0}, {R * std::sin(a), -R * std::cos(a)}, kBlack);
    }
    for (int ring = 0; ring <= 10; ++ring)
        Picture1->drawCircle({0, 0}, ring * R / 10, kBlack);
    Picture1->setAutoRedraw(false);
    // Only the starboard half shows; the unit size stays.
    const int width = int(std::lround(m_diagramHeight / 1.75));
    Picture1->setFixedWidth(width);
    Picture1->setScale(0, -100, 200.0 * width / m_diagramHeight, 200);

    frmPolarCursor->setFixedWidth(width);
    const int right = Picture1->x() + int(std::lround(width * 1.05));
    for (QWidget *w : std::initializer_list<QWidget *>{Frame1, frmSpeedvsAngleMouse, pctSpeedVsAngle, pctWindAngleScale,
                                                       lblBoatSpeedvsWindAngle})
        w->move(right, w->y());
    DrawPolarLabels();
}

void frmPolarPlot::DrawPolarLabels()
{
    const struct {
        const char *text;
        double x, y;
    } labels[] = {{"30°", 51, -92},  {"40°", 66, -81},  {"50°", 77, -69},  {"60°", 88, -54},  {"70°", 95, -39},
                  {"80°", 99, -21},  {"90°", 102, -4},  {"100°", 99, 17},  {"110°", 95, 35},  {"120°", 88, 50},
                  {"130°", 77, 65},  {"140°", 66, 77},  {"150°", 51, 88},  {"160°", 34, 95},
                  {"True Wind Angle", 61, -95}};
    Picture1->setAutoRedraw(true);
    for (const auto &l : labels)
        Picture1->drawText({l.x, l.y}, QString::fromUtf8(l.text));
    Picture1->setAutoRedraw(false);
}

void frmPolarPlot::optWindPlot_Click(int index)
{
    Picture1->setAutoRedraw(true);
    pctSpeedVsAngle->setAutoRedraw(true);
    Picture1->clearAll();
    pctSpeedVsAngle->clearAll();
    DrawPolarBackground();
    if (index == 0) {
        ShowGraph(false);
    } else {
        for (int knots : CurvesOfOption(index))
            PlotCurve(knots);
    }
    RedrawSpeedVsAngleGraph();
    lblBoatSpeedvsWindAngle->setText(QStringLiteral("Boat Speed Vs Wind Angle for %1kn Wind").arg(2 * index));
}

void frmPolarPlot::plot2kn() { PlotCurve(2); }

void frmPolarPlot::PlotCurve(int windKnots)
{
    Picture1->setAutoRedraw(true);
    const QString column = PolarColumnName(windKnots);
    const QColor colour = DiagramColour(windKnots);
    bool havePrevious = false;
    QPointF previous;
    for (int r = 0; r < m_polar.rowCount(); ++r) {
        // A cell without a number draws no point; the curve joins the rows either side.
        bool angleDigits = false, speedDigits = false;
        const std::optional<float> angle = PolarCellNumber(m_polar, r, QStringLiteral("windangle"), &angleDigits);
        const std::optional<float> speed = PolarCellNumber(m_polar, r, column, &speedDigits);
        if (!angle || !speed || !angleDigits || !speedDigits || *speed <= 0)
            continue;
        const double a = double(*angle) * kPi / 180;
        const QPointF point(Single(double(*speed) * std::sin(a) * 10), Single(double(*speed) * std::cos(a) * -10));
        if (!havePrevious)
            previous = point;
        havePrevious = true;
        Picture1->drawLine(previous, point, colour);
        previous = point;
    }
    m_polar.position = m_polar.rowCount();
    Picture1->setAutoRedraw(false);
}

void frmPolarPlot::ShowGraph(bool visible)
{
    for (QWidget *w : std::initializer_list<QWidget *>{pctSpeedVsAngle, pctWindAngleScale, frmSpeedvsAngleMouse,
                                                       lblWindAngle, lblBoatSpeedvsWindAngle})
        w->setVisible(visible);
}

void frmPolarPlot::RedrawSpeedVsAngleGraph()
{
    const int knots = 2 * std::max(0, m_options->checkedId());
    if (knots == 0)
        return;
    ShowGraph(true);
    DrawSpeedVsAngleGraph(float(knots));
}

void frmPolarPlot::DrawSpeedVsAngleGraph(float windKnots)
{
    pctWindAngleScale->setAutoRedraw(true);
    pctWindAngleScale->clearAll();
    pctWindAngleScale->setScale(0, 100, 180, -100);
    pctSpeedVsAngle->setAutoRedraw(true);
    pctSpeedVsAngle->clearAll();

    float maxSpeed = -1;
    QColor colour = kWhite;
    for (int knots = 2; knots <= 30; knots += 2) {
        if (windKnots == float(knots)) {
            maxSpeed = LoadPolarCurve(m_polar, knots);
            colour = GraphColour(knots);
        }
    }
    const float top = SpeedGraphTop(maxSpeed);
    pctSpeedVsAngle->setScale(0, top, 180, -top);
    for (int x = 30; x <= 180; x += 30)
        pctSpeedVsAngle->drawLine({double(x), 0}, {double(x), double(top)}, kBlack);
    const struct {
        const char *text;
        double x;
    } angles[] = {{"30°", 20}, {"60°", 50}, {"90°", 80}, {"120°", 110}, {"150°", 140}};
    for (const auto &a : angles)
        pctWindAngleScale->drawText({a.x, 80}, QString::fromUtf8(a.text));
    const bool fine = top < 11;
    for (int k = 1; k <= 4; ++k) {
        const double speed = fine ? 2 * k : 5 * k;
        pctSpeedVsAngle->drawLine({0, speed}, {180, speed}, kBlack);
        pctSpeedVsAngle->drawText({0, fine ? speed + 0.9 : speed + 2}, QStringLiteral("%1kn").arg(speed));
    }
    pctWindAngleScale->setAutoRedraw(false);

    // Rows without a speed are bridged at the last good one. Only the rows of this table are
    // joined: rows past a shorter table belong to another set-up.
    const PolarCurve &curve = PolarCurveArray();
    float lastGood = 0;
    for (int r = 1; r < std::min(31, curve.loadedRows); ++r) {
        float y1 = curve.values[2][size_t(r)];
        if (y1 <= 0)
            y1 = lastGood;
        else
            lastGood = y1;
        float y2 = curve.values[2][size_t(r + 1)];
        if (y2 < 0.1f)
            y2 = lastGood;
        pctSpeedVsAngle->drawLine({curve.values[1][size_t(r)], y1}, {curve.values[1][size_t(r + 1)], y2}, colour);
    }
    pctSpeedVsAngle->setAutoRedraw(false);
}

void frmPolarPlot::Picture1_MouseMove(double x, double y)
{
    Picture1->clearTransient();
    Picture1->drawLine({0, y}, {120, y}, Picture1->foreColor());
    Picture1->drawLine({x, -100}, {x, 100}, Picture1->foreColor());
    const PolarPoint p = PolarFromXY(float(-y), float(x));
    lblPolarCursor->setText(QStringLiteral("Boat Speed=") + FormatFixed(p.radius / 10, 1, 1) + QStringLiteral(" kn\n") +
                            QStringLiteral("Wind Angle=") + FormatFixed(p.angle, 2, 0) + QStringLiteral("°"));
}

void frmPolarPlot::Picture1_MouseDown(double x, double y)
{
    Picture1->clearTransient();
    const PolarPoint p = PolarFromXY(float(-y), float(x));
    SetEstimate(FormatFixed(p.radius / 10, 1, 1));
}

void frmPolarPlot::pctSpeedVsAngle_MouseMove(double x, double y)
{
    lblWindAngle->setText(QStringLiteral("Cursor Position - Angle Axis ") + FormatFixed(float(x), 1, 0) +
                          QStringLiteral("°  Boat Axis = ") + FormatFixed(float(y), 1, 1));
}

void frmPolarPlot::pctSpeedVsAngle_MouseDown(double, double y) { SetEstimate(FormatFixed(float(y), 1, 1)); }

void frmPolarPlot::SetEstimate(const QString &speed)
{
    txtEstBoatSpeed->setText(speed);
    if (m_estimate)
        m_estimate(speed);
}

} // namespace velmora
