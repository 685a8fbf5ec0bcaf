// The own boat on the whole program's chart, fixes coming in one at a time through the GPS port:
// a boat whose fix falls on what the view draws (the chart image, or the margin beside it where
// the image is smaller than the view) is drawn, on screen or scrolled out of it; any other is
// reported in the status bar's last panel, which shows its usual text again once the boat is
// drawn. Checked at each edge, just inside and just beyond, at a zoom that leaves a margin all
// round and at one that leaves none, on the small-scale chart and on a large-scale one.

#include "GpsOnTheChart.h"

#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"

#include <QTest>
#include <cmath>

namespace velmora::test {
namespace {

const QString kOutOfBounds = QStringLiteral("Boat out of Chart Bounds");

class OwnBoatOnTheChart : public GpsOnTheChart, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        SeedHome();
        ASSERT_FALSE(HasFatalFailure());
        ConfigurationRecord record = DefaultConfiguration(m_folders.programFolder, m_folders.programFolder);
        record.ChartPath.setText(m_folders.programFolder + QStringLiteral("/Charts/") + QLatin1String(GetParam()));
        StartWithGps(record);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(CurrentChart().chartNumber.trimmed(), QLatin1String(GetParam()));
        m_usual = m_chart->StatusPanelText(5);
        ASSERT_NE(m_usual, kOutOfBounds);
    }
    void TearDown() override
    {
        EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
        GpsOnTheChart::TearDown();
    }

    // One fix at an image pixel of the chart (it may lie off the image).
    void Fix(QPointF image)
    {
        SendFix(YToLat(int(std::lround(image.y()))), XToLon(int(std::lround(image.x()))));
    }
    // What a repaint shows of the boat round the fix, and the last panel.
    struct Seen {
        int boatPixels = 0;
        QString panel;
    };
    Seen Repaint()
    {
        const QPoint fix = View().ImageToViewer(QPoint(LonToX(State().GPSLon), LatToY(State().GPSLat)));
        return {BoatPixelsAround(fix), m_chart->StatusPanelText(5)};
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
