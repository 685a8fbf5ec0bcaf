// The repaint pass keeps its overlays on the chart image: at a zoom where the image is smaller
// than the view, a label near the chart's edge is cut there instead of running over the
// background round the image. Only the touch cursor may stand outside.

#include "OverlayFixture.h"

#include "chart/GeoTiffChartDeclares.h"
#include "chart/ReadDataBases.h"
#include "core/PolyDeclares.h"
#include "overlays/OverlayPainters.h"
#include "overlays/Overlays.h"
#include "records/ConfigurationRecord.h"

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

TEST_F(OverlayClip, OverlaysStayOnTheImageAndOnlyTheTouchCursorLeavesIt)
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

} // namespace
} // namespace velmora::test
