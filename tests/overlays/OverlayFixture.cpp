/*
 * Sets up and tears down the overlay fixture and provides its painting and pixel-counting helpers.
 * SetUp resets the program state, configuration, chart catalogue and record lists before it makes
 * the view and engine and installs the recording services through SetChart. TearDown destroys the
 * engine before the view it was given, then clears the same globals, so records from one test do
 * not carry into the next. Both texts and the draw template build their context through
 * makeContext, so painters see the displayed area and mark radius the repaint pass would use.
 * countNear and count read m_canvas, so they report only on the most recent draw.
 */
#include "OverlayFixture.h"

#include "chart/ChartMarkers.h"
#include "chart/GeoTiffChartDeclares.h"
#include "chart/MathsFunctions.h"
#include "chart/ReadDataBases.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"
#include "records/GpxModel.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/StartupValues.h"
#include "tides/HarmonicConstants.h"

namespace velmora::test {

namespace {

// A 1000 x 800 pixel chart spanning 50N to 51N and 2W to 1W, so one degree is 800 pixels of
// latitude and 1000 of longitude; DeriveChartValues fills the derived fields from these corners.
ChartRecord TestChart()
{
    ChartRecord c;
    c.chartNumber = QStringLiteral("500");
    c.rank = 20;
    c.UpperLat = 51.0f;
    c.UpperPixels = 0;
    c.LowerLat = 50.0f;
    c.LowerPixels = 800;
    c.LeftLon = -2.0f;
    c.LeftPixels = 0;
    c.rightLon = -1.0f;
    c.RightPixels = 1000;
    DeriveChartValues(c);
    return c;
}

} // namespace

void OverlayTest::SetUp()
{
    Startup().DataFolder = m_dir.path();
    Startup().ScreenClientHeight = 768;
    State() = ProgramState{};
    State().AppDataFolder = m_dir.path();
    State().RepaintEnabled = -1;
    Configuration() = DefaultConfiguration(m_dir.path(), m_dir.path());
    Configuration().AutoChartSwitch = 0;
    CurrentChart() = TestChart();
    ChartCatalogue() = {CurrentChart()};
    PixelsPerDegreeLon() = PixelsPerDegreeLonOf(CurrentChart());
    ClearRoute(RouteLegs());
    ClearCogTrack(CogTrack());
    ResetGpxSet(ChartGpxSet());
    ChartWrecks() = {WreckRecord::Blank()};
    PortList() = {PortListEntry{}};
    SetChart(&m_services);

    m_view = std::make_unique<ChartView>();
    // The view is 40 pixels wider and taller than the chart image, so at reduced zoom the view's
    // background shows round the image.
    m_view->resize(kImageWidth + 40, kImageHeight + 40);
    QImage chart(kImageWidth, kImageHeight, QImage::Format_RGB32);
    chart.fill(Qt::white);
    m_view->SetImage(chart);
    m_engine = std::make_unique<ChartEngine>(m_view.get(), nullptr);
    m_view->show();
}

void OverlayTest::TearDown()
{
    m_engine.reset();
    m_view.reset();
    SetChart(nullptr);
    ClearRoute(RouteLegs());
    ClearCogTrack(CogTrack());
    ResetGpxSet(ChartGpxSet());
    ChartWrecks() = {WreckRecord::Blank()};
    PortList() = {PortListEntry{}};
    State() = ProgramState{};
}

QList<RecordedText> OverlayTest::texts(const std::function<void(ChartPaintContext &)> &painter)
{
    RecordingPaintDevice device(m_view->viewport()->size());
    {
        QPainter dc(&device);
        ChartPaintContext context = makeContext(dc);
        painter(context);
    }
    return device.texts();
}

ChartPaintContext OverlayTest::makeContext(QPainter &dc)
{
    const QRect area = m_view->DisplayedArea();
    ChartPaintContext context{dc, *m_view, *m_engine, m_view->viewport()->width(), m_view->viewport()->height(), area,
                              0};
    // Uses the same call as markSize, so tests can compare drawn shapes against markSize().
    context.MarkSize = MarkerRadius(context.ViewerWidthPx, 3, area.width(), m_view->ImageWidth());
    return context;
}

QPoint OverlayTest::at(float lat, float lon) const
{
    // Converts to image pixels first, then to viewer coordinates, so the result follows the view's
    // current zoom and scroll.
    return m_view->ImageToViewer(QPoint(LonToX(lon), LatToY(lat)));
}

int OverlayTest::markSize() const
{
    return MarkerRadius(m_view->viewport()->width(), 3, m_view->DisplayedArea().width(), m_view->ImageWidth());
}

int OverlayTest::countNear(QPoint p, const QColor &colour, int reach) const
{
    int n = 0;
    // Points outside the canvas are skipped, so a square near the edge simply counts fewer pixels.
    for (int y = p.y() - reach; y <= p.y() + reach; ++y)
        for (int x = p.x() - reach; x <= p.x() + reach; ++x)
            if (m_canvas.rect().contains(x, y) && m_canvas.pixelColor(x, y) == colour)
                ++n;
    return n;
}

int OverlayTest::count(const QColor &colour) const
{
    int n = 0;
    for (int y = 0; y < m_canvas.height(); ++y)
        for (int x = 0; x < m_canvas.width(); ++x)
            if (m_canvas.pixelColor(x, y) == colour)
                ++n;
    return n;
}

} // namespace velmora::test
