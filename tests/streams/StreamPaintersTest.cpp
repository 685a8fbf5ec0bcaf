#include "streams/StreamPainters.h"

#include "../overlays/OverlayFixture.h"
#include "StreamFixtures.h"
#include "chart/ChartEngine.h"
#include "chart/GeoTiffChartDeclares.h"
#include "chart/ReadDataBases.h"
#include "records/ChartWindowState.h"
#include "records/ConfigurationRecord.h"
#include "records/Diamond.h"
#include "records/ProgramState.h"
#include "streams/DiamondFiles.h"
#include "streams/HarmonicStreamGrid.h"
#include "streams/RefPortState.h"
#include "streams/StreamTexts.h"

#include <QDir>
#include <cmath>
#include <QFile>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::test;

namespace {

TEST(StreamArrowShape, EightCornersAroundTheDiamond)
{
    // Unit 4 towards north: the tip 16 pixels up, the head 8 wide at its base, the tail 5 wide.
    EXPECT_EQ(StreamArrowVertices(100, 100, 0, 4),
              (std::array<QPoint, 8>{QPoint(100, 100), QPoint(98, 100), QPoint(98, 92), QPoint(96, 92), QPoint(100, 84),
                                     QPoint(104, 92), QPoint(102, 92), QPoint(102, 100)}));
    // Unit 5 towards east: the tip 20 pixels to the right; each corner is rounded where it is
    // found (97.5 gives 98), and later corners start from the rounded ones.
    EXPECT_EQ(StreamArrowVertices(100, 100, 90, 5),
              (std::array<QPoint, 8>{QPoint(100, 100), QPoint(100, 97), QPoint(110, 98), QPoint(110, 96), QPoint(120, 100),
                                     QPoint(110, 104), QPoint(110, 102), QPoint(100, 103)}));
    struct Case {
        int16_t length;
        float rate;
        int unit;
    };
    for (const Case &c : {Case{2, 0.2f, 4}, Case{2, 2.5f, 5}, Case{2, 3.3f, 7}, Case{2, 0, 4}, Case{3, 2.0f, 6}})
        EXPECT_EQ(StreamArrowUnit(c.length, c.rate), c.unit) << c.rate;
}

TEST(StreamArrowShape, LineArrowClassesAndLabels)
{
    struct Case {
        float rate;
        double length;
        int width;
    };
    const Case cases[] = {{0.5f, 20, 1}, {1.0f, 1000.0 / 30, 2}, {2.0f, 1000.0 / 30, 2}, {2.1f, 50, 3},
                          {4.0f, 50, 3}, {8.0f, 1000.0 / 15, 3}, {8.1f, 1000.0 / 15, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        const LineArrowSize s = LineArrowSizeFor(c.rate, 1000);
        EXPECT_DOUBLE_EQ(s.Length, c.length);
        EXPECT_EQ(s.Width, c.width);
    }
    EXPECT_EQ(StreamLabel(1.5f, 45, false), QString::fromUtf8("1.5@045°"));
    EXPECT_EQ(StreamLabel(0, 45, false), QStringLiteral(" SLACK"));
    EXPECT_EQ(StreamLabel(0.1f, 0, false), QString::fromUtf8("0.1@000°"));
    EXPECT_EQ(StreamLabel(0, 45, true), QString());
}

class StreamLayer : public OverlayTest {
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        ProgramState &s = State();
        s.VisibleLowerLat = 50;
        s.VisibleUpperLat = 51;
        s.VisibleLeftLon = -2;
        s.VisibleRightLon = -1;
        RefPortList() = {0, 1};
        RefPortStates() = {RefPortStateRecord{}, PortState()};
        m_savedDiamonds = Diamonds();
        Diamonds() = {Diamond{}};
    }
    void TearDown() override
    {
        Diamonds() = m_savedDiamonds;
        RefPortList() = {0};
        RefPortStates() = {RefPortStateRecord{}};
        GridStreamResults().clear();
        ChartWindow().HarmonicGridOn = 0;
        OverlayTest::TearDown();
    }
    // At high water at springs: each diamond's HW row whole.
    static RefPortStateRecord PortState()
    {
        RefPortStateRecord p;
        p.HighWaterFound = true;
        p.MinutesLeft = 30;
        p.RangeValue = 5;
        return p;
    }
    void AddDiamond(float lat, float lon, float dir, float rate)
    {
        DiamondRows rows = UniformRows(dir, rate, rate);
        Diamonds().append(MakeDiamond(9999, float(Diamonds().size()), 1, 4, 2, lat, lon, rows));
    }
    QColor Stream() const { return ColourFromConfig(Configuration().StreamColour); }
    static QColor ColourFromConfig(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

    QList<Diamond> m_savedDiamonds;
};

TEST_F(StreamLayer, ShapesAtTheDiamondsWithTheirLabels)
{
    AddDiamond(50.5f, -1.5f, 90, 2.5f); // unit 5: tip 20 pixels east
    AddDiamond(50.3f, -1.7f, 0, 0);     // slack: the smallest arrow, and SLACK
    Configuration().StreamFontColour = 0x00FF00; // green labels
    const QPoint a = at(50.5f, -1.5f);
    const QPoint b = at(50.3f, -1.7f);
    draw(DrawStreams);
    // The labels' pixels on the chart, below and right of their diamonds.
    EXPECT_GT(countNear(b + QPoint(20, 8), QColor(0, 255, 0), 12), 5);
    EXPECT_EQ(pixel(a + QPoint(10, 0)), Stream()); // inside the shaft
    EXPECT_EQ(pixel(a + QPoint(17, 0)), Stream()); // inside the head
    EXPECT_EQ(pixel(a + QPoint(2, 0)), QColor(Qt::black)); // the ring round the point
    EXPECT_EQ(pixel(a + QPoint(-6, 0)), QColor(Qt::white)); // nothing behind the tail
    EXPECT_EQ(pixel(b + QPoint(0, -12)), Stream()); // a 16-pixel arrow towards north
    const QList<RecordedText> labels = texts(DrawStreams);
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0].text, QString::fromUtf8("2.5@090°"));
    EXPECT_EQ(labels[0].topLeft, a);
    EXPECT_EQ(labels[0].colour, ColourFromConfig(Configuration().StreamFontColour));
    EXPECT_EQ(labels[1].text, QStringLiteral("SLACK"));
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(StreamLayer, LineStyleArrowsAndTheirClasses)
{
    Configuration().StreamAsShape = 0;
    AddDiamond(50.5f, -1.5f, 90, 3.0f); // W / 20 long, 3 wide
    AddDiamond(50.3f, -1.7f, 0, 0);     // slack: no arrow, the label only
    const QPoint a = at(50.5f, -1.5f);
    const int length = m_view->viewport()->width() / 20;
    draw(DrawStreams);
    EXPECT_EQ(pixel(a + QPoint(length / 2, 0)), Stream());
    EXPECT_EQ(pixel(a + QPoint(length / 2, 1)), Stream()); // three pixels wide
    EXPECT_EQ(pixel(a + QPoint(length + 3, 0)), QColor(Qt::white));
    EXPECT_EQ(countNear(at(50.3f, -1.7f), Stream(), 6), 0);
    const QList<RecordedText> labels = texts(DrawStreams);
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[1].text, QStringLiteral("SLACK"));
}

TEST_F(StreamLayer, SwitchesEdgesAndHiddenDetails)
{
    AddDiamond(50.5f, -1.5f, 90, 2.5f);
    AddDiamond(51.0f, -1.5f, 90, 2.5f); // on the visible area's edge
    const int blank = m_view->viewport()->width() * m_view->viewport()->height();

    Configuration().UseTidalStreams = 0; // streams not used: nothing at all
    draw(DrawStreams);
    EXPECT_EQ(count(Qt::white), blank);
    Configuration().UseTidalStreams = -1;
    Configuration().ShowTidalStreams = 0;
    draw(DrawStreams);
    EXPECT_EQ(count(Qt::white), blank);
    Configuration().ShowTidalStreams = 1;

    EXPECT_EQ(texts(DrawStreams).size(), 1); // the diamond on the edge is not drawn
    Configuration().HideStreamDetails = -1;
    EXPECT_TRUE(texts(DrawStreams).isEmpty());
    draw(DrawStreams);
    EXPECT_GT(countNear(at(50.5f, -1.5f) + QPoint(10, 0), Stream(), 1), 0);
}

TEST_F(StreamLayer, ALineArrowJustLeftOfTheViewHasNoLabel)
{
    Configuration().StreamAsShape = 0;
    // A diamond inside the visible area whose window x is -10: arrow yes, label no.
    m_view->SetZoom(2.0);
    m_view->SetScrollPosition(50, 0);
    const float lon = -1.98f; // image x 20, shown at 40, scrolled 50 to the left
    AddDiamond(50.9f, lon, 90, 3.0f);
    const QPoint p = at(50.9f, lon);
    ASSERT_LE(p.x(), 0);
    ASSERT_GT(p.x(), -20);
    EXPECT_TRUE(texts(DrawStreams).isEmpty());
    draw(DrawStreams);
    EXPECT_GT(count(Stream()), 0);
}

TEST_F(StreamLayer, TheGridIsDrawnOnlyWhileItIsOn)
{
    ChartPainters painters;
    InstallStreamPainters(painters);
    ASSERT_TRUE(painters.DrawStreams);
    ASSERT_TRUE(painters.DrawHarmonicStreams);
    GridStreamResult g;
    g.Lat = 50.5f;
    g.Lon = -1.5f;
    g.Rate = 0;
    GridStreamResults() = {g, g, g};
    GridStreamResults()[1].Lat = 51.0f; // on the chart's border
    GridStreamResults()[2].Rate = std::nanf(""); // constants that are no numbers
    EXPECT_TRUE(texts(painters.DrawHarmonicStreams).isEmpty());
    ChartWindow().HarmonicGridOn = -1;
    const QList<RecordedText> labels = texts(painters.DrawHarmonicStreams);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].text, QStringLiteral("SLACK"));
    EXPECT_EQ(labels[0].topLeft, at(50.5f, -1.5f) - QPoint(0, 20));
}

TEST_F(StreamLayer, TheSampleAreasArrowsStandAtTheirCalibratedPixels)
{
    // Chart 9999-1 as the sample area's database calibrates it, and its fifteen diamonds.
    QDir().mkpath(m_dir.filePath(QStringLiteral("Charts")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_SAMPLE_DIR "/Charts/Sample Chart.l35"),
                            m_dir.filePath(QStringLiteral("Charts/Sample Chart.l35"))));
    Configuration().SeaAreaName.setText(QStringLiteral("Sample Chart"));
    ReadChartsTable();
    const auto chart = std::find_if(ChartCatalogue().begin(), ChartCatalogue().end(),
                                    [](const ChartRecord &c) { return c.chartNumber == u"9999-1"; });
    ASSERT_NE(chart, ChartCatalogue().end());
    CurrentChart() = *chart;
    QImage image(2001, 1582, QImage::Format_RGB32);
    image.fill(Qt::white);
    m_view->SetImage(image);
    m_view->SetZoom(0.5);
    m_view->ShowArea(0, 0, 2001, 1582);

    const auto file = ReadDiamondFile(QStringLiteral(VELMORA_SAMPLE_DIR "/TS/Sample Chart.l25"));
    ASSERT_TRUE(file);
    ProgramState &s = State();
    s.VisibleLowerLat = CurrentChart().LowerLat;
    s.VisibleUpperLat = CurrentChart().UpperLat;
    s.VisibleLeftLon = CurrentChart().LeftLon;
    s.VisibleRightLon = CurrentChart().rightLon;
    // One diamond at a time, so no other arrow covers its mark.
    for (qsizetype i = 1; i < file->Records.size(); ++i) {
        SCOPED_TRACE(i);
        const Diamond &d = file->Records[i];
        Diamonds() = {Diamond{}, d};
        draw(DrawStreams);
        const QPoint p = m_view->ImageToViewer(QPoint(LonToX(d.Lon), LatToY(d.lat)));
        // The black ring of radius 2 round the diamond's point.
        EXPECT_EQ(pixel(p + QPoint(0, 2)), QColor(Qt::black));
        EXPECT_EQ(pixel(p + QPoint(0, -2)), QColor(Qt::black));
        EXPECT_EQ(texts(DrawStreams).size(), 1);
    }
}

} // namespace
