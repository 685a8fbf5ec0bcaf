#include "core/PolyDeclares.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

namespace velmora {

namespace {
// The pen taken out by the last select; the painters pair every select with a restore.
QPen g_previousPen;

void selectPen(QPainter &dc, int16_t width, int32_t colour, Qt::PenStyle style)
{
    g_previousPen = dc.pen();
    QPen pen(ColourFromBgr(colour));
    pen.setStyle(style);
    // Width 0 is the thinnest line, one pixel, as a cosmetic pen draws it at any scale.
    pen.setWidth(width < 0 ? 0 : width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    dc.setPen(pen);
}
} // namespace

QColor ColourFromBgr(int32_t bgr)
{
    const auto v = static_cast<uint32_t>(bgr);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

int32_t BgrFromColour(const QColor &colour)
{
    return int32_t(uint32_t(colour.red()) | (uint32_t(colour.green()) << 8) | (uint32_t(colour.blue()) << 16));
}

void SelectSolidPen(QPainter &dc, int16_t width, int32_t colour, int16_t) { selectPen(dc, width, colour, Qt::SolidLine); }

void SelectDashPen(QPainter &dc, int16_t width, int32_t colour, int16_t) { selectPen(dc, width, colour, Qt::DashLine); }

void RestorePen(QPainter &dc) { dc.setPen(g_previousPen); }

void DrawLineDC(int32_t x1, int32_t y1, int32_t x2, int32_t y2, QPainter &dc) { dc.drawLine(x1, y1, x2, y2); }

QFont SelectFont(QPainter &dc, const QString &faceName, int16_t height)
{
    QFont font(faceName);
    font.setWeight(QFont::Medium); // 500
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    if (height > 0) {
        // The height names the character cell (ascent + descent), not the em size Qt sets.
        QFont probe = font;
        probe.setPixelSize(100);
        const qreal cell = QFontMetricsF(probe).height();
        font.setPixelSize(qMax(1, qRound(height * 100.0 / (cell > 0 ? cell : 100.0))));
    }
    dc.setFont(font);
    return font;
}

void TextOutDC(const QString &text, int16_t x, int16_t y, QPainter &dc, int32_t textColour, int32_t backColour,
               int16_t opaque)
{
    if (opaque) {
        dc.setBackgroundMode(Qt::OpaqueMode);
        dc.setBackground(ColourFromBgr(backColour));
    } else {
        dc.setBackgroundMode(Qt::TransparentMode);
    }
    if (text.isEmpty())
        return;
    const QPen pen = dc.pen();
    dc.setPen(ColourFromBgr(textColour));
    const QFontMetrics metrics(dc.font());
    if (opaque)
        dc.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), ColourFromBgr(backColour));
    dc.drawText(QPoint(x, y + metrics.ascent()), text);
    dc.setPen(pen);
}

} // namespace velmora
