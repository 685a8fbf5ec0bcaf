// The polar table: the true wind angle of a heading, the boat-speed lookup with its edges, the
// set-up tables as the database gives them, and the curve helpers of the polar windows.

#include "platform/Numeric.h"
#include "wind/PolarDatabase.h"
#include "wind/PolarLookup.h"
#include "wind/PolarPlot.h"

#include "PolarFixture.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::TestBoatSpeed;

TEST(RelativeWindAngle, WorkedCases)
{
    const struct {
        float heading, wind, angle;
        bool starboard;
    } cases[] = {{0, 45, 45, true},   {10, 350, 20, false}, {80, 200, 120, true},
                 {200, 80, 120, false}, {200, 10, 170, true}, {123, 123, 0, false},
                 // At the quadrant bounds the table decides: these two differ from the rule below.
                 {0, 180, 180, true},    {360, 0, 0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << " wind " << c.wind);
        // For heading 10 and wind 350, the wind lies 340 degrees clockwise, so the angle is the
        // smaller 20 and the wind is on the port side.
        const WindAngle a = RelativeWindAngle(c.wind, c.heading);
        EXPECT_EQ(a.angle, c.angle);
        EXPECT_EQ(a.starboard, c.starboard);
    }
    // Wind -400 and heading 400 fall in no bracket, so the third argument, 17, comes back as the
    // angle.
    EXPECT_EQ(RelativeWindAngle(-400, 400, 17).angle, 17) << "no bracket holds: the angle stays";
}

// The quadrant table against plain modular arithmetic: the angle is the smaller one between wind
// and heading, and the wind is on the starboard side when it lies 0 to 180 degrees (both
// excluded) clockwise of the heading. Every half degree, the quadrant bounds included, but the
// two pairs the quadrant table answers otherwise (see the worked cases).
TEST(RelativeWindAngle, AgreesWithModularArithmetic)
{
    // The wind runs every half degree from 0 to 360. The heading runs in steps of 1.5 degrees,
    // which keeps the loop to about 174,000 pairs.
    for (int w2 = 0; w2 <= 720; ++w2) {
        for (int h2 = 0; h2 <= 720; h2 += 3) {
            const float wind = w2 / 2.0f, heading = h2 / 2.0f;
            if ((wind == 180 && heading == 0) || (wind == 0 && heading == 360))
                continue;
            // Adding 720 keeps fmod's argument positive. For wind 10 and heading 200: 530 mod 360
            // = 170, so the angle is 170 and the wind is on the starboard side.
            const double clockwise = std::fmod(double(wind) - heading + 720, 360);
            const WindAngle a = RelativeWindAngle(wind, heading);
            // ASSERT stops at the first mismatch instead of reporting thousands.
            ASSERT_EQ(a.angle, float(std::min(clockwise, 360 - clockwise))) << wind << " " << heading;
            ASSERT_EQ(a.starboard, clockwise > 0 && clockwise < 180) << wind << " " << heading;
        }
    }
}

TEST(PolarLookupSteps, AnglesAndWindBands)
{
    // 62 lies between the 60 and 65 rows, 2 degrees above the lower one.
    EXPECT_EQ(calcAngle(62).lower, 60);
    EXPECT_EQ(calcAngle(62).upper, 65);
    EXPECT_EQ(calcAngle(62).remainder, 2);
    EXPECT_EQ(calcAngle(180).lower, 180);

    // Each case gives the lower band, the remainder and the column name for a wind. For example, 5
    // kn gives band 4, remainder 1 and wind4kn, while 30 kn gives band 30 yet still names
    // Wind28kn. Winds above 30 name Wind30kn, and so do negative ones.
    const struct {
        float wind, lower, remainder;
        const char *column;
    } cases[] = {{0, 0, 2, "Wind0kn"},    {1, 0, 1, "Wind0kn"},    {2, 2, 2, "Wind0kn"},    {4, 4, 2, "wind2kn"},
                 {5, 4, 1, "wind4kn"},    {12.5f, 12, 0.5f, "Wind12kn"}, {29, 28, 1, "Wind28kn"}, {30, 30, 2, "Wind28kn"},
                 {31, 30, 1, "Wind30kn"}, {38, 38, 2, "Wind30kn"},  {39, 38, 1, "Wind30kn"},  {45, 40, 5, "Wind30kn"},
                 {-1, 40, -41, "Wind30kn"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.wind);
        EXPECT_EQ(NearestWindSpeed(c.wind).lower, c.lower);
        EXPECT_EQ(NearestWindSpeed(c.wind).remainder, c.remainder);
        EXPECT_EQ(PolarColumnForWindSpeed(c.wind), QLatin1String(c.column));
    }
}

class PolarTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Five set-ups are listed but only four tables are written, so "Gone" names no table.
        // Holes has one empty cell, No Wind30kn lacks its last column, and the quoted name tests
        // the escaping.
        path = dir.filePath(QStringLiteral("Polars.mdb"));
        test::PolarTable holes = test::StandardPolarTable(QStringLiteral("Holes"));
        // Row 6 is 60 degrees (30 + 5 * 6), and column 3 is wind4kn, since column 0 is windangle.
        holes.rows[6][3] = QVariant(); // 60 degrees, wind4kn: empty
        test::PolarTable noColumn = test::StandardPolarTable(QStringLiteral("No Wind30kn"));
        noColumn.columns.removeLast();
        // The Wind30kn column's cell is dropped from every row too, so each row keeps one value
        // per remaining column.
        for (auto &row : noColumn.rows)
            row.removeLast();
        test::WritePolarDatabase(path,
                                 {QStringLiteral("Main and Genoa"), QStringLiteral("Holes"), QStringLiteral("No Wind30kn"),
                                  QStringLiteral("Skipper's \"Best\""), QStringLiteral("Gone")},
                                 {test::StandardPolarTable(QStringLiteral("Main and Genoa")), holes, noColumn,
                                  test::StandardPolarTable(QStringLiteral("Skipper's \"Best\""))});
        ASSERT_TRUE(OpenPolarDatabase(store, path));
    }

    // The reference is into store, so the next open replaces what an earlier caller holds. A
    // failure is reported as a test failure with the error text.
    PolarSetUpRecordset &open(const QString &name)
    {
        QString error;
        EXPECT_TRUE(OpenPolarSetUp(store, name, &error)) << error.toStdString();
        return store.recordset;
    }

    QTemporaryDir dir;
    QString path;
    PolarStore store;
    test::ScriptedMessages messages;
};

TEST_F(PolarTables, SetUpsAndTheirTables)
{
    // SetUps keeps its order and lists "Gone" even though it has no table.
    EXPECT_EQ(store.setUps, (QStringList{"Main and Genoa", "Holes", "No Wind30kn", "Skipper's \"Best\"", "Gone"}));
    const PolarSetUpRecordset &quoted = open(QStringLiteral("Skipper's \"Best\""));
    EXPECT_EQ(quoted.rowCount(), 31);
    // Row 30 is the last row, 180 degrees.
    EXPECT_EQ(quoted.cell(30, QStringLiteral("WINDANGLE"))->toInt(), 180) << "columns by name regardless of case";
    EXPECT_DOUBLE_EQ(quoted.cell(6, QStringLiteral("wind4kn"))->toDouble(), TestBoatSpeed(60, 4));
    // A row past the 31 rows and a column the table lacks both give no cell.
    EXPECT_FALSE(quoted.cell(31, QStringLiteral("wind4kn")));
    EXPECT_FALSE(quoted.cell(0, QStringLiteral("wind5kn")));

    QString error;
    // A set-up without a table, a name shaped like an SQL injection, and the empty name must each
    // fail, leave no recordset open, and set the error.
    for (const QString &name : {QStringLiteral("Gone"), QStringLiteral("SetUps\" WHERE 1; DROP TABLE SetUps; --"),
                                QString()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(OpenPolarSetUp(store, name, &error));
        EXPECT_FALSE(store.recordset.isOpen());
        EXPECT_FALSE(error.isEmpty());
    }
    PolarStore again;
    // A fresh store reads the SetUps table again, showing that all five rows survived the
    // injection-shaped name.
    ASSERT_TRUE(OpenPolarDatabase(again, path));
    EXPECT_EQ(again.setUps.size(), 5) << "a name that is no table never reaches the SQL";
}

TEST_F(PolarTables, MissingDatabase)
{
    PolarStore none;
    QString error;
    EXPECT_FALSE(OpenPolarDatabase(none, dir.filePath(QStringLiteral("none.mdb")), &error));
    EXPECT_TRUE(none.setUps.isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(PolarTables, LookupWorkedCases)
{
    const PolarSetUpRecordset &polar = open(QStringLiteral("Main and Genoa"));
    // s gives the stored speed at an angle and wind. between interpolates from a toward b by
    // fraction f.
    const auto s = [](int angle, int knots) { return float(TestBoatSpeed(angle, knots)); };
    const auto between = [](float a, float b, float f) { return a + (b - a) * f; };
    const struct {
        const char *name;
        float angle, wind;
        float expected;
    } cases[] = {
        {"5 kn at 62", 62, 5,
         between(between(s(60, 4), s(65, 4), 0.4f), between(s(60, 6), s(65, 6), 0.4f), 0.5f)},
        {"exactly 4 kn at 60 reads the 4-kn column", 60, 4, s(60, 4)},
        {"0 kn reads Wind0kn alone", 60, 0, s(60, 0)},
        {"35 kn reads Wind30kn", 60, 35, s(60, 30)},
        {"30 kn reads Wind30kn", 60, 30, s(60, 30)},
        {"dead astern reads the 175 row", 180, 10, s(175, 10)},
        {"177.5 degrees", 177.5f, 10, s(175, 10)},
        {"20 degrees scales the 30 row", 20, 10, s(30, 8) * 20 / 30},
        {"35 degrees, no column interpolation", 35, 5, (s(35, 4) + s(40, 4)) / 2 * 35 / 30},
        {"at the closest angle", 40, 5, between(s(40, 4), s(40, 6), 0.5f)},
        {"head to wind: the floor", 1, 2, 0.5f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<float> v = PolarBoatSpeed(polar, 40, c.angle, c.wind);
        ASSERT_TRUE(v);
        EXPECT_NEAR(*v, c.expected, 1e-5);
    }
    EXPECT_TRUE(messages.texts().isEmpty());

    // The text with one decimal, from a wind and a heading.
    EXPECT_EQ(CalcRouteElement(polar, 40, 5, 62, 0), FormatFixed(between(between(s(60, 4), s(65, 4), 0.4f),
                                                                          between(s(60, 6), s(65, 6), 0.4f), 0.5f),
                                                                  1, 1));
    EXPECT_EQ(CalcRouteElement(polar, 40, 10, 0, 180), FormatFixed(s(175, 10), 1, 1));
}

TEST_F(PolarTables, LookupFailures)
{
    // A recordset that was never opened gives no text and asks the user to select a set up.
    EXPECT_FALSE(CalcRouteElement(PolarSetUpRecordset(), 40, 10, 0, 90));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Select a set up")});

    const struct {
        const char *setUp;
        float angle, wind;
    } cases[] = {{"Holes", 62, 5}, {"Holes", 60, 4}, {"No Wind30kn", 60, 35}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setUp);
        messages.clear();
        EXPECT_FALSE(PolarBoatSpeed(open(QLatin1String(c.setUp)), 40, c.angle, c.wind));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error in database for this wind and angle")})
            << "one message, and the lookup stops";
    }
    messages.clear();
    // 8 kn reads only the 8 and 10 kn columns, away from the hole.
    EXPECT_TRUE(PolarBoatSpeed(open(QStringLiteral("Holes")), 40, 62, 8)) << "other cells of the row still read";

    // A table of fewer rows than the angle needs.
    PolarSetUpRecordset shortTable = open(QStringLiteral("Main and Genoa"));
    shortTable.rows.resize(10);
    messages.clear();
    // 150 degrees would be row 24, past the 10 rows kept.
    EXPECT_TRUE(PolarBoatSpeed(shortTable, 40, 150, 10)) << "an angle the table lacks reads its first row";
    shortTable.rows.clear();
    // With no rows at all the lookup fails and shows the database error.
    EXPECT_FALSE(PolarBoatSpeed(shortTable, 40, 150, 10));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error in database for this wind and angle")});
}

TEST(PolarSpeedCells, BoatSpeedsNoBoatCanHaveAreReadAsEmptyCellsAndNamed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Polars.mdb"));
    test::PolarTable table = test::StandardPolarTable(QStringLiteral("Hostile"));
    // Rows from 30 degrees in steps of 5; column 1 is Wind0kn, 3 wind4kn, 4 wind6kn.
    struct Case {
        const char *what;
        int row, column;
        QVariant stored;
        bool usable;
    };
    // Values above the float range, below 0 or above 100 are stored to be refused. 0 and 100 are
    // at the limits and kept, and text that is no number stays in the cell.
    const Case cases[] = {
        {"beyond a single", 6, 3, 1e300, false},
        {"negative", 6, 4, -2.0, false},
        {"faster than any boat", 7, 3, 150.0, false},
        {"just below nought", 7, 4, -0.001, false},
        {"beyond a single, as text", 8, 3, QStringLiteral("1e300"), false},
        {"nought", 9, 3, 0.0, true},
        {"the fastest allowed", 9, 4, 100.0, true},
        {"no number: left to the readers", 20, 3, QStringLiteral("fast"), true},
    };
    for (const Case &c : cases)
        table.rows[c.row][c.column] = c.stored;
    test::WritePolarDatabase(path, {QStringLiteral("Hostile")}, {table});

    PolarStore store;
    ASSERT_TRUE(OpenPolarDatabase(store, path));
    QString error;
    ASSERT_TRUE(OpenPolarSetUp(store, QStringLiteral("Hostile"), &error)) << error.toStdString();
    const PolarSetUpRecordset &polar = store.recordset;
    qsizetype refused = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QVariant cell = polar.rows[c.row][c.column];
        EXPECT_EQ(cell.isNull(), !c.usable);
        if (!c.usable) {
            // For example, row 6, column 3 must be named "60 degrees, wind4kn: ".
            const QString named = QStringLiteral("%1 degrees, %2: ").arg(30 + 5 * c.row).arg(polar.columns[c.column]);
            // The refused cases are listed in row and column order, so the k-th refused case must
            // match the k-th named cell. The ASSERT guards that index.
            ASSERT_LT(refused, polar.refusedCells.size());
            EXPECT_TRUE(polar.refusedCells[refused].startsWith(named)) << polar.refusedCells[refused].toStdString();
            ++refused;
        }
    }
    EXPECT_EQ(polar.refusedCells.size(), refused);
    const QString text = RefusedPolarCellsText(path, polar);
    EXPECT_TRUE(text.contains(QStringLiteral("\"Hostile\" in \"%1\"").arg(path))) << text.toStdString();
    // The report has one line per refused cell.
    EXPECT_EQ(text.count(u'\n'), refused);

    // The lookup says the cell is wrong instead of answering an infinite or negative speed.
    test::ScriptedMessages messages;
    // 60 degrees at 5 kn needs the refused 60-degree, wind4kn cell.
    EXPECT_FALSE(PolarBoatSpeed(polar, 40, 60, 5));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error in database for this wind and angle")});
    messages.clear();
    // Row 9 is 75 degrees, and its wind6kn cell holds 100. 6 kn is exactly a column, so 100 comes
    // back as it is.
    const std::optional<float> fastest = PolarBoatSpeed(polar, 40, 75, 6);
    ASSERT_TRUE(fastest);
    EXPECT_FLOAT_EQ(*fastest, 100);
}

// A polar table of more rows than the database layer reads in one statement (here 40) is
// refused, naming the file; the set-up stays unselected and the next one reads afresh.
TEST(PolarTableBound, ATableOfMoreRowsThanTheBoundIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Polars.mdb"));
    test::PolarTable longTable = test::StandardPolarTable(QStringLiteral("Long"));
    // Ten copies of the last row make 41 rows, one more than the bound of 40 set below.
    for (int k = 0; k < 10; ++k)
        longTable.rows.append(longTable.rows.last());
    test::WritePolarDatabase(path, {QStringLiteral("Long"), QStringLiteral("Main")},
                             {longTable, test::StandardPolarTable(QStringLiteral("Main"))});
    // The bound lasts for the scope of this object and sets the statement row limit to 40, with
    // the usual time limit.
    const test::ScopedStatementBounds bounds(40, kStatementTimeLimitMs);
    PolarStore store;
    ASSERT_TRUE(OpenPolarDatabase(store, path));
    QString error;
    EXPECT_FALSE(OpenPolarSetUp(store, QStringLiteral("Long"), &error));
    EXPECT_FALSE(store.recordset.isOpen());
    EXPECT_EQ(error, QStringLiteral("3035 = The database '%1' is refused: a read of it returned more than 40 rows.")
                         .arg(path));
    // The refusal leaves the store usable: the next set-up, of 31 rows, opens normally.
    EXPECT_TRUE(OpenPolarSetUp(store, QStringLiteral("Main"), &error)) << error.toStdString();
    EXPECT_EQ(store.recordset.rowCount(), 31);
}

TEST(BoatSpeedFromWindEntryAndSpeed, RowPositions)
{
    test::ScriptedMessages messages;
    PolarSetUpRecordset polar = [] {
        PolarSetUpRecordset p;
        p.name = QStringLiteral("t");
        p.columns = {QStringLiteral("windangle"), QStringLiteral("wind10kn")};
        // Each row's speed is its angle divided by 10, so row 0 (30 degrees) holds 3.
        for (int angle = 30; angle <= 180; angle += 5)
            p.rows.append({angle, angle / 10.0});
        return p;
    }();
    const struct {
        int16_t row, clamped;
        const char *text;
    } cases[] = {{0, 0, "3"}, {1, 1, "3"}, {2, 2, "3.5"}, {30, 30, "17.5"}, {31, 30, "17.5"}, {40, 30, "17.5"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        int16_t row = c.row;
        EXPECT_EQ(BoatSpeedFromWindEntryAndSpeed(polar, row, 11), QLatin1String(c.text));
        // The row is passed by reference and clamped in place.
        EXPECT_EQ(row, c.clamped);
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(PolarTables, CurveLoaders)
{
    PolarSetUpRecordset &polar = open(QStringLiteral("Holes"));
    PolarCurve curve;
    // Every slot is preset to 7, so slots the loader does not write stay recognisable.
    for (auto &column : curve.values)
        column.fill(7);
    // Positions run from 1: values[1][r] holds the angle and values[2][r] the 4-kn speed of table
    // row r - 1. Position 7 is the 60-degree hole and reads kNoPolarSpeed. The maximum leaves the
    // hole out.
    const float max = LoadPolarCurve(polar, 4, curve);
    EXPECT_EQ(polar.position, polar.rowCount()) << "left after its last row";
    EXPECT_EQ(curve.loadedRows, 31);
    float expectedMax = -1;
    for (int r = 1; r <= 31; ++r) {
        const int angle = 25 + 5 * r;
        EXPECT_EQ(curve.values[1][size_t(r)], float(angle));
        EXPECT_EQ(curve.values[2][size_t(r)], r == 7 ? kNoPolarSpeed : float(TestBoatSpeed(angle, 4))) << r;
        if (r != 7)
            expectedMax = std::max(expectedMax, float(TestBoatSpeed(angle, 4)));
    }
    EXPECT_EQ(max, expectedMax);
    EXPECT_EQ(LoadPolarCurve4kn(polar), max);
    // The named 4-kn loader fills the shared curve from PolarCurveArray with the same values.
    EXPECT_EQ(PolarCurveArray().values[2][8], curve.values[2][8]) << "the named loaders fill the shared curve";
    for (int r = 32; r <= 35; ++r)
        EXPECT_EQ(curve.values[2][size_t(r)], 7) << "rows past the table keep what they held";

    // A column that is missing reads -99 everywhere and has no maximum.
    EXPECT_EQ(LoadPolarCurve(open(QStringLiteral("No Wind30kn")), 30, curve), -1);
    EXPECT_EQ(curve.values[2][1], kNoPolarSpeed);

    PolarSetUpRecordset closed;
    PolarCurve untouched;
    // A closed recordset returns -1 and loads no row.
    EXPECT_EQ(LoadPolarCurve(closed, 2, untouched), -1);
    EXPECT_EQ(untouched.loadedRows, 0);
}

TEST(PolarCurves, ZerosLongTablesAndEmptyAngles)
{
    PolarSetUpRecordset polar;
    polar.name = QStringLiteral("t");
    polar.columns = {QStringLiteral("windangle"), QStringLiteral("Wind12kn")};
    for (int r = 0; r < 40; ++r)
        polar.rows.append({r == 2 ? QVariant() : QVariant(30 + 5 * r), r == 38 ? 9.5 : 0.0});
    PolarCurve curve;
    EXPECT_EQ(LoadPolarCurve(polar, 12, curve), 9.5f) << "rows past 35 still count toward the maximum";
    // Only 35 rows are loaded into the curve, but the maximum covers all 40.
    EXPECT_EQ(curve.loadedRows, 35);
    // Position 3 is row 2, the one without an angle, so it repeats the 35 of row 1.
    EXPECT_EQ(curve.values[1][3], 35.0f) << "an angle without value repeats the row before";
    polar.rows.resize(5);
    // With five rows of zeros, the maximum rises from -1 to 0.
    EXPECT_EQ(LoadPolarCurve(polar, 12, curve), 0.0f) << "all zeros give 0, above the starting -1";
}

TEST(PolarDiagram, PolarFromXY)
{
    const struct {
        float up, right, radius, angle;
    } cases[] = {{0, 50, 50, 90}, {50, 50, 70.7107f, 45}, {-50, 50, 70.7107f, 135}, {-50, 0, 50, 180},
                 {80, 60, 100, 36.8699f}, {0, -5, 5, 90}, {50, -50, 70.7107f, -45}, {-50, -50, 70.7107f, 225}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.up << ", " << c.right);
        const PolarPoint p = PolarFromXY(c.up, c.right);
        EXPECT_NEAR(p.radius, c.radius, 1e-3);
        EXPECT_NEAR(p.angle, c.angle, 1e-3);
    }
}

TEST(PolarDiagram, SnapWindAngle)
{
    const struct {
        float angle, row;
    } cases[] = {{0, 30},     {27.5f, 30},  {32.5f, 30},  {32.6f, 35},  {37.5f, 35}, {37.6f, 40},
                 {90, 90},    {177.5f, 175}, {177.6f, 180}, {180.5f, 180}, {180.6f, -1}, {-0.1f, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.angle);
        float row = -1;
        SnapWindAngle(c.angle, row);
        EXPECT_EQ(row, c.row);
    }
}

TEST(PolarDiagram, GraphTops)
{
    const struct {
        float max, top;
    } cases[] = {{-1, 10}, {0, 10}, {8, 10}, {8.1f, 15}, {13, 15}, {17, 20}, {17.1f, 30}, {-1.5f, 30}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.max);
        EXPECT_EQ(SpeedGraphTop(c.max), c.top);
    }
}

TEST(PolarDiagram, SpeedScaleAtAngle)
{
    PolarSetUpRecordset polar;
    polar.name = QStringLiteral("t");
    polar.columns = {QStringLiteral("windangle"), QStringLiteral("wind2kn"), QStringLiteral("wind14kn"),
                     QStringLiteral("Wind30kn")};
    // The second row's angle is 45.7, and the third row holds exactly 45.
    polar.rows = {{30, 1.0, 50.0, 5.0}, {45.7, 2.0, 50.0, 12.0}, {45, 3.0, 50.0, 6.0}, {60, 1.0, 1.0, 16.0}};
    const struct {
        int16_t angle;
        float start;
        int position;
        float scale;
    } cases[] = {{45, 0, 2, 10},   // the last row cut to 45, the 14-knot column left out
                 {60, 0, 3, 20},   {60, 14, 3, 20}, {90, 0, 0, 10}, // no row: the first
                 {30, 9, 0, 15},   {30, -2, 0, 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.angle);
        float scale = c.start;
        // scale is read and written: it goes in as the start value, and the test reads it back
        // along with the row position the call leaves.
        SpeedScaleAtAngle(polar, c.angle, scale);
        EXPECT_EQ(polar.position, c.position);
        EXPECT_EQ(scale, c.scale);
    }
}

TEST(PolarDiagram, PlotOptionForTheEnteredWind)
{
    const struct {
        float speed;
        int option;
    } cases[] = {{12, 6}, {11.99f, 5}, {3.5f, 1}, {30, 14}, {29, 14}, {0, 1}, {2, 1}, {4, 2},
                 {31, 0}, {-1, 0},   {2.005f, 0}, {3.9995f, 0}, {27.9995f, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_EQ(PolarPlotOptionForWindSpeed(c.speed), c.option);
    }
}

} // namespace
} // namespace velmora
