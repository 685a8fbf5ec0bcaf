#pragma once
// The chart image scaled down for the zoom in force, made tile by tile as tiles first come into
// view. Scaling a whole sea chart at every zoom change costs tens of milliseconds before the
// first frame; the view only ever shows a screenful of it, so only that is scaled, on several
// threads, and kept while the zoom stays. Panning scales only the tiles that come into view.

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class QPainter;

namespace velmora {

// The pixels `part` of `source` scaled down to `scaledSize` (no larger than the source): each
// scaled pixel is the mean of the source pixels under its footprint, weighted by how much of
// each it covers. A part made alone equals the same part of the whole scaled image, so tiles
// meet without seams. The result has the format of `source` when that is RGB32 or
// ARGB32_Premultiplied; other formats are converted first. `reuse`, when of the result's size and
// format and not shared, is written over rather than a new image made.
QImage ScaleAreaAverage(const QImage &source, QSize scaledSize, const QRect &part, QImage reuse = QImage());

class ScaledTiles {
public:
    static constexpr int kTileSize = 128;

    // Draws the view pixels `target` of `source` scaled to `scaledSize`, whose top-left corner
    // stands at `origin` on the view. Tiles made for another image (by its cache key) or
    // another size are dropped first, so a new image, brightness or zoom never shows stale tiles.
    void Paint(QPainter &painter, const QRect &target, QPoint origin, const QImage &source, QSize scaledSize);

    void Clear();
    qsizetype TileCount() const { return m_tiles.size(); }

private:
    qint64 m_sourceKey = 0;
    QSize m_scaledSize;
    // Tiles of a zoom left kept for the next one's, at most about two screenfuls' worth.
    static constexpr qsizetype kSpareTiles = 256;

    QHash<quint64, QImage> m_tiles; // by row << 32 | column
    std::vector<QImage> m_spare;
};

} // namespace velmora
