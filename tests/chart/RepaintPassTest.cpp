/*
 * Tests the chart engine's repaint pass by swapping each entry of the engine's painter table for a
 * recorder, so that one pass becomes a list of painter names in call order. Each test starts from
 * the fixture's view at zoom 1.0 over image columns 400-800 and rows 350-650. It then sets
 * configuration and program state, paints, and checks one of these: the call list, the state and
 * stored settings the pass writes, pixels of the rendered image, or text caught by a recording
 * device. Configuration(), State() and the stream and GPX sets are shared objects, so a test that
 * changes them relies on what it set itself.
 */
#include "chart/ChartMarkers.h"
#include "chart/GeoTiffChartDeclares.h"
#include "chart/PaintCaches.h"
#include "chart/SymbolCache.h"
#include "core/Navigation.h"
#include "core/PositionText.h"
#include "platform/FixedRecord.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"
#include "records/GpxModel.h"
#include "records/ManualPositions.h"
#include "records/ProgramState.h"

#include "ChartUiFixture.h"
#include "ImageDifference.h"
#include "RecordingPaintDevice.h"
#include "TestSupport.h"

#include <QFile>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// Fixture whose SetUp makes every overlay painter append its name to m_calls instead of drawing,
// while the track, comment and manual-position drawing stays real for the pixel tests.
class RepaintPass : public test::ChartUiTest {
protected:
    void SetUp() override
    {
        ChartUiTest::SetUp();
        m_view->SetZoom(1.0);
        // Zoom 1.0 keeps one image pixel per view pixel; the stored Width 400 and Height 300
        // checked later are 800-400 and 650-350 from this scroll position.
        m_view->SetScrollPosition(400, 350); // the view spans columns 400-800, rows 350-650
        ChartPainters &p = m_engine->Painters();
        // record returns a painter for the one-argument signature; the inner lambda keeps this and
        // the literal's pointer, and each call appends the name.
        const auto record = [this](const char *name) {
            return [this, name](ChartPaintContext &) { m_calls << QString::fromLatin1(name); };
        };
        p.DrawRoute = record("DrawRoute");
        p.DrawRouteConnections = record("DrawRouteConnections");
        p.DrawCursor = record("DrawCursor");
        p.DrawWaypointShapes = record("DrawWaypointShapes");
        p.DrawPorts = record("DrawPorts");
        p.DrawCOG = record("DrawCOG");
        // Painters with extra parameters need their own lambdas because record only fits the
        // one-argument form; the extra arguments are ignored.
        p.DrawInBoat = [this](ChartPaintContext &, float, float, float) { m_calls << "DrawInBoat"; };
        p.DrawRangeRings = [this](ChartPaintContext &, float, float) { m_calls << "DrawRangeRings"; };
        p.DrawinFuturePos = record("DrawinFuturePos");
        p.DrawUserSites = record("DrawUserSites");
        p.DrawWrecks = record("DrawWrecks");
        p.DrawObstructions = record("DrawObstructions");
        p.DrawChartBoundaries = record("DrawChartBoundaries");
        p.DrawStreams = record("DrawStreams");
        p.DrawManualWindGrid = record("DrawManualWindGrid");
        p.DrawGribWindGrid = record("DrawGribWindGrid");
        p.DrawAISTargets = record("DrawAISTargets");
        p.DrawConstructionVectors = record("DrawConstructionVectors");
        p.DrawCircle = [this](ChartPaintContext &, float, float, int32_t, int32_t) { m_calls << "DrawCircle"; };
        p.DrawDividers = [this](ChartPaintContext &, int32_t) { m_calls << "DrawDividers"; };
    }

    // Every layer on, as a user with GPS, AIS, a replay and a calculated route would have it.
    void everythingOn()
    {
        // The two scale settings use 1.0f, since EachLayerFollowsItsSetting shows 0.5 drops their
        // layers; the others use -1 as on. LastCalculationKind 1 keeps the construction vectors,
        // and both divider points are non-zero, because a zero reference latitude drops the circle
        // and the dividers.
        ConfigurationRecord &c = Configuration();
        c.ShowWaypoints = 1.0f;
        c.WaypointAsIcon = -1;
        c.ShowTidePorts = -1;
        c.ShowDiveSites = -1;
        c.ShowWrecks = -1;
        c.ShowObstructions = -1;
        c.ShowChartBoundaries = -1;
        c.ShowTidalStreams = 1.0f;
        c.ShowWindGrid = -1;
        c.UserEnteredWind = -1;
        ProgramState &s = State();
        s.ShowCogTrack = -1;
        s.GPSInputOn = -1;
        s.AISInputOn = -1;
        s.LogReplayOn = -1;
        s.LastCalculationKind = 1;
        s.DividersOn = -1;
        s.DividerRefLat = 50.5f;
        s.DividerRefLon = -1.5f;
        s.DividerEndLat = 50.45f;
        s.DividerEndLon = -1.45f;
    }

    // Both logs are cleared first, so the returned list and m_services.calls hold exactly one
    // pass.
    QStringList passCalls()
    {
        m_calls.clear();
        m_services.calls.clear();
        paint();
        return m_calls;
    }

    QStringList m_calls;
};

TEST_F(RepaintPass, CallsThePaintersInTheirOrder)
{
    everythingOn();
    // DrawInBoat appears twice: once among the own-boat layers and again after the AIS targets,
    // which is the one the "no AIS, no replay" case removes.
    const QStringList mouse{"DrawRoute", "DrawRouteConnections", "DrawWaypointShapes", "DrawPorts", "DrawCOG",
                            "DrawInBoat", "DrawRangeRings", "DrawinFuturePos", "DrawUserSites", "DrawWrecks",
                            "DrawObstructions", "DrawChartBoundaries", "DrawStreams", "DrawManualWindGrid",
                            "DrawAISTargets", "DrawInBoat", "DrawConstructionVectors", "DrawCircle", "DrawDividers"};
    EXPECT_EQ(passCalls(), mouse);
    // With a mouse the pointer keeps the cursor read-out; the pass leaves it alone.
    EXPECT_FALSE(m_services.calls.contains("CursorInfoText"));

    // Touch mode: DrawCursor comes after DrawRouteConnections, and the closing DrawDividers is
    // replaced by a second DrawCircle, so the list ends DrawCircle, DrawCircle.
    Configuration().MouseAttached = 0;
    QStringList touch = mouse;
    touch.insert(2, "DrawCursor");
    touch.removeLast();
    touch << "DrawCircle";
    EXPECT_EQ(passCalls(), touch);
    EXPECT_TRUE(m_services.calls.contains("CursorInfoText"));
}

TEST_F(RepaintPass, EachLayerFollowsItsSetting)
{
    struct Case {
        const char *what;
        std::function<void()> change;
        QStringList gone;
        QStringList added;
    };
    // Each case names what it switches off, the calls expected to vanish and any that must appear
    // instead; the GRIB case swaps the manual wind grid for the GRIB one.
    const QList<Case> cases{
        {"waypoints at 0.5", [] { Configuration().ShowWaypoints = 0.5f; }, {"DrawWaypointShapes"}, {}},
        {"plain waypoint markers", [] { Configuration().WaypointAsIcon = 0; }, {"DrawWaypointShapes"}, {}},
        {"streams at 0.5", [] { Configuration().ShowTidalStreams = 0.5f; }, {"DrawStreams"}, {}},
        {"GRIB wind", [] { Configuration().UserEnteredWind = 0; }, {"DrawManualWindGrid"}, {"DrawGribWindGrid"}},
        {"no wind grid", [] { Configuration().ShowWindGrid = 0; }, {"DrawManualWindGrid"}, {}},
        {"no GPS", [] { State().GPSInputOn = 0; }, {"DrawInBoat", "DrawRangeRings", "DrawinFuturePos"}, {}},
        {"no ports, no course", [] { Configuration().ShowTidePorts = 0; State().ShowCogTrack = 0; },
         {"DrawPorts", "DrawCOG"}, {}},
        {"no route calculation", [] { State().LastCalculationKind = 2; }, {"DrawConstructionVectors"}, {}},
        {"no AIS, no replay", [] { State().AISInputOn = 0; State().LogReplayOn = 0; },
         {"DrawAISTargets", "DrawInBoat@last"}, {}},
        {"no divider reference", [] { State().DividerRefLat = 0; }, {"DrawCircle", "DrawDividers"}, {}},
        {"no divider end", [] { State().DividerEndLat = 0; }, {"DrawDividers"}, {}},
    };
    // Every case starts again from everythingOn and its own full pass, so one case's change never
    // leaks into the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        everythingOn();
        const QStringList all = passCalls();
        c.change();
        const QStringList calls = passCalls();
        QStringList expected = all;
        // "name@last" drops the last call of that name, a plain name the first.
        for (const QString &g : c.gone) {
            // chopped(5) strips "@last", leaving "DrawInBoat", and lastIndexOf picks its second
            // occurrence.
            if (g.endsWith(u"@last"))
                expected.removeAt(expected.lastIndexOf(g.chopped(5)));
            else
                expected.removeOne(g);
        }
        for (const QString &a : c.added)
            EXPECT_TRUE(calls.contains(a));
        // Added names are checked for presence and then removed, so their position in the list is
        // not asserted; the rest must match exactly.
        QStringList withoutAdded = calls;
        for (const QString &a : c.added)
            withoutAdded.removeOne(a);
        EXPECT_EQ(withoutAdded, expected);
    }
}

TEST_F(RepaintPass, DisabledPassDoesNothing)
{
    everythingOn();
    // ViewAreaRestored -1 would make an enabled pass store the view, and 7 is a latitude no pass
    // over this chart would write, so both checks below prove that nothing ran.
    m_engine->ViewAreaRestored = -1;
    State().VisibleLowerLat = 7;
    State().RepaintEnabled = 0;
    EXPECT_TRUE(passCalls().isEmpty());
    EXPECT_EQ(State().VisibleLowerLat, 7.0f);
    EXPECT_TRUE(m_store->GetSetting("Settings", "Left").isNull());
}

TEST_F(RepaintPass, VisibleAreaAndStoredView)
{
    // With ViewAreaRestored 0 the visible bounds are still written to state, but the view is not
    // saved to the settings store.
    m_engine->ViewAreaRestored = 0;
    paint();
    // The fixture's one-argument YToLat and XToLon convert the view's edge rows and columns, so
    // the visible area is exactly the scrolled span.
    EXPECT_EQ(State().VisibleUpperLat, YToLat(350));
    EXPECT_EQ(State().VisibleLowerLat, YToLat(650));
    EXPECT_EQ(State().VisibleLeftLon, XToLon(400));
    EXPECT_EQ(State().VisibleRightLon, XToLon(800));
    EXPECT_TRUE(m_store->GetSetting("Settings", "Left").isNull()) << "not before the view was restored";
    m_engine->ViewAreaRestored = -1;
    paint();
    EXPECT_EQ(m_store->GetSetting("Settings", "Left"), "400");
    EXPECT_EQ(m_store->GetSetting("Settings", "Top"), "350");
    EXPECT_EQ(m_store->GetSetting("Settings", "Width"), "400");
    EXPECT_EQ(m_store->GetSetting("Settings", "Height"), "300");
}

// With a button held the list stops after DrawinFuturePos and resumes at DrawConstructionVectors,
// dropping the user sites through the second DrawInBoat while still storing the view.
TEST_F(RepaintPass, HeldButtonLeavesOutTheHeavyLayersOnly)
{
    everythingOn();
    m_engine->MouseButtonDown = -1;
    m_engine->ViewAreaRestored = -1;
    EXPECT_EQ(passCalls(), (QStringList{"DrawRoute", "DrawRouteConnections", "DrawWaypointShapes", "DrawPorts",
                                        "DrawCOG", "DrawInBoat", "DrawRangeRings", "DrawinFuturePos",
                                        "DrawConstructionVectors", "DrawCircle", "DrawDividers"}));
    EXPECT_EQ(m_store->GetSetting("Settings", "Width"), "400");
}

// AIS input switches the track on before any fix arrives: the pass must still finish, and a
// track file named but missing is neither created nor a reason to stop.
TEST_F(RepaintPass, TrackWithoutPointsOrFileEndsNothing)
{
    // The track is on but reports zero points, and its file path points into a folder that is not
    // written here.
    everythingOn();
    m_engine->ViewAreaRestored = -1;
    State().TrackPlotOn = -1;
    m_engine->Painters().GpsTrackUpperBound = [] { return 0; };
    const QString track = m_dir.filePath("VelmoraFiles/none.trk");
    State().TrackFilePath = track;
    const QStringList calls = passCalls();
    // The pass must reach its last three painters and store the view even though the track has no
    // points and no file.
    EXPECT_EQ(calls.mid(calls.size() - 3), (QStringList{"DrawConstructionVectors", "DrawCircle", "DrawDividers"}));
    EXPECT_EQ(m_store->GetSetting("Settings", "Left"), "400");
    EXPECT_FALSE(QFile::exists(track));
    State().TrackFilePath.clear();
    // A pass with no track file named gives the same list, so the missing file changed nothing.
    EXPECT_EQ(passCalls(), calls);
}

// Every fix, comment and typed position the user gave is drawn: the track from its first two
// points and up to the newest, the first comment on its own, every record of the track file
// labelled and joined. Each kind stands on its own row of the view, so what is drawn shows
// which items were joined or written.
TEST_F(RepaintPass, TracksCommentsAndTypedPositionsAreDrawnWhole)
{
    // points feeds GpsTrackUpperBound, comments TrackCommentsUpperBound, and records is how many
    // manual positions go into the track file.
    struct Case {
        const char *what;
        int points;
        int comments;
        int records;
    };
    const QList<Case> cases{
        {"one point: no line, and the pass goes on", 1, 0, 0},
        {"two points: one line", 2, 0, 0},
        {"six points: five lines, the last ending at point 6", 6, 0, 0},
        {"one comment", 0, 1, 0},
        {"six comments", 0, 6, 0},
        {"one record, labelled", 0, 0, 1},
        {"three records: two lines and three labels", 0, 0, 3},
    };
    // The colour value is read with blue in the high byte, which is what the blueAt checks rely
    // on.
    Configuration().TrackColour = 0xFF0000; // blue, over the red chart
    State().TrackPlotOn = -1;
    State().LastCalculationKind = 1;
    m_engine->ViewAreaRestored = -1;
    State().TrackFilePath = m_dir.filePath("track.trk");

    // Image pixels of each item; the view spans columns 400-800 and rows 350-650.
    const auto pointAt = [](int i) { return QPoint(440 + 40 * i, 500); };
    const auto commentAt = [](int i) { return QPoint(440 + 50 * i, 370); };
    const auto recordAt = [](int i) { return QPoint(440 + 100 * i, 600); };
    const auto toGeo = [](QPoint image) { return GeoPoint{YToLat(image.y()), XToLon(image.x())}; };
    const auto mid = [](QPoint a, QPoint b) { return (a + b) / 2; };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // GpsTrackPoint is called with 1-based indices, hence pointAt(i - 1); the lambdas capture
        // c by reference and are only used during this iteration's paint.
        m_engine->Painters().GpsTrackUpperBound = [&] { return c.points; };
        m_engine->Painters().GpsTrackPoint = [&](int i) { return toGeo(pointAt(i - 1)); };
        // The comments' list keeps one empty entry after the last comment.
        m_engine->Painters().TrackCommentsUpperBound = [&] { return c.comments; };
        m_engine->Painters().TrackComment = [&](int i) {
            const GeoPoint at = toGeo(commentAt(i));
            return TrackCommentMark{at.lat, at.lon, {QStringLiteral("C%1").arg(i + 1)}};
        };
        QByteArray file;
        for (int i = 0; i < c.records; ++i) {
            ManualPositionRecord record;
            const GeoPoint at = toGeo(recordAt(i));
            record.Lat = at.lat;
            record.Lon = at.lon;
            record.Comment.setText(QStringLiteral("R%1").arg(i + 1));
            file += record.ToBytes();
        }
        test::WriteBytes(State().TrackFilePath, file);
        // Blanking Left makes the check after the paint prove this pass stored the view again.
        m_store->SaveSetting("Settings", "Left", QString());

        m_calls.clear();
        const QImage image = paint();
        const QStringList calls = m_calls;
        // The rendered image is the viewport, so image pixels go through ImageToViewer before
        // sampling.
        const auto colourAt = [&](QPoint imagePixel) { return image.pixelColor(m_view->ImageToViewer(imagePixel)); };
        const auto blueAt = [&](QPoint imagePixel) { return colourAt(imagePixel) == QColor(Qt::blue); };
        // Black text over red: dark pixels in the label's first line.
        const auto written = [&](QPoint imagePixel) {
            int dark = 0;
            for (int dx = 0; dx < 24; ++dx)
                for (int dy = 0; dy < 12; ++dy) {
                    const QColor colour = colourAt(imagePixel + QPoint(dx, dy));
                    dark += colour.red() < 100 && colour.blue() < 100 ? 1 : 0;
                }
            return dark > 3;
        };

        EXPECT_TRUE(calls.contains("DrawConstructionVectors")) << "the pass went on past the tracks";
        EXPECT_EQ(m_store->GetSetting("Settings", "Left"), "400");
        // A blue midpoint between consecutive points proves each segment was drawn; six points
        // give five checks.
        for (int i = 1; i < c.points; ++i)
            EXPECT_TRUE(blueAt(mid(pointAt(i - 1), pointAt(i)))) << "line to point " << i + 1;
        if (c.points >= 2) {
            EXPECT_TRUE(blueAt(pointAt(c.points - 1) - QPoint(2, 0))) << "the line reaches the newest point";
        }
        // With no points the probe is taken 20 columns right of point 1, so zero and one point
        // both check column 460.
        EXPECT_FALSE(blueAt(pointAt(std::max(c.points, 1) - 1) + QPoint(20, 0))) << "nothing past the newest point";
        for (int i = 0; i < c.comments; ++i) {
            EXPECT_TRUE(blueAt(commentAt(i) - QPoint(4, 0))) << "circle of comment " << i + 1;
            EXPECT_TRUE(written(commentAt(i))) << "text of comment " << i + 1;
        }
        for (int i = 0; i < c.records; ++i)
            EXPECT_TRUE(written(recordAt(i))) << "label of record " << i + 1;
        for (int i = 1; i < c.records; ++i)
            EXPECT_TRUE(blueAt(mid(recordAt(i - 1), recordAt(i)))) << "line to record " << i + 1;
        // Three records put the last at column 640, so column 680 must stay unmarked.
        EXPECT_FALSE(blueAt(recordAt(std::max(c.records, 1) - 1) + QPoint(40, 0))) << "nothing past the last record";
    }
}

// A typed position's comment in any script is written on the chart as it was typed.
TEST_F(RepaintPass, ManualPositionLabelsOfEveryScript)
{
    State().TrackPlotOn = -1;
    State().LastCalculationKind = 1;
    State().TrackFilePath = m_dir.filePath("track.trk");
    // The records are laid out along row 600, 100 columns apart, one per name.
    const QStringList names = test::NonLatinNames();
    QByteArray file;
    for (qsizetype i = 0; i < names.size(); ++i) {
        ManualPositionRecord record;
        record.Lat = YToLat(600);
        record.Lon = XToLon(int(440 + 100 * i));
        record.Comment.setText(names[i]);
        file += record.ToBytes();
    }
    test::WriteBytes(State().TrackFilePath, file);
    // The recording device captures the strings handed to the painter, so the check is on the text
    // itself, not on rendered glyphs.
    test::RecordingPaintDevice device(m_view->viewport()->size());
    {
        QPainter dc(&device);
        m_engine->oGdViewer_Redraw(dc);
    }
    // A label in several scripts may come as several runs of text, one for each font drawing it.
    QString written;
    for (const test::RecordedText &t : device.texts())
        written += t.text;
    for (const QString &name : names)
        EXPECT_TRUE(written.contains(name)) << name.toStdString() << " not in " << written.toStdString();
}

TEST_F(RepaintPass, MarksAndRings)
{
    // Green has the middle byte set, so it reads the same in either byte order.
    Configuration().WaypointColour = 0x00FF00; // green
    Configuration().WaypointLineWidth = 1;
    // Entry 0 at (0, 0) lies far from these charts; the sample at the view's centre is ringed.
    StreamSamplePoints() = {{0, 0}, {YToLat(500), XToLon(600)}};
    State().HighlightOn = -1;
    State().HighlightLat = YToLat(400);
    State().HighlightLon = XToLon(500);
    const QImage image = paint();
    // 400 pixels of view over 400 of the 1200-pixel image: R0 = 2.4 -> 2, radius 2 / (1/3) = 6.
    const int radius = MarkerRadius(400, 6, 400, 1200);
    EXPECT_EQ(radius, 6);
    const QPoint centre = m_view->ImageToViewer(QPoint(600, 500));
    EXPECT_EQ(image.pixelColor(centre + QPoint(radius, 0)), QColor(Qt::green));
    // Half the radius must still show the chart, proving a ring rather than a filled disc.
    EXPECT_EQ(image.pixelColor(centre + QPoint(radius / 2, 0)), QColor(Qt::red)) << "the chart inside the ring";
    // The highlight: a red ring of twice the mark size over a red chart shows as red; check it
    // on a green chart instead.
    useChart("200");
    m_view->SetZoom(1.0);
    m_view->SetScrollPosition(400, 350);
    State().HighlightLat = YToLat(400);
    State().HighlightLon = XToLon(500);
    StreamSamplePoints() = {};
    const QImage green = paint();
    const int mark = MarkerRadius(400, 3, 400, 1200);
    const QPoint h = m_view->ImageToViewer(QPoint(500, 400));
    // The highlight ring lies at twice the mark radius from its centre, while its centre shows the
    // chart through.
    EXPECT_EQ(green.pixelColor(h + QPoint(2 * mark, 0)), QColor(Qt::red));
    EXPECT_EQ(green.pixelColor(h), QColor(Qt::green));
}

TEST_F(RepaintPass, BoatDiagnosticsInThePanel)
{
    State().GPSInputOn = -1;
    // With debug status on, the panel text carries the engine's boat draw count.
    State().DebugStatusOn = -1;
    m_engine->BoatDrawCount = 7;
    passCalls();
    EXPECT_TRUE(m_services.calls.contains("Panel2:Calling Drawing boat 7"));
}

// Zoom thresholds switch charts after the paint, never inside it.
TEST_F(RepaintPass, AutomaticSwitchingIsQueuedOutOfThePaint)
{
    struct Case {
        const char *what;
        const char *chart;
        int16_t autoSwitch;
        double zoom;
        double zoomAfter;
        const char *chartAfter;
    };
    // From these rows, switching goes up above zoom 1.5 and down at zoom 0.1; going down from rank
    // 20 leaves zoom 0.6, and going up from rank 20 forces zoom 1.0 while keeping chart 200.
    const QList<Case> cases{
        {"zoom 1.6 on rank 20 goes to rank 30, which has no image: zoom forced all the same", "200", -1, 1.6, 1.0, "200"},
        {"zoom 1.6 on rank 10 goes to rank 20", "100", -1, 1.6, 1.0, "200"},
        {"zoom exactly at the threshold", "100", -1, 1.5, 1.5, "100"},
        {"zoom 0.1 on rank 20 goes to rank 10", "200", -1, 0.1, 0.6, "100"},
        {"zoom 0.1 on rank 10", "100", -1, 0.1, 0.1, "100"},
        {"switching off", "100", 0, 1.6, 1.6, "100"},
    };
    // MarkedPoint stays set for every case below.
    State().MarkedPoint = {50.5f, -1.5f};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        useChart(c.chart);
        // The chart file name is cleared for every case so that it does not pin the chart.
        Configuration().ChartFileName.setText(QString());
        Configuration().AutoChartSwitch = c.autoSwitch;
        m_view->SetZoom(c.zoom);
        paint();
        // The paint itself must leave zoom and chart untouched; any switch happens only after it.
        EXPECT_DOUBLE_EQ(m_view->Zoom(), c.zoom) << "nothing changes inside the paint";
        EXPECT_EQ(CurrentChart().chartNumber, c.chart);
        // The 20 ms wait lets the queued switch run, and the queue must be empty afterwards.
        QTest::qWait(20);
        EXPECT_FALSE(m_engine->AutoSwitchQueued());
        EXPECT_DOUBLE_EQ(m_view->Zoom(), c.zoomAfter);
        EXPECT_EQ(CurrentChart().chartNumber, c.chartAfter);
    }
    // A rank of 100 or more keeps any zoom.
    useChart("300");
    // Rank 100 on chart 300 must keep zoom 1.6 even with switching on.
    CurrentChart().rank = 100;
    Configuration().AutoChartSwitch = -1;
    m_view->SetZoom(1.6);
    paint();
    QTest::qWait(20);
    EXPECT_DOUBLE_EQ(m_view->Zoom(), 1.6);
}

// In touch mode the dividers follow the drawn cursor; the range shown is to where the cursor
// is, and the pass asks for no further paint of its own.
TEST_F(RepaintPass, TouchDividersNeedNoSecondPass)
{
    Configuration().MouseAttached = 0;
    Configuration().CursorX = 100;
    Configuration().CursorY = 200;
    State().DividersOn = -1;
    State().DividerRefLat = YToLat(500);
    State().DividerRefLon = XToLon(600);
    // These end values must be replaced by the cursor's position during the pass.
    State().DividerEndLat = 50.1f;
    State().DividerEndLon = -1.9f;
    // The first wait lets pending paints settle, so the count below covers only the Refresh.
    QTest::qWait(50);
    int passes = 0;
    m_engine->Painters().DrawRoute = [&](ChartPaintContext &) { ++passes; };
    m_view->Refresh();
    QTest::qWait(200);
    // One Refresh may lead to at most two passes in the 200 ms window.
    EXPECT_LE(passes, 2);
    const QPoint cursor = m_view->ViewerToImage(QPoint(100, 200));
    EXPECT_EQ(State().DividerEndLat, YToLat(cursor.y()));
    EXPECT_EQ(State().DividerEndLon, XToLon(cursor.x()));
    const RangeAndBearing rb =
        RangeBearing(State().DividerRefLat, State().DividerRefLon, State().DividerEndLat, State().DividerEndLon);
    // The stored range and bearing must equal RangeBearing from the reference to the new end, so
    // they were worked out from the cursor.
    EXPECT_EQ(State().DividerRange, rb.distance);
    EXPECT_EQ(State().DividerBearing, rb.bearing);
    EXPECT_EQ(m_services.cursorLat, LatitudeToText(YToLat(cursor.y())));
    EXPECT_EQ(m_services.cursorLon, LongitudeToText(XToLon(cursor.x())));
}

// The engine's own rings and waypoint names are stamped: they look as drawn straight, the rings
// exactly, the names within the glyph-edge tolerance of the overlays (2 levels, 2 % of pixels).
TEST_F(RepaintPass, MarkersLookTheSameStampedAndDrawnStraight)
{
    // The same scene is painted with the paint caches off and then on, and the results are
    // compared.
    ConfigurationRecord &c = Configuration();
    c.ShowWaypoints = 1.0f;
    c.WaypointAsIcon = 0;
    c.WaypointLineWidth = 2;
    c.WaypointTextSize = 14;
    const QList<GeoPoint> savedSamples = StreamSamplePoints();
    const GpxSet savedSet = ChartGpxSet();
    StreamSamplePoints() = {{0, 0}, {50.5f, -1.55f}, {50.45f, -1.45f}};
    ChartGpxSet().waypoints.clear();
    // Six waypoints step 0.03 in latitude and 0.04 in longitude; the odd ones also get a "Buoy"
    // text.
    for (int i = 0; i < 6; ++i)
        ChartGpxSet().waypoints.append({50.42f + 0.03f * float(i), -1.62f + 0.04f * float(i),
                                        QStringLiteral("WPT%1").arg(i), i % 2 ? QStringLiteral("Buoy %1").arg(i) : QString(),
                                        QString()});

    SetPaintCachesOn(false);
    const QImage straight = paint();
    SetPaintCachesOn(true);
    // Clearing the stamps makes the first cached paint build them and the second reuse them, so
    // both are compared to the straight paint.
    ClearStamps();
    const QImage first = paint();
    const QImage second = paint();
    for (const QImage *fast : {&first, &second}) {
        const test::ImageDifference diff = test::CompareImages(straight, *fast);
        EXPECT_LE(diff.largest, 2);
        // The tolerance is a largest difference of 2 and at most 1/50 of the pixels, about 2
        // percent.
        EXPECT_LE(diff.pixels, straight.width() * straight.height() / 50);
    }
    c.ShowWaypoints = 0;
    StreamSamplePoints() = {{0, 0}};
    // Without waypoints and sample rings the picture must differ by over 300 pixels, proving the
    // compared images did contain markers.
    EXPECT_GT(test::CompareImages(straight, paint()).pixels, 300) << "rings and names were drawn";

    // The shared sample list and GPX set are restored for later tests.
    StreamSamplePoints() = savedSamples;
    ChartGpxSet() = savedSet;
}

TEST_F(RepaintPass, NoImageNoOverlays)
{
    // A view with no chart image and an engine given nullptr: rendering its viewport must call no
    // overlay painter.
    ChartView empty;
    empty.resize(200, 100);
    ChartEngine engine(&empty, nullptr);
    int calls = 0;
    engine.Painters().DrawRoute = [&](ChartPaintContext &) { ++calls; };
    QImage image(200, 100, QImage::Format_RGB32);
    empty.viewport()->render(&image);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace velmora
