#include "chart/ChartSwitching.h"
#include "chart/GeoTiffChartDeclares.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

#include "ChartUiFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ChartUiTest;

using ChartImage = ChartUiTest;
using ChartLocating = ChartUiTest;
using ChartSwitch = ChartUiTest;

TEST_F(ChartImage, StoredViewIsRestoredWhenWideOrTallEnough)
{
    struct Case {
        const char *what;
        QStringList stored; // Left, Top, Width, Height; empty: none stored
        QRect area;         // expected displayed area; empty: 50 %
    };
    const QList<Case> cases{
        {"first run", {}, {}},
        {"width 8, height 12", {"100", "200", "8", "12"}, QRect(100, 200, 16, 12)},
        {"width 8, height 9", {"100", "200", "8", "9"}, {}},
        {"a whole area", {"300", "250", "200", "150"}, QRect(300, 250, 200, 150)},
    };
    const QStringList keys{"Left", "Top", "Width", "Height"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 4; ++i) {
            if (c.stored.isEmpty())
                m_store->DeleteSetting("Settings", keys[i]);
            else
                m_store->SaveSetting("Settings", keys[i], c.stored[i]);
        }
        m_view->SetZoom(1.0);
        m_engine->ViewAreaRestored = 0;
        ASSERT_TRUE(m_engine->DrawChart());
        EXPECT_EQ(m_engine->ViewAreaRestored, -1);
        if (c.area.isEmpty()) {
            EXPECT_DOUBLE_EQ(m_view->Zoom(), 0.5);
        } else {
            // The area fills the view: its height binds at 400 x 300 for these shapes.
            EXPECT_EQ(m_view->DisplayedArea().height(), c.area.height());
            EXPECT_NEAR(m_view->DisplayedArea().center().y(), c.area.center().y(), 1);
            EXPECT_NEAR(m_view->DisplayedArea().top(), c.area.top(), 1);
        }
    }
    EXPECT_DOUBLE_EQ(PixelsPerDegreeLon(), 1200.0);
}

TEST_F(ChartImage, MissingImageChangesNothing)
{
    const QImage before = m_view->Image();
    const QRect area = m_view->DisplayedArea();
    m_engine->ViewAreaRestored = 0;
    PixelsPerDegreeLon() = 123;
    Configuration().ChartPath.setText(m_dir.path() + "/Charts/400");
    ReadChartSettings();
    EXPECT_FALSE(m_engine->DrawChart());
    EXPECT_EQ(m_view->Image(), before);
    EXPECT_EQ(m_view->DisplayedArea(), area);
    EXPECT_EQ(m_engine->ViewAreaRestored, 0);
    EXPECT_EQ(PixelsPerDegreeLon(), 123);
    EXPECT_TRUE(m_messages.messages().isEmpty());
    // The viewer's later notification reports the failed load, and the thumbnail stays.
    m_engine->RedisplayChartImage();
    EXPECT_EQ(m_messages.texts(), QStringList{"error code: 10"});
    EXPECT_EQ(m_messages.messages()[0].title, "Velmora");
}

TEST_F(ChartImage, ThumbnailShowsTheNewChart)
{
    EXPECT_EQ(m_thumbnail->ThumbnailImage().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(m_thumbnail->ThumbnailImage().size(), QSize(150, 125));
    Configuration().ChartPath.setText(m_dir.path() + "/Charts/200");
    ReadChartSettings();
    ASSERT_TRUE(m_engine->DrawChart());
    EXPECT_EQ(m_thumbnail->ThumbnailImage().pixelColor(5, 5), QColor(Qt::green));
    // The outline follows every repaint, shown or hidden.
    m_thumbnail->hide();
    m_view->SetZoom(1.0);
    m_view->SetScrollPosition(120, 80);
    paint();
    EXPECT_EQ(m_thumbnail->Outline(), QRectF(120, 80, 400, 300));
}

TEST_F(ChartLocating, LocatePointCentresAtTheSameZoom)
{
    m_view->SetZoom(1.0);
    struct Case {
        const char *what;
        QPoint image;   // the point, image pixels of chart 100
        QPoint topLeft; // expected displayed area's corner; (-1, -1): unchanged
    };
    const QList<Case> cases{
        {"middle of the image", {600, 500}, {400, 350}},
        {"10 pixels from the left edge", {10, 500}, {0, 350}},
        {"column beyond W - width", {900, 500}, {800, 350}},
        {"near the bottom: no bottom test", {600, 990}, {400, 700}},
        {"at the right edge: nothing", {1200, 500}, {-1, -1}},
        {"below the image: nothing", {600, 1000}, {-1, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_view->SetScrollPosition(33, 44);
        const QRect before = m_view->DisplayedArea();
        const float lat = YToLat(c.image.y());
        const float lon = XToLon(c.image.x());
        m_engine->LocatePoint(lat, lon);
        const QRect after = m_view->DisplayedArea();
        EXPECT_EQ(after.size(), before.size());
        if (c.topLeft.x() < 0)
            EXPECT_EQ(after, before);
        else
            EXPECT_EQ(after.topLeft(), c.topLeft);
        EXPECT_EQ(State().ChartZoom, 1.0f);
    }
}

TEST_F(ChartLocating, LocateGpsScrollsInDisplayPixels)
{
    m_view->SetZoom(1.0);
    m_engine->LocateGPS(YToLat(500), XToLon(600));
    EXPECT_EQ(m_view->ScrollX(), 600 - 200);
    EXPECT_EQ(m_view->ScrollY(), 500 - 150);

    // At 200 % the position is kept in the middle of the view all the way across the image.
    m_view->SetZoom(2.0);
    m_engine->LocateGPS(YToLat(800), XToLon(1000));
    EXPECT_EQ(m_view->ViewerToImage(QPoint(200, 150)), QPoint(1000, 800));

    // An image narrower than the view does not scroll.
    m_view->SetZoom(0.25);
    m_view->SetScrollPosition(0, 0);
    m_engine->LocateGPS(YToLat(900), XToLon(1100));
    EXPECT_EQ(m_view->ScrollX(), 0);
    EXPECT_EQ(m_view->ScrollY(), 0);
}

TEST_F(ChartLocating, CoordsFromPixelsUsesBothCoordinates)
{
    m_view->SetZoom(1.0);
    m_view->SetScrollPosition(100, 200);
    float lon = 0, lat = 0;
    m_engine->coordsFromPixels(50, 70, lon, lat);
    EXPECT_EQ(lon, XToLon(150));
    EXPECT_EQ(lat, YToLat(270));
}

// A chart whose calibration cannot place a position (equal calibrated latitudes, a blank record)
// is not shown, and the view stays put when asked to centre on a position.
TEST_F(ChartLocating, AChartWithoutCalibrationIsNotShownNorCentredOn)
{
    m_view->SetZoom(1.0);
    m_view->SetScrollPosition(33, 44);
    const QRect area = m_view->DisplayedArea();
    const float lat = YToLat(500);
    const float lon = XToLon(600);
    ChartRecord flat = CurrentChart();
    flat.LowerLat = flat.UpperLat;
    DeriveChartValues(flat);
    for (const ChartRecord &chart : {flat, ChartRecord{}}) {
        CurrentChart() = chart;
        m_engine->ViewAreaRestored = 0;
        EXPECT_FALSE(m_engine->DrawChart());
        EXPECT_EQ(m_engine->ViewAreaRestored, 0);
        m_engine->LocatePoint(lat, lon);
        m_engine->LocateGPS(lat, lon);
        EXPECT_EQ(m_view->DisplayedArea(), area);
    }
}

TEST_F(ChartSwitch, NextScaleKeepsTheStretchOfSeaAndWritesTheConfiguration)
{
    State().MarkedPoint = {50.5f, -1.5f};
    // Chart 100 shows 1.7W-1.3W, 50.6N-50.4N at 300 %.
    m_view->ShowArea(LonToX(-1.7f), LatToY(50.6f), LonToX(-1.3f) - LonToX(-1.7f), LatToY(50.4f) - LatToY(50.6f));
    const ViewBounds before = BoundsOfArea(CurrentChart(), m_view->DisplayedArea().left(), m_view->DisplayedArea().top(),
                                           m_view->DisplayedArea().width(), m_view->DisplayedArea().height());
    m_engine->NextScaleChart();

    EXPECT_EQ(CurrentChart().chartNumber, "200");
    EXPECT_EQ(Configuration().ChartPath.text(), m_dir.path() + "/Charts/200");
    EXPECT_EQ(m_view->Image().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(State().RepaintEnabled, -1);
    EXPECT_EQ(m_services.calls, QStringList{"UpdateStatusBar"});
    EXPECT_EQ(State().ChartZoom, Single(m_view->Zoom()));
    const QRect area = m_view->DisplayedArea();
    const ViewBounds after = BoundsOfArea(CurrentChart(), area.left(), area.top(), area.width(), area.height());
    EXPECT_NEAR(after.leftLon, before.leftLon, 0.01);
    EXPECT_NEAR(after.rightLon, before.rightLon, 0.01);
    EXPECT_NEAR((after.upperLat + after.lowerLat) / 2, (before.upperLat + before.lowerLat) / 2, 0.01);
    // The next start opens the new chart.
    const ConfigurationReadResult stored = ReadConfigurationFile(m_dir.path());
    EXPECT_EQ(stored.record.ChartPath.text(), m_dir.path() + "/Charts/200");
    // ChartFileName is only changed by a switch to a smaller scale.
    EXPECT_EQ(Configuration().ChartFileName.text(), QString());
}

TEST_F(ChartSwitch, ASwitchStoresOnlyTheChartAndSaysOnceWhenItCannot)
{
    // A value stored since this program read the file stays there; one changed in memory only
    // stays out of it.
    ConfigurationRecord other = Configuration();
    other.VesselSpeed = 7.5f;
    ASSERT_TRUE(SaveConfiguration(m_dir.path(), other));
    Configuration().VesselSpeed = 6.0f;
    State().MarkedPoint = {50.5f, -1.5f};
    m_engine->NextScaleChart();
    ASSERT_EQ(CurrentChart().chartNumber, "200");
    ConfigurationRecord stored = ReadConfigurationFile(m_dir.path()).record;
    EXPECT_EQ(stored.ChartPath.text(), m_dir.path() + "/Charts/200");
    EXPECT_EQ(stored.VesselSpeed, 7.5f);
    EXPECT_EQ(Configuration().VesselSpeed, 6.0f);
    EXPECT_TRUE(m_messages.texts().isEmpty());

    // A file that cannot be written: the switch stands for this run, and the user hears of it
    // once however often it happens.
    QFile::remove(m_dir.path() + "/VelmoraFiles/TarnicConfigv1000.cfg");
    ASSERT_TRUE(QDir().mkpath(m_dir.path() + "/VelmoraFiles/TarnicConfigv1000.cfg")); // a folder in its place
    useChart("100");
    m_engine->NextScaleChart();
    EXPECT_EQ(CurrentChart().chartNumber, "200");
    useChart("100");
    m_engine->NextScaleChart();
    EXPECT_EQ(CurrentChart().chartNumber, "200");
    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts()[0].startsWith(
        QStringLiteral("The chart in use could not be stored in the settings, so the next start opens the chart "
                       "stored before.")));
}

TEST_F(ChartSwitch, ChartWithoutImageIsNotSwitchedTo)
{
    useChart("200");
    State().MarkedPoint = {50.5f, -1.5f};
    Configuration().ChartFileName.setText(u"200");
    const ConfigurationRecord config = Configuration();
    const ChartRecord chart = CurrentChart();
    const QRect area = m_view->DisplayedArea();
    m_engine->NextScaleChart(); // chart 400, rank 30, has no image
    EXPECT_EQ(Configuration(), config);
    EXPECT_EQ(CurrentChart(), chart);
    EXPECT_EQ(m_view->DisplayedArea(), area);
    EXPECT_EQ(m_view->Image().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(State().RepaintEnabled, -1);
    EXPECT_FALSE(QFile::exists(m_dir.path() + "/VelmoraFiles/TarnicConfigv1000.cfg"));
}

TEST_F(ChartSwitch, PreviousChartSetsTheFileNameAndCapsTheZoom)
{
    useChart("300");
    State().MarkedPoint = {50.5f, -1.5f};
    m_view->SetZoom(1.0);
    m_engine->PreviousChart(); // rank 50 -> rank 30 has no image -> nothing
    EXPECT_EQ(CurrentChart().chartNumber, "300");
    // From rank 30, the highest rank below it is 20.
    CurrentChart().rank = 30;
    m_engine->PreviousChart();
    EXPECT_EQ(CurrentChart().chartNumber, "200");
    EXPECT_EQ(Configuration().ChartFileName.text(), "200");
    // The harbour's extent on chart 200 needs more than 120 %: capped at 100 %.
    EXPECT_DOUBLE_EQ(m_view->Zoom(), 1.0);
    EXPECT_EQ(State().ChartZoom, 1.0f);
}

TEST_F(ChartSwitch, NoSwitchToTheChartOnShowOrOutsideEveryChart)
{
    State().MarkedPoint = {50.5f, -1.5f};
    // The chart last chosen by name counts as the chart on show.
    Configuration().ChartFileName.setText(u"200");
    m_engine->NextScaleChart();
    EXPECT_EQ(CurrentChart().chartNumber, "100");
    // ZoomToChart goes to the most detailed chart at once.
    m_engine->ZoomToChart();
    EXPECT_EQ(CurrentChart().chartNumber, "300");
    m_services.calls.clear();
    m_engine->ZoomToChart();
    EXPECT_TRUE(m_services.calls.isEmpty()) << "the chart on show is not loaded again";
    // A point in no chart.
    State().MarkedPoint = {10, 10};
    m_engine->PreviousChart();
    EXPECT_EQ(CurrentChart().chartNumber, "300");
}

TEST_F(ChartSwitch, ZoomToChartInTouchModeTakesTheCursor)
{
    Configuration().MouseAttached = 0;
    m_view->SetZoom(1.0);
    m_view->SetScrollPosition(0, 0);
    // The touch cursor over 50.9N 1.9W: only chart 100 is there, which is on show.
    Configuration().CursorX = 120;
    Configuration().CursorY = 100;
    State().MarkedPoint = {50.5f, -1.5f};
    m_engine->ZoomToChart();
    EXPECT_EQ(State().MarkedPoint.Lat, YToLat(100));
    EXPECT_EQ(State().MarkedPoint.Lon, XToLon(120));
    EXPECT_EQ(CurrentChart().chartNumber, "100");
}

} // namespace
} // namespace velmora
