// The repaint's short cuts against straightforward drawing: stamps of symbols and labels, and
// the whole crowded scene of the figures drawn both ways. The oracle is QPainter drawing the
// same thing directly; the caches may change how fast a picture comes, never what it shows.

#include "ImageDifference.h"
#include "OverlayFixture.h"
#include "OverlayScene.h"
#include "chart/PaintCaches.h"
#include "chart/ReadDataBases.h"
#include "chart/SymbolCache.h"
#include "core/PolyDeclares.h"
#include "overlays/Overlays.h"
#include "records/ConfigurationRecord.h"

#include <QPainter>
#include <QPolygon>

namespace velmora::test {
namespace {

// Restores the default whatever a test does.
struct CachesOn {
    ~CachesOn() { SetPaintCachesOn(true); }
};

// How a symbol is drawn: pen width, brush, antialiasing.
struct Look {
    const char *name;
    int penWidth;
    bool filled;
    bool antialiased;
};

// The same shape drawn directly and stamped, at an even and an odd place (a stamp is drawn once
// and copied: it must not depend on where it was first drawn), twice each.
TEST(RepaintCaches, StampsDrawWhatThePainterDraws)
{
    CachesOn restore;
    SetPaintCachesOn(true);
    ClearStamps();
    const Look looks[] = {{"hairline", 0, false, false}, {"one pixel", 1, false, false}, {"wreck pen", 2, true, false},
                          {"wide", 3, true, false},      {"widest", 5, false, false},   {"smooth", 2, true, true}};
    const QList<QPoint> places{{40, 40}, {81, 57}, {40, 40}, {123, 98}};
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        QImage direct(200, 160, QImage::Format_RGB32);
        QImage stamped = direct;
        direct.fill(Qt::white);
        stamped.fill(Qt::white);
        QPainter d(&direct);
        QPainter s(&stamped);
        for (QPainter *p : {&d, &s}) {
            QPen pen(QColor(200, 30, 40), look.penWidth);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            p->setPen(pen);
            p->setBrush(look.filled ? QBrush(QColor(255, 255, 0)) : QBrush(Qt::NoBrush));
            p->setRenderHint(QPainter::Antialiasing, look.antialiased);
        }
        for (const QPoint &at : places) {
            const QPolygon boat = QPolygon(WreckOutline(at, 60, 3, true));
            d.drawPolygon(boat);
            StampPolygon(s, boat);
            const QRect ring(at.x() + 20, at.y() - 5, 10, 10);
            d.drawEllipse(ring);
            StampEllipse(s, ring);
        }
        d.end();
        s.end();
        // Every pixel of a plain shape is whole, so the copy is exact; smoothed shapes are
        // drawn straight.
        const ImageDifference diff = CompareImages(direct, stamped);
        EXPECT_EQ(diff.pixels, 0) << "largest difference " << diff.largest;
    }
    EXPECT_GT(StampCount(), 0) << "the raster painter took stamps";
}

// A label is blended once onto a clear image and once onto the chart: rounding may differ by a
// level or two at the glyphs' grey edges, never more.
TEST(RepaintCaches, StampedLabelsMatchWrittenOnes)
{
    CachesOn restore;
    SetPaintCachesOn(true);
    const QStringList labels{QStringLiteral("Wreck 17"), QStringLiteral("Buoy 3 (Fl.G.5s)"), QStringLiteral("ÅÉ gj_"),
                             QStringLiteral("Wreck 17")};
    QImage direct(300, 200, QImage::Format_RGB32);
    direct.fill(QColor(220, 235, 245));
    QImage stamped = direct;
    QPainter d(&direct);
    QPainter s(&stamped);
    SelectFont(d, QStringLiteral("Arial"), 14);
    SelectFont(s, QStringLiteral("Arial"), 14);
    for (int i = 0; i < labels.size(); ++i) {
        TextOutDC(labels[i], int16_t(10 + 7 * i), int16_t(10 + 40 * i), d, 0x000080, 0, 0);
        StampText(s, labels[i], int16_t(10 + 7 * i), int16_t(10 + 40 * i), 0x000080);
    }
    d.end();
    s.end();
    const ImageDifference diff = CompareImages(direct, stamped);
    EXPECT_LE(diff.largest, 2);
}

// Nothing tells the caches that a setting changed: the key does.
TEST_F(OverlayTest, AChangedSettingShowsAtTheNextRepaint)
{
    CachesOn restore;
    SetPaintCachesOn(true);
    WreckRecord w = WreckRecord::Blank();
    w.latitude = 50.5f;
    w.longitude = -1.5f;
    w.IsWreck = -1;
    w.name = QStringLiteral("Ship").leftJustified(WreckRecord::kTextLength, u' ');
    ChartWrecks() = {WreckRecord::Blank(), w};
    Configuration().FillWrecks = -1;
    Configuration().WreckColour = 65535; // yellow
    Configuration().ShowWreckNames = -1;
    const QPoint ship = at(50.5f, -1.5f);
    draw(DrawWrecks);
    ASSERT_EQ(pixel(ship + QPoint(4, -3)), QColor(255, 255, 0));

    Configuration().WreckColour = 0x00FF00; // green
    Configuration().WreckLineWidth = 4;
    draw(DrawWrecks);
    EXPECT_EQ(pixel(ship + QPoint(4, -3)), QColor(0, 255, 0)) << "the new fill";
    const QImage cached = m_canvas;
    SetPaintCachesOn(false);
    draw(DrawWrecks);
    EXPECT_EQ(CompareImages(cached, m_canvas).pixels, 0) << "the new width and fill, as drawn straight";

    SetPaintCachesOn(true);
    ChartWrecks()[1].name = QStringLiteral("Renamed").leftJustified(WreckRecord::kTextLength, u' ');
    draw(DrawWrecks);
    const QImage renamed = m_canvas;
    SetPaintCachesOn(false);
    draw(DrawWrecks);
    EXPECT_LE(CompareImages(renamed, m_canvas).largest, 2) << "the new name, as written straight";
    EXPECT_GT(CompareImages(renamed, cached).pixels, 0);
}

// The whole crowded scene both ways, at both zooms of the figures, with the names of wrecks and
// waypoints shown: the stamps may differ only at the grey edges of glyphs, by at most two levels
// of a channel, in at most 2 % of the view's pixels.
TEST(RepaintCaches, CrowdedSceneLooksTheSameBothWays)
{
    CachesOn restore;
    OverlayScene scene;
    Configuration().ShowWreckNames = -1;
    Configuration().ShowObstructionDetails = -1;
    for (const double zoom : {0.5, 1.0}) {
        SCOPED_TRACE(zoom);
        SetPaintCachesOn(false);
        scene.show(zoom);
        scene.repaint();
        const QImage straight = scene.target.copy();
        SetPaintCachesOn(true);
        ClearStamps();
        scene.repaint();
        const QImage first = scene.target.copy();
        scene.repaint();
        const QImage second = scene.target.copy();
        for (const QImage *fast : {&first, &second}) {
            const ImageDifference diff = CompareImages(straight, *fast);
            EXPECT_LE(diff.largest, 2);
            EXPECT_LE(diff.pixels, scene.target.width() * scene.target.height() / 50);
        }
        QImage sea(straight.size(), QImage::Format_RGB32);
        sea.fill(qRgb(220, 235, 245));
        EXPECT_GT(CompareImages(straight, sea).pixels, straight.width() * straight.height() / 100) << "a crowded scene";
    }
}

} // namespace
} // namespace velmora::test
