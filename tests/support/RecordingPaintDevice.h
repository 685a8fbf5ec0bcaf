/*
 * The painter draws through RecordingPaintEngine, which RecordingPaintDevice owns and hands out.
 * The engine ignores state changes and reads pen colour and clip from its painter at each draw, so
 * every record carries the state in force when it was drawn. Tests read the records back through
 * the device after painting.
 */
#pragma once
// A paint device that keeps what is painted on it as records instead of pixels: the texts, with
// the corner TextOutDC places them at, their colour, size and the clip in force, and the lines.
// Shapes go nowhere.

#include <QColor>
#include <QFontMetrics>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>

namespace velmora::test {

// One drawn text; topLeft is the baseline point raised by the font's ascent, not the baseline
// itself.
struct RecordedText {
    QString text;
    QPoint topLeft;
    QColor colour;
    int pixelSize = 0;
    QRectF clip; // empty: none
    int lineSpacing = 0; // of the font drawn in, pixels
};

// Accepts every paint call; only text items and lines leave a record, and shapes and pixmaps are
// dropped.
class RecordingPaintEngine : public QPaintEngine {
public:
    QList<RecordedText> texts;
    QList<QLineF> lines;

    // Returning true lets QPainter start and finish on this engine, which has no buffer to set up
    // or flush.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // State is not copied here; drawTextItem asks painter() for the pen and clip as it draws.
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    // Both overloads are needed, since QPainter calls the integer or the floating one depending on
    // what it was given; both store QLineF.
    void drawLines(const QLineF *drawn, int count) override
    {
        for (int i = 0; i < count; ++i)
            lines.append(drawn[i]);
    }
    void drawLines(const QLine *drawn, int count) override
    {
        for (int i = 0; i < count; ++i)
            lines.append(QLineF(drawn[i]));
    }
    // The baseline point comes in; subtracting the ascent gives the top. Example: baseline y 100
    // with an ascent of 12 is recorded as top 88. With no clipping an empty QRectF is stored.
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QFontMetrics metrics(item.font());
        texts.append({item.text(), QPoint(qRound(p.x()), qRound(p.y()) - metrics.ascent()), painter()->pen().color(),
                      item.font().pixelSize(), painter()->hasClipping() ? painter()->clipBoundingRect() : QRectF(),
                      metrics.lineSpacing()});
    }
    // User marks the engine as none of Qt's own, so QPainter does not treat it as a raster or
    // printer engine.
    Type type() const override { return User; }
};

class RecordingPaintDevice : public QPaintDevice {
public:
    explicit RecordingPaintDevice(QSize size) : m_size(size) {}
    // The engine is mutable because this getter is const, yet painting appends to the engine's
    // lists.
    QPaintEngine *paintEngine() const override { return &m_engine; }
    // Returns copies, so a test may keep them while painting goes on.
    QList<RecordedText> texts() const { return m_engine.texts; }
    QList<QLineF> lines() const { return m_engine.lines; }

protected:
    // Fixed 96 DPI and a pixel ratio of 1 keep font sizes and positions the same on every machine;
    // metrics not listed, such as millimetre sizes, read 0.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 1 << 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // With a ratio of 1 this is just Qt's scale factor for the ratio.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize m_size;
    mutable RecordingPaintEngine m_engine;
};

} // namespace velmora::test
