// The labels every layer writes: text, place and colour, recorded from the painters' output.

#include "OverlayFixture.h"

#include "chart/GeoTiffChartDeclares.h"
#include "chart/ReadDataBases.h"
#include "core/PolyDeclares.h"
#include "overlays/Overlays.h"
#include "records/ConfigurationRecord.h"
#include "records/GpxModel.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/WindSettingsRecord.h"

namespace velmora::test {

// gtest finds this overload by argument lookup, so failures and `PrintToString(got)` print each
// label as its quoted text, top-left point and colour name instead of raw bytes.
inline void PrintTo(const RecordedText &t, std::ostream *out)
{
    *out << '"' << t.text.toStdString() << "\" at (" << t.topLeft.x() << ", " << t.topLeft.y() << ") "
         << t.colour.name().toStdString();
}

namespace {

// One label the painters should write; `colour` is the integer from the configuration and becomes
// a `QColor` only through `ColourFromBgr` in `ExpectTexts`.
struct Expected {
    QString text;
    QPoint topLeft;
    int32_t colour;
};

// Labels are compared in draw order, one for one; a count mismatch ends the test at once and
// prints the whole recorded list, and each later failure is tagged with the expected text.
void ExpectTexts(const QList<RecordedText> &got, const QList<Expected> &expected)
{
    ASSERT_EQ(got.size(), expected.size()) << ::testing::PrintToString(got);
    for (qsizetype i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(expected[i].text.toStdString());
        EXPECT_EQ(got[i].text, expected[i].text);
        EXPECT_EQ(got[i].topLeft, expected[i].topLeft);
        EXPECT_EQ(got[i].colour, ColourFromBgr(expected[i].colour));
    }
}

// Starts from a blank record and pads the name with spaces to the record's fixed text length, so
// the painters must trim it before drawing.
WreckRecord Wreck(float lat, float lon, int16_t flag, const QString &name)
{
    WreckRecord w = WreckRecord::Blank();
    w.latitude = lat;
    w.longitude = lon;
    w.IsWreck = flag;
    w.name = name.leftJustified(WreckRecord::kTextLength, u' ');
    return w;
}

using OverlayLabels = OverlayTest;

// The first point is always labelled "Start" whatever its name, an empty name becomes "Waypoint"
// plus its one-based place (2 here), and padding around a name is trimmed.
TEST_F(OverlayLabels, RoutePointLabels)
{
    QList<RouteLeg> &legs = RouteLegs();
    ClearRoute(legs);
    const QList<std::pair<GeoPoint, QString>> points{
        {{50.5f, -1.5f}, QStringLiteral("Home")}, {{50.6f, -1.4f}, QString()}, {{50.4f, -1.3f}, QStringLiteral("  Mid  ")}};
    for (const auto &[p, name] : points) {
        RouteLeg leg;
        leg.StartLat = p.lat;
        leg.StartLon = p.lon;
        leg.StartName = name;
        legs.append(leg);
    }
    ExpectTexts(texts([](ChartPaintContext &c) { DrawRoute(c); }),
                {{QStringLiteral("Start"), at(50.5f, -1.5f), 0},
                 {QStringLiteral("Waypoint 2"), at(50.6f, -1.4f), 0},
                 {QStringLiteral("Mid"), at(50.4f, -1.3f), 0}});

    // Zoomed in on the north-west corner: the later points are out of the view and unlabelled,
    // the start keeps its label.
    m_view->SetZoom(4.0);
    // At zoom 4 with the scroll at 0, 0 the view shows only the image's north-west corner, which
    // holds the start and none of the later points.
    m_view->SetScrollPosition(0, 0);
    ExpectTexts(texts([](ChartPaintContext &c) { DrawRoute(c); }), {{QStringLiteral("Start"), at(50.5f, -1.5f), 0}});
}

// The name is drawn 4 pixels below the point and a non-empty description 14 below, both trimmed
// and in `WaypointTextColour`; the default waypoint at the end adds no label.
TEST_F(OverlayLabels, WaypointNamesAndDescriptions)
{
    Configuration().WaypointTextColour = 0x00FF00;
    ChartGpxSet().waypoints = {GpxWaypoint{50.5f, -1.5f, QStringLiteral(" Bell "), QStringLiteral(" Red can "), QStringLiteral("R")},
                               GpxWaypoint{50.4f, -1.4f, QStringLiteral("Plain"), QString(), QString()}, GpxWaypoint{}};
    const QPoint a = at(50.5f, -1.5f), b = at(50.4f, -1.4f);
    ExpectTexts(texts([](ChartPaintContext &c) { DrawWaypointShapes(c); }),
                {{QStringLiteral("Bell"), a + QPoint(0, 4), 0x00FF00},
                 {QStringLiteral("Red can"), a + QPoint(0, 14), 0x00FF00},
                 {QStringLiteral("Plain"), b + QPoint(0, 4), 0x00FF00}});
}

// Element 0 is blank and gives no label, and the upper-case "UNKNOWN WRECK" gets none while
// "Unknown wreck" does. Wreck and site labels use `LabelTextColour`, while the obstruction (flag
// 0) uses `WaypointTextColour`.
TEST_F(OverlayLabels, WreckObstructionAndSiteLabels)
{
    ConfigurationRecord &config = Configuration();
    config.LabelTextColour = 0x000080;
    config.WaypointTextColour = 0x800000;
    ChartWrecks() = {WreckRecord::Blank(), Wreck(50.5f, -1.5f, -1, QStringLiteral("UNKNOWN WRECK")),
                     Wreck(50.4f, -1.4f, -1, QStringLiteral("Unknown wreck")), Wreck(50.3f, -1.3f, 0, QStringLiteral("Rock"))};
    SetUserSitesSource([] { return QList<UserSiteMark>{{}, {QStringLiteral("UNK reef"), 50.6f, -1.6f}}; });
    const auto all = [](ChartPaintContext &c) {
        DrawUserSites(c);
        DrawWrecks(c);
        DrawObstructions(c);
    };
    ExpectTexts(texts(all), {{QStringLiteral("UNK reef"), at(50.6f, -1.6f), 0x000080},
                             {QStringLiteral("Unknown wreck"), at(50.4f, -1.4f), 0x000080},
                             {QStringLiteral("Rock"), at(50.3f, -1.3f), 0x800000}});
    // The names switch silences wrecks and sites; obstructions follow their own switch.
    config.ShowWreckNames = 0;
    ExpectTexts(texts(all), {{QStringLiteral("Rock"), at(50.3f, -1.3f), 0x800000}});
    config.ShowObstructionDetails = 0;
    EXPECT_TRUE(texts(all).isEmpty());
    // Drops the site source set above so it does not stay in place for later tests.
    SetUserSitesSource({});
}

// Off the view only what could still show is drawn: a wreck just left of the view keeps its
// label, one right of it or below it draws nothing.
TEST_F(OverlayLabels, WrecksOffTheView)
{
    m_view->SetZoom(4.0);
    m_view->SetScrollPosition(1500, 1200);
    // Turns a viewer pixel into latitude and longitude by way of image coordinates, so each wreck
    // is placed a known distance outside the view.
    const auto place = [&](QPoint viewer) {
        const QPoint image = m_view->ViewerToImage(viewer);
        return std::pair{YToLat(image.y()), XToLon(image.x())};
    };
    const int w = m_view->viewport()->width(), h = m_view->viewport()->height();
    // 100 pixels left of the view, 100 right of it, and 100 below it; the one below is an
    // obstruction, so both painters' culling is checked.
    const auto [lat1, lon1] = place({-100, 100});
    const auto [lat2, lon2] = place({w + 100, 100});
    const auto [lat3, lon3] = place({100, h + 100});
    ChartWrecks() = {WreckRecord::Blank(), Wreck(lat1, lon1, -1, QStringLiteral("Left")),
                     Wreck(lat2, lon2, -1, QStringLiteral("Right")), Wreck(lat3, lon3, 0, QStringLiteral("Below"))};
    const QList<RecordedText> got = texts([](ChartPaintContext &c) {
        DrawWrecks(c);
        DrawObstructions(c);
    });
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].text, QStringLiteral("Left"));
    EXPECT_EQ(got[0].topLeft, at(lat1, lon1));
}

// Speeds are rounded to whole knots half to even, so 12.5 gives 12 and 13.5 gives 14. The label's
// offset from the grid point follows the direction: (5, 5) at 292 and (5, -10) at 45.
TEST_F(OverlayLabels, WindGridLabels)
{
    WindSettings().TrueWindSpeedText.setText(QStringLiteral("12.5"));
    WindSettings().TrueWindDirectionText.setText(QStringLiteral("292"));
    Configuration().WindFontColour = 0x0000AA;
    const QPoint c = at(50.5f, -1.5f);
    ExpectTexts(texts([](ChartPaintContext &ctx) { DrawManualWindGrid(ctx); }),
                {{QStringLiteral("12kn @ 292°T"), c + QPoint(5, 5), 0x0000AA}});
    WindSettings().TrueWindSpeedText.setText(QStringLiteral("13.5"));
    WindSettings().TrueWindDirectionText.setText(QStringLiteral("45"));
    ExpectTexts(texts([](ChartPaintContext &ctx) { DrawManualWindGrid(ctx); }),
                {{QStringLiteral("14kn @ 45°T"), c + QPoint(5, -10), 0x0000AA}});
    // Kept with a decimal comma (by an earlier program, or typed so): the same wind, not none.
    WindSettings().TrueWindSpeedText.setText(QStringLiteral("13,5"));
    // "13,5" is read as 13.5, so the label stays "14kn".
    ExpectTexts(texts([](ChartPaintContext &ctx) { DrawManualWindGrid(ctx); }),
                {{QStringLiteral("14kn @ 45°T"), c + QPoint(5, -10), 0x0000AA}});
    Configuration().WindAsText = 0;
    EXPECT_TRUE(texts([](ChartPaintContext &ctx) { DrawManualWindGrid(ctx); }).isEmpty());
}

// The catalogue chart's label joins its number and rank as "600 [45]" and sits 5 pixels right of
// and 15 above its lower-left corner, in `StreamFontColour`.
TEST_F(OverlayLabels, BoundaryAnimationAndDividerLabels)
{
    ChartRecord inner = CurrentChart();
    inner.chartNumber = QStringLiteral("600");
    inner.rank = 45;
    inner.UpperLat = 50.8f;
    inner.LowerLat = 50.2f;
    inner.LeftLon = -1.8f;
    inner.rightLon = -1.2f;
    ChartCatalogue() = {inner};
    Configuration().StreamFontColour = 0x0000CC;
    // With `ChartNameOnBoundaries` at its default, the outlines carry no names.
    EXPECT_TRUE(texts([](ChartPaintContext &c) { DrawChartBoundaries(c); }).isEmpty());
    Configuration().ChartNameOnBoundaries = -1;
    ExpectTexts(texts([](ChartPaintContext &c) { DrawChartBoundaries(c); }),
                {{QStringLiteral("600 [45]"), at(50.2f, -1.8f) + QPoint(5, -15), 0x0000CC}});

    // With `CogAnimationStep` 2 the label goes at the third track point, offset (6, -6).
    CogTrack() = {CogPoint{50.5f, -1.5f}, CogPoint{50.55f, -1.45f}, CogPoint{50.6f, -1.4f}};
    State().CogAnimationStep = 2;
    State().CogLabelText = QStringLiteral("14:30");
    ExpectTexts(texts([](ChartPaintContext &c) { DrawCOG(c); }),
                {{QStringLiteral("14:30"), at(50.6f, -1.4f) + QPoint(6, -6), 0}});

    ProgramState &s = State();
    s.DividerRefLat = 50.5f;
    s.DividerRefLon = -1.5f;
    s.DividerEndLat = 50.6f;
    s.DividerEndLon = -1.4f;
    s.DividerRange = 12.34f;
    s.DividerBearing = 5;
    // The range is written to one decimal (12.34 gives 12.3) and the bearing as three digits (5
    // gives 005), at the divider's end point.
    ExpectTexts(texts([](ChartPaintContext &c) { DrawDividers(c, 5); }),
                {{QStringLiteral("12.3nm@005°T"), at(50.6f, -1.4f), 0}});
    s.DividerRange = 3000;
    // A range of 3000 gives no label at all.
    EXPECT_TRUE(texts([](ChartPaintContext &c) { DrawDividers(c, 5); }).isEmpty());
}

} // namespace
} // namespace velmora::test
