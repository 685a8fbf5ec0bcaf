// The painters on a chart view: what each layer draws where, culling, switches and failures,
// checked by pixels at positions computed from the chart's conversion and the Parts' sizes.

#include "OverlayFixture.h"

#include "chart/GeoTiffChartDeclares.h"
#include "chart/ReadDataBases.h"
#include "core/PolyDeclares.h"
#include "overlays/HazardArea.h"
#include "overlays/OverlayPainters.h"
#include "overlays/Overlays.h"
#include "platform/FixedRecord.h"
#include "records/ConfigurationRecord.h"
#include "records/GpxModel.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/WindSettingsRecord.h"
#include "tides/HarmonicConstants.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <unistd.h>

namespace velmora::test {
namespace {

const QColor kRed = ColourFromBgr(255);
const QColor kBlue = ColourFromBgr(0xFF0000);
const QColor kBlack = ColourFromBgr(0);
const QColor kYellow = ColourFromBgr(65535);
const QColor kWhite(Qt::white);

void SetRoute(const QList<GeoPoint> &points, const QStringList &names = {})
{
    QList<RouteLeg> &legs = RouteLegs();
    ClearRoute(legs);
    for (int i = 0; i < points.size(); ++i) {
        RouteLeg leg;
        leg.StartLat = points[i].lat;
        leg.StartLon = points[i].lon;
        leg.StartName = i < names.size() ? names[i] : QString();
        if (i + 1 < points.size()) {
            leg.DestLat = points[i + 1].lat;
            leg.DestLon = points[i + 1].lon;
        }
        legs.append(leg);
    }
}

WreckRecord Wreck(float lat, float lon, int16_t flag, const QString &name)
{
    WreckRecord w = WreckRecord::Blank();
    w.latitude = lat;
    w.longitude = lon;
    w.IsWreck = flag;
    w.name = name.leftJustified(WreckRecord::kTextLength, u' ');
    return w;
}

using OverlayPainters = OverlayTest;

TEST_F(OverlayPainters, RoutePointsAreMarkedInsideTheChartOnly)
{
    // Start, a point on the western bound (no mark, but its legs are drawn), a third point.
    SetRoute({{50.5f, -1.5f}, {50.5f, -2.0f}, {50.3f, -1.3f}});
    draw([](ChartPaintContext &c) {
        DrawRouteConnections(c);
        DrawRoute(c);
    });
    const int r = markSize();
    ASSERT_GT(r, 2);
    const QPoint start = at(50.5f, -1.5f);
    const QPoint west = at(50.5f, -2.0f);
    const QPoint third = at(50.3f, -1.3f);
    EXPECT_GT(countNear(start + QPoint(0, r), kRed), 0) << "red start ring";
    EXPECT_GT(countNear(third + QPoint(0, r), kBlue), 0) << "blue ring of a later point";
    EXPECT_EQ(countNear(west + QPoint(r, 0), kBlue, 2), 0) << "a point on the bound gets no mark";
    // The legs: black lines, the one to the point on the bound included.
    const QPoint midFirst = (start + west) / 2;
    const QPoint midSecond = (west + third) / 2;
    EXPECT_GT(countNear(midFirst, kBlack), 0);
    EXPECT_GT(countNear(midSecond, kBlack), 0);
    EXPECT_EQ(count(kRed) > 0 && count(kBlue) > 0, true);
}

TEST_F(OverlayPainters, EmptyRouteAndShortTracksDrawNothing)
{
    draw([](ChartPaintContext &c) {
        DrawRoute(c);
        DrawRouteConnections(c);
        DrawCOG(c);
        DrawConstructionVectors(c);
    });
    EXPECT_EQ(count(kWhite), m_canvas.width() * m_canvas.height());
    // Two track points are not enough for the course over ground.
    CogTrack() = {CogPoint{50.5f, -1.5f}, CogPoint{50.6f, -1.4f}};
    draw([](ChartPaintContext &c) { DrawCOG(c); });
    EXPECT_EQ(count(kWhite), m_canvas.width() * m_canvas.height());
}

TEST_F(OverlayPainters, CourseOverGroundCirclesEverySixthPointAndTheAnimationMarker)
{
    Configuration().PredictedCOGColour = 0x00AA00;
    const QColor line = ColourFromBgr(0x00AA00);
    QList<CogPoint> &track = CogTrack();
    track.clear();
    // The first two points lie outside the chart; the line starts at point 2.
    track.append(CogPoint{49.5f, -1.5f});
    track.append(CogPoint{49.6f, -1.5f});
    for (int i = 2; i <= 13; ++i)
        track.append(CogPoint{50.1f + 0.06f * i, -1.8f + 0.04f * i});
    State().CogAnimationStep = 5;
    State().CogLabelText = QStringLiteral("12:00");
    draw([](ChartPaintContext &c) { DrawCOG(c); });
    for (int i : {6, 12}) {
        const QPoint p = at(track[i].Lat, track[i].Lon);
        EXPECT_GT(countNear(p + QPoint(6, 0), line), 0) << "circle at point " << i;
    }
    const QPoint p3 = at(track[3].Lat, track[3].Lon);
    EXPECT_EQ(countNear(p3 + QPoint(6, 0), line, 0), 0) << "no circle at point 3";
    const QPoint p5 = at(track[5].Lat, track[5].Lon);
    EXPECT_GT(countNear(p5 + QPoint(0, 6), kRed), 0) << "animation marker";
    EXPECT_GT(countNear((at(track[2].Lat, track[2].Lon) + p3) / 2, line), 0) << "line from the first point inside";
}

TEST_F(OverlayPainters, ConstructionVectorsFollowTheLegStart)
{
    SetRoute({{50.5f, -1.5f}, {50.7f, -1.3f}, {50.8f, -1.2f}});
    QList<RouteLeg> &legs = RouteLegs();
    // Leg 1 from inside: three steps; leg 2 has none.
    legs[1].CogPointCount = 2;
    legs[1].CogPoints[0] = {50.5f, -1.5f};
    legs[1].CogPoints[1] = {50.55f, -1.42f};
    legs[1].CogPoints[2] = {50.62f, -1.36f};
    State().ConstructionVectorsShown = -1;
    draw([](ChartPaintContext &c) { DrawConstructionVectors(c); });
    const QPoint dest = at(50.7f, -1.3f);
    EXPECT_GT(countNear(dest + QPoint(4, 0), kRed), 0) << "circle on the destination";
    EXPECT_GT(countNear((at(50.5f, -1.5f) + at(50.55f, -1.42f)) / 2, kRed), 0);

    // A leg whose start lies outside draws none, even with points inside.
    SetRoute({{50.5f, -2.5f}, {50.7f, -1.3f}, {50.8f, -1.2f}});
    RouteLegs()[1].CogPointCount = 1;
    RouteLegs()[1].CogPoints[0] = {50.6f, -1.6f};
    RouteLegs()[1].CogPoints[1] = {50.65f, -1.4f};
    draw([](ChartPaintContext &c) { DrawConstructionVectors(c); });
    EXPECT_EQ(count(kRed), 0);

    // A count beyond the leg's points is a fault: the installed layer swallows it.
    RouteLegs()[1].StartLon = -1.5f;
    RouteLegs()[1].CogPointCount = 2000;
    InstallOverlayPainters(*m_engine);
    draw([&](ChartPaintContext &c) { m_engine->Painters().DrawConstructionVectors(c); });
    EXPECT_EQ(count(kRed), 0);
}

TEST_F(OverlayPainters, WaypointSymbolsAndCulling)
{
    Configuration().WaypointSize = 10;
    Configuration().WaypointFilled = 1;
    QList<GpxWaypoint> &w = ChartGpxSet().waypoints;
    w = {GpxWaypoint{50.5f, -1.5f, QStringLiteral("Cardinal"), QString(), QStringLiteral(" yb")},
         GpxWaypoint{51.0f, -1.4f, QStringLiteral("OnBound"), QString(), QStringLiteral("R")},
         GpxWaypoint{50.4f, -1.6f, QStringLiteral("Plain"), QString(), QStringLiteral("purple")},
         GpxWaypoint{}};
    draw([](ChartPaintContext &c) { DrawWaypointShapes(c); });
    const QPoint p = at(50.5f, -1.5f);
    // Yellow over black: the upper band's middle is yellow, the lower band's black.
    EXPECT_EQ(pixel(p + QPoint(0, -15)), kYellow);
    EXPECT_EQ(pixel(p + QPoint(0, -6)), kBlack);
    EXPECT_GT(countNear(p + QPoint(4, 0), kRed), 0) << "position mark";
    const QPoint bound = at(51.0f, -1.4f);
    EXPECT_EQ(countNear(bound + QPoint(0, -6), kRed, 3), 0) << "a waypoint on the bound is not drawn";
    const QPoint plain = at(50.4f, -1.6f);
    EXPECT_EQ(pixel(plain + QPoint(0, -10)), ColourFromBgr(Configuration().WaypointColour));

    // The list's empty element alone draws nothing.
    ResetWaypointList(w);
    draw([](ChartPaintContext &c) { DrawWaypointShapes(c); });
    EXPECT_EQ(count(kWhite), m_canvas.width() * m_canvas.height());
}

TEST_F(OverlayPainters, PortsAreGreyDiamondsInsideChartAndView)
{
    QList<PortListEntry> &ports = PortList();
    PortListEntry port;
    port.Latitude = 50.5f;
    port.Longitude = -1.5f;
    ports.append(port);
    port.Latitude = 50.0f; // on the lower bound
    ports.append(port);
    draw([](ChartPaintContext &c) { DrawPorts(c); });
    const QPoint p = at(50.5f, -1.5f);
    EXPECT_EQ(pixel(p + QPoint(-4, 2)), QColor(192, 192, 192));
    EXPECT_EQ(pixel(p + QPoint(0, 2)), kBlack) << "the stem of the T";
    const QPoint q = at(50.0f, -1.5f);
    EXPECT_EQ(countNear(q + QPoint(0, -4), QColor(192, 192, 192), 2), 0);
}

TEST_F(OverlayPainters, WrecksObstructionsAndSites)
{
    Configuration().WreckColour = 65535;
    ChartWrecks() = {Wreck(50.5f, -1.5f, -1, QStringLiteral("Element zero")), Wreck(50.5f, -1.5f, -1, QStringLiteral("Ship")),
                     Wreck(50.3f, -1.3f, 0, QStringLiteral("Rock")), Wreck(50.7f, -1.7f, 3, QStringLiteral("Odd")),
                     Wreck(50.6f, -2.0f, -1, QStringLiteral("On bound"))};
    SetUserSitesSource([] { return QList<UserSiteMark>{{}, {QStringLiteral("Reef"), 50.6f, -1.6f}}; });
    draw([](ChartPaintContext &c) {
        DrawUserSites(c);
        DrawWrecks(c);
        DrawObstructions(c);
    });
    SetUserSitesSource({});
    const QPoint ship = at(50.5f, -1.5f);
    // Inside the boat outline (bow to 060): yellow fill.
    EXPECT_EQ(pixel(ship + QPoint(4, -3)), kYellow);
    const QPoint rock = at(50.3f, -1.3f);
    EXPECT_GT(countNear(rock + QPoint(5, 0), ColourFromBgr(Configuration().ObstructionColour)), 0);
    EXPECT_EQ(pixel(rock), kWhite) << "obstruction rings are never filled";
    const QPoint odd = at(50.7f, -1.7f);
    EXPECT_EQ(countNear(odd, kBlack, 6) + countNear(odd, kYellow, 6) + countNear(odd, kRed, 6), 0);
    const QPoint site = at(50.6f, -1.6f);
    EXPECT_EQ(pixel(site + QPoint(0, -4)), ColourFromBgr(Configuration().DiveSiteColour)) << "filled triangle";
    const QPoint bound = at(50.6f, -2.0f);
    EXPECT_EQ(countNear(bound + QPoint(3, -3), kYellow, 3), 0);
}

TEST_F(OverlayPainters, OwnBoatBoundsDebugCountAndHeading)
{
    // Before the first fix (0, 0): no boat, and nothing to report.
    State().DebugStatusOn = -1;
    float heading = 10;
    draw([&](ChartPaintContext &c) { DrawInBoat(c, 0, 0, heading); });
    EXPECT_TRUE(m_services.panels.isEmpty()) << m_services.panels.join(u'|').toStdString();

    // 0.1 degree west of the chart, beyond the view's 20-pixel margin: not drawn, reported, not
    // counted.
    draw([&](ChartPaintContext &c) { DrawInBoat(c, 50.5f, -2.1f, heading); });
    EXPECT_EQ(m_services.panels, QStringList{QStringLiteral("5:Boat out of Chart Bounds")});
    EXPECT_EQ(m_engine->BoatDrawCount, 0);
    EXPECT_EQ(count(kWhite), m_canvas.width() * m_canvas.height());

    // A full turn points north and is written back; a fix on the margin beside the image is
    // still drawn. Drawn again, the status bar gets its own texts again, once.
    m_services.panels.clear();
    heading = 360;
    draw([&](ChartPaintContext &c) { DrawInBoat(c, 50.5f, -1.5f, heading); });
    EXPECT_EQ(heading, 0);
    EXPECT_EQ(m_engine->BoatDrawCount, 1);
    EXPECT_EQ(m_services.panels,
              (QStringList{QStringLiteral("UpdateStatusBar"), QStringLiteral("3:Calls to Draw Boat 1")}));
    m_services.panels.clear();
    draw([&](ChartPaintContext &c) { DrawInBoat(c, 50.5f, -1.5f, heading); });
    EXPECT_EQ(m_services.panels, QStringList{QStringLiteral("3:Calls to Draw Boat 2")});
    m_services.panels.clear();
    const QPoint fix = at(50.5f, -1.5f);
    EXPECT_GT(countNear(fix + QPoint(0, -25), ColourFromBgr(Configuration().OwnBoatColour)), 0) << "bow to the north";
    // The heading vector: 5 nm north, black.
    const QPoint tip = at(50.5f + 5.0f / 60, -1.5f);
    EXPECT_GT(countNear(QPoint(fix.x(), (fix.y() + tip.y()) / 2 - 20), kBlack, 0), 0);
    float west = 90;
    draw([&](ChartPaintContext &c) { DrawInBoat(c, 50.5f, -2.015f, west); });
    EXPECT_EQ(m_engine->BoatDrawCount, 3);
    EXPECT_GT(countNear(at(50.5f, -2.015f) + QPoint(25, 0), ColourFromBgr(Configuration().OwnBoatColour)), 0);

    // The range circles: horizon red, VHF black, radar blue, measured north of the fix.
    draw([&](ChartPaintContext &c) { DrawRangeCircles(c, 50.5f, -1.5f); });
    const struct {
        float range;
        QColor colour;
    } rings[] = {{8, kRed}, {10, kBlack}, {12, kBlue}};
    for (const auto &ring : rings) {
        const int r = std::abs(fix.y() - at(50.5f + ring.range / 60, -1.5f).y());
        EXPECT_GT(countNear(fix + QPoint(r, 0), ring.colour), 0) << ring.range;
    }
    Configuration().ShowRangeRings = 0;
    draw([&](ChartPaintContext &c) { DrawRangeCircles(c, 50.5f, -1.5f); });
    EXPECT_EQ(count(kWhite), m_canvas.width() * m_canvas.height());
}

TEST_F(OverlayPainters, EnteredWindGridAndItsFailure)
{
    // The only whole or half degree strictly inside the chart is 50.5N 1.5W.
    WindSettings().TrueWindSpeedText.setText(QStringLiteral("25"));
    WindSettings().TrueWindDirectionText.setText(QStringLiteral("270"));
    Configuration().WindBarbColour = 0xFF0000;
    draw([](ChartPaintContext &c) { DrawManualWindGrid(c); });
    const QPoint c = at(50.5f, -1.5f);
    EXPECT_GT(countNear(c + QPoint(-10, 0), kBlue, 0), 0) << "shaft from the west";
    EXPECT_EQ(countNear(c + QPoint(0, -10), kBlue, 0), 0);
    EXPECT_GT(count(kBlue), 20);

    WindSettings().TrueWindSpeedText.setText(QStringLiteral("ab"));
    draw([](ChartPaintContext &c) { DrawManualWindGrid(c); });
    EXPECT_EQ(count(kBlue), 0);
}

// A chart calibrated 2^24 degrees from zero (a damaged area database read before charts off the
// globe were refused): half a degree added to a float there changes nothing, so the grid must
// still end, and draw only the grid points that lie on the globe.
TEST_F(OverlayPainters, EnteredWindGridEndsOnAChartOffTheGlobe)
{
    WindSettings().TrueWindSpeedText.setText(QStringLiteral("25"));
    WindSettings().TrueWindDirectionText.setText(QStringLiteral("270"));
    constexpr float kFar = 16777216.0f; // 2^24
    struct Case {
        const char *what;
        float lower, upper, left, right;
        qsizetype barbs;
    };
    const QList<Case> cases{
        // Only 50.5 lies strictly between the latitudes; every half degree from -180 to 360.
        {"longitudes at -2^24 and 2^24", 50, 51, -kFar, kFar, 1081},
        {"latitudes from 2^24 north", kFar, kFar + 1024, -2, -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ChartRecord &chart = CurrentChart();
        chart.LowerLat = c.lower;
        chart.UpperLat = c.upper;
        chart.LeftLon = c.left;
        chart.rightLon = c.right;
        ASSERT_EQ(DeriveChartValues(chart), DerivedChartValues::Ok);
        PixelsPerDegreeLon() = PixelsPerDegreeLonOf(chart);
        // In a child with an alarm, so an endless grid fails the test instead of hanging it.
        const std::optional<QByteArray> labels = RunInChildProcess([&] {
            alarm(20);
            QStringList written;
            for (const RecordedText &label : texts([](ChartPaintContext &context) { DrawManualWindGrid(context); }))
                written << label.text;
            return written.join(u'|').toUtf8();
        });
        ASSERT_TRUE(labels) << "the grid did not end";
        const QStringList written = labels->isEmpty() ? QStringList() : QString::fromUtf8(*labels).split(u'|');
        EXPECT_EQ(written.size(), c.barbs);
        EXPECT_EQ(written.count(QStringLiteral("25kn @ 270°T")), c.barbs);
    }
}

TEST_F(OverlayPainters, GribWindGridReadsTheSlotOfThePredictionTime)
{
    ProgramState &s = State();
    s.SelectedYear = 2026;
    s.SelectedDayOfYear = 100;
    s.SelectedTimeOfDay = 4.0f; // slot 03:00 to 06:00
    const float day = float(QDate(2000, 1, 1).daysTo(QDate(2026, 1, 1).addDays(99)));
    Configuration().WindBarbColour = 0xFF0000;
    Configuration().WindAsText = 0;
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("VelmoraFiles")));
    RecordWriter w;
    const auto record = [&](float key, float lat, float lon, float speed, float dir) {
        w.single(key);
        w.single(lat);
        w.single(lon);
        w.single(speed);
        w.single(dir);
    };
    record(0, 0, 0, 0, 0); // header
    record(day + 0.125f, 50.5f, -1.5f, 15, 0);   // drawn
    record(day + 0.25f, 50.3f, -1.3f, 15, 0);    // the next slot
    record(day + 0.125f, 50.7f, -1.7f, 999, 0);  // no value
    record(day + 0.125f, 51.0f, -1.2f, 15, 0);   // on the bound
    record(day + 0.125f, 50.4f, 358.4f, 15, 0);  // an older file's longitude east of 180: -1.6
    QFile file(m_dir.filePath(QStringLiteral("VelmoraFiles/~wind.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(w.data());
    file.close();
    draw([](ChartPaintContext &c) { DrawGribWindGrid(c); });
    for (const QPoint drawn : {at(50.5f, -1.5f), at(50.4f, -1.6f)})
        EXPECT_GT(countNear(drawn + QPoint(0, -10), kBlue, 0), 0);
    for (const QPoint p : {at(50.3f, -1.3f), at(50.7f, -1.7f)})
        EXPECT_EQ(countNear(p + QPoint(0, -10), kBlue, 3), 0);

    // Without a work file nothing is drawn, and a repaint makes no file.
    QFile::remove(file.fileName());
    draw([](ChartPaintContext &c) { DrawGribWindGrid(c); });
    EXPECT_EQ(count(kBlue), 0);
    EXPECT_FALSE(QFile::exists(file.fileName()));
}

TEST_F(OverlayPainters, CursorAndDividers)
{
    Configuration().CursorX = 300;
    Configuration().CursorY = 200;
    draw([](ChartPaintContext &c) { DrawCursor(c); });
    EXPECT_EQ(countNear({300, 200}, kRed, 5), 0) << "a gap around the cursor";
    EXPECT_GT(countNear({315, 210}, kRed, 1), 0) << "the square's right side";
    EXPECT_GT(countNear({300, 2}, kRed, 1) + countNear({300, 6}, kRed, 1), 0) << "the cross reaches the top";

    ProgramState &s = State();
    s.DividerRefLat = 50.5f;
    s.DividerRefLon = -1.5f;
    s.DividerEndLat = 50.6f;
    s.DividerEndLon = -1.4f;
    s.DividerRange = 12.0f;
    draw([](ChartPaintContext &c) { DrawDividers(c, 8); });
    EXPECT_GT(countNear(at(50.5f, -1.5f) + QPoint(8, 0), kRed), 0);
    EXPECT_GT(countNear(at(50.6f, -1.4f) + QPoint(0, 8), kBlue), 0);
}

TEST_F(OverlayPainters, ChartBoundariesOutlineNearbyCharts)
{
    ChartRecord inner = CurrentChart();
    inner.chartNumber = QStringLiteral("600");
    inner.UpperLat = 50.8f;
    inner.LowerLat = 50.2f;
    inner.LeftLon = -1.8f;
    inner.rightLon = -1.2f;
    ChartRecord above = inner;
    above.UpperLat = 51.2f; // its top edge lies above the image's first row
    ChartCatalogue() = {inner, above};
    draw([](ChartPaintContext &c) { DrawChartBoundaries(c); });
    const QColor grey(128, 128, 128);
    const QPoint lowerLeft = at(50.2f, -1.8f);
    const QPoint upperRight = at(50.8f, -1.2f);
    EXPECT_GT(countNear(QPoint((lowerLeft.x() + upperRight.x()) / 2, lowerLeft.y()), grey, 2) +
                  countNear(QPoint((lowerLeft.x() + upperRight.x()) / 2 + 3, lowerLeft.y()), grey, 2),
              0);
    EXPECT_EQ(countNear(QPoint(lowerLeft.x(), at(50.9f, -1.8f).y()), grey, 2), 0) << "the chart reaching above is not drawn";
}

TEST_F(OverlayPainters, HazardAreaPolygon)
{
    // The start-up area draws nothing.
    HazardArea() = EmptyHazardList();
    draw([](ChartPaintContext &c) { DrawInHazards(c); });
    EXPECT_EQ(count(kWhite), m_canvas.width() * m_canvas.height());

    // Three points: all three are vertices, the last one included.
    HazardArea() = {{50.3f, -1.7f}, {50.7f, -1.7f}, {50.7f, -1.3f}};
    Configuration().Reserved12 = 0x000080;
    Configuration().Reserved18 = 0;
    draw([](ChartPaintContext &c) { DrawInHazards(c); });
    const QColor outline = ColourFromBgr(Configuration().OwnBoatColour);
    const QPoint a = at(50.3f, -1.7f), c = at(50.7f, -1.3f);
    EXPECT_GT(countNear((a + c) / 2, outline), 0) << "the closing side from the last vertex";
    EXPECT_GT(countNear((at(50.7f, -1.7f) + c) / 2, outline), 0) << "the side to the last vertex";
    const QColor hatch = ColourFromBgr(0x000080);
    EXPECT_EQ(count(hatch), 0) << "outline only";

    Configuration().Reserved18 = -1;
    draw([](ChartPaintContext &c) { DrawInHazards(c); });
    EXPECT_GT(count(hatch), 100) << "hatched inside";
    // Horizontal hatching: some rows of the inside are clear.
    const QPoint inside = (a * 1 + at(50.7f, -1.7f) * 2 + c * 1) / 4;
    int hatchedRows = 0;
    for (int dy = -4; dy <= 4; ++dy)
        hatchedRows += pixel(inside + QPoint(0, dy)) == hatch ? 1 : 0;
    EXPECT_GT(hatchedRows, 0);
    EXPECT_LT(hatchedRows, 9);
    HazardArea() = EmptyHazardList();
}

// The whole repaint through the engine with the installed painters: route, waypoints, wrecks and
// the own boat, each found at its computed place.
TEST_F(OverlayPainters, FullRepaintDrawsEveryLayerInPlace)
{
    InstallOverlayPainters(*m_engine);
    Configuration().ShowWaypoints = 1.0f;
    Configuration().WaypointAsIcon = -1;
    Configuration().WreckColour = 65535;
    SetRoute({{50.5f, -1.5f}, {50.6f, -1.3f}});
    ChartGpxSet().waypoints = {GpxWaypoint{50.3f, -1.7f, QStringLiteral("Buoy"), QString(), QStringLiteral("G")},
                               GpxWaypoint{}};
    ChartWrecks() = {WreckRecord::Blank(), Wreck(50.7f, -1.7f, -1, QStringLiteral("Wreck"))};
    State().GPSInputOn = -1;
    State().GPSLat = 50.4f;
    State().GPSLon = -1.3f;
    State().GPSCourse = 90;

    QImage image(m_view->viewport()->size(), QImage::Format_RGB32);
    m_view->viewport()->render(&image);
    m_canvas = image;
    const int r = markSize();
    EXPECT_GT(countNear(at(50.5f, -1.5f) + QPoint(0, r), kRed), 0) << "route start";
    EXPECT_GT(countNear(at(50.6f, -1.3f) + QPoint(0, r), kBlue), 0) << "second route point";
    EXPECT_EQ(pixel(at(50.3f, -1.7f) + QPoint(0, -8)), ColourFromBgr(65280)) << "green buoy";
    EXPECT_EQ(pixel(at(50.7f, -1.7f) + QPoint(4, -3)), kYellow) << "wreck";
    const QPoint fix = at(50.4f, -1.3f);
    EXPECT_GT(countNear(fix + QPoint(25, 0), ColourFromBgr(Configuration().OwnBoatColour)), 0) << "bow to the east";
}

// A layer that fails ends alone: the construction vectors fault on a count beyond the leg's
// points, and the dividers drawn after them still appear.
TEST_F(OverlayPainters, AFailingLayerLeavesTheRestOfThePass)
{
    InstallOverlayPainters(*m_engine);
    EXPECT_FALSE(m_engine->Painters().DrawStreams) << "other subsystems' painters are left alone";
    EXPECT_FALSE(m_engine->Painters().DrawAISTargets);
    SetRoute({{50.5f, -1.5f}, {50.6f, -1.3f}});
    RouteLegs()[1].CogPointCount = 2000;
    State().LastCalculationKind = 1;
    State().ConstructionVectorsShown = -1;
    State().DividersOn = -1;
    State().DividerRefLat = 50.3f;
    State().DividerRefLon = -1.7f;
    QImage image(m_view->viewport()->size(), QImage::Format_RGB32);
    m_view->viewport()->render(&image);
    m_canvas = image;
    EXPECT_GT(countNear(at(50.3f, -1.7f) + QPoint(markSize(), 0), kRed), 0);
}

TEST_F(OverlayPainters, WindOverTheRouteAtDrawnPointsOnly)
{
    Configuration().ShowWindOnRoute = -1;
    SetRoute({{50.5f, -1.5f}, {50.5f, -2.5f}});
    RouteLegs()[1].WindDirection = 0;
    RouteLegs()[2].WindDirection = 0;
    draw([](ChartPaintContext &c) { DrawRoute(c); });
    // Wind from the north: the blue shaft runs 48 pixels up and down from the point.
    const QPoint p = at(50.5f, -1.5f);
    EXPECT_GT(countNear(p + QPoint(0, -30), kBlue, 1), 0);
    EXPECT_GT(countNear(p + QPoint(0, 30), kBlue, 1), 0);
    // The sector's closing line, red, 37 pixels above the point.
    EXPECT_GT(countNear(p + QPoint(0, -37), kRed, 1), 0);
    const QPoint off = at(50.5f, -2.5f);
    EXPECT_EQ(countNear(off + QPoint(0, 30), kBlue, 2), 0);
}

} // namespace
} // namespace velmora::test
