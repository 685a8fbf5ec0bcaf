// The own boat on the whole program's chart, fixes coming in one at a time through the GPS port:
// a boat whose fix falls on what the view draws (the chart image, or the margin beside it where
// the image is smaller than the view) is drawn, on screen or scrolled out of it; any other is
// reported in the status bar's last panel, which shows its usual text again once the boat is
// drawn. Checked at each edge, just inside and just beyond, at a zoom that leaves a margin all
// round and at one that leaves none, on the small-scale chart and on a large-scale one.

#include "WholeProgramFixture.h"

#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "instruments/InputSwitching.h"
#include "instruments/SerialPoll.h"
#include "records/StartupValues.h"

#include <QDateTime>
#include <QTest>
#include <cmath>
#include <utility>

namespace velmora::test {
namespace {

// The boat's colour (0x00BBGGRR), found nowhere on the sample charts.
constexpr int32_t kBoatColour = 0x07FE03;
const QColor kBoat(0x03, 0xFE, 0x07);
const QString kOutOfBounds = QStringLiteral("Boat out of Chart Bounds");

// "ddmm.mmmm,N" or "dddmm.mmmm,W".
QString NmeaAngle(double degrees, int width, char positive, char negative)
{
    const double whole = std::abs(degrees);
    const int d = int(whole);
    return QStringLiteral("%1%2,%3")
        .arg(d, width, 10, QChar(u'0'))
        .arg((whole - d) * 60, 7, 'f', 4, QChar(u'0'))
        .arg(QLatin1Char(degrees < 0 ? negative : positive));
}

class OwnBoatOnTheChart : public WholeProgram, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        SeedHome();
        ASSERT_FALSE(HasFatalFailure());
        ConfigurationRecord record = DefaultConfiguration(m_folders.programFolder, m_folders.programFolder);
        record.ChartPath.setText(m_folders.programFolder + QStringLiteral("/Charts/") + QLatin1String(GetParam()));
        record.AutoChartSwitch = 0; // the zooms here would switch charts
        record.CentreOnGPS = 0;     // and a centred view would never show an edge
        record.OwnBoatColour = kBoatColour;
        ASSERT_TRUE(SaveConfiguration(m_folders.appDataFolder, record));
        // The boat's size follows the screen, which the disclaimer window measures.
        m_screenHeight = std::exchange(Startup().ScreenClientHeight, 768);
        StartProgram();
        ASSERT_EQ(CurrentChart().chartNumber.trimmed(), QLatin1String(GetParam()));
        m_usual = m_chart->StatusPanelText(5);
        ASSERT_NE(m_usual, kOutOfBounds);

        InstrumentSwitches().RunGpsLog = [] { return PortSetupOutcome{true, QString()}; };
        m_port = Configuration().GPSPort;
        m_serial.port(m_port);
        Choose(Item(QStringLiteral("mnuGPSattach")));
        ASSERT_EQ(State().GPSInputOn, -1) << m_messages.texts().join(u'\n').toStdString();
    }
    void TearDown() override
    {
        EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
        WholeProgram::TearDown();
        Startup().ScreenClientHeight = m_screenHeight;
    }

    ChartView &View() const { return *m_chart->View(); }

    // One fix at an image pixel of the chart (it may lie off the image), heading north.
    void Fix(QPointF image)
    {
        const float lat = YToLat(int(std::lround(image.y())));
        const float lon = XToLon(int(std::lround(image.x())));
        m_serial.port(m_port).received += (Sentence(QStringLiteral("GPRMC,100000.00,A,%1,%2,0.0,0.0,140625,,")
                                                        .arg(NmeaAngle(lat, 2, 'N', 'S'), NmeaAngle(lon, 3, 'E', 'W')))
                                           + QStringLiteral("\r\n"))
                                              .toLatin1();
        // GPS and AIS take turns at the port.
        for (int tick = 0; tick < 2 && !m_serial.port(m_port).received.isEmpty(); ++tick)
            SerialPollTick(QDateTime::currentDateTime());
        ASSERT_TRUE(m_serial.port(m_port).received.isEmpty());
        // Received to a thousandth of a minute: within a pixel of the most detailed chart.
        ASSERT_NEAR(State().GPSLat, lat, 2e-5);
        ASSERT_NEAR(State().GPSLon, lon, 2e-5);
    }
    // What a repaint shows of the boat round the fix, and the last panel.
    struct Seen {
        int boatPixels = 0;
        QString panel;
    };
    Seen Repaint()
    {
        const QImage shown = View().viewport()->grab().toImage();
        const QPoint fix = View().ImageToViewer(QPoint(LonToX(State().GPSLon), LatToY(State().GPSLat)));
        Seen seen;
        for (int y = fix.y() - 45; y <= fix.y() + 10; ++y)
            for (int x = fix.x() - 15; x <= fix.x() + 15; ++x)
                if (shown.rect().contains(x, y) && shown.pixelColor(x, y) == kBoat)
                    ++seen.boatPixels;
        seen.panel = m_chart->StatusPanelText(5);
        return seen;
    }
    // The drawn canvas in image pixels at the zoom in force, from the view's own size: the image,
    // widened on each axis where it is narrower than the view by half the difference each side.
    QRectF Canvas() const
    {
        const double zoom = View().Zoom();
        const QSizeF view = QSizeF(View().viewport()->size()) / zoom;
        const double mx = std::max(0.0, (view.width() - View().ImageWidth()) / 2);
        const double my = std::max(0.0, (view.height() - View().ImageHeight()) / 2);
        return {-mx, -my, View().ImageWidth() + 2 * mx, View().ImageHeight() + 2 * my};
    }

    // Fixes a few screen pixels inside and beyond each edge of the canvas that `corner` shows
    // (the view scrolled there): drawn and reported as the rule says.
    void CheckEdges(Qt::Corner corner)
    {
        const QRectF canvas = Canvas();
        const double step = 6 / View().Zoom(); // six screen pixels
        const bool topLeft = corner == Qt::TopLeftCorner;
        View().SetScrollPosition(topLeft ? 0 : View().MaxScrollX(), topLeft ? 0 : View().MaxScrollY());
        const double x = topLeft ? canvas.left() : canvas.right();
        const double y = topLeft ? canvas.top() : canvas.bottom();
        const double in = topLeft ? step : -step;
        struct Case {
            const char *what;
            QPointF at;
            bool drawn;
        };
        // Along the edges near the corner on show, so the fix is on screen when drawn.
        const double alongX = topLeft ? canvas.left() + 40 / View().Zoom() : canvas.right() - 40 / View().Zoom();
        const double alongY = topLeft ? canvas.top() + 60 / View().Zoom() : canvas.bottom() - 40 / View().Zoom();
        const Case cases[] = {
            {"inside the side edge", {x + in, alongY}, true},
            {"beyond the side edge", {x - in, alongY}, false},
            {"inside the top or bottom edge", {alongX, y + in}, true},
            {"beyond the top or bottom edge", {alongX, y - in}, false},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            Fix(c.at);
            const Seen seen = Repaint();
            EXPECT_EQ(seen.boatPixels > 0, c.drawn) << seen.boatPixels;
            EXPECT_EQ(seen.panel, c.drawn ? m_usual : kOutOfBounds);
        }
    }

    int m_port = 0;
    int32_t m_screenHeight = 0;
    QString m_usual;
};

TEST_P(OwnBoatOnTheChart, DrawnOnWhatTheViewDrawsReportedBeyondIt)
{
    const QSize view = View().viewport()->size();
    const double byWidth = double(view.width()) / View().ImageWidth();
    const double byHeight = double(view.height()) / View().ImageHeight();

    // A margin all round.
    View().SetZoom(0.5 * std::min(byWidth, byHeight));
    ASSERT_LT(Canvas().left(), -20 / View().Zoom());
    ASSERT_LT(Canvas().top(), -20 / View().Zoom());
    {
        SCOPED_TRACE("margin all round");
        Fix({View().ImageWidth() / 2.0, View().ImageHeight() / 2.0});
        const Seen seen = Repaint();
        EXPECT_GT(seen.boatPixels, 0);
        EXPECT_EQ(seen.panel, m_usual);
        CheckEdges(Qt::TopLeftCorner);
        CheckEdges(Qt::BottomRightCorner);
    }

    // No margin: the image reaches past the view on every side.
    View().SetZoom(1.5 * std::max(byWidth, byHeight));
    ASSERT_EQ(Canvas(), QRectF(0, 0, View().ImageWidth(), View().ImageHeight()));
    {
        SCOPED_TRACE("no margin");
        CheckEdges(Qt::TopLeftCorner);
        // On the chart but scrolled out of the window: not reported.
        Fix({View().ImageWidth() - 10.0, View().ImageHeight() - 10.0});
        EXPECT_EQ(Repaint().panel, m_usual);
        CheckEdges(Qt::BottomRightCorner);
        Fix({10.0, 10.0});
        EXPECT_EQ(Repaint().panel, m_usual);
    }
}

INSTANTIATE_TEST_SUITE_P(Charts, OwnBoatOnTheChart, ::testing::Values("9999-1", "9999-4"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return QString::fromLatin1(info.param).remove(u'-').toStdString();
                         });

} // namespace
} // namespace velmora::test
