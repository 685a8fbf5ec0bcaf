// The mouse over the polar editor's three drawings: read-outs, picks, and the right-button write.
// Positions on the diagram are checked against Python's atan2 and hypot; writes are read back
// with the sqlite3 program.

#include "polareditor/PolarEdits.h"

#include "EditPlotFixture.h"

#include <QPushButton>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using EditPlotPicking = test::EditPlotTest;

// Tests the editor's three drawings under the mouse: moving over the polar diagram shows speed and
// angle with a cross, pressing picks a row and draws its graph, pressing either graph fills its
// change boxes, and the right button writes the speed under the pointer. The expected diagram
// read-outs come from Python in one run; the written cells are read back through Column. Most
// tests emit the boxes' mouse signals with user coordinates directly, and a few drive a real mouse
// to check the pixel-to-user round trip. The last test writes under a comma-decimal locale.
const QString kMain = QStringLiteral("Main and Genoa");

// The read-outs Python gives for points (x right, y down) of the diagram: speed from hypot, the
// angle from straight up by atan2, both rounded as printed. One run for all points, as Python is
// slow to start.
QStringList OracleReadOuts(const QList<QPointF> &points)
{
    // Takes the angle as atan2(x, -y) because y grows downward, so straight up is 0° and starboard
    // is positive. For example, (30, -40) gives hypot 50, which prints 5.0 kn, and atan2(30, 40) =
    // 36.87°, which prints 37. Each point must come back as one output line, so '|' stands in for
    // the label's line break.
    const QString script = QStringLiteral("import math, sys\n"
                                          "v = [float(a) for a in sys.argv[1:]]\n"
                                          "for x, y in zip(v[0::2], v[1::2]):\n"
                                          "    r = math.hypot(x, y) / 10\n"
                                          "    a = math.degrees(math.atan2(x, -y))\n"
                                          "    print('Boat Speed={:.1f} kn|Wind Angle={:02.0f}\u00b0'.format(r, a))\n");
    QStringList arguments{QStringLiteral("-c"), script};
    for (const QPointF &p : points)
        arguments << QString::number(float(p.x()), 'g', 9) << QString::number(float(p.y()), 'g', 9);
    const auto out = test::RunOracle(QStringLiteral("python3"), arguments);
    // An empty list makes the size check in each caller fail instead of indexing past the end.
    if (!out)
        return {};
    QStringList readOuts = QString::fromUtf8(*out).split(u'\n', Qt::SkipEmptyParts);
    // Turns each printed line back into the label's two-line text.
    readOuts.replaceInStrings(QStringLiteral("|"), QStringLiteral("\n"));
    return readOuts;
}

TEST_F(EditPlotPicking, TheDiagramReadsSpeedAndAngleUnderTheCross)
{
    OpenStandard();
    auto w = open();
    PictureBox *diagram = box(w.get(), "Picture1");
    // 5° at radius 50 checks the zero-padded angle "05". 91° at radius 62 gives 6.2 kn just past
    // the 90° row.
    const double a5 = 5 * M_PI / 180, a91 = 91 * M_PI / 180;
    // Converting to a pixel and back moves the point slightly, so the real-mouse check expects the
    // read-out of atPixel, not of (30, -40).
    const QPoint pixel = diagram->toPixel({30, -40}).toPoint();
    const QPointF atPixel = diagram->toUser(pixel);
    const QList<QPointF> points{{30, -40},
                                {40, 30},
                                {50, 0},
                                {0, -50},
                                {0, 50},
                                {50 * std::sin(a5), -50 * std::cos(a5)},
                                {62 * std::sin(a91), -62 * std::cos(a91)},
                                atPixel};
    const QStringList expected = OracleReadOuts(points);
    ASSERT_EQ(expected.size(), points.size());
    EXPECT_EQ(expected[0], QStringLiteral("Boat Speed=5.0 kn\nWind Angle=37°"));
    EXPECT_EQ(expected[1], QStringLiteral("Boat Speed=5.0 kn\nWind Angle=127°"));
    EXPECT_EQ(expected[5], QStringLiteral("Boat Speed=5.0 kn\nWind Angle=05°"));
    // Stops before the last point, atPixel, which is checked only through the real mouse below.
    for (int i = 0; i + 1 < points.size(); ++i) {
        const QPointF p = points[i];
        SCOPED_TRACE(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()).toStdString());
        // Emitting the signal passes user coordinates straight in and skips the pixel conversion.
        emit diagram->mouseMoved(p.x(), p.y(), Qt::NoButton);
        EXPECT_EQ(label(w.get(), "lblPolarCursor"), expected[i]);
        // The cross: from the left edge to 10 knots at the pointer's height, and the full height.
        const QList<PictureBox::Shape> &cross = diagram->transientShapes();
        ASSERT_EQ(cross.size(), 2);
        // The cross is stored as float coordinates, so the expected points are narrowed the same
        // way before comparing.
        EXPECT_EQ(cross[0].a, QPointF(0, float(p.y())));
        EXPECT_EQ(cross[0].b, QPointF(100, float(p.y())));
        EXPECT_EQ(cross[1].a, QPointF(float(p.x()), -100));
        EXPECT_EQ(cross[1].b, QPointF(float(p.x()), 100));
    }

    // A real mouse: the read-out is that of the pixel's own position.
    QTest::mouseMove(diagram, pixel);
    EXPECT_EQ(label(w.get(), "lblPolarCursor"), expected.last());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(EditPlotPicking, APressOnTheDiagramPicksTheRowAndDrawsItsGraph)
{
    OpenStandard();
    auto w = open();
    PictureBox *diagram = box(w.get(), "Picture1");
    const QStringList table = Column(kMain, QStringLiteral("wind10kn"));
    struct Case {
        QPointF point;
        float picked;
        const char *estimate;
    };
    // Each case gives a point and the row it picks. (30, -40) lies at 36.9° and picks 35. (40, 30)
    // lies at 126.9° and picks 125. Straight up, at 0°, picks the first row, 30. (1, -30) also
    // picks 30, and its radius of about 30 units gives an estimate of 3.0.
    const Case cases[] = {{{30, -40}, 35, "5.0"}, {{40, 30}, 125, "5.0"}, {{50, 0}, 90, "5.0"}, {{0, -50}, 30, "5.0"},
                          {{0, 50}, 180, "5.0"}, {{1, -30}, 30, "3.0"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picked);
        emit diagram->mousePressed(c.point.x(), c.point.y(), Qt::LeftButton);
        EXPECT_EQ(PolarEditor().SelectedWindAngle, c.picked);
        // The row key is the picked angle as a whole number.
        EXPECT_EQ(PolarEditor().PolarRowKey, int16_t(c.picked));
        EXPECT_EQ(label(w.get(), "lblAngletoWind"),
                  QStringLiteral("Boat Speed vs Wind Speed at Wind Angle of %1°").arg(c.picked));
        EXPECT_EQ(edit(w.get(), "txtEstBoatSpeed")->text(), QLatin1String(c.estimate));
        // The row graph: the picked row's speeds from 2 to 30 knots, its top from their largest.
        PictureBox *graph = box(w.get(), "pctGraph2");
        QList<PictureBox::Shape> curve;
        for (const PictureBox::Shape &s : graph->persistentShapes()) {
            // Grid and axis lines are horizontal or vertical, so only sloped lines count as curve
            // segments. This relies on consecutive test speeds differing.
            if (s.kind == PictureBox::Shape::Line && s.a.x() != s.b.x() && s.a.y() != s.b.y())
                curve << s;
        }
        // Fifteen wind speeds, 2 to 30 knots, joined in order give 14 segments.
        ASSERT_EQ(curve.size(), 14);
        const int angle = int(c.picked);
        for (int i = 0; i < 14; ++i) {
            // Segment i runs from 2(i+1) to 2(i+2) knots; i = 0 joins 2 and 4 knots.
            EXPECT_EQ(curve[i].a, QPointF(2 * (i + 1), float(test::TestBoatSpeed(angle, 2 * (i + 1)))));
            EXPECT_EQ(curve[i].b, QPointF(2 * (i + 2), float(test::TestBoatSpeed(angle, 2 * (i + 2)))));
        }
        const double largest = test::TestBoatSpeed(angle, 30);
        // The 30-knot speed is taken as the row's largest. At most 8 gives a top of 10, at most 13
        // gives 15, at most 17 gives 20, otherwise 30; for example, 12 knots gives 15.
        EXPECT_EQ(graph->scaleTop(), largest <= 8 ? 10 : largest <= 13 ? 15 : largest <= 17 ? 20 : 30);
    }
    // Picking writes nothing and leaves the single-value boxes alone.
    EXPECT_EQ(Column(kMain, QStringLiteral("wind10kn")), table);
    EXPECT_TRUE(edit(w.get(), "txtWindSpeed1")->text().isEmpty());
    EXPECT_TRUE(edit(w.get(), "txtBoatSpeed1")->text().isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(EditPlotPicking, TheGraphsPickIntoTheirChangesBoxes)
{
    OpenStandard();
    auto w = open();
    PictureBox *angleGraph = box(w.get(), "pctSpeedVsAngle");
    const struct {
        float x;
        const char *angle;
    } angles[] = {{0, "30"},     {32.5f, "30"},  {32.6f, "35"}, {177.5f, "175"},
                  {177.6f, "180"}, {180, "180"}, {-1, "0"}};
    for (const auto &c : angles) {
        SCOPED_TRACE(c.x);
        // A y of 6.04 shows as 6.0, with one decimal, in both speed boxes.
        emit angleGraph->mousePressed(c.x, 6.04, Qt::LeftButton);
        EXPECT_EQ(edit(w.get(), "txtAngle")->text(), QLatin1String(c.angle));
        EXPECT_EQ(edit(w.get(), "txtBoatSpeed2")->text(), QStringLiteral("6.0"));
        EXPECT_EQ(edit(w.get(), "txtEstBoatSpeed")->text(), QStringLiteral("6.0"));
    }
    emit angleGraph->mouseMoved(90.2, 6.04, Qt::NoButton);
    EXPECT_EQ(label(w.get(), "lblWindAngle"), QStringLiteral("Cursor Position - Angle Axis 90°  Boat Axis = 6.0"));

    PictureBox *rowGraph = box(w.get(), "pctGraph2");
    const struct {
        float x;
        const char *knots;
    } speeds[] = {{1.4f, "0"}, {1.5f, "2"}, {3.4f, "2"}, {3.5f, "4"}, {29.6f, "30"}, {30, "30"}};
    for (const auto &c : speeds) {
        SCOPED_TRACE(c.x);
        emit rowGraph->mousePressed(c.x, 7.26, Qt::LeftButton);
        EXPECT_EQ(edit(w.get(), "txtWindSpeed1")->text(), QLatin1String(c.knots));
        EXPECT_EQ(edit(w.get(), "txtBoatSpeed1")->text(), QStringLiteral("7.3"));
        EXPECT_EQ(edit(w.get(), "txtEstBoatSpeed")->text(), QStringLiteral("7.3"));
    }
    // The read-out rounds x to whole knots and y to one decimal: 12.4 shows 12 and 7.24 shows 7.2.
    emit rowGraph->mouseMoved(12.4, 7.24, Qt::NoButton);
    EXPECT_EQ(label(w.get(), "lblWindMousePos1"), QStringLiteral("Wind Axis (X)=12kn    Boat Axis (Y)=7.2kn"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(EditPlotPicking, TheRightButtonWritesTheSpeedUnderTheMouse)
{
    OpenStandard();
    auto w = open();
    PictureBox *diagram = box(w.get(), "Picture1");
    option(w.get(), 6)->click(); // 12 knots
    const double a = 91 * M_PI / 180;
    // The move comes first so the press acts on the same point as the last read-out. 91° falls
    // into the 90° row, index 12, and radius 62 gives 6.2 kn.
    emit diagram->mouseMoved(62 * std::sin(a), -62 * std::cos(a), Qt::NoButton);
    emit diagram->mousePressed(62 * std::sin(a), -62 * std::cos(a), Qt::RightButton);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(edit(w.get(), "txtWindSpeed1")->text(), QStringLiteral("12"));
    EXPECT_EQ(edit(w.get(), "txtBoatSpeed1")->text(), QStringLiteral("6.2"));
    EXPECT_EQ(Column(kMain, QStringLiteral("Wind12kn")).value(12), QStringLiteral("6.2")) << "the 90-degree row";
    EXPECT_EQ(speedBox(w.get(), 12)->text(), QStringLiteral("6.2"));
    EXPECT_TRUE(diagram->transientShapes().isEmpty()) << "redrawn without the cross";
    const QList<PictureBox::Shape> row = lines(box(w.get(), "pctGraph2"), QColor(0, 0, 0));
    EXPECT_TRUE(std::any_of(row.begin(), row.end(), [](const PictureBox::Shape &s) { return s.b == QPointF(12, 6.2f); }));

    // A real right click at another point writes the speed shown for the pixel's position.
    const QPoint pixel = diagram->toPixel({0, -45}).toPoint();
    QTest::mouseClick(diagram, Qt::RightButton, {}, pixel);
    const QPointF at = diagram->toUser(pixel);
    // Mirrors the read-out: the radius is rounded to whole units, then divided by 10 to give one
    // decimal.
    const QString speed = QString::number(std::round(std::hypot(at.x(), at.y())) / 10, 'f', 1);
    EXPECT_EQ(edit(w.get(), "txtBoatSpeed1")->text(), speed);
    EXPECT_EQ(Column(kMain, QStringLiteral("Wind12kn")).value(0), speed) << "the 30-degree row";

    // Without a wind speed and with an empty wind-speed box nothing is written.
    const QStringList table = Column(kMain, QStringLiteral("Wind12kn"));
    // Option 0 selects no wind speed. With txtWindSpeed1 also cleared, no column can be chosen.
    option(w.get(), 0)->click();
    edit(w.get(), "txtWindSpeed1")->clear();
    emit diagram->mousePressed(62, 0, Qt::RightButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Wind speed must be a multiple of 2")});
    messages.clear();
    // A speed that shows as 0.0, next to the pole.
    option(w.get(), 6)->click();
    // 0.3 units is 0.03 kn, which shows as 0.0 and is refused as a boat speed.
    emit diagram->mousePressed(0.3, 0, Qt::RightButton);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Invalid entry for boat speed")});
    // Neither refusal changed the column.
    EXPECT_EQ(Column(kMain, QStringLiteral("Wind12kn")), table);
}

TEST_F(EditPlotPicking, ADecimalCommaLocaleWritesWhatItShows)
{
    test::ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    // Without commas this test would pass under any locale and prove nothing.
    ASSERT_EQ(QLocale().toString(6.2), QStringLiteral("6,2")) << "the locale really writes commas";
    OpenStandard();
    auto w = open();
    option(w.get(), 6)->click();
    emit box(w.get(), "Picture1")->mousePressed(62, 0, Qt::RightButton);
    EXPECT_TRUE(messages.texts().isEmpty());
    // The box and the stored cell keep a decimal point even though the locale writes commas.
    EXPECT_EQ(edit(w.get(), "txtBoatSpeed1")->text(), QStringLiteral("6.2"));
    EXPECT_EQ(Column(kMain, QStringLiteral("Wind12kn")).value(12), QStringLiteral("6.2"));

    // A pick on the angle graph feeds the change by wind speed the same way; a typed comma counts.
    emit box(w.get(), "pctSpeedVsAngle")->mousePressed(45, 7.34, Qt::LeftButton);
    child<QPushButton>(w.get(), QStringLiteral("cmdChangeData2"))->click();
    EXPECT_EQ(Column(kMain, QStringLiteral("Wind12kn")).value(3), QStringLiteral("7.3"));
    // A comma typed by hand is read as a decimal separator and stored with a point.
    edit(w.get(), "txtBoatSpeed2")->setText(QStringLiteral("7,25"));
    child<QPushButton>(w.get(), QStringLiteral("cmdChangeData2"))->click();
    EXPECT_EQ(Column(kMain, QStringLiteral("Wind12kn")).value(3), QStringLiteral("7.25"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

} // namespace
} // namespace velmora
