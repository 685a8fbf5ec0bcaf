#include "chart/ScaledTiles.h"

#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

namespace velmora {

namespace {

// Weights of one axis in 1/4096: a source pixel weighs at most 4096, a scaled pixel of 8-bit
// channels then sums below 2^32 in both passes.
constexpr int kWeightBits = 12;
constexpr uint32_t kWeightOne = 1u << kWeightBits;

// For each scaled pixel of [from, to): its first source pixel, how many it covers and their
// weights, which add up to exactly kWeightOne.
struct AxisTaps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<size_t> offset;
    std::vector<uint32_t> weight;
};

AxisTaps TapsFor(int sourceLength, int scaledLength, int from, int to)
{
    AxisTaps taps;
    const double ratio = double(sourceLength) / scaledLength;
    for (int d = from; d < to; ++d) {
        const double a = d * ratio;
        const double b = std::min(double(sourceLength), (d + 1) * ratio);
        const int first = std::clamp(int(std::floor(a)), 0, sourceLength - 1);
        const int last = std::clamp(int(std::ceil(b)) - 1, first, sourceLength - 1);
        const size_t offset = taps.weight.size();
        int64_t sum = 0;
        size_t heaviest = offset;
        for (int i = first; i <= last; ++i) {
            const double cover = std::max(0.0, std::min(b, i + 1.0) - std::max(a, double(i)));
            const auto w = uint32_t(std::lround(b > a ? cover / (b - a) * kWeightOne : kWeightOne));
            taps.weight.push_back(w);
            sum += w;
            if (w > taps.weight[heaviest])
                heaviest = taps.weight.size() - 1;
        }
        // Rounding leaves the sum a few units off; the largest share takes the difference so
        // that a plain area stays exactly its colour.
        taps.weight[heaviest] = uint32_t(int64_t(taps.weight[heaviest]) + kWeightOne - sum);
        taps.first.push_back(first);
        taps.count.push_back(last - first + 1);
        taps.offset.push_back(offset);
    }
    return taps;
}

} // namespace

QImage ScaleAreaAverage(const QImage &source, QSize scaledSize, const QRect &part, QImage reuse)
{
    const QRect area = part & QRect(QPoint(0, 0), scaledSize);
    if (source.isNull() || area.isEmpty() || scaledSize.width() > source.width() ||
        scaledSize.height() > source.height())
        return QImage();
    const QImage::Format format =
        source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32_Premultiplied
            ? source.format()
            : (source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const QImage src = source.format() == format ? source : source.convertToFormat(format);

    const int w = area.width();
    const AxisTaps xs = TapsFor(src.width(), scaledSize.width(), area.left(), area.right() + 1);
    const AxisTaps ys = TapsFor(src.height(), scaledSize.height(), area.top(), area.bottom() + 1);

    // Each source row the part needs, averaged along x once. A pixel's channels travel in two
    // 64-bit lanes, red and blue in one, alpha and green in the other, 32 bits apart: a sum of
    // weighted 8-bit channels stays below 2^32 in both passes, so no lane spills into the next.
    const auto redBlue = [](QRgb p) { return (uint64_t(p & 0x00FF0000u) << 16) | (p & 0x000000FFu); };
    const auto alphaGreen = [](QRgb p) { return (uint64_t(p & 0xFF000000u) << 8) | ((p & 0x0000FF00u) >> 8); };
    const auto averageRow = [&](int sy, uint64_t *acc) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(sy));
        for (int x = 0; x < w; ++x) {
            const QRgb *p = line + xs.first[size_t(x)];
            const uint32_t *wt = &xs.weight[xs.offset[size_t(x)]];
            uint64_t rb = 0, ag = 0;
            for (int k = 0; k < xs.count[size_t(x)]; ++k) {
                rb += wt[k] * redBlue(p[k]);
                ag += wt[k] * alphaGreen(p[k]);
            }
            acc[2 * x] = rb;
            acc[2 * x + 1] = ag;
        }
    };
    // Scaled rows take source rows in rising order, each overlapping the last by at most one:
    // a ring of as many rows as one scaled row needs holds them (a screenful of tiles at once
    // would otherwise each take and fault in half a megabyte).
    const int ringRows = *std::max_element(ys.count.begin(), ys.count.end()) + 1;
    std::vector<uint64_t> ring(size_t(ringRows) * size_t(w) * 2);
    std::vector<int> ringHolds(size_t(ringRows), -1);
    const auto averaged = [&](int sy) {
        const size_t slot = size_t(sy % ringRows);
        uint64_t *acc = &ring[slot * size_t(w) * 2];
        if (ringHolds[slot] != sy) {
            averageRow(sy, acc);
            ringHolds[slot] = sy;
        }
        return static_cast<const uint64_t *>(acc);
    };

    QImage out = std::move(reuse);
    if (out.size() != area.size() || out.format() != format || !out.isDetached())
        out = QImage(area.size(), format);
    std::vector<uint64_t> sum(size_t(w) * 2);
    constexpr uint64_t kHalf = 1u << (2 * kWeightBits - 1);
    constexpr uint64_t kHalves = (kHalf << 32) | kHalf;
    constexpr int kShift = 2 * kWeightBits;
    for (int y = 0; y < area.height(); ++y) {
        std::fill(sum.begin(), sum.end(), kHalves);
        const uint32_t *wt = &ys.weight[ys.offset[size_t(y)]];
        for (int k = 0; k < ys.count[size_t(y)]; ++k) {
            const uint64_t *acc = averaged(ys.first[size_t(y)] + k);
            const uint64_t q = wt[k];
            for (size_t i = 0; i < sum.size(); ++i)
                sum[i] += q * acc[i];
        }
        auto *outLine = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const uint64_t rb = sum[size_t(2 * x)], ag = sum[size_t(2 * x + 1)];
            const auto low = [](uint64_t v) { return uint32_t((v & 0xFFFFFFFFu) >> kShift); };
            const auto high = [](uint64_t v) { return uint32_t((v >> 32) >> kShift); };
            outLine[x] = (high(ag) << 24) | (high(rb) << 16) | (low(ag) << 8) | low(rb);
        }
    }
    return out;
}

void ScaledTiles::Clear()
{
    m_tiles.clear();
    m_spare.clear();
    m_sourceKey = 0;
    m_scaledSize = QSize();
}

void ScaledTiles::Paint(QPainter &painter, const QRect &target, QPoint origin, const QImage &source, QSize scaledSize)
{
    if (source.cacheKey() != m_sourceKey || scaledSize != m_scaledSize) {
        // The old zoom's tiles become the new zoom's: fresh memory would be faulted in page by
        // page, and freeing the old hands it back to the system, both on the frame that waits.
        for (QImage &tile : m_tiles)
            if (m_spare.size() < kSpareTiles && tile.size() == QSize(kTileSize, kTileSize))
                m_spare.push_back(std::move(tile));
        m_tiles.clear();
        m_sourceKey = source.cacheKey();
        m_scaledSize = scaledSize;
    }
    const QRect whole(QPoint(0, 0), scaledSize);
    const QRect wanted = target.translated(-origin) & whole;
    if (wanted.isEmpty())
        return;
    const int c0 = wanted.left() / kTileSize, c1 = wanted.right() / kTileSize;
    const int r0 = wanted.top() / kTileSize, r1 = wanted.bottom() / kTileSize;
    const auto keyOf = [](int r, int c) { return (quint64(uint32_t(r)) << 32) | uint32_t(c); };
    const auto rectOf = [&](int r, int c) { return QRect(c * kTileSize, r * kTileSize, kTileSize, kTileSize) & whole; };

    struct Job {
        quint64 key;
        QRect rect;
        QImage tile;
    };
    std::vector<Job> jobs;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            if (m_tiles.contains(keyOf(r, c)))
                continue;
            Job job{keyOf(r, c), rectOf(r, c), QImage()};
            if (job.rect.size() == QSize(kTileSize, kTileSize) && !m_spare.empty()) {
                job.tile = std::move(m_spare.back());
                m_spare.pop_back();
            }
            jobs.push_back(std::move(job));
        }
    }

    if (!jobs.empty()) {
        // The first frame after a zoom change waits for a screenful of tiles: share them out
        // over the pool's threads, which stay from one zoom change to the next. This thread
        // takes tiles too, so the frame never waits on a pool busy elsewhere.
        std::atomic<size_t> next{0};
        const auto work = [&] {
            for (size_t j = next++; j < jobs.size(); j = next++)
                jobs[j].tile = ScaleAreaAverage(source, scaledSize, jobs[j].rect, std::move(jobs[j].tile));
        };
        QThreadPool &pool = *QThreadPool::globalInstance();
        QSemaphore finished;
        int helpers = 0;
        const int wanted = int(std::min<size_t>(jobs.size(), size_t(std::clamp(pool.maxThreadCount(), 1, 8)))) - 1;
        for (int t = 0; t < wanted; ++t) {
            if (!pool.tryStart([&] {
                    work();
                    finished.release();
                }))
                break;
            ++helpers;
        }
        work();
        finished.acquire(helpers);
        for (Job &job : jobs)
            m_tiles.insert(job.key, std::move(job.tile));
    }

    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const QRect tileRect = rectOf(r, c);
            const QRect piece = tileRect & wanted;
            painter.drawImage(piece.topLeft() + origin, m_tiles.value(keyOf(r, c)), piece.translated(-tileRect.topLeft()));
        }
    }
}

} // namespace velmora
