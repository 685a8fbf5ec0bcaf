// The chart image scaled tile by tile: averages worked by hand, tiles that meet without seams,
// and a view drawn from tiles against the same view scaled whole the straightforward way.

#include "chart/ChartView.h"
#include "chart/PaintCaches.h"
#include "chart/ScaledTiles.h"
#include "ImageDifference.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace velmora {
namespace {

QImage Row(std::initializer_list<QRgb> pixels, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(int(pixels.size()), 1, format);
    int x = 0;
    for (const QRgb p : pixels)
        image.setPixel(x++, 0, p);
    return image;
}

// Each scaled pixel is the mean of the source it covers, weighted by the share covered.
TEST(ScaledTiles, AreaAveragesWorkedByHand)
{
    struct Case {
        const char *name;
        QImage source;
        QSize scaled;
        QList<QRgb> expected;
    };
    const Case cases[] = {
        {"halving averages pairs", Row({qRgb(0, 0, 0), qRgb(100, 50, 2), qRgb(200, 200, 200), qRgb(40, 0, 100)}),
         QSize(2, 1), {qRgb(50, 25, 1), qRgb(120, 100, 150)}},
        // 3 -> 2: [0, 1.5) and [1.5, 3): the middle pixel is shared half and half.
        {"a pixel split between two", Row({qRgb(0, 0, 0), qRgb(90, 30, 3), qRgb(180, 180, 180)}), QSize(2, 1),
         {qRgb(30, 10, 1), qRgb(150, 130, 121)}},
        {"same size copies", Row({qRgb(1, 2, 3), qRgb(250, 251, 252)}), QSize(2, 1), {qRgb(1, 2, 3), qRgb(250, 251, 252)}},
        // Premultiplied: a clear pixel adds nothing to the colour, half to the cover.
        {"alpha stays premultiplied",
         Row({qRgba(200, 100, 0, 255), qRgba(0, 0, 0, 0)}, QImage::Format_ARGB32_Premultiplied), QSize(1, 1),
         {qRgba(100, 50, 0, 128)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage scaled = ScaleAreaAverage(c.source, c.scaled, QRect(QPoint(0, 0), c.scaled));
        ASSERT_EQ(scaled.size(), c.scaled);
        for (int x = 0; x < c.scaled.width(); ++x)
            EXPECT_EQ(scaled.pixel(x, 0), c.expected[x]) << "x " << x;
    }
    // Along y as along x: a 1 x 4 column halved.
    QImage column(1, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        column.setPixel(0, y, qRgb(40 * y, 0, 0));
    const QImage halved = ScaleAreaAverage(column, QSize(1, 2), QRect(0, 0, 1, 2));
    EXPECT_EQ(halved.pixel(0, 0), qRgb(20, 0, 0));
    EXPECT_EQ(halved.pixel(0, 1), qRgb(100, 0, 0));
    EXPECT_TRUE(ScaleAreaAverage(column, QSize(2, 2), QRect(0, 0, 2, 2)).isNull()) << "never enlarges";
}

QImage Texture(QSize size, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, x % 37 == 0 || y % 29 == 0 ? qRgb(20, 20, 20) : random.generate() | 0xFF000000u);
    return image;
}

TEST(ScaledTiles, PartsMeetWithoutSeams)
{
    const QImage source = Texture(QSize(301, 257), 7);
    QRandomGenerator random(11);
    for (const QSize scaled : {QSize(97, 83), QSize(150, 128), QSize(300, 256)}) {
        const QImage whole = ScaleAreaAverage(source, scaled, QRect(QPoint(0, 0), scaled));
        for (int i = 0; i < 20; ++i) {
            const QRect part(random.bounded(scaled.width()), random.bounded(scaled.height()), 1 + random.bounded(60),
                             1 + random.bounded(60));
            SCOPED_TRACE(testing::Message() << scaled.width() << " part " << part.x() << "," << part.y());
            const QRect inside = part & QRect(QPoint(0, 0), scaled);
            EXPECT_EQ(ScaleAreaAverage(source, scaled, part), whole.copy(inside));
            // A tile of an earlier zoom written over leaves nothing of what it showed.
            QImage old(inside.size(), QImage::Format_RGB32);
            old.fill(Qt::red);
            EXPECT_EQ(ScaleAreaAverage(source, scaled, part, std::move(old)), whole.copy(inside));
        }
    }
}


// What a skipper sees through the tiles is what the whole chart scaled at once showed: zooms,
// scrolls, a brightness change and a return to a zoom already drawn.
TEST(ScaledTiles, ViewLooksAsTheWholeChartScaled)
{
    struct Case {
        const char *name;
        double zoom;
        QPoint scroll;
        int brightness;
    };
    const Case cases[] = {
        {"half, top left", 0.5, {0, 0}, 0},
        {"odd zoom, scrolled over tile edges", 0.37, {301, 190}, 0},
        {"brighter", 0.37, {301, 190}, 20},
        {"small zoom, image centred", 0.1, {0, 0}, 0},
        {"back to half", 0.5, {555, 402}, 0},
    };
    ChartView view;
    view.resize(640, 480);
    view.show();
    view.SetImage(Texture(QSize(2400, 1800), 3));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        view.AdjustBrightness(c.brightness - view.Brightness());
        view.SetZoom(c.zoom);
        view.SetScrollPosition(c.scroll.x(), c.scroll.y());
        QImage tiled(view.viewport()->size(), QImage::Format_RGB32);
        QImage whole = tiled;
        SetPaintCachesOn(true);
        view.viewport()->render(&tiled);
        SetPaintCachesOn(false);
        view.viewport()->render(&whole);
        SetPaintCachesOn(true);
        // Both average the same footprints; the straightforward scaling rounds its weights
        // differently, by a few levels at most.
        const test::ImageDifference diff = test::CompareImages(whole, tiled);
        EXPECT_LE(diff.largest, 3) << diff.pixels << " pixels differ";
    }
}

} // namespace
} // namespace velmora
