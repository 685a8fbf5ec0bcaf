// The shapes of the overlays against the worked examples: vertices, arrow and barb lines,
// symbol colours, labels and the heading-vector cut.

#include "overlays/Overlays.h"

#include "chart/GeoTiffChartDeclares.h"
#include "core/Navigation.h"

#include <gtest/gtest.h>
#include <cmath>

namespace velmora {

// Readable points and lines in failures.
inline void PrintTo(const QPoint &p, std::ostream *out) { *out << '(' << p.x() << ", " << p.y() << ')'; }
// Shows a failing line as its two ends joined by a dash.
inline void PrintTo(const OverlayLine &l, std::ostream *out)
{
    PrintTo(l.from, out);
    *out << "-";
    PrintTo(l.to, out);
}

namespace {

using Points = QList<QPoint>;
using Lines = QList<OverlayLine>;

// Traced from the cases: the sixth argument set to -1 adds the head, the seventh is the chevron
// count and the eighth their spacing along the shaft. The fifth sets the barb size, so each barb
// goes back 5 and out 5, as in (20, 0) to (15, 5). The list holds the shaft first, then the head
// and chevrons on one side, then the same on the other.
TEST(OverlayGeometry, ArrowLines)
{
    // Same ends: nothing at all.
    EXPECT_TRUE(ArrowLines(10, 10, 10, 10, 5, -1, 2, 5).isEmpty());
    // Shaft only.
    EXPECT_EQ(ArrowLines(0, 0, 20, 0, 5, 0, 0, 0), (Lines{{{0, 0}, {20, 0}}}));
    // One chevron sits on the tail and points back like the head's barbs.
    EXPECT_EQ(ArrowLines(0, 0, 20, 0, 5, 0, 1, 5), (Lines{{{0, 0}, {20, 0}}, {{0, 0}, {-5, 5}}, {{0, 0}, {-5, -5}}}));
    // Three chevrons step 5 pixels along the shaft; the head comes first on each side.
    EXPECT_EQ(ArrowLines(0, 0, 20, 0, 5, -1, 3, 5),
              (Lines{{{0, 0}, {20, 0}},
                     {{20, 0}, {15, 5}},
                     {{0, 0}, {-5, 5}},
                     {{5, 0}, {0, 5}},
                     {{10, 0}, {5, 5}},
                     {{20, 0}, {15, -5}},
                     {{0, 0}, {-5, -5}},
                     {{5, 0}, {0, -5}},
                     {{10, 0}, {5, -5}}}));
}

TEST(OverlayGeometry, BuoyShapesFollowTheWorkedExample)
{
    // The outline starts at the base's left corner and goes round: the base spans half of s either
    // side of the centre line and the sides a full s, so for s = 6 the base runs from 97 to 103
    // and the sides from 94 to 106.
    EXPECT_EQ(BuoyOutline(100, 100, 6),
              (Points{{97, 100}, {103, 100}, {106, 95}, {106, 89}, {103, 86}, {97, 86}, {94, 89}, {94, 95}}));
    EXPECT_EQ(BuoyOutline(100, 100, 10),
              (Points{{95, 100}, {105, 100}, {110, 91}, {110, 81}, {105, 76}, {95, 76}, {90, 81}, {90, 91}}));
    // The two bands meet at y = 92 and share the edge from 94 to 106, so together they fill the
    // outline with no gap.
    const auto two = BuoyTwoBands(100, 100, 6);
    EXPECT_EQ(two[0], (Points{{97, 100}, {103, 100}, {106, 92}, {94, 92}}));
    EXPECT_EQ(two[1], (Points{{94, 92}, {106, 92}, {103, 86}, {97, 86}}));
    const auto three = BuoyThreeBands(100, 100, 6);
    EXPECT_EQ(three[0], (Points{{97, 100}, {103, 100}, {106, 95}, {94, 95}}));
    EXPECT_EQ(three[1], (Points{{94, 95}, {106, 95}, {106, 89}, {94, 89}}));
    EXPECT_EQ(three[2], (Points{{94, 89}, {106, 89}, {103, 83}, {97, 83}}));
    // The three-band symbol is taller: 17 pixels against 14 at s = 6; its top at 71 for s = 10.
    EXPECT_EQ(three[2][2].y(), 100 - 17);
    EXPECT_EQ(BuoyOutline(100, 100, 6)[4].y(), 100 - 14);
    EXPECT_EQ(BuoyThreeBands(100, 100, 10)[2][2].y(), 71);
}

TEST(OverlayGeometry, BuoySymbolCodes)
{
    // The colours are packed with red in the lowest byte: red is 255, green 65280, and yellow,
    // which is red plus green, 65535.
    constexpr int32_t wp = 0x123456, red = 255, green = 65280, black = 0, yellow = 65535, grey = 12632256,
                      orange = 37119, white = 16777215;
    const struct {
        const char *code;
        int bands;
        std::array<int32_t, 3> colours;
    } cases[] = {
        {" yb ", 2, {yellow, black, 0}}, {"rEd", 1, {red, 0, 0}},   {"GRAY", 1, {grey, 0, 0}},
        {"grey", 1, {grey, 0, 0}},       {"G", 1, {green, 0, 0}},   {"BRB", 3, {black, red, black}},
        {"owo", 3, {orange, white, orange}}, {"", 1, {wp, wp, wp}}, {"purple", 1, {wp, wp, wp}},
        {"RB", 1, {wp, wp, wp}},         {"YBYB", 1, {wp, wp, wp}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        QString code = QString::fromLatin1(c.code);
        const BuoySymbol s = BuoySymbolForCode(code, wp);
        EXPECT_EQ(s.bands, c.bands);
        // Only the colours of the bands actually present are checked.
        for (int i = 0; i < c.bands; ++i)
            EXPECT_EQ(s.colours[size_t(i)], c.colours[size_t(i)]) << "band " << i;
    }
    // A code cut at its first NUL.
    EXPECT_EQ(BuoySymbolForCode(QStringLiteral("Y") + QChar(0) + QStringLiteral("B"), wp).colours[0], yellow);
}

TEST(OverlayGeometry, BoatOutlineFollowsTheWorkedExample)
{
    // k is 6.4. At heading 0 the outline runs from the stern centre round to the bow 26 pixels up;
    // heading 90 turns the same points clockwise, so the bow lies 26 pixels along +x.
    const double k = 768 / 120.0;
    EXPECT_EQ(BoatOutline(200, 200, 0, k), (Points{{200, 200}, {194, 200}, {194, 187}, {200, 174}, {206, 187}, {206, 200}}));
    EXPECT_EQ(BoatOutline(200, 200, 90, k), (Points{{200, 200}, {200, 194}, {213, 194}, {226, 200}, {213, 206}, {200, 206}}));
}

TEST(OverlayGeometry, WreckAndDiveSiteOutlines)
{
    EXPECT_EQ(WreckOutline({100, 100}, 60, 3, true),
              (Points{{100, 100}, {99, 97}, {104, 94}, {110, 94}, {106, 100}, {101, 103}}));
    // At 0 degrees the dive-site form is a triangle whose apex is 12 pixels up, with its base
    // corners repeated so that it still has six vertices.
    EXPECT_EQ(WreckOutline({100, 100}, 0, 6, false),
              (Points{{100, 100}, {94, 100}, {94, 100}, {100, 88}, {106, 100}, {106, 100}}));
}

TEST(OverlayGeometry, WindSymbolFollowsTheWorkedExample)
{
    // Upwind lies 48 pixels toward the direction and downwind 48 pixels away from it. The sector
    // points sit 40 degrees either side of upwind at about the same radius: (231, 163) is 31
    // across and 37 up from the centre.
    const WindSymbolPoints north = WindSymbol({200, 200}, 0, 48, 40);
    EXPECT_EQ(north.upwind, QPoint(200, 152));
    EXPECT_EQ(north.downwind, QPoint(200, 248));
    EXPECT_EQ(north.sectorA, QPoint(231, 163));
    EXPECT_EQ(north.sectorB, QPoint(169, 163));
    const WindSymbolPoints east = WindSymbol({200, 200}, 90, 48, 40);
    EXPECT_EQ(east.upwind, QPoint(248, 200));
    EXPECT_EQ(east.downwind, QPoint(152, 200));
    EXPECT_EQ(east.sectorA, QPoint(237, 231));
    EXPECT_EQ(east.sectorB, QPoint(237, 169));
}

TEST(OverlayGeometry, BarbCounts)
{
    const struct {
        float speed;
        // Up to 100 knots the speed is split into pennants of 50, full barbs of 10 and one half
        // barb of 5, and any remainder under 5 is dropped; 45 gives 4 full barbs and a half. Above
        // 100 only pennants are counted, one per whole 50, so 101 and 149.9 both give 2.
        int pennants, full, half;
    } cases[] = {{0, 0, 0, 0},   {4.9f, 0, 0, 0}, {5, 0, 0, 1},   {9.9f, 0, 0, 1}, {10, 0, 1, 0},
                 {14.9f, 0, 1, 0}, {15, 0, 1, 1}, {19.9f, 0, 1, 1}, {25, 0, 2, 1},  {45, 0, 4, 1},
                 {50, 1, 0, 0},  {55, 1, 0, 1},  {60, 1, 1, 0},  {100, 1, 5, 0}, {101, 2, 0, 0},
                 {149.9f, 2, 0, 0}, {150, 3, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.speed);
        const BarbCounts b = BarbCountsFor(c.speed);
        EXPECT_EQ(b.pennants, c.pennants);
        EXPECT_EQ(b.full, c.full);
        EXPECT_EQ(b.half, c.half);
    }
}

TEST(OverlayGeometry, WindBarbsFollowTheWorkedExample)
{
    // 15 knots from 000 at (100, 100), barb length 20, spacing 6: the tail is 20 pixels north.
    const double l = 20;
    const auto tail = [&](double direction) {
        // theta is the direction plus 90 degrees, in radians: 0 gives cos 0 and sin 1, putting the
        // tail at (100, 80), and 270 gives (80, 100).
        const double theta = (direction + 90) * 0.017453293;
        return QPointF(100 - l * std::cos(theta), 100 - l * std::sin(theta));
    };
    QPointF t = tail(0);
    // The shaft comes first, then the two head barbs, then a full barb at the tail reaching about
    // l/3 (7, -7), then a half barb one spacing of 6 further in, of half that reach.
    EXPECT_EQ(WindBarbLines(float(t.x()), float(t.y()), 100, 100, float(l / 3), -1, 6, BarbCountsFor(15)),
              (Lines{{{100, 80}, {100, 100}},
                     {{100, 100}, {93, 93}},
                     {{100, 100}, {107, 93}},
                     {{100, 80}, {107, 73}},
                     {{100, 86}, {103, 83}}}));
    t = tail(270);
    // At 25 knots the two full barbs stand at x = 80 and 86, and the half barb at 92.
    EXPECT_EQ(WindBarbLines(float(t.x()), float(t.y()), 100, 100, float(l / 3), -1, 6, BarbCountsFor(25)),
              (Lines{{{80, 100}, {100, 100}},
                     {{100, 100}, {93, 107}},
                     {{100, 100}, {93, 93}},
                     {{80, 100}, {73, 93}},
                     {{86, 100}, {79, 93}},
                     {{92, 100}, {89, 97}}}));
    // A single barb stays at the tail; tail on head draws nothing.
    t = tail(0);
    const Lines ten = WindBarbLines(float(t.x()), float(t.y()), 100, 100, float(l / 3), -1, 6, BarbCountsFor(10));
    ASSERT_EQ(ten.size(), 4);
    EXPECT_EQ(ten[3], (OverlayLine{{100, 80}, {107, 73}}));
    EXPECT_TRUE(WindBarbLines(5, 5, 5, 5, 3, -1, 6, BarbCountsFor(30)).isEmpty());
}

TEST(OverlayGeometry, Labels)
{
    EXPECT_EQ(WindLabel(15, 292), QStringLiteral("15kn @ 292°T"));
    // 12.5 and 13.5 round to the even neighbour, giving 12 and 14. The divider label keeps one
    // decimal place and pads the bearing to three digits.
    EXPECT_EQ(WindLabel(12.5f, 292), QStringLiteral("12kn @ 292°T"));
    EXPECT_EQ(WindLabel(13.5f, 0), QStringLiteral("14kn @ 0°T"));
    EXPECT_EQ(DividerLabel(12.34f, 5), QStringLiteral("12.3nm@005°T"));
    ChartRecord chart;
    chart.chartNumber = QStringLiteral("2675");
    chart.rank = 45;
    EXPECT_EQ(ChartBoundaryLabel(chart), QStringLiteral("2675 [45]"));
    chart.chartNumber.clear();
    // With no chart number the label keeps its leading space, hence the trim.
    EXPECT_EQ(ChartBoundaryLabel(chart).trimmed(), QStringLiteral("[45]"));
}

TEST(OverlayGeometry, PortAndCursorShapes)
{
    const Points diamond = PortDiamond({10, 10});
    // The diamond's corners lie 8 pixels from the centre, starting at the top and going clockwise.
    EXPECT_EQ(diamond, (Points{{10, 2}, {18, 10}, {10, 18}, {2, 10}}));
    const auto letter = PortLetter(diamond);
    EXPECT_EQ(letter[0], (OverlayLine{{6, 8}, {14, 8}}));
    EXPECT_EQ(letter[1], (OverlayLine{{10, 8}, {10, 14}}));

    // The cross stops 10 pixels short of the centre on each side and runs out to the given view
    // edges; the 30-pixel square repeats its first corner to close.
    EXPECT_EQ(CursorCrossLines(512, 400, 1000, 800),
              (Lines{{{512, 0}, {512, 390}}, {{512, 410}, {512, 800}}, {{0, 400}, {502, 400}}, {{522, 400}, {1000, 400}}}));
    EXPECT_EQ(CursorSquare(512, 400), (Points{{497, 385}, {527, 385}, {527, 415}, {497, 415}, {497, 385}}));
}

TEST(OverlayGeometry, HeadingVectorStopsShortOfTheChartEdge)
{
    ChartRecord chart;
    chart.UpperLat = 51;
    chart.LowerLat = 50;
    chart.LeftLon = -2;
    chart.rightLon = -1;
    const float lat = 50.5f, lon = -1.5f;
    // Towards the top edge: 30 nautical miles of latitude away.
    float length = 100;
    DistanceToChartEdge(chart, lat, lon, 0, length);
    // 0.5 degree of latitude at 60 nautical miles per degree is 30 miles; the result is cut to
    // just under the distance to the edge.
    EXPECT_NEAR(length, 0.99 * 30, 0.01);
    // Towards the left edge: half a degree of longitude along the parallel.
    const double west = 0.5 * 60 * std::cos(50.5 * 3.14159265358979 / 180);
    length = 100;
    DistanceToChartEdge(chart, lat, lon, 270, length);
    EXPECT_NEAR(length, 0.999 * west, 0.05);
    // Towards the bottom and the right edge.
    length = 100;
    DistanceToChartEdge(chart, lat, lon, 180, length);
    EXPECT_NEAR(length, 0.99 * 30, 0.01);
    length = 100;
    DistanceToChartEdge(chart, lat, lon, 90, length);
    EXPECT_NEAR(length, 0.99 * west, 0.05);
    // Short enough: left as set, also a zero length.
    for (float set : {5.0f, 0.0f}) {
        length = set;
        DistanceToChartEdge(chart, lat, lon, 45, length);
        EXPECT_EQ(length, set);
    }
}

} // namespace
} // namespace velmora
