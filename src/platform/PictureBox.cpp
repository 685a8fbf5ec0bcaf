/*
 * A widget that keeps its drawing as shapes in user units rather than pixels. add() puts each
 * shape in the persistent or the transient list, depending on AutoRedraw at the moment it is
 * drawn. render() paints the background, then replays both lists, mapping every point through the
 * current scale onto whatever size it is given. paintEvent uses the widget's own size, while
 * toUser applies the inverse mapping to mouse positions before the signals are emitted.
 */
#include "platform/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// pixel = (user - origin) / extent * pixels. For example, with left 0, top 10, width 100 and
// height -10 on a 200×100 device, the point (50, 5) maps to (100, 50).
QPointF Map(QPointF user, double left, double top, double width, double height, QSize size)
{
    return {(user.x() - left) / width * size.width(), (user.y() - top) / height * size.height()};
}

} // namespace

PictureBox::PictureBox(QWidget *parent) : QWidget(parent), m_foreColor(palette().color(QPalette::WindowText))
{
    setMouseTracking(true);
    setAutoFillBackground(false);
}

void PictureBox::setScale(double left, double top, double width, double height)
{
    m_left = left;
    m_top = top;
    // A zero extent becomes 1 so that Map, toUser and the circle radius never divide by zero.
    m_width = width == 0 ? 1 : width;
    m_height = height == 0 ? 1 : height;
    update();
}

void PictureBox::clearAll()
{
    m_persistent.clear();
    m_transient.clear();
    update();
}

void PictureBox::clearTransient()
{
    m_transient.clear();
    update();
}

void PictureBox::add(const Shape &shape)
{
    (m_autoRedraw ? m_persistent : m_transient).append(shape);
    update();
}

void PictureBox::drawLine(QPointF from, QPointF to, const QColor &colour)
{
    add({Shape::Line, from, to, 0, QString(), colour});
}

void PictureBox::drawCircle(QPointF centre, double radius, const QColor &colour)
{
    add({Shape::Circle, centre, centre, radius, QString(), colour});
}

void PictureBox::drawText(QPointF topLeft, const QString &text)
{
    add({Shape::Text, topLeft, topLeft, 0, text, m_foreColor});
}

void PictureBox::render(QPainter &painter, QSize size) const
{
    painter.save();
    // The background is the palette's Button colour, not the window colour.
    painter.fillRect(QRect(QPoint(0, 0), size), palette().color(QPalette::Button));
    const auto map = [&](QPointF p) { return Map(p, m_left, m_top, m_width, m_height, size); };
    // Circle radii are scaled along x only, so a circle stays round when x and y scales differ.
    // std::abs covers a negative width.
    const double pixelsPerUnit = size.width() / m_width;
    // The transient layer is painted second, so it lies over the persistent picture.
    for (const QList<Shape> *layer : {&m_persistent, &m_transient}) {
        for (const Shape &s : *layer) {
            painter.setPen(QPen(s.colour, 1));
            painter.setBrush(Qt::NoBrush);
            switch (s.kind) {
            case Shape::Line:
                painter.drawLine(map(s.a), map(s.b));
                break;
            case Shape::Circle: {
                const double r = std::abs(s.radius * pixelsPerUnit);
                painter.drawEllipse(map(s.a), r, r);
                break;
            }
            case Shape::Text: {
                const QPointF corner = map(s.a);
                // QPainter::drawText places text on its baseline, so the font's ascent is added to
                // bring the text's top to the given point.
                painter.drawText(corner + QPointF(0, painter.fontMetrics().ascent()), s.text);
                break;
            }
            }
        }
    }
    painter.restore();
}

QPointF PictureBox::toUser(QPointF pixel) const
{
    // std::max(1, ...) keeps a collapsed widget from dividing by zero.
    return {m_left + pixel.x() / std::max(1, width()) * m_width, m_top + pixel.y() / std::max(1, height()) * m_height};
}

QPointF PictureBox::toPixel(QPointF user) const { return Map(user, m_left, m_top, m_width, m_height, size()); }

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    render(painter, size());
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = toUser(event->position());
    emit mouseMoved(p.x(), p.y(), event->buttons());
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = toUser(event->position());
    emit mousePressed(p.x(), p.y(), event->button());
}

} // namespace velmora
