// The polar editor window driven by its control names: how it opens from the wind window, its
// layout, keys and menus, the diagram against Python's math, the column boxes and the changes,
// each write read back with the sqlite3 program.

#include "polareditor/PolarEditorCommands.h"
#include "polareditor/PolarEdits.h"
#include "records/WindSettingsRecord.h"
#include "wind/frmWind.h"
#include "wind/PolarPlot.h"
#include "wind/WindBoxes.h"

#include "EditPlotFixture.h"
#include "EditingKeys.h"
#include "WindWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QMap>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using EditPlot = test::EditPlotTest;

// Tests the polar editor window through its control names: opening it from the wind window, its
// layout, key filters and menus, the diagram's grid and curves, the column boxes, and the three
// ways of changing data. Expected curve points come from a Python script fed the table as JSON;
// written cells are read back through Column or sqlite3. Option i selects 2i knots, with option 0
// as no plot, and speed box r holds the row at 30 + 5r degrees. Each test opens a fresh editor
// through the fixture's open(); PolarEditor() state, such as the picked angle, carries across
// opens.
const QString kMain = QStringLiteral("Main and Genoa");
const QColor kBlack(0, 0, 0);

// The colour each wind speed's option names.
QColor OptionColour(int knots)
{
    const QColor red(255, 0, 0), yellow(255, 255, 0), blue(0, 0, 255), mauve(192, 0, 192), white(255, 255, 255);
    const QMap<int, QColor> colours{{2, red},    {4, yellow},  {6, blue},   {8, mauve},   {10, white},
                                    {12, red},   {14, yellow}, {16, blue},  {18, mauve},  {20, white},
                                    {22, red},   {24, yellow}, {26, blue},  {28, mauve},  {30, white}};
    return colours.value(knots);
}

// The wind window on a copy of the sample area's polars, with the editor installed as the
// program installs it.
class EditPlotFromWindWindow : public test::WindWindowTest {
protected:
    // Each test works on a fresh writable copy of the bundled polars, so writes never reach the
    // bundle. The old copy is removed first because QFile::copy does not overwrite an existing
    // file.
    void SetUp() override
    {
        test::WindWindowTest::SetUp();
        const QString polars = program() + QStringLiteral("/Polars.mdb");
        QFile::remove(polars);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_BUNDLE_DIR "/Polars.mdb"), polars));
        // Makes the copy writable whatever the source file's permissions were.
        QFile(polars).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // Installs the commands on m_chart before any wind window opens, so mnuEditPolar has
        // something to run.
        InstallPolarEditorCommands(m_chart);
    }
    // A fixture member, so the installed commands outlive SetUp.
    QMainWindow m_chart;
};

TEST_F(EditPlotFromWindWindow, EditPolarPlotOpensTheEditorOnTheChosenSetUpOnly)
{
    WindSettings().PolarSetUpIndex = -1; // no set-up chosen when the window opens
    frmWind wind;
    wind.show();
    bool opened = false;
    // Should an editor open without a set-up, it is closed again rather than left to block.
    QTimer guard;
    // A modal editor would block trigger() in its own event loop. The zero-interval timer runs
    // inside that loop and closes any modal other than the wind window, recording that one opened.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != &wind) {
            opened = true;
            modal->close();
        }
    });
    guard.start(0);
    Child<QAction>(&wind, QStringLiteral("mnuEditPolar"))->trigger();
    guard.stop();
    EXPECT_FALSE(opened);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Select a set up")});

    messages.clear();
    auto *setUps = Child<QListWidget>(&wind, QStringLiteral("lstSetUps"));
    ASSERT_GE(setUps->count(), 1);
    // Clicks the first set-up through the list's viewport at the item's centre, as a user would.
    QTest::mouseClick(setUps->viewport(), Qt::LeftButton, {}, setUps->visualItemRect(setUps->item(0)).center());
    const QString setUp = setUps->item(0)->text().trimmed();
    QString seen12kn;
    // Runs the callback on the next modal window, then closes it, so trigger() returns.
    test::CloseNextModal([&](QWidget *editor) {
        EXPECT_EQ(editor->objectName(), QStringLiteral("frmEditPlot"));
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Polar Plot"));
        EXPECT_TRUE(editor->isModal());
        // Option 6 selects 12 knots, and box 0 holds the 30-degree row.
        editor->findChild<QRadioButton *>(QStringLiteral("optWindPlot(6)"))->click();
        seen12kn = editor->findChild<QLineEdit *>(QStringLiteral("txtEditSpeed(0)"))->text();
    });
    Child<QAction>(&wind, QStringLiteral("mnuEditPolar"))->trigger();
    // The 30-degree cell of the 12-knot column, as sqlite3 reads the sample file.
    const auto stored = test::RunOracle(
        QStringLiteral("sqlite3"), {program() + QStringLiteral("/Polars.mdb"),
                                    QStringLiteral("SELECT Wind12kn FROM \"%1\" ORDER BY rowid LIMIT 1").arg(setUp)});
    ASSERT_TRUE(stored);
    // Compares as numbers because the box and sqlite3 may format the same value differently.
    EXPECT_EQ(seen12kn.toDouble(), QString::fromUtf8(*stored).trimmed().toDouble());
    // Without this check, an empty box reads as 0 and could match a stored zero.
    EXPECT_FALSE(seen12kn.isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(EditPlot, OpensLaidOutWithNothingChosen)
{
    OpenStandard();
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Polar Plot"));
    // Sixteen options: no plot and the fifteen wind speeds.
    for (int i = 0; i <= 15; ++i)
        EXPECT_FALSE(option(w.get(), i)->isChecked()) << i;
    EXPECT_EQ(speedBoxes(w.get()), QStringList(31, QString()));
    EXPECT_EQ(label(w.get(), "Label1"), QStringLiteral("Select a wind speed, enter a boat speed for the specific true wind "
                                                       "angle to the boat, press 'Change Data' when complete"));
    EXPECT_EQ(label(w.get(), "lblBoatSpeedvsWindAngle"), QStringLiteral("BoatSpeed Vs Wind Angle for 10kn Wind"));
    EXPECT_EQ(label(w.get(), "lblWindAngle"), QStringLiteral("Click on a Boat Speed to activate this graph"));
    EXPECT_EQ(label(w.get(), "lblWindMousePos1"), QStringLiteral("Click on the Polar Plot to activate this graph"));
    // Label3(i) names the angle 30 + 5i, so label 30 shows 180.
    EXPECT_EQ(label(w.get(), "Label3(0)"), QStringLiteral("30"));
    EXPECT_EQ(label(w.get(), "Label3(30)"), QStringLiteral("180"));
    EXPECT_TRUE(edit(w.get(), "txtEstBoatSpeed")->text().isEmpty());
    EXPECT_TRUE(box(w.get(), "pctSpeedVsAngle")->persistentShapes().isEmpty());
    EXPECT_TRUE(box(w.get(), "pctGraph2")->persistentShapes().isEmpty());

    // The diagram shows its starboard half; the options stand a tenth of its width beside it.
    PictureBox *diagram = box(w.get(), "Picture1");
    EXPECT_EQ(diagram->height(), 401) << "6015 twips";
    // 401 / 1.75 = 229.1, so the diagram is 229 pixels wide.
    EXPECT_EQ(diagram->width(), std::lround(diagram->height() / 1.75));
    // Its user width is about 114.3 units, a little more than the 100-unit starboard half.
    EXPECT_NEAR(diagram->scaleWidth(), 200.0 / 1.75, 0.5);
    auto *frame1 = child<QGroupBox>(w.get(), QStringLiteral("Frame1"));
    auto *frame4 = child<QGroupBox>(w.get(), QStringLiteral("Frame4"));
    // A tenth of 229 is 22.9, so the options stand 23 pixels right of the diagram.
    EXPECT_EQ(frame1->x() - (diagram->x() + diagram->width()), std::lround(0.1 * diagram->width()));
    EXPECT_EQ(frame4->x(), frame1->x());
    EXPECT_EQ(child<QGroupBox>(w.get(), QStringLiteral("frmPolarCursor"))->width(), diagram->width());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(EditPlot, KeysAndMenus)
{
    OpenStandard();
    auto w = open();
    QLineEdit *cell = speedBox(w.get(), 4);
    const struct {
        const char *keys;
        const char *text;
        int beeps;
    } cases[] = {{"a", "", 1}, {"-", "", 1}, {",", "", 1}, {"+", "", 1}, {"12.5", "12.5", 0}, {"1234567", "123456", 0},
                 {"1x2", "12", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        cell->clear();
        // The fixture's beep counter is reset per case so each count stands alone.
        beeps = 0;
        QTest::keyClicks(cell, QLatin1String(c.keys));
        EXPECT_EQ(cell->text(), QLatin1String(c.text));
        EXPECT_EQ(beeps, c.beeps);
    }
    QLineEdit *windSpeed = edit(w.get(), "txtWindSpeed1");
    beeps = 0;
    // The wind-speed box takes signs and a point without a beep, but not a letter.
    QTest::keyClicks(windSpeed, QStringLiteral("+-1.2"));
    EXPECT_EQ(windSpeed->text(), QStringLiteral("+-1.2"));
    QTest::keyClicks(windSpeed, QStringLiteral("k"));
    EXPECT_EQ(beeps, 1);
    // Boxes without a filter take anything.
    QTest::keyClicks(edit(w.get(), "txtAngle"), QStringLiteral("abc"));
    EXPECT_EQ(edit(w.get(), "txtAngle")->text(), QStringLiteral("abc"));

    // Both graph menu items toggle their check on each trigger.
    for (const char *name : {"mnuGraphBoatvsWindSpeed", "mnuGraphWindAnglevsBoatSpeed"}) {
        auto *item = child<QAction>(w.get(), QLatin1String(name));
        EXPECT_FALSE(item->isChecked());
        item->trigger();
        EXPECT_TRUE(item->isChecked());
        item->trigger();
        EXPECT_FALSE(item->isChecked());
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(EditPlot, TheEditingKeysWorkInEveryNumberBox)
{
    // Ctrl+A used to beep and select nothing, so typing landed inside the old text.
    OpenStandard();
    auto w = open();
    const QList<NumberBox *> boxes = w->findChildren<NumberBox *>();
    EXPECT_EQ(boxes.size(), 32); // the 31 column boxes and the wind speed of a change
    // Runs the shared editing-key checks on each number box with the two given texts.
    for (NumberBox *b : boxes)
        test::ExpectEditingKeysWork(b, QStringLiteral("7.7"), QStringLiteral("9.3"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The diagram's curves, worked out by Python from the table's cells: per wind speed, in table
// order, the points of the rows with a positive speed.
QList<QPair<int, QPointF>> OracleCurvePoints(const test::PolarTable &table)
{
    // Row cell 0 is the angle, and the k-knot speed is cell 1 + k/2; for example, 10 knots is cell
    // 6 and 12 knots is cell 7.
    const QJsonArray rows = test::PolarRowsJson(table);
    // Each point lies at speed × 10 units along the angle from straight up; for example, 6.2 kn at
    // 90° is (62, 0).
    const QByteArray script = R"(
import json, math, re, sys
def number(cell):
    # a text cell counts by the number it begins with; NULL and other text draw nothing
    if isinstance(cell, str):
        m = re.match(r'\s*([-+]?(\d+\.?\d*|\.\d+))', cell)
        return float(m.group(1)) if m else None
    return cell
rows = json.load(sys.stdin)
for k in range(2, 31, 2):
    for row in rows:
        a, s = number(row[0]), number(row[1 + k // 2])
        if a is not None and s is not None and s > 0:
            r = math.radians(a)
            print(k, repr(s * math.sin(r) * 10), repr(-s * math.cos(r) * 10))
)";
    QList<QPair<int, QPointF>> points;
    // The rows go to the script on standard input as JSON.
    const auto out = test::RunOracle(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script)},
                                     QJsonDocument(rows).toJson());
    if (!out)
        return points;
    // Each output line is "knots x y".
    for (const QString &line : QString::fromUtf8(*out).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u' ');
        points.append({f[0].toInt(), QPointF(f[1].toDouble(), f[2].toDouble())});
    }
    return points;
}

TEST_F(EditPlot, TheDiagramDrawsEveryWindSpeedWhereThePolarPutsIt)
{
    test::PolarTable table = test::StandardPolarTable(kMain);
    // Rows a curve passes over: a NULL, a text and a zero in the 6-knot column, a text that begins
    // with a number in the 8-knot column, and speeds beyond 10 knots, cut at the picture's edge.
    table.rows[4][4] = QVariant();
    table.rows[5][4] = QStringLiteral("fast");
    table.rows[6][4] = 0.0;
    // "4.5 kn" counts as 4.5 by its leading number.
    table.rows[9][5] = QStringLiteral("4.5 kn");
    // 11.5 kn at 90° in the 28-knot column lies at 115 units, past the diagram's 100-unit edge.
    table.rows[12][15] = 11.5;
    Open({kMain}, {table}, kMain);
    auto w = open();
    PictureBox *diagram = box(w.get(), "Picture1");
    const QList<PictureBox::Shape> &shapes = diagram->persistentShapes();

    // The grid by hand: 19 spokes of 10 knots (100 units), then 11 rings of 0 to 10 knots.
    ASSERT_GE(shapes.size(), 19 + 11 + 15);
    // Spoke k points at 10k degrees. Spoke 0 ends at (0, -100), spoke 3 at 30° ends at (50,
    // -86.6), spoke 9 ends at (100, 0) and spoke 18 ends at (0, 100).
    EXPECT_NEAR(shapes[0].b.x(), 0, 1e-9);
    EXPECT_NEAR(shapes[0].b.y(), -100, 1e-9);
    EXPECT_NEAR(shapes[3].b.x(), 50, 1e-9);
    EXPECT_NEAR(shapes[3].b.y(), -86.60254, 1e-5);
    EXPECT_NEAR(shapes[9].b.x(), 100, 1e-9);
    EXPECT_NEAR(shapes[18].b.y(), 100, 1e-9);
    for (int ring = 0; ring <= 10; ++ring) {
        EXPECT_EQ(shapes[19 + ring].kind, PictureBox::Shape::Circle);
        EXPECT_EQ(shapes[19 + ring].radius, 10 * ring);
        EXPECT_EQ(shapes[19 + ring].colour, kBlack);
    }
    for (int t = 30; t < 45; ++t)
        EXPECT_EQ(shapes[t].kind, PictureBox::Shape::Text);
    EXPECT_EQ(shapes[44].text, QStringLiteral("True Wind Angle"));

    // Then the fifteen curves in ascending wind speed, each starting with a line of no length.
    const QList<QPair<int, QPointF>> expected = OracleCurvePoints(table);
    ASSERT_FALSE(expected.isEmpty());
    // One line per oracle point; the first point of each speed gives a line of no length.
    ASSERT_EQ(shapes.size(), 45 + expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const PictureBox::Shape &line = shapes[45 + i];
        const int knots = expected[i].first;
        // A new wind speed starts its own curve instead of joining the previous speed's last
        // point.
        const bool first = i == 0 || expected[i - 1].first != knots;
        const QPointF from = first ? expected[i].second : expected[i - 1].second;
        SCOPED_TRACE(QStringLiteral("%1 kn, segment %2").arg(knots).arg(i).toStdString());
        EXPECT_EQ(line.colour, OptionColour(knots));
        EXPECT_NEAR(line.a.x(), from.x(), 1e-4);
        EXPECT_NEAR(line.a.y(), from.y(), 1e-4);
        EXPECT_NEAR(line.b.x(), expected[i].second.x(), 1e-4);
        EXPECT_NEAR(line.b.y(), expected[i].second.y(), 1e-4);
    }
    // The 6-knot curve bridges rows 5 to 7 with one line from 45 to 65 degrees.
    const QList<PictureBox::Shape> blue = lines(diagram, QColor(0, 0, 255));
    const double s45 = test::TestBoatSpeed(45, 6), s65 = test::TestBoatSpeed(65, 6);
    const auto bridge = std::find_if(blue.begin(), blue.end(), [&](const PictureBox::Shape &s) {
        return std::abs(s.a.x() - s45 * std::sin(45 * M_PI / 180) * 10) < 1e-4 &&
               std::abs(s.b.x() - s65 * std::sin(65 * M_PI / 180) * 10) < 1e-4;
    });
    EXPECT_NE(bridge, blue.end());
    // 10, 20 and 30 knots are white here.
    EXPECT_EQ(lines(diagram, QColor(255, 255, 255)).size(), 31 * 3);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(EditPlot, AWindSpeedFillsTheBoxesAndDrawsItsGraphAndNoPlotHidesIt)
{
    test::PolarTable table = test::StandardPolarTable(kMain);
    // Row 0 is 30°, and cell 7 is the 12-knot column.
    table.rows[0][7] = 12.25; // Wind12kn at 30 degrees: shown whole
    Open({kMain}, {table}, kMain);
    auto w = open();
    option(w.get(), 6)->click();
    const QStringList boxes = speedBoxes(w.get());
    EXPECT_EQ(boxes[0], QStringLiteral("12.25"));
    // The cursor sits at 0 so the start of "12.25" stays visible.
    EXPECT_EQ(speedBox(w.get(), 0)->cursorPosition(), 0) << "a value wider than its box shows its leading digits";
    EXPECT_EQ(boxes[30].toFloat(), float(test::TestBoatSpeed(180, 12)));
    EXPECT_EQ(label(w.get(), "lblBoatSpeedvsWindAngle"), QStringLiteral("Boat Speed Vs Wind Angle for 12kn Wind"));
    PictureBox *graph = box(w.get(), "pctSpeedVsAngle");
    EXPECT_EQ(graph->scaleTop(), 15) << "12.25 knots is above 8 and at most 13";
    const QList<PictureBox::Shape> curve = lines(graph, QColor(255, 0, 0));
    // 31 rows joined in order give 30 segments.
    ASSERT_EQ(curve.size(), 30);
    EXPECT_EQ(curve.first().a, QPointF(30, 12.25));
    EXPECT_EQ(curve.last().b, QPointF(180, float(test::TestBoatSpeed(180, 12))));

    // Option 0, no plot, fills every box with "0" and hides the angle graph and its labels.
    option(w.get(), 0)->click();
    EXPECT_EQ(speedBoxes(w.get()), QStringList(31, QStringLiteral("0")));
    for (const char *name : {"pctSpeedVsAngle", "pctWindAngleScale", "lblWindAngle", "frmSpeedvsAngleMouse",
                             "lblBoatSpeedvsWindAngle"})
        EXPECT_FALSE(w->findChild<QWidget *>(QLatin1String(name))->isVisible()) << name;
    const QStringList before = Column(kMain, QStringLiteral("Wind12kn"));
    // With no wind speed chosen, Command1 writes nothing even though the boxes show zeros.
    child<QPushButton>(w.get(), QStringLiteral("Command1"))->click();
    EXPECT_EQ(Column(kMain, QStringLiteral("Wind12kn")), before);
    // Choosing a speed again (option 3, 6 knots) shows the graph again.
    option(w.get(), 3)->click();
    EXPECT_TRUE(graph->isVisible());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(EditPlot, AdjustAndAcceptWriteTheWholeColumn)
{
    OpenStandard();
    auto w = open();
    option(w.get(), 4)->click(); // 8 knots
    const QStringList before = Column(kMain, QStringLiteral("wind8kn"));
    // Box 3 is the 45° row. Typing 9.5 and then adjusting by +0.5 gives 10.0.
    QLineEdit *cell = speedBox(w.get(), 3);
    cell->selectAll();
    QTest::keyClicks(cell, QStringLiteral("9.5"));
    edit(w.get(), "txtAddSubtract")->setText(QStringLiteral("0.5"));
    child<QPushButton>(w.get(), QStringLiteral("cmdAdjust"))->click();
    EXPECT_EQ(speedBox(w.get(), 3)->text(), QStringLiteral("10.0"));
    const QStringList shown = speedBoxes(w.get());
    const QStringList diagram = picture(box(w.get(), "Picture1"));
    child<QPushButton>(w.get(), QStringLiteral("Command1"))->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    const QStringList after = Column(kMain, QStringLiteral("wind8kn"));
    ASSERT_EQ(after.size(), 31);
    for (int r = 0; r < 31; ++r) {
        // Each other row becomes its old value plus 0.5, rounded to one decimal; for example, 5.26
        // becomes 5.8.
        const double expected = r == 3 ? 10.0 : std::round((before[r].toDouble() + 0.5) * 10) / 10;
        EXPECT_NEAR(after[r].toDouble(), expected, 1e-9) << "row " << r + 1;
        // The stored value matches the box text read before the write.
        EXPECT_EQ(after[r].toDouble(), shown[r].toDouble());
    }
    // The boxes keep their texts; the column's graph shows what was stored, 10 knots at 45
    // degrees, while the diagram shows the column as it was until it is drawn again.
    EXPECT_EQ(speedBoxes(w.get()), shown);
    const QList<PictureBox::Shape> graph = box(w.get(), "pctSpeedVsAngle")->persistentShapes();
    EXPECT_TRUE(std::any_of(graph.begin(), graph.end(), [](const PictureBox::Shape &s) {
        return s.kind == PictureBox::Shape::Line && s.b == QPointF(45, 10);
    }));
    EXPECT_EQ(picture(box(w.get(), "Picture1")), diagram);

    // A speed the polars do not take is refused with their bounds, and nothing is written.
    cell->setText(QStringLiteral("120"));
    child<QPushButton>(w.get(), QStringLiteral("Command1"))->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Boat speeds are from 0 to 100 kn: 120 at 45° is not accepted.")});
    EXPECT_EQ(Column(kMain, QStringLiteral("wind8kn")), after);
}

TEST_F(EditPlot, AChangeByWindSpeedWritesRedrawsAndShowsItsBox)
{
    OpenStandard();
    auto w = open();
    option(w.get(), 5)->click(); // 10 knots
    // Records the centred position before moving the window, so the check below shows the redraw
    // moved it back.
    const QPoint centred = w->pos();
    w->move(centred + QPoint(40, 30)); // dragged aside
    edit(w.get(), "txtAngle")->setText(QStringLiteral("90"));
    edit(w.get(), "txtBoatSpeed2")->setText(QStringLiteral("6.2"));
    child<QPushButton>(w.get(), QStringLiteral("cmdChangeData2"))->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(w->pos(), centred) << "the redraw runs the load step, which centres the window";
    // Index 12 is the 90° row.
    EXPECT_EQ(Column(kMain, QStringLiteral("wind10kn")).value(12), QStringLiteral("6.2"));
    EXPECT_EQ(speedBox(w.get(), 12)->text(), QStringLiteral("6.2"));
    // The white 10-knot curve passes through 6.2 knots at 90 degrees on the diagram and the graph.
    const QList<PictureBox::Shape> white = lines(box(w.get(), "Picture1"), QColor(255, 255, 255));
    EXPECT_TRUE(std::any_of(white.begin(), white.end(), [](const PictureBox::Shape &s) {
        // 6.2 kn at 90° lies at (62, 0).
        return std::abs(s.b.x() - 62) < 1e-4 && std::abs(s.b.y()) < 1e-4;
    }));
    const QList<PictureBox::Shape> graph = lines(box(w.get(), "pctSpeedVsAngle"), QColor(255, 255, 255));
    ASSERT_EQ(graph.size(), 30);
    // Segment 11 runs from 85° to 90°, so it ends at the changed row.
    EXPECT_EQ(graph[11].b, QPointF(90, 6.2f));
}

TEST_F(EditPlot, AChangeByAngleFillsOnlyTheBoxOfItsOwnCell)
{
    OpenStandard();
    auto w = open();
    // Sets the row as if 45° had been picked on the diagram.
    PolarEditor().PolarRowKey = 45;
    PolarEditor().SelectedWindAngle = 45;
    option(w.get(), 5)->click(); // the boxes show 10 knots
    const QStringList tenKnots = speedBoxes(w.get());
    edit(w.get(), "txtBoatSpeed1")->setText(QStringLiteral("6.25"));
    edit(w.get(), "txtWindSpeed1")->setText(QStringLiteral("20"));
    child<QPushButton>(w.get(), QStringLiteral("cmdChange1"))->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    // The value is written to row 3, 45°, of the 20-knot column.
    EXPECT_EQ(Column(kMain, QStringLiteral("wind20kn")).value(3), QStringLiteral("6.25"));
    EXPECT_EQ(speedBoxes(w.get()), tenKnots) << "a 20-knot value is not put into a 10-knot box";
    // The row graph shows the new value at 20 knots.
    const QList<PictureBox::Shape> row = lines(box(w.get(), "pctGraph2"), kBlack);
    EXPECT_TRUE(std::any_of(row.begin(), row.end(), [](const PictureBox::Shape &s) { return s.b == QPointF(20, 6.25); }));

    // 10 knots is the column on show, so this time box 3 takes the value too.
    edit(w.get(), "txtWindSpeed1")->setText(QStringLiteral("10"));
    child<QPushButton>(w.get(), QStringLiteral("cmdChange1"))->click();
    EXPECT_EQ(speedBox(w.get(), 3)->text(), QStringLiteral("6.25"));
    EXPECT_EQ(Column(kMain, QStringLiteral("wind10kn")).value(3), QStringLiteral("6.25"));

    // A wind speed that is no column: nothing written, no box changed.
    speedBox(w.get(), 3)->setText(QStringLiteral("5"));
    edit(w.get(), "txtWindSpeed1")->setText(QStringLiteral("11"));
    edit(w.get(), "txtBoatSpeed1")->setText(QStringLiteral("7"));
    child<QPushButton>(w.get(), QStringLiteral("cmdChange1"))->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Wind speed must be a multiple of 2")});
    EXPECT_EQ(speedBox(w.get(), 3)->text(), QStringLiteral("5"));
    EXPECT_EQ(Column(kMain, QStringLiteral("wind10kn")).value(3), QStringLiteral("6.25"));
}

TEST_F(EditPlot, ARefusedWriteLeavesTableBoxesAndDrawingsAsTheyWere)
{
    OpenStandard();
    // Makes any update of the 90° row fail with "locked row", so every path that writes tries and
    // is refused.
    Sql(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON \"Main and Genoa\" WHEN old.windangle = 90 "
                       "BEGIN SELECT RAISE(ABORT, 'locked row'); END;"));
    auto w = open();
    option(w.get(), 5)->click();
    emit box(w.get(), "Picture1")->mousePressed(50, 0, Qt::LeftButton); // picks 90 degrees
    const QStringList table = Column(kMain, QStringLiteral("wind10kn"));
    const QStringList boxes = speedBoxes(w.get());
    const QStringList diagram = picture(box(w.get(), "Picture1"));
    const QStringList rowGraph = picture(box(w.get(), "pctGraph2"));
    const QStringList angleGraph = picture(box(w.get(), "pctSpeedVsAngle"));

    // Each refusal must show one message carrying the database error, and must leave the column,
    // the boxes and all three drawings as they were. Messages are cleared for the next step.
    const auto unchanged = [&](const char *what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral(" = ")) &&
                    messages.texts()[0].contains(QStringLiteral("locked row")))
            << messages.texts()[0].toStdString();
        EXPECT_EQ(Column(kMain, QStringLiteral("wind10kn")), table);
        EXPECT_EQ(speedBoxes(w.get()), boxes);
        EXPECT_EQ(picture(box(w.get(), "Picture1")), diagram);
        EXPECT_EQ(picture(box(w.get(), "pctGraph2")), rowGraph);
        EXPECT_EQ(picture(box(w.get(), "pctSpeedVsAngle")), angleGraph);
        messages.clear();
    };
    edit(w.get(), "txtWindSpeed1")->setText(QStringLiteral("10"));
    edit(w.get(), "txtBoatSpeed1")->setText(QStringLiteral("7.5"));
    child<QPushButton>(w.get(), QStringLiteral("cmdChange1"))->click();
    unchanged("by angle");
    edit(w.get(), "txtAngle")->setText(QStringLiteral("90"));
    edit(w.get(), "txtBoatSpeed2")->setText(QStringLiteral("7.5"));
    child<QPushButton>(w.get(), QStringLiteral("cmdChangeData2"))->click();
    unchanged("by wind speed");
    child<QPushButton>(w.get(), QStringLiteral("Command1"))->click();
    unchanged("the whole column");
}

TEST_F(EditPlot, TablesFromElsewhereAreDrawnAsFarAsTheyGo)
{
    // A longer table first fills PolarCurveArray, so a stale curve would show.
    OpenStandard();
    {
        auto w = open();
        option(w.get(), 5)->click();
    }
    test::PolarTable empty = test::StandardPolarTable(QStringLiteral("Empty"));
    empty.rows.clear();
    test::PolarTable noTen = test::StandardPolarTable(QStringLiteral("No Ten"));
    // Index 6 is the wind10kn column, removed from both the columns and each row.
    noTen.columns.removeAt(6); // wind10kn
    for (auto &row : noTen.rows)
        row.removeAt(6);
    const QStringList names{QStringLiteral("Empty"), QStringLiteral("No Ten")};

    Open(names, {empty, noTen}, QStringLiteral("Empty"));
    auto w = open();
    PictureBox *diagram = box(w.get(), "Picture1");
    // 19 spokes, 11 rings and 15 labels, with no curves.
    EXPECT_EQ(diagram->persistentShapes().size(), 19 + 11 + 15) << "the grid and labels only";
    option(w.get(), 5)->click();
    EXPECT_EQ(lines(box(w.get(), "pctSpeedVsAngle"), QColor(255, 255, 255)).size(), 0) << "no stale curve";
    EXPECT_EQ(speedBoxes(w.get()), QStringList(31, QString()));
    // With no rows, nothing can be picked, so the right button only asks for a pick.
    emit diagram->mousePressed(50, 0, Qt::RightButton);
    EXPECT_EQ(lines(box(w.get(), "pctGraph2"), QColor(255, 0, 0)).size(), 0) << "no row: the grid only";
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Pick a wind angle on the polar plot first")});
    messages.clear();
    edit(w.get(), "txtAngle")->setText(QStringLiteral("90"));
    edit(w.get(), "txtBoatSpeed2")->setText(QStringLiteral("5"));
    child<QPushButton>(w.get(), QStringLiteral("cmdChangeData2"))->click();
    // The empty table has no 90° row to change.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Check Wind Angle Entry")});
    messages.clear();
    // Closes this editor before the next one opens.
    w.reset();

    Open(names, {empty, noTen}, QStringLiteral("No Ten"));
    w = open();
    // Without the 10-knot column only 20 and 30 knots are white, 31 lines each.
    EXPECT_EQ(lines(box(w.get(), "Picture1"), QColor(255, 255, 255)).size(), 31 * 2) << "20 and 30 knots";
    option(w.get(), 5)->click();
    EXPECT_EQ(speedBoxes(w.get()), QStringList(31, QString()));
    emit box(w.get(), "Picture1")->mousePressed(50, 0, Qt::LeftButton);
    // The missing 10-knot column draws a single red line on the row graph.
    EXPECT_EQ(lines(box(w.get(), "pctGraph2"), QColor(255, 0, 0)).size(), 1) << "10 knots is marked missing";
    child<QPushButton>(w.get(), QStringLiteral("Command1"))->click();
    // The whole-column write is refused because the column does not exist.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Empty Data field")});
}

TEST_F(EditPlot, ReopeningStartsAfreshButKeepsThePickedAngle)
{
    OpenStandard();
    {
        auto w = open();
        option(w.get(), 5)->click();
        // (30, -40) lies at 36.9° and picks the 35° row.
        emit box(w.get(), "Picture1")->mousePressed(30, -40, Qt::LeftButton);
        EXPECT_EQ(PolarEditor().SelectedWindAngle, 35);
        child<QAction>(w.get(), QStringLiteral("mnuFileExit"))->trigger();
        EXPECT_FALSE(w->isVisible());
    }
    auto w = open();
    for (int i = 0; i <= 15; ++i)
        EXPECT_FALSE(option(w.get(), i)->isChecked());
    EXPECT_EQ(speedBoxes(w.get()), QStringList(31, QString()));
    EXPECT_TRUE(box(w.get(), "pctGraph2")->persistentShapes().isEmpty());
    // The picked angle and its row key survive closing and reopening, while the options, boxes and
    // graph start empty.
    EXPECT_EQ(PolarEditor().SelectedWindAngle, 35);
    EXPECT_EQ(PolarEditor().PolarRowKey, 35);
}

} // namespace
} // namespace velmora
