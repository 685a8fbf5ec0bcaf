// The polar plot window driven by its control names, its drawings read back from its picture boxes.

#include "wind/frmPolarPlot.h"

#include "platform/Numeric.h"
#include "platform/PictureBox.h"
#include "wind/PolarDatabase.h"
#include "wind/PolarPlot.h"

#include "PolarFixture.h"
#include "TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// Copies the name, columns and rows of the fixture's standard table for the set-up Main into the
// recordset that frmPolarPlot is built from.
PolarSetUpRecordset StandardPolar()
{
    const test::PolarTable t = test::StandardPolarTable(QStringLiteral("Main"));
    PolarSetUpRecordset p;
    p.name = t.name;
    p.columns = t.columns;
    p.rows = t.rows;
    return p;
}

// Each test gets a fresh copy of the standard polar, an empty estimates list and scripted
// messages. Tests may edit polar.rows before opening a window. Many tests end by checking that no
// message was shown.
class PolarPlot : public ::testing::Test {
protected:
    // Builds a window on the fixture's polar with the entered wind speed. The callback appends
    // each estimate the window hands back to estimates. Showing the window lets the visibility
    // checks and the mouse events act on a shown widget.
    std::unique_ptr<frmPolarPlot> open(float trueWindSpeed)
    {
        auto w = std::make_unique<frmPolarPlot>(polar, trueWindSpeed, [this](const QString &s) { estimates << s; });
        w->show();
        return w;
    }
    template <typename T>
    static T *child(QWidget *w, const QString &name)
    {
        // Looks up the control by object name. When it is missing, a non-fatal failure naming it
        // is recorded and null is still returned to the caller.
        T *c = w->findChild<T *>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    static PictureBox *box(QWidget *w, const char *name) { return child<PictureBox>(w, QLatin1String(name)); }
    // Option i is the control named "optWindPlot(i)"; for example, option 6 is "optWindPlot(6)".
    static QRadioButton *option(QWidget *w, int i) { return child<QRadioButton>(w, QStringLiteral("optWindPlot(%1)").arg(i)); }
    // The colours of the lines the diagram holds, other than the black grid.
    static QList<QColor> curveColours(PictureBox *box)
    {
        // Keeps each distinct colour once, in the order it is first drawn. Text shapes are
        // skipped, and black is left out, so neither the grid nor a black curve ever counts.
        QList<QColor> colours;
        for (const PictureBox::Shape &s : box->persistentShapes()) {
            if (s.kind == PictureBox::Shape::Line && s.colour != Qt::black && !colours.contains(s.colour))
                colours << s.colour;
        }
        return colours;
    }
    static QList<PictureBox::Shape> lines(PictureBox *box, const QColor &colour)
    {
        // Returns every line of exactly this colour in drawing order. The 31-line slice below
        // depends on that order.
        QList<PictureBox::Shape> found;
        for (const PictureBox::Shape &s : box->persistentShapes()) {
            if (s.kind == PictureBox::Shape::Line && s.colour == colour)
                found << s;
        }
        return found;
    }

    // A member initialiser, so every test starts from an unedited table.
    PolarSetUpRecordset polar = StandardPolar();
    QStringList estimates;
    test::ScriptedMessages messages;
};

TEST_F(PolarPlot, PreselectsTheEnteredWindSpeed)
{
    // In these cases option k is titled 2k knots, so 12 picks option 6. 11.99 picks option 5, 29
    // picks option 14 like 30 does, and 31, -1 and 2.005 select option 0.
    const struct {
        float speed;
        int option;
    } cases[] = {{12, 6}, {11.99f, 5}, {3.5f, 1}, {30, 14}, {29, 14}, {31, 0}, {-1, 0}, {2.005f, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.speed);
        auto w = open(c.speed);
        EXPECT_TRUE(option(w.get(), c.option)->isChecked());
        auto *title = child<QLabel>(w.get(), QStringLiteral("lblBoatSpeedvsWindAngle"));
        // Option 0 has its own title with a fixed 10kn. It draws no curve on the diagram and
        // nothing at all on the graph.
        if (c.option == 0) {
            EXPECT_EQ(title->text(), QStringLiteral("BoatSpeed Vs Wind Angle for 10kn Wind"));
            EXPECT_TRUE(curveColours(box(w.get(), "Picture1")).isEmpty());
            EXPECT_TRUE(box(w.get(), "pctSpeedVsAngle")->persistentShapes().isEmpty());
        } else {
            EXPECT_EQ(title->text(), QStringLiteral("Boat Speed Vs Wind Angle for %1kn Wind").arg(2 * c.option));
        }
    }
    // Checked once after every case, on the single polar that all the windows opened in the loop
    // have read.
    EXPECT_EQ(polar.position, polar.rowCount()) << "left after its last row";
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(PolarPlot, TheCurvesOfAnOption)
{
    // The same six colours are used in every case and in the slice checks below.
    const QColor red(255, 0, 0), yellow(255, 255, 0), blue(0, 0, 255), mauve(192, 0, 192), white(255, 255, 255),
        black(0, 0, 0);
    // Opened with 0 so no option is preselected. Each case's colour list is compared exactly, so a
    // click must clear the curves of the option before it; yellow from option 1, for example, is
    // gone at option 10.
    auto w = open(0);
    PictureBox *diagram = box(w.get(), "Picture1");
    const struct {
        int option;
        QList<QColor> colours;
    } cases[] = {{1, {red, yellow}}, {10, {mauve, red}}, {15, {blue, mauve, white}}, {14, {blue, mauve, white}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option);
        option(w.get(), c.option)->click();
        EXPECT_EQ(curveColours(diagram), c.colours);
    }
    // The 20-knot curve is black on the diagram, between the grid's black lines: 31 rows give 31
    // segments, the first of no length.
    option(w.get(), 10)->click();
    // The black curve is drawn after the black grid, so its lines are the last 31 of that colour.
    const auto all = lines(diagram, black);
    const auto curve = QList<PictureBox::Shape>(all.end() - 31, all.end());
    // s is the fixture's boat speed at 30 degrees in a 20-knot wind, and a is 30 degrees in
    // radians.
    const double s = test::TestBoatSpeed(30, 20), a = 30 * M_PI / 180;
    // The diagram uses 10 units per knot, with the angle measured clockwise from straight up and y
    // negative upward. At 30 degrees the end point is (5s, about -8.66s).
    EXPECT_NEAR(curve.front().b.x(), s * std::sin(a) * 10, 1e-4);
    EXPECT_NEAR(curve.front().b.y(), -s * std::cos(a) * 10, 1e-4);
    EXPECT_EQ(curve.front().a, curve.front().b);
    // At 180 degrees the sine is 0, so x is 0 and y is a positive ten times the speed.
    EXPECT_NEAR(curve.back().b.y(), test::TestBoatSpeed(180, 20) * 10, 1e-4) << "180 degrees straight down";

    // On the graph the 20-knot curve is white.
    EXPECT_EQ(lines(box(w.get(), "pctSpeedVsAngle"), white).size(), 30);

    // No Plot: grid and labels only, the graph hidden.
    option(w.get(), 0)->click();
    // The grid's black lines remain, so the diagram is not empty.
    EXPECT_TRUE(curveColours(diagram).isEmpty());
    EXPECT_FALSE(diagram->persistentShapes().isEmpty());
    for (const char *name : {"pctSpeedVsAngle", "pctWindAngleScale", "frmSpeedvsAngleMouse", "lblBoatSpeedvsWindAngle"})
        EXPECT_FALSE(w->findChild<QWidget *>(QLatin1String(name))->isVisible()) << name;
    // Choosing any curve option after No Plot shows the graph again.
    option(w.get(), 3)->click();
    EXPECT_TRUE(box(w.get(), "pctSpeedVsAngle")->isVisible());
}

TEST_F(PolarPlot, RowsWithoutASpeedAndShortTables)
{
    // Row 3 (40 degrees) has no 4-knot speed and row 5 a zero: the curve joins their neighbours.
    polar.rows[2][3] = QVariant();
    polar.rows[4][3] = 0.0;
    // A text that is not a number is the third row without a speed.
    polar.rows[6][3] = QStringLiteral("fast");
    auto w = open(4);
    const auto yellow = lines(box(w.get(), "Picture1"), QColor(255, 255, 0));
    EXPECT_EQ(yellow.size(), 28) << "31 rows less the three without a speed";

    // On the graph, rows without a speed are bridged at the last good one.
    const auto graph = lines(box(w.get(), "pctSpeedVsAngle"), QColor(255, 255, 0));
    // The graph keeps one segment per pair of neighbouring rows, 30 for 31 rows, instead of
    // dropping the rows without a speed.
    ASSERT_EQ(graph.size(), 30);
    // graph[1] runs from 35 to 40 degrees. It ends at x 40 with its start's y, so it is flat at
    // the 35-degree speed.
    EXPECT_EQ(graph[1].b, QPointF(40, graph[1].a.y())) << "row 3 at the last good speed";

    // A table of ten rows joins its own rows only.
    polar.rows.resize(10);
    option(w.get(), 5)->click();
    // The chosen curve is white on the graph, as for the 20-knot curve above; ten rows make nine
    // segments.
    EXPECT_EQ(lines(box(w.get(), "pctSpeedVsAngle"), QColor(255, 255, 255)).size(), 9);
}

TEST_F(PolarPlot, GraphScale)
{
    const struct {
        double top;
        float scale;
        const char *firstLabel;
    } cases[] = {{8.0, 10, "2kn"}, {8.1, 15, "5kn"}, {13.0, 15, "5kn"}, {17.0, 20, "5kn"}, {17.1, 30, "5kn"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.top);
        // Every row of the 10-knot column is set to 1, then row 12 (90 degrees) is set to the
        // case's peak, so only that one value decides the scale.
        for (auto &row : polar.rows)
            row[1 + 5] = 1.0; // 10 kn
        polar.rows[12][1 + 5] = c.top;
        // 10 knots preselects option 5, the 10-knot curve.
        auto w = open(10);
        PictureBox *graph = box(w.get(), "pctSpeedVsAngle");
        EXPECT_EQ(graph->scaleTop(), c.scale);
        // A negative height makes y grow upward from the top value.
        EXPECT_EQ(graph->scaleHeight(), -c.scale);
        QStringList texts;
        for (const PictureBox::Shape &s : graph->persistentShapes()) {
            if (s.kind == PictureBox::Shape::Text)
                texts << s.text;
        }
        // value(0) gives an empty string when no text was drawn, so a missing label fails the
        // comparison rather than crashing.
        EXPECT_EQ(texts.value(0), QLatin1String(c.firstLabel));
    }
}

TEST_F(PolarPlot, MouseReadOutsAndEstimates)
{
    auto w = open(10);
    PictureBox *diagram = box(w.get(), "Picture1");
    // 62 units from the pole at 45 degrees.
    const double r = 62, a = 45 * M_PI / 180;
    QTest::mouseMove(diagram, diagram->toPixel({r * std::sin(a), -r * std::cos(a)}).toPoint());
    const QString readOut = child<QLabel>(w.get(), QStringLiteral("lblPolarCursor"))->text();
    EXPECT_TRUE(readOut.startsWith(QStringLiteral("Boat Speed=6.")) && readOut.endsWith(QStringLiteral("kn\nWind Angle=45°")))
        << readOut.toStdString();
    // Moving the mouse draws a two-line cross as transient shapes, apart from the persistent
    // drawing.
    EXPECT_EQ(diagram->transientShapes().size(), 2) << "the cross";

    // 50 units right of the pole: 5 knots at 90 degrees.
    const QPoint right = diagram->toPixel({50, 0}).toPoint();
    // A click clears the cross and takes 50 units as 5 knots. The exact text shown is the one
    // passed to the callback.
    QTest::mouseClick(diagram, Qt::LeftButton, {}, right);
    EXPECT_TRUE(diagram->transientShapes().isEmpty());
    const QString estimate = child<QLineEdit>(w.get(), QStringLiteral("txtEstBoatSpeed"))->text();
    EXPECT_NEAR(estimate.toDouble(), 5.0, 0.1);
    EXPECT_EQ(estimates, QStringList{estimate});
    // The point (50, 0) lies along the x axis, so it reads as 90 degrees, and (0, 60) lies
    // straight down, so it reads as 180 degrees.
    QTest::mouseMove(diagram, right);
    EXPECT_TRUE(child<QLabel>(w.get(), QStringLiteral("lblPolarCursor"))->text().endsWith(QStringLiteral("=90°")));
    QTest::mouseMove(diagram, diagram->toPixel({0, 60}).toPoint());
    EXPECT_TRUE(child<QLabel>(w.get(), QStringLiteral("lblPolarCursor"))->text().endsWith(QStringLiteral("=180°")));

    PictureBox *graph = box(w.get(), "pctSpeedVsAngle");
    // Converting to whole pixels moves the point slightly. The expected text is therefore built
    // from the position read back with toUser, not from 90 and 7.5.
    const QPoint at = graph->toPixel({90, 7.5}).toPoint();
    QTest::mouseMove(graph, at);
    const QPointF user = graph->toUser(at);
    EXPECT_EQ(child<QLabel>(w.get(), QStringLiteral("lblWindAngle"))->text(),
              QStringLiteral("Cursor Position - Angle Axis %1°  Boat Axis = %2")
                  .arg(FormatFixed(float(user.x()), 1, 0), FormatFixed(float(user.y()), 1, 1)));
    QTest::mouseClick(graph, Qt::LeftButton, {}, at);
    // A click on the graph hands back the boat-axis value in the same format. Pixel rounding is
    // why the tolerance is 0.15.
    EXPECT_EQ(estimates.last(), FormatFixed(float(user.y()), 1, 1));
    EXPECT_NEAR(estimates.last().toDouble(), 7.5, 0.15);
}

} // namespace
} // namespace velmora
