/*
 * Loads, turns and shows a picture. PictureView holds the picture with a zoom factor and scroll
 * offsets in zoomed pixels. Every change of zoom, mode, scroll or size ends in setZoom or
 * clampScroll, so the offsets stay in range. origin places the picture for painting, for
 * VisibleArea and for the zoom rectangle. ThumbnailView draws a small copy, centred, and scales
 * the rectangle it is given from picture pixels onto that copy, so it can take VisibleArea
 * directly.
 */
#include "wrecks/ImageViewer.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// ZoomIn multiplies and ZoomOut divides by this, so two steps in from 100 % give 156.25 %.
constexpr double kZoomStep = 1.25;
// setZoom clamps every accepted zoom into the range 1 % to 5000 %.
constexpr double kMinZoom = 0.01;
constexpr double kMaxZoom = 50.0;
const QColor kBackground(64, 64, 64);

} // namespace

QImage LoadPicture(const QString &path, int &status)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    // QImageReader's error codes start at 0 for an unknown error, so adding 1 keeps every failure
    // non-zero while success gives 0.
    status = image.isNull() ? int(reader.error()) + 1 : 0;
    return image;
}

QImage RotateFlip(const QImage &image, int code)
{
    if (code < 1 || code > 7 || image.isNull())
        return image;
    QImage turned = image;
    // Codes 4 to 7 map to 0 to 3 quarter turns before the mirror: code 6 turns the picture 180
    // degrees and then mirrors it.
    const int quarter = code <= 3 ? code : code - 4; // 0 for the plain mirror
    if (quarter > 0)
        turned = image.transformed(QTransform().rotate(90.0 * quarter));
    if (code >= 4)
        turned = turned.mirrored(true, false);
    return turned;
}

QImage RotateByAngle(const QImage &image, float degrees)
{
    if (image.isNull() || !std::isfinite(degrees))
        return image;
    // Converting to ARGB32 gives the turned copy an alpha channel for the corners that lie outside
    // the picture.
    QImage turned = image.convertToFormat(QImage::Format_ARGB32).transformed(QTransform().rotate(degrees),
                                                                             Qt::SmoothTransformation);
    return turned;
}

// ---- PictureView ---------------------------------------------------------------------------

PictureView::PictureView(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAutoFillBackground(false);
}

void PictureView::DisplayImage(const QImage &image)
{
    m_image = image;
    // A new picture starts at its top left and takes the current zoom mode, so a fit mode refits
    // it at once.
    m_scrollX = m_scrollY = 0;
    applyZoomMode();
    update();
    emit ImageDisplayed();
}

void PictureView::CloseImage()
{
    // Zoom and mode are kept; the next DisplayImage applies the mode to the new picture.
    m_image = QImage();
    m_scrollX = m_scrollY = 0;
    update();
}

void PictureView::SetZoomMode(int mode)
{
    m_zoomMode = mode;
    applyZoomMode();
    update();
}

void PictureView::SetZoomPercent(float percent)
{
    // Any explicit zoom drops the fit mode, so a later resize no longer refits. A percent of 100
    // gives a zoom of 1.0.
    m_zoomMode = ZoomCustom;
    setZoom(double(percent) / 100.0);
    update();
}

void PictureView::ZoomIn()
{
    m_zoomMode = ZoomCustom;
    setZoom(m_zoom * kZoomStep);
    update();
}

void PictureView::ZoomOut()
{
    m_zoomMode = ZoomCustom;
    setZoom(m_zoom / kZoomStep);
    update();
}

void PictureView::setZoom(double zoom)
{
    // Zero, negative or non-finite values are ignored, leaving the last zoom in place.
    if (!std::isfinite(zoom) || zoom <= 0)
        return;
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // Keep the centre of the view on the same part of the picture.
    const double cx = (m_scrollX + width() / 2.0) / m_zoom;
    const double cy = (m_scrollY + height() / 2.0) / m_zoom;
    // ZoomChanged is emitted only when the clamped value differs, so zooming in further at
    // kMaxZoom emits nothing.
    const bool changed = zoom != m_zoom;
    m_zoom = zoom;
    // Example: view 400 wide, scroll 0, zoom 1 puts picture x 200 at the centre; at zoom 2 the
    // scroll becomes 200*2-200 = 200, before clamping.
    m_scrollX = int(std::lround(cx * m_zoom - width() / 2.0));
    m_scrollY = int(std::lround(cy * m_zoom - height() / 2.0));
    clampScroll();
    if (changed)
        emit ZoomChanged();
}

void PictureView::applyZoomMode()
{
    // Without a picture the mode is only stored; DisplayImage applies it later.
    if (m_image.isNull())
        return;
    switch (m_zoomMode) {
    case ZoomFullScale:
        setZoom(1.0);
        break;
    case ZoomFitWidth:
        // Fit width divides the view's width (at least 1) by the picture's: an 800-pixel view and
        // a 1600-pixel picture give 0.5. The height may then overflow and scroll.
        setZoom(double(std::max(width(), 1)) / m_image.width());
        break;
    case ZoomFitHeight:
        setZoom(double(std::max(height(), 1)) / m_image.height());
        break;
    default:
        // A custom zoom is kept as it is; only the scroll is brought back within the new limits.
        clampScroll();
        break;
    }
}

void PictureView::clampScroll()
{
    // The largest scroll is the shown size less the view size, never below 0, so a picture smaller
    // than the view cannot scroll.
    const int maxX = std::max(0, int(std::lround(m_image.width() * m_zoom)) - width());
    const int maxY = std::max(0, int(std::lround(m_image.height() * m_zoom)) - height());
    m_scrollX = std::clamp(m_scrollX, 0, maxX);
    m_scrollY = std::clamp(m_scrollY, 0, maxY);
}

void PictureView::SetScrollX(int x)
{
    m_scrollX = x;
    clampScroll();
    update();
}

void PictureView::SetScrollY(int y)
{
    m_scrollY = y;
    clampScroll();
    update();
}

QPointF PictureView::origin() const
{
    // A picture smaller than the view is centred in it.
    const double shownW = m_image.width() * m_zoom;
    const double shownH = m_image.height() * m_zoom;
    return {shownW < width() ? (width() - shownW) / 2 : -double(m_scrollX),
            shownH < height() ? (height() - shownH) / 2 : -double(m_scrollY)};
}

QRectF PictureView::VisibleArea() const
{
    if (m_image.isNull())
        return {};
    const QPointF o = origin();
    const QRectF shown(o.x(), o.y(), m_image.width() * m_zoom, m_image.height() * m_zoom);
    const QRectF visible = shown.intersected(QRectF(rect()));
    // Maps the on-screen overlap back to picture pixels by subtracting the origin and dividing by
    // the zoom: at zoom 2 with scroll x 100, the left is 50.
    return {(visible.left() - o.x()) / m_zoom, (visible.top() - o.y()) / m_zoom, visible.width() / m_zoom,
            visible.height() / m_zoom};
}

void PictureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    if (!m_image.isNull()) {
        const QPointF o = origin();
        // Smoothing is used only when shrinking; an enlarged picture is drawn with plain pixels.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, m_zoom < 1.0);
        painter.drawImage(QRectF(o.x(), o.y(), m_image.width() * m_zoom, m_image.height() * m_zoom), m_image);
    }
    // The dashed band shows only while the button is held with the zoom-area tool.
    if (m_pressed && m_tool == ToolZoomArea && !m_band.isNull()) {
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        painter.drawRect(m_band.normalized());
    }
    painter.end();
    // Redrawn follows every paint, with or without a picture.
    emit Redrawn();
}

void PictureView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyZoomMode();
}

void PictureView::keyPressEvent(QKeyEvent *event)
{
    emit KeyPressed(event->key());
    // The key is passed on to QWidget after the signal, so the default handling still runs.
    QWidget::keyPressEvent(event);
}

void PictureView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_pressAt = m_lastAt = event->position().toPoint();
    m_band = QRect();
}

void PictureView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPoint at = event->position().toPoint();
    if (m_tool == ToolPan) {
        // Dragging right by 10 pixels lowers the scroll by 10, so the picture follows the mouse.
        m_scrollX -= at.x() - m_lastAt.x();
        m_scrollY -= at.y() - m_lastAt.y();
        clampScroll();
    } else {
        // Any tool other than pan records the band, but only ToolZoomArea draws it or acts on it.
        m_band = QRect(m_pressAt, at);
    }
    m_lastAt = at;
    update();
}

void PictureView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed && m_tool == ToolZoomArea && !m_image.isNull()) {
        const QRect band = QRect(m_pressAt, event->position().toPoint()).normalized();
        // A drag of 2 pixels or less on either side counts as a click and zooms nothing.
        if (band.width() > 2 && band.height() > 2) {
            // The dragged part of the picture fills the view.
            const QPointF o = origin();
            const QRectF area((band.left() - o.x()) / m_zoom, (band.top() - o.y()) / m_zoom, band.width() / m_zoom,
                              band.height() / m_zoom);
            m_zoomMode = ZoomCustom;
            // The smaller ratio makes the whole band fit: a band of 100×50 picture pixels in a
            // 400×400 view gives 4. The scroll is then set to the band's top left, overriding
            // setZoom's centring.
            setZoom(std::min(width() / area.width(), height() / area.height()));
            m_scrollX = int(std::lround(area.left() * m_zoom));
            m_scrollY = int(std::lround(area.top() * m_zoom));
            clampScroll();
        }
    }
    m_pressed = false;
    m_band = QRect();
    update();
    // MouseReleased is emitted on every release, whatever the tool.
    emit MouseReleased();
}

// ---- ThumbnailView -------------------------------------------------------------------------

ThumbnailView::ThumbnailView(QWidget *parent)
    : QWidget(parent)
{
}

void ThumbnailView::DisplayThumbnail(const QImage &thumbnail, QSize pictureSize)
{
    m_thumbnail = thumbnail;
    m_pictureSize = pictureSize;
    update();
}

void ThumbnailView::SetMarkedRect(const QRectF &area)
{
    m_marked = area;
    update();
}

void ThumbnailView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    // Nothing is drawn beyond the background without a thumbnail or a picture size; the empty-size
    // test also keeps sx and sy from dividing by zero.
    if (m_thumbnail.isNull() || m_pictureSize.isEmpty())
        return;
    const QPointF at((width() - m_thumbnail.width()) / 2.0, (height() - m_thumbnail.height()) / 2.0);
    painter.drawImage(at, m_thumbnail);
    // A 100-pixel thumbnail of a 1000-pixel picture gives sx 0.1, so a marked left edge at 300 is
    // drawn 30 pixels into the thumbnail.
    const double sx = double(m_thumbnail.width()) / m_pictureSize.width();
    const double sy = double(m_thumbnail.height()) / m_pictureSize.height();
    painter.setPen(QPen(m_colour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(at.x() + m_marked.left() * sx, at.y() + m_marked.top() * sy, m_marked.width() * sx,
                            m_marked.height() * sy));
}

} // namespace velmora
