// The repaint pass keeps its overlays on the chart image: at a zoom where the image is smaller
// than the view, a label near the chart's edge is cut there instead of running over the
// background round the image. Only the touch cursor and the own boat, with its heading vector
// and range rings, may stand outside.

#include "OverlayFixture.h"

#include "chart/GeoTiffChartDeclares.h"
#include "chart/ReadDataBases.h"
#include "core/PolyDeclares.h"
#include "overlays/OverlayPainters.h"
#include "overlays/Overlays.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"

namespace velmora::test {
namespace {

const QColor kBackground(128, 128, 128); // the view's colour round the image

WreckRecord Wreck(float lat, float lon, const QString &name)
{
    WreckRecord w = WreckRecord::Blank();
    w.latitude = lat;
    w.longitude = lon;
    w.IsWreck = -1;
    w.name = name.leftJustified(WreckRecord::kTextLength, u' ');
    return w;
}

class OverlayClip : public OverlayTest {
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        InstallOverlayPainters(*m_engine);
        // At 50 % the 1000 x 800 image is 500 x 400 in the middle of the 1040 x 840 view.
        m_view->SetZoom(0.5);
        image = m_view->ImageOnViewer();
        ASSERT_EQ(image, QRect(270, 220, 500, 400));
        // One wreck a little way in from the chart's eastern edge, its name running past it;
        // one whose name fits.
        const float lat = YToLat(400);
        edgeWreck = at(lat, XToLon(960));
        innerWreck = at(lat, XToLon(400));
        ChartWrecks() = {WreckRecord::Blank(), Wreck(lat, XToLon(960), QStringLiteral("MMMMMMMMMMMM")),
                         Wreck(lat, XToLon(400), QStringLiteral("INSIDE"))};
    }

    // Painted pixels outside the image within the square of half-size `reach` round `centre`.
    int outsideNear(const QImage &picture, QPoint centre, int reach) const
    {
        int n = 0;
        for (int y = centre.y() - reach; y <= centre.y() + reach; ++y)
            for (int x = centre.x() - reach; x <= centre.x() + reach; ++x)
                if (picture.rect().contains(x, y) && !image.contains(x, y) && picture.pixelColor(x, y) != kBackground)
                    ++n;
        return n;
    }

    QImage repaint() const
    {
        QImage shown(m_view->viewport()->size(), QImage::Format_RGB32);
        m_view->viewport()->render(&shown);
        return shown;
    }
    static int DarkPixels(const QImage &picture, const QRect &area)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (picture.rect().contains(x, y) && qGray(picture.pixel(x, y)) < 100)
                    ++n;
        return n;
    }

    QRect image;
    QPoint edgeWreck;
    QPoint innerWreck;
};

TEST_F(OverlayClip, LabelsStayOnTheImageAndTheTouchCursorLeavesIt)
{
    const QImage alone = draw([](ChartPaintContext &c) { DrawWrecks(c); }); // no clip, white canvas
    const QImage shown = repaint();
    const auto colouredOutside = [this](const QImage &picture, const QRect &area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (!image.contains(x, y) && picture.pixelColor(x, y) != kBackground)
                    ++n;
        return n;
    };
    EXPECT_EQ(colouredOutside(shown, shown.rect()), 0);

    // The edge wreck's name runs to the image's edge: its letters fill the last columns.
    EXPECT_GT(DarkPixels(shown, QRect(image.right() - 5, edgeWreck.y(), 6, 12)), 0);

    // A label inside is drawn as the painter draws it unclipped (the chart here is white too).
    const QRect label(innerWreck - QPoint(12, 12), QSize(90, 30));
    ASSERT_TRUE(image.contains(label));
    int differing = 0;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x)
            if (alone.pixel(x, y) != shown.pixel(x, y))
                ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_GT(DarkPixels(shown, label), 20);

    // Every label is still written, under the image's clip.
    const QList<RecordedText> written = texts([this](ChartPaintContext &c) { m_engine->oGdViewer_Redraw(c.dc); });
    ASSERT_EQ(written.size(), 2);
    for (const RecordedText &t : written)
        EXPECT_EQ(t.clip, QRectF(image)) << t.text.toStdString();

    // The touch cursor stands where the user put it, on the chart or not.
    Configuration().MouseAttached = 0;
    Configuration().CursorX = 100;
    Configuration().CursorY = 100;
    EXPECT_GT(colouredOutside(repaint(), QRect(80, 80, 41, 41)), 0);
}

// A fix a little way off the chart, on the margin the view draws beside the image (0.54 degree
// of longitude at 50 %), is painted over the background, in live input and in the replay's own
// step; so are the range rings of a boat near the edge, which run on past the image.
TEST_F(OverlayClip, TheOwnBoatAndItsRingsLeaveTheImage)
{
    ProgramState &state = State();
    state.GPSLat = 50.5f;
    struct Case {
        const char *what;
        int16_t gpsInput;
        int16_t replay;
        float lon;
        float course;
        int reach; // pixels round the fix looked at
    };
    const QList<Case> cases{
        {"live input, 0.1 degree west of the chart", -1, 0, -2.1f, 270, 30},
        {"replay, 0.1 degree west of the chart", 0, -1, -2.1f, 270, 30},
        // Heading east, the boat itself stays on the image: what lies outside are the rings.
        {"range rings of a fix just inside the western edge", -1, 0, -1.98f, 90, 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        state.GPSInputOn = c.gpsInput;
        state.LogReplayOn = c.replay;
        state.GPSLon = c.lon;
        state.GPSCourse = c.course;
        const QPoint fix = at(state.GPSLat, state.GPSLon);
        ASSERT_TRUE(c.lon > -2 || !image.contains(fix));
        EXPECT_GT(outsideNear(repaint(), fix, c.reach), 20);
    }
    // Beyond the margin the boat is not drawn, and the status bar says why.
    state.LogReplayOn = 0;
    state.GPSInputOn = -1;
    state.GPSLon = -2.6f;
    EXPECT_EQ(outsideNear(repaint(), at(state.GPSLat, state.GPSLon), 30), 0);
    EXPECT_TRUE(m_services.panels.contains(QStringLiteral("5:Boat out of Chart Bounds")));
}

} // namespace
} // namespace velmora::test
