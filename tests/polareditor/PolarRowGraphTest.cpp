// The graph of boat speed against true wind speed for one angle, worked out from a table in
// memory, and the readings the mouse takes off the editor's graphs. Expected values are worked
// out by hand from the table the test builds.

#include "polareditor/PolarRowGraph.h"

#include "wind/PolarDatabase.h"

#include "PolarFixture.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

PolarSetUpRecordset Table(const test::PolarTable &t)
{
    PolarSetUpRecordset polar;
    polar.name = t.name;
    polar.columns = t.columns;
    polar.rows = t.rows;
    return polar;
}

// The standard table with every speed of the 90-degree row (row 13) set to `speed`.
test::PolarTable FlatRow(const QVariant &speed)
{
    test::PolarTable t = test::StandardPolarTable(QStringLiteral("Main"));
    for (int c = 1; c < t.columns.size(); ++c)
        t.rows[12][c] = speed;
    return t;
}

// The column of `knots` in a row of the test table (windangle, Wind0kn, wind2kn ...).
int ColumnOf(int knots) { return 1 + knots / 2; }

TEST(PolarRowGraph, TheScaleFollowsTheRowsLargestSpeed)
{
    const struct {
        double largest;
        float top;
    } cases[] = {{8.0, 10}, {8.01, 15}, {13.0, 15}, {13.01, 20}, {17.0, 20}, {17.01, 30}, {0, 10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.largest);
        test::PolarTable t = FlatRow(c.largest == 0 ? 0.0 : 1.0);
        t.rows[12][ColumnOf(14)] = c.largest; // 14 knots counts too
        const SpeedVsWindSpeedGraph graph = SpeedVsWindSpeedAtAngle(Table(t), 90);
        EXPECT_EQ(graph.top, c.top);
    }
}

TEST(PolarRowGraph, MissingSpeedsAreMarkedAndStandInForEachOther)
{
    struct Case {
        const char *name;
        QList<std::pair<int, QVariant>> cells; // knots, value on the 90-degree row of ones
        QList<int> marked;
        QList<float> speeds; // 2 to 30 knots
    };
    const QList<float> ones(15, 1.0f);
    auto with = [](QList<float> speeds, QList<std::pair<int, float>> changes) {
        for (const auto &[knots, speed] : changes)
            speeds[knots / 2 - 1] = speed;
        return speeds;
    };
    const Case cases[] = {
        {"2 knots at 0.05 is a speed", {{2, 0.05}}, {}, with(ones, {{2, 0.05f}})},
        {"4 knots at 0.05 takes the 2-knot speed", {{2, 0.5}, {4, 0.05}}, {4}, with(ones, {{2, 0.5f}, {4, 0.5f}})},
        {"a missing 2-knot speed starts at 0", {{2, QVariant()}}, {2}, with(ones, {{2, 0}})},
        {"10 and 12 missing run flat at the 8-knot speed",
         {{8, 3.0}, {10, QVariant()}, {12, QStringLiteral("none")}},
         {10, 12},
         with(ones, {{8, 3}, {10, 3}, {12, 3}})},
        {"a negative speed is missing", {{20, -1.0}}, {20}, ones},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::PolarTable t = FlatRow(1.0);
        for (const auto &[knots, value] : c.cells)
            t.rows[12][ColumnOf(knots)] = value;
        const SpeedVsWindSpeedGraph graph = SpeedVsWindSpeedAtAngle(Table(t), 90);
        ASSERT_EQ(graph.points.size(), 15) << "fourteen segments from 2 to 30 knots";
        QList<int> marked;
        QList<float> speeds;
        for (int i = 0; i < 15; ++i) {
            EXPECT_EQ(graph.points[i].windKnots, 2 * (i + 1));
            if (graph.points[i].missing)
                marked << graph.points[i].windKnots;
            speeds << graph.points[i].speed;
        }
        EXPECT_EQ(marked, c.marked);
        EXPECT_EQ(speeds, c.speeds);
    }

    // A row without any speed: fifteen marks and a flat line at 0.
    const SpeedVsWindSpeedGraph empty = SpeedVsWindSpeedAtAngle(Table(FlatRow(QVariant())), 90);
    for (const PolarRowPoint &p : empty.points)
        EXPECT_TRUE(p.missing && p.speed == 0) << p.windKnots;
    EXPECT_EQ(empty.top, 10);
}

TEST(PolarRowGraph, TheAngleFindsItsRowAndAnAngleWithoutOneDrawsTheFirst)
{
    const PolarSetUpRecordset polar = Table(test::StandardPolarTable(QStringLiteral("Main")));
    const struct {
        int16_t angle;
        int row;
    } rows[] = {{90, 12}, {45, 3}, {30, 0}, {180, 30}, {47, 0}, {0, 0}};
    for (const auto &c : rows) {
        float scale = 0;
        EXPECT_EQ(FindPolarRowForAngle(polar, c.angle, scale), c.row) << c.angle;
    }
    // The graph's angle is rounded half to even first: 32.5 is 32, which has no row.
    const struct {
        float angle;
        int row;
    } drawn[] = {{90, 12}, {32.5f, 0}, {37.5f, 0}, {42.5f, 0}, {44.6f, 3}, {45.4f, 3}};
    for (const auto &c : drawn) {
        SCOPED_TRACE(c.angle);
        const SpeedVsWindSpeedGraph graph = SpeedVsWindSpeedAtAngle(polar, c.angle);
        ASSERT_EQ(graph.points.size(), 15);
        EXPECT_EQ(graph.points[2].speed, float(test::TestBoatSpeed(30 + 5 * c.row, 6)));
    }

    // A table without rows: the grid alone.
    PolarSetUpRecordset none = polar;
    none.rows.clear();
    float scale = 0;
    EXPECT_EQ(FindPolarRowForAngle(none, 90, scale), -1);
    const SpeedVsWindSpeedGraph graph = SpeedVsWindSpeedAtAngle(none, 90);
    EXPECT_TRUE(graph.points.isEmpty());
    EXPECT_EQ(graph.top, 10);
}

TEST(PolarGraphPicks, TheWindSpeedUnderTheMouseAndTheReadOut)
{
    const struct {
        float x;
        int16_t knots;
    } cases[] = {{1.4f, 0}, {1.5f, 2}, {3.4f, 2}, {3.5f, 4}, {29.6f, 30}, {30, 30}, {0, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(WindSpeedAtGraphX(c.x), c.knots) << c.x;
    EXPECT_EQ(SpeedVsWindSpeedCursorText(12.4f, 7.24f), QStringLiteral("Wind Axis (X)=12kn    Boat Axis (Y)=7.2kn"));
}

} // namespace
} // namespace velmora
