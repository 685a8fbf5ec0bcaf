/*
 * Shows a small scaled copy of a chart image, fitted and centred in the widget, with an optional
 * rectangle over part of the chart. SetChartImage and SetPreviewImage store the image to draw and
 * the size that outline coordinates are measured in. SetOutline stores that rectangle in chart
 * pixels, and paintEvent maps it onto the drawn thumbnail by the ratio of drawn size to that
 * stored size. Mouse events are accepted and otherwise unused.
 */
#include "chart/ChartThumbnail.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace velmora {

ChartThumbnail::ChartThumbnail(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GdViewer2"));
    // Gives the widget its 129 x 105 hint as its size before any layout sizes it.
    resize(sizeHint());
}

QSize ChartThumbnail::sizeHint() const
{
    return {129, 105};
}

void ChartThumbnail::SetChartImage(const QImage &chart)
{
    if (chart.isNull())
        return;
    // The full chart size is kept rather than the thumbnail's, because outlines arrive in chart
    // pixels and paintEvent divides by this size.
    m_chartSize = chart.size();
    // A quick reduction first keeps the smooth step cheap on very large charts.
    QImage source = chart;
    // For an 8000 x 6000 chart the fast step gives 600 x 450, and the smooth step then scales that
    // to about 150 x 112.
    if (source.width() > 4 * kThumbnailSize || source.height() > 4 * kThumbnailSize)
        source = source.scaled(4 * kThumbnailSize, 4 * kThumbnailSize, Qt::KeepAspectRatio, Qt::FastTransformation);
    m_thumbnail = source.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    update();
}

void ChartThumbnail::Clear()
{
    m_thumbnail = QImage();
    m_chartSize = QSize();
    m_outline = QRectF();
    update();
}

// Unlike SetChartImage the image is kept unscaled, its own size becomes the reference size, and
// any outline is dropped.
void ChartThumbnail::SetPreviewImage(const QImage &image)
{
    if (image.isNull())
        return;
    m_thumbnail = image;
    m_chartSize = image.size();
    m_outline = QRectF();
    update();
}

void ChartThumbnail::SetOutline(const QRectF &chartArea)
{
    // An equal rectangle skips the repaint, so passing the same area repeatedly costs nothing.
    if (chartArea == m_outline)
        return;
    m_outline = chartArea;
    update();
}

void ChartThumbnail::SetOutlineColour(const QColor &colour)
{
    m_outlineColour = colour;
    update();
}

QRectF ChartThumbnail::ImageRect() const
{
    if (m_thumbnail.isNull())
        return {};
    // The image is scaled by the tighter of the two ratios, up or down. A 150 x 112 thumbnail in a
    // 129 x 105 view gives min(0.86, 0.9375) = 0.86, so it is shown 129 x 96.3 and starts 4.3
    // pixels from the top.
    const double scale =
        std::min(double(width()) / m_thumbnail.width(), double(height()) / m_thumbnail.height());
    const QSizeF shown(m_thumbnail.width() * scale, m_thumbnail.height() * scale);
    return {(width() - shown.width()) / 2, (height() - shown.height()) / 2, shown.width(), shown.height()};
}

void ChartThumbnail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (m_thumbnail.isNull())
        return;
    const QRectF target = ImageRect();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_thumbnail);
    // Without an outline or a known chart size nothing more is drawn, which also keeps sx and sy
    // from dividing by zero.
    if (m_outline.isEmpty() || m_chartSize.isEmpty())
        return;
    const double sx = target.width() / m_chartSize.width();
    const double sy = target.height() / m_chartSize.height();
    const QRectF box(target.left() + m_outline.left() * sx, target.top() + m_outline.top() * sy,
                     m_outline.width() * sx, m_outline.height() * sy);
    // Clipping keeps an outline that reaches past the chart's edges within the drawn thumbnail.
    painter.setClipRect(target);
    painter.setPen(QPen(m_outlineColour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
}

// The thumbnail takes the mouse so that nothing reaches the chart view under it.
void ChartThumbnail::mousePressEvent(QMouseEvent *event) { event->accept(); }
void ChartThumbnail::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }
void ChartThumbnail::mouseMoveEvent(QMouseEvent *event) { event->accept(); }
void ChartThumbnail::mouseDoubleClickEvent(QMouseEvent *event) { event->accept(); }

} // namespace velmora
