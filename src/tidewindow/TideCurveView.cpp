/*
 * Keeps the curve box's drawing as two lists in scale units, kept items and passing lines, and
 * paints them only when a paint is asked for. Every setter changes a list or the scale and then
 * calls update(). paintEvent and Render both go through paintOn, so the screen and the image show
 * the same content at the widget's size. toPixels maps scale units to pixels at paint time, so a
 * resize or a new scale needs no redraw of the items. Mouse presses and moves are passed on as
 * signals, with the move given as hours across the box.
 */
#include "tidewindow/TideCurveView.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace velmora {

TideCurveView::TideCurveView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    // Tracking lets PointerMoved fire while no button is held.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // paintOn fills the whole rectangle with the background first, so Qt can skip erasing behind
    // the widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TideCurveView::SetScale(double top, double bottom)
{
    m_top = top;
    m_bottom = bottom;
    update();
}

void TideCurveView::Clear(const QColor &background)
{
    m_background = background;
    // The scale is left as it is; only the drawing and the background change.
    m_kept.clear();
    m_passing.clear();
    update();
}

void TideCurveView::KeepLine(double x1, double y1, double x2, double y2, const QColor &colour, int width)
{
    m_kept.append({Item::LineItem, x1, y1, x2, y2, colour, width, {}});
    update();
}

void TideCurveView::KeepPoint(double x, double y, const QColor &colour, int width)
{
    // A point is stored as an item whose two ends are the same; painting uses only the first end.
    m_kept.append({Item::PointItem, x, y, x, y, colour, width, {}});
    update();
}

void TideCurveView::KeepText(double x, double y, const QString &text, const QColor &colour)
{
    // The width stored here goes unused, because text is painted with a pen made from the colour
    // alone.
    m_kept.append({Item::TextItem, x, y, x, y, colour, 1, text});
    update();
}

void TideCurveView::AddPassingLine(const Line &line)
{
    m_passing.append(line);
    update();
}

void TideCurveView::SetPassingLines(const QList<Line> &lines)
{
    m_passing = lines;
    update();
}

QImage TideCurveView::Render() const
{
    QImage image(size(), QImage::Format_RGB32);
    QPainter painter(&image);
    paintOn(painter, size());
    return image;
}

QPointF TideCurveView::toPixels(double x, double y, const QSize &size) const
{
    // x runs from 0 to 24 across the width, and y from m_top at the top edge to m_bottom at the
    // bottom edge; with top 5, bottom -1 and a height of 300, y 2 gives (5-2)/6*300 = 150.
    const double span = m_top - m_bottom;
    const double px = x / 24.0 * size.width();
    // A zero span puts every y at the top edge instead of dividing by zero.
    const double py = span == 0 ? 0 : (m_top - y) / span * size.height();
    return {px, py};
}

void TideCurveView::paintOn(QPainter &painter, const QSize &size) const
{
    painter.fillRect(QRect(QPoint(0, 0), size), m_background);
    auto pen = [](const QColor &colour, int width) {
        QPen p(colour);
        p.setWidth(width);
        // Flat caps end each line exactly at its end points rather than half a pen width beyond
        // them.
        p.setCapStyle(Qt::FlatCap);
        return p;
    };
    for (const Item &item : m_kept) {
        switch (item.kind) {
        case Item::LineItem:
            painter.setPen(pen(item.colour, item.width));
            painter.drawLine(toPixels(item.x1, item.y1, size), toPixels(item.x2, item.y2, size));
            break;
        case Item::PointItem:
            painter.setPen(pen(item.colour, item.width));
            painter.drawPoint(toPixels(item.x1, item.y1, size));
            break;
        case Item::TextItem: {
            painter.setPen(item.colour);
            const QPointF at = toPixels(item.x1, item.y1, size);
            // drawText puts the baseline at y, so adding the ascent puts the top of the text at
            // the point, as KeepText describes.
            painter.drawText(QPointF(at.x(), at.y() + painter.fontMetrics().ascent()), item.text);
            break;
        }
        }
    }
    // Passing lines are painted after the kept items so that they lie on top of them.
    for (const Line &line : m_passing) {
        painter.setPen(pen(line.colour, line.width));
        painter.drawLine(toPixels(line.x1, line.y1, size), toPixels(line.x2, line.y2, size));
    }
}

void TideCurveView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintOn(painter, size());
}

void TideCurveView::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    emit Pressed();
}

void TideCurveView::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // The width check avoids dividing by zero. With a width of 480, an x of 120 gives 6 hours.
    if (width() > 0)
        emit PointerMoved(event->position().x() / width() * 24.0);
}

} // namespace velmora
