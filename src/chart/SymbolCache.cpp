#include "chart/SymbolCache.h"

#include "chart/PaintCaches.h"
#include "core/PolyDeclares.h"

#include <QByteArray>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <utility>

namespace velmora {

namespace {

// A stamp larger than this is a shape worth drawing directly (a chart boundary, a long label
// is still fine): the cache is for the many small ones.
constexpr int kLargestStamp = 512;
// Far more than a crowded screen needs (about 8 MB for 1,500 labels and symbols); past it the
// stamps are dropped and drawn anew, which costs one slow frame, never a wrong one.
constexpr qsizetype kBudgetBytes = 64 * 1024 * 1024;

struct Stamp {
    QImage image;
    QPoint offset; // from the drawing's anchor to the image's top-left corner
};

// A label's key: its text is kept as the string it is (shared, not copied), the rest beside it.
struct TextKey {
    qint32 font = 0;
    QRgb colour = 0;
    uint hints = 0;
    int dpiX = 0; // a font sized in points is laid out for the device's resolution
    int dpiY = 0;
    QString text;
    friend bool operator==(const TextKey &, const TextKey &) = default;
};

size_t qHash(const TextKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.colour, key.hints, key.dpiX, key.dpiY, key.text);
}

// The same few symbols come one after another (a thousand wrecks, a buoy in four colours): the
// last ones found are compared before the table is searched.
constexpr int kRecentShapes = 8;

struct StampStore {
    QHash<QByteArray, Stamp> shapes;
    QHash<TextKey, Stamp> texts;
    qsizetype bytes = 0;
    // Pointers into `shapes`, valid until it next changes.
    std::array<std::pair<QByteArray, const Stamp *>, kRecentShapes> recent;
    int nextRecent = 0;

    void forgetRecent()
    {
        recent.fill({});
        nextRecent = 0;
    }
    void clear()
    {
        shapes.clear();
        texts.clear();
        bytes = 0;
        forgetRecent();
    }
};

StampStore &Store()
{
    static StampStore store;
    return store;
}

bool PlainBrush(const QBrush &brush)
{
    return brush.style() == Qt::NoBrush || (brush.style() == Qt::SolidPattern && brush.transform().isIdentity());
}

bool PlainPen(const QPen &pen)
{
    return pen.style() == Qt::NoPen || pen.style() == Qt::SolidLine;
}

// Copying an image gives the same pixels as drawing only on a raster device, unscaled, drawn
// over at full opacity.
bool CanStamp(const QPainter &dc)
{
    // The engine's own device is the image drawn into (a widget's backing store): asking it for
    // its pixel ratio is cheap, asking the widget looks up its screen.
    const QPaintEngine *engine = dc.paintEngine();
    if (!PaintCachesOn() || !engine || engine->type() != QPaintEngine::Raster)
        return false;
    const QPaintDevice *device = engine->paintDevice();
    return device && device->devicePixelRatioF() == 1.0 && dc.worldTransform().type() == QTransform::TxNone &&
           dc.compositionMode() == QPainter::CompositionMode_SourceOver && dc.opacity() == 1.0;
}

// Smoothed edges would be blended twice (onto the clear stamp, then onto the chart) and come
// out several levels off, so a smoothing painter draws shapes straight.
bool CanStampShape(const QPainter &dc)
{
    return !dc.testRenderHint(QPainter::Antialiasing) && CanStamp(dc);
}

// A stamp's key: the bytes of every value its drawing reads, written without allocating; the
// repaint looks up thousands a frame.
class Key {
public:
    template <typename T>
    Key &operator<<(const T &value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto *bytes = reinterpret_cast<const char *>(&value);
        m_bytes.append(bytes, qsizetype(sizeof(T)));
        return *this;
    }
    Key &operator<<(const QString &text)
    {
        *this << qint32(text.size());
        m_bytes.append(reinterpret_cast<const char *>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
        return *this;
    }
    // For a look-up only: the bytes stay this key's.
    QByteArray View() const { return QByteArray::fromRawData(m_bytes.constData(), m_bytes.size()); }
    QByteArray Copy() const { return QByteArray(m_bytes.constData(), m_bytes.size()); }

private:
    QVarLengthArray<char, 256> m_bytes;
};

// Fonts by a small number: comparing a font with those seen is cheap (the painters share a few
// font objects), writing out its whole description for every label is not.
qint32 FontNumber(const QFont &font)
{
    static QList<QFont> fonts;
    for (qsizetype i = 0; i < fonts.size(); ++i)
        if (fonts[i] == font)
            return qint32(i);
    fonts.append(font);
    return qint32(fonts.size() - 1);
}

void PutLook(Key &key, const QPainter &dc, bool withBrush)
{
    const QPen &pen = dc.pen();
    key << pen.widthF() << pen.color().rgba() << qint8(pen.style()) << qint8(pen.capStyle()) << qint8(pen.joinStyle())
        << pen.miterLimit() << pen.isCosmetic() << dc.renderHints().toInt();
    if (withBrush)
        key << qint8(dc.brush().style()) << dc.brush().color().rgba();
}

const Stamp *Find(const Key &key)
{
    StampStore &store = Store();
    const QByteArray bytes = key.View();
    for (const auto &[recentKey, stamp] : store.recent)
        if (stamp && recentKey == bytes)
            return stamp;
    const auto found = store.shapes.constFind(bytes);
    if (found == store.shapes.constEnd())
        return nullptr;
    store.recent[size_t(store.nextRecent)] = {found.key(), &*found};
    store.nextRecent = (store.nextRecent + 1) % kRecentShapes;
    return &*found;
}

// A drawn stamp cut to what was drawn: the clear margins left for overhangs would only be
// blended again at every copy.
Stamp Trimmed(const QImage &image, QPoint offset)
{
    const int width = image.width();
    int top = -1, bottom = -1, left = width, right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int first = 0;
        while (first < width && line[first] == 0)
            ++first;
        if (first == width)
            continue;
        int last = width - 1;
        while (line[last] == 0)
            --last;
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0)
        return {QImage(), offset};
    const QRect used(QPoint(left, top), QPoint(right, bottom));
    return {image.copy(used), offset + used.topLeft()};
}

// Counts a new stamp against the budget, dropping every stamp first if it would go over.
void Budget(const Stamp &stamp)
{
    StampStore &store = Store();
    const qsizetype size = stamp.image.sizeInBytes();
    if (store.bytes + size > kBudgetBytes)
        store.clear();
    store.bytes += size;
}

const Stamp &Keep(const Key &key, const QImage &image, QPoint offset)
{
    Stamp stamp = Trimmed(image, offset);
    Budget(stamp);
    StampStore &store = Store();
    store.forgetRecent();
    return *store.shapes.insert(key.Copy(), std::move(stamp));
}

const Stamp &Keep(TextKey key, const QImage &image, QPoint offset)
{
    Stamp stamp = Trimmed(image, offset);
    Budget(stamp);
    return *Store().texts.insert(std::move(key), std::move(stamp));
}

QImage Canvas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Draws a shape whose bounds are `bounds` into a stamp and copies it, or draws it straight.
template <typename Draw>
void StampShape(QPainter &dc, Key &key, const QRect &bounds, Draw &&draw)
{
    // Round caps and joins reach half a pen width past the outline; mitres up to the limit.
    const QPen &pen = dc.pen();
    const int pad = pen.style() == Qt::NoPen ? 2 : int(std::ceil(pen.widthF() * std::max(1.0, pen.miterLimit()))) + 2;
    const QSize size(bounds.width() + 2 * pad, bounds.height() + 2 * pad);
    if (!CanStampShape(dc) || !PlainPen(pen) || !PlainBrush(dc.brush()) || size.width() > kLargestStamp ||
        size.height() > kLargestStamp) {
        draw(dc, QPoint(0, 0));
        return;
    }
    PutLook(key, dc, true);
    const Stamp *stamp = Find(key);
    if (!stamp) {
        QImage image = Canvas(size);
        QPainter painter(&image);
        painter.setRenderHints(dc.renderHints());
        painter.setPen(pen);
        painter.setBrush(dc.brush());
        draw(painter, QPoint(pad, pad) - bounds.topLeft());
        painter.end();
        stamp = &Keep(key, image, QPoint(-pad, -pad));
    }
    if (!stamp->image.isNull())
        dc.drawImage(bounds.topLeft() + stamp->offset, stamp->image);
}

} // namespace

void StampPolygon(QPainter &dc, const QPolygon &vertices)
{
    if (vertices.isEmpty())
        return;
    const QRect bounds = vertices.boundingRect();
    Key key;
    key << 'P' << qint32(vertices.size());
    for (const QPoint &p : vertices)
        key << qint32(p.x() - bounds.left()) << qint32(p.y() - bounds.top());
    StampShape(dc, key, bounds, [&](QPainter &painter, QPoint shift) { painter.drawPolygon(vertices.translated(shift)); });
}

void StampEllipse(QPainter &dc, const QRect &rect)
{
    Key key;
    key << 'E' << qint32(rect.width()) << qint32(rect.height());
    // An ellipse's outline reaches its rectangle's far edges: bounds one pixel wider.
    StampShape(dc, key, rect.adjusted(0, 0, 1, 1), [&](QPainter &painter, QPoint shift) {
        painter.drawEllipse(rect.translated(shift));
    });
}

void StampLines(QPainter &dc, const QList<QLine> &lines)
{
    if (lines.isEmpty())
        return;
    QRect bounds;
    for (const QLine &line : lines)
        bounds |= QRect(line.p1(), line.p2()).normalized().adjusted(0, 0, 1, 1);
    Key key;
    key << 'L' << qint32(lines.size());
    for (const QLine &line : lines)
        key << qint32(line.x1() - bounds.left()) << qint32(line.y1() - bounds.top()) << qint32(line.x2() - bounds.left())
            << qint32(line.y2() - bounds.top());
    StampShape(dc, key, bounds, [&](QPainter &painter, QPoint shift) {
        for (const QLine &line : lines)
            painter.drawLine(line.translated(shift));
    });
}

namespace {

// Writes the label straight, in `font`, leaving the painter's font as it was.
void WriteStraight(QPainter &dc, const QFont &font, const QString &text, int16_t x, int16_t y, int32_t textColour)
{
    if (dc.font() == font) {
        TextOutDC(text, x, y, dc, textColour, 0, 0);
        return;
    }
    const QFont previous = dc.font();
    dc.setFont(font);
    TextOutDC(text, x, y, dc, textColour, 0, 0);
    dc.setFont(previous);
}

} // namespace

void StampText(QPainter &dc, const QString &text, int16_t x, int16_t y, int32_t textColour)
{
    StampText(dc, dc.font(), text, x, y, textColour);
}

void StampText(QPainter &dc, const QFont &font, const QString &text, int16_t x, int16_t y, int32_t textColour)
{
    if (text.isEmpty() || !CanStamp(dc)) {
        WriteStraight(dc, font, text, x, y, textColour);
        return;
    }
    dc.setBackgroundMode(Qt::TransparentMode);
    const QColor colour = ColourFromBgr(textColour);
    TextKey key{FontNumber(font), colour.rgba(), dc.renderHints().toInt(), 0, 0, text};
    if (font.pixelSize() <= 0) {
        const QPaintDevice *device = dc.device();
        key.dpiX = device->logicalDpiX();
        key.dpiY = device->logicalDpiY();
    }
    StampStore &store = Store();
    auto found = store.texts.constFind(key);
    if (found == store.texts.constEnd()) {
        const QFontMetrics metrics(font, dc.device());
        // Glyphs may reach past their advance (italic overhangs, accents above the ascent).
        const int pad = metrics.height() / 2 + 2;
        const QSize size(metrics.horizontalAdvance(text) + 2 * pad, metrics.height() + 2 * pad);
        if (size.width() > 4 * kLargestStamp || size.height() > kLargestStamp) {
            WriteStraight(dc, font, text, x, y, textColour);
            return;
        }
        QImage image = Canvas(size);
        if (key.dpiX > 0) {
            // The stamp lays a font in points out at the device's resolution, not the image's.
            constexpr double kInchesPerMetre = 1 / 0.0254;
            image.setDotsPerMeterX(qRound(key.dpiX * kInchesPerMetre));
            image.setDotsPerMeterY(qRound(key.dpiY * kInchesPerMetre));
        }
        QPainter painter(&image);
        painter.setRenderHints(dc.renderHints());
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QPoint(pad, pad + metrics.ascent()), text);
        painter.end();
        const Stamp &stamp = Keep(std::move(key), image, QPoint(-pad, -pad));
        if (!stamp.image.isNull())
            dc.drawImage(QPoint(x, y) + stamp.offset, stamp.image);
        return;
    }
    if (!found->image.isNull())
        dc.drawImage(QPoint(x, y) + found->offset, found->image);
}

qsizetype StampCount() { return Store().shapes.size() + Store().texts.size(); }

void ClearStamps() { Store().clear(); }

} // namespace velmora
