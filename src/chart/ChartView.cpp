/*
 * Shows a chart image in a scroll area whose hidden scroll bars hold the scroll position in
 * display pixels, image pixels times the zoom. A load or SetImage stores the image as given, and
 * RebuildDisplay derives m_display from it with the brightness applied. Every paint, zoom and
 * coordinate conversion works from m_display, m_zoom, the scroll values and Offset, which centres
 * an image smaller than the viewport. Below 100 % painting uses the tile cache or a whole scaled
 * copy kept for one zoom. Mouse events pan or draw the selection according to the mouse mode and
 * are reported as signals with packed button and modifier codes.
 */
#include "chart/ChartView.h"

#include "chart/PaintCaches.h"
#include "platform/PictureFiles.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

// Chart images are large: a sea chart of 8000 x 6000 pixels needs 192 MB once decoded. The
// limit holds for the chart's own read only; every other picture keeps Qt's.
constexpr int kImageAllocationLimitMb = 2048;

const QColor kBackground(128, 128, 128);

// Rounds to the nearest int and saturates at int's limits; because the comparisons are negated,
// NaN fails value > lo and comes back as int's minimum.
int ClampToInt(double value)
{
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (!(value > lo))
        return std::numeric_limits<int>::min();
    if (!(value < hi))
        return std::numeric_limits<int>::max();
    return int(std::lround(value));
}

// Held buttons add up: left and middle together give 5.
int ButtonCode(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int ShiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

// Only two reader errors have codes of their own; any other, such as a device or invalid-data
// error, reports the generic code.
int StatusOf(QImageReader::ImageReaderError error)
{
    switch (error) {
    case QImageReader::FileNotFoundError:
        return ChartView::StatusFileNotFound;
    case QImageReader::UnsupportedFormatError:
        return ChartView::StatusUnknownImageFormat;
    default:
        return ChartView::StatusGenericError;
    }
}

} // namespace

ChartView::ChartView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("oGdViewer"));
    setFrameShape(QFrame::NoFrame);
    // The view is moved by dragging, keys and the program; scroll bars would only change the
    // view's size with the zoom.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt skips erasing the viewport before each paint, since PaintChart fills every pixel of the
    // painted area, image or background.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // With tracking on, moves without a button held still update m_mouseImage and emit MouseMove.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

ChartView::~ChartView() = default;

int ChartView::LoadImageFile(const QString &path)
{
    PictureRead read = ReadPictureFile(path, ChartPictureKinds(), kImageAllocationLimitMb);
    // Both texts are stored before the outcome is looked at, so they always describe the latest
    // read.
    m_refusal = read.refusal;
    m_failure = PictureReadFailure(path, read, ChartPictureKinds());
    // A failed read returns before SetImage, so m_original and m_display keep the image already on
    // show.
    switch (read.outcome) {
    case PictureOutcome::Read:
        break;
    case PictureOutcome::NotFound:
        m_status = StatusFileNotFound;
        return m_status;
    case PictureOutcome::NotAPicture:
    case PictureOutcome::Refused:
        m_status = StatusUnknownImageFormat;
        return m_status;
    case PictureOutcome::TooLarge:
        m_status = StatusOutOfMemory;
        return m_status;
    case PictureOutcome::Unreadable:
        m_status = StatusOf(read.error);
        return m_status;
    }
    // SetImage resets brightness, selection and scroll and emits ImageChanged before the status is
    // set here.
    SetImage(read.image);
    m_status = StatusOk;
    return m_status;
}

void ChartView::SetImage(const QImage &image)
{
    // An image set directly is on show like a loaded one: an earlier load failure no longer holds.
    if (!image.isNull()) {
        // Only a real image clears the status; a null image empties the view but keeps the status
        // of a failed load.
        m_status = StatusOk;
        m_refusal.clear();
        m_failure.clear();
    }
    m_original = image;
    // Brightness is relative to the image as loaded, so a new image starts unadjusted.
    m_brightness = 0;
    // Must run before UpdateScrollRanges, which sizes the ranges from m_display through
    // ContentSize.
    RebuildDisplay();
    m_selection = QRect();
    UpdateScrollRanges();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit ImageChanged();
}

void ChartView::AdjustBrightness(int step)
{
    // The total stays within -100 to 100: at 95 a step of +10 gives 100, so the factor below runs
    // from 0 (black) to 2.
    m_brightness = std::clamp(m_brightness + step, -100, 100);
    RebuildDisplay();
    viewport()->update();
}

void ChartView::RebuildDisplay()
{
    // The whole scaled copy belongs to the old m_display and is rebuilt at the next paint below
    // 100 %.
    m_scaled = QImage();
    m_scaledZoom = 0;
    if (m_original.isNull()) {
        m_display = QImage();
        return;
    }
    // Both formats hold one 32-bit QRgb per pixel, which the per-pixel loop below relies on.
    const QImage::Format format =
        m_original.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (m_brightness == 0) {
        m_display = m_original.convertToFormat(format);
        return;
    }
    // At brightness +20 the factor is 1.2, so the table maps 200 to 240 and 220 to 264, clamped to
    // 255.
    const double factor = (100.0 + m_brightness) / 100.0;
    std::array<uchar, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = uchar(std::clamp(int(std::lround(i * factor)), 0, 255));

    // For an indexed image only the colour table, at most 256 entries, is changed before
    // conversion instead of every pixel.
    if (m_original.format() == QImage::Format_Indexed8) {
        QImage indexed = m_original;
        QList<QRgb> colours = indexed.colorTable();
        for (QRgb &c : colours)
            c = qRgba(table[qRed(c)], table[qGreen(c)], table[qBlue(c)], qAlpha(c));
        indexed.setColorTable(colours);
        m_display = indexed.convertToFormat(format);
        return;
    }
    m_display = m_original.convertToFormat(format);
    const bool premultiplied = format == QImage::Format_ARGB32_Premultiplied;
    for (int y = 0; y < m_display.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_display.scanLine(y));
        for (int x = 0; x < m_display.width(); ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            int r = table[qRed(c)], g = table[qGreen(c)], b = table[qBlue(c)];
            // A premultiplied channel may not exceed alpha, so raised values are capped at it;
            // scaling premultiplied values by the factor scales the underlying colour by the same
            // factor.
            if (premultiplied) {
                r = std::min(r, a);
                g = std::min(g, a);
                b = std::min(b, a);
            }
            line[x] = qRgba(r, g, b, a);
        }
    }
}

QSize ChartView::ViewSize() const
{
    return viewport()->size();
}

QSize ChartView::ContentSize() const
{
    if (!HasImage())
        return {0, 0};
    // An 8000 x 6000 image at the smallest zoom, 1/64, gives 125 x 94, since 93.75 rounds up.
    return {ClampToInt(m_display.width() * m_zoom), ClampToInt(m_display.height() * m_zoom)};
}

QPoint ChartView::Offset() const
{
    const QSize view = ViewSize();
    const QSize content = ContentSize();
    // Content 500 wide in an 800-wide view starts at x 150; content as wide as the view or wider
    // starts at 0 and scrolling moves it instead.
    return {content.width() < view.width() ? (view.width() - content.width()) / 2 : 0,
            content.height() < view.height() ? (view.height() - content.height()) / 2 : 0};
}

void ChartView::UpdateScrollRanges()
{
    const QSize view = ViewSize();
    const QSize content = ContentSize();
    // The maximum scroll is the overhang: content 2000 wide in an 800-wide view scrolls from 0 to
    // 1200.
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    horizontalScrollBar()->setPageStep(std::max(1, view.width()));
    verticalScrollBar()->setPageStep(std::max(1, view.height()));
}

void ChartView::ApplyZoom(double zoom, QPointF keepImagePoint, QPoint atViewer)
{
    // NaN, infinite, zero and negative zooms leave everything unchanged.
    if (!std::isfinite(zoom) || zoom <= 0)
        return;
    m_zoom = std::clamp(zoom, kMinimumZoom, kMaximumZoom);
    // The ranges must match the new zoom before the values are set, because a scroll bar clamps
    // its value to its range.
    UpdateScrollRanges();
    const QPoint offset = Offset();
    // The scroll is chosen so the image point lands at atViewer: image x 1000 at zoom 0.5 with no
    // offset, kept at viewer x 400, gives scroll 500 - 400 = 100.
    horizontalScrollBar()->setValue(ClampToInt(keepImagePoint.x() * m_zoom + offset.x() - atViewer.x()));
    verticalScrollBar()->setValue(ClampToInt(keepImagePoint.y() * m_zoom + offset.y() - atViewer.y()));
    viewport()->update();
}

void ChartView::SetZoom(double zoom)
{
    const QSize view = ViewSize();
    const QPoint centre(view.width() / 2, view.height() / 2);
    const QPoint offset = Offset();
    // The image point under the view's centre at the old zoom: centre 400, scroll 600 and zoom 2
    // give image x 500.
    const QPointF imagePoint((centre.x() + ScrollX() - offset.x()) / m_zoom, (centre.y() + ScrollY() - offset.y()) / m_zoom);
    ApplyZoom(zoom, imagePoint, centre);
}

void ChartView::SetZoomPercent(float percent)
{
    SetZoom(double(percent) / 100.0);
}

void ChartView::SetZoomMode(ZoomMode mode)
{
    if (!HasImage())
        return;
    const QSize view = ViewSize();
    // HasImage above keeps the divisors nonzero. A 1600 x 900 image in an 800 x 600 view gives 0.5
    // by width and 0.667 by height, so BestFit takes 0.5.
    const double byWidth = double(view.width()) / m_display.width();
    const double byHeight = double(view.height()) / m_display.height();
    switch (mode) {
    case ZoomMode::FitWidth:
        SetZoom(byWidth);
        break;
    case ZoomMode::FitHeight:
        SetZoom(byHeight);
        break;
    case ZoomMode::BestFit:
        SetZoom(std::min(byWidth, byHeight));
        break;
    }
}

QRect ChartView::DisplayedArea() const
{
    if (!HasImage())
        return {0, 0, 0, 0};
    const QSize view = ViewSize();
    const QPoint offset = Offset();
    // Flooring lets the margin of a centred image show as negative coordinates: an offset of 150
    // at zoom 1 with no scroll gives a left edge of -150.
    return {int(std::floor((ScrollX() - offset.x()) / m_zoom)), int(std::floor((ScrollY() - offset.y()) / m_zoom)),
            ClampToInt(view.width() / m_zoom), ClampToInt(view.height() / m_zoom)};
}

void ChartView::ShowArea(int left, int top, int width, int height)
{
    if (!HasImage() || width <= 0 || height <= 0)
        return;
    const QSize view = ViewSize();
    const QRect shown = DisplayedArea();
    // An area of the displayed size keeps m_zoom exactly, since recomputing it from the rounded
    // displayed size would drift slightly on every call.
    const double zoom = (width == shown.width() && height == shown.height())
                            ? m_zoom
                            : std::min(double(view.width()) / width, double(view.height()) / height);
    // The middle of the area is placed at the middle of the view.
    ApplyZoom(zoom, QPointF(left + width / 2.0, top + height / 2.0), QPoint(view.width() / 2, view.height() / 2));
}

int ChartView::ScrollX() const { return horizontalScrollBar()->value(); }
int ChartView::ScrollY() const { return verticalScrollBar()->value(); }
int ChartView::MaxScrollX() const { return horizontalScrollBar()->maximum(); }
int ChartView::MaxScrollY() const { return verticalScrollBar()->maximum(); }

void ChartView::SetScrollPosition(int horizontal, int vertical)
{
    // Each scroll bar clamps the value to its range, and a change repaints through
    // scrollContentsBy.
    horizontalScrollBar()->setValue(horizontal);
    verticalScrollBar()->setValue(vertical);
}

QPoint ChartView::ViewerToImage(QPoint viewer) const
{
    const QPoint offset = Offset();
    // Flooring sends points left of or above the image to negative pixels instead of rounding them
    // toward zero; at zoom 0.5 viewer x 1 is image x 2.
    return {ClampToInt(std::floor((viewer.x() + ScrollX() - offset.x()) / m_zoom)),
            ClampToInt(std::floor((viewer.y() + ScrollY() - offset.y()) / m_zoom))};
}

QPoint ChartView::ImageToViewer(QPoint image) const
{
    // The middle of the image pixel, so that a mark sits on the pixel it names at any zoom and
    // converts back to it from 100 % up.
    const QPoint offset = Offset();
    // At zoom 4, image x 10 goes to floor(10.5 * 4) = 42 plus offset minus scroll, and
    // ViewerToImage floors 42 / 4 back to 10.
    return {ClampToInt(std::floor((image.x() + 0.5) * m_zoom)) - ScrollX() + offset.x(),
            ClampToInt(std::floor((image.y() + 0.5) * m_zoom)) - ScrollY() + offset.y()};
}

void ChartView::SetMouseMode(MouseMode mode)
{
    m_mouseMode = mode;
    // Changing mode ends any drag in progress, so a later move neither pans nor resizes the
    // selection.
    m_panning = false;
    m_selecting = false;
}

void ChartView::SetSelection(const QRect &imageArea)
{
    // Normalising turns a rectangle given from the far corner into one with positive width and
    // height.
    m_selection = imageArea.normalized();
    viewport()->update();
}

void ChartView::ZoomToSelection()
{
    // A press without a drag leaves a zero-size selection, which does not zoom.
    if (m_selection.width() > 0 && m_selection.height() > 0)
        ShowArea(m_selection.left(), m_selection.top(), m_selection.width(), m_selection.height());
}

void ChartView::EndSelection()
{
    m_selection = QRect();
    m_selecting = false;
    viewport()->update();
}

void ChartView::Refresh()
{
    viewport()->update();
}

void ChartView::SetOverlayPainter(std::function<void(QPainter &)> painter)
{
    m_overlay = std::move(painter);
}

const QImage *ChartView::ScaledImage()
{
    // At or above 100 % no scaled copy is made; the null result sends PaintChart to its enlarging
    // branch.
    if (m_zoom >= 1.0)
        return nullptr;
    // The copy is rebuilt only after a zoom change or after RebuildDisplay cleared it, so it is
    // scaled whole once per zoom.
    if (m_scaled.isNull() || m_scaledZoom != m_zoom) {
        const QSize content = ContentSize();
        if (content.isEmpty())
            return nullptr;
        m_scaled = m_display.scaled(content, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaledZoom = m_zoom;
    }
    return &m_scaled;
}

QRect ChartView::ImageOnViewer() const
{
    const QPoint offset = Offset();
    const QSize content = ContentSize();
    return {offset.x() - ScrollX(), offset.y() - ScrollY(), content.width(), content.height()};
}

QRect ChartView::CanvasOnViewer() const
{
    if (!HasImage())
        return {};
    const QSize view = ViewSize();
    const QSize content = ContentSize();
    // The canvas spans at least the view, so the margins beside a smaller image count as drawn.
    return {-ScrollX(), -ScrollY(), std::max(content.width(), view.width()), std::max(content.height(), view.height())};
}

void ChartView::PaintChart(QPainter &painter, const QRect &area)
{
    if (!HasImage()) {
        painter.fillRect(area, kBackground);
        return;
    }
    const QRect imageOnView = ImageOnViewer();
    // The opaque viewport is not erased first, so everything outside the image is filled with the
    // background here.
    for (const QRect &r : QRegion(area).subtracted(QRegion(imageOnView)))
        painter.fillRect(r, kBackground);
    const QRect target = area & imageOnView;
    if (target.isEmpty())
        return;
    // Source is in display pixels relative to the zoomed image's top-left corner.
    const QRect source = target.translated(-imageOnView.topLeft());
    // At exactly 100 % display pixels are image pixels and are copied unscaled.
    if (m_zoom == 1.0) {
        painter.drawImage(target.topLeft(), m_display, source);
    } else if (m_zoom < 1.0 && PaintCachesOn()) {
        m_tiles.Paint(painter, target, imageOnView.topLeft(), m_display, ContentSize());
    } else if (const QImage *scaled = ScaledImage()) {
        painter.drawImage(target.topLeft(), *scaled, source);
    } else {
        // Above 100 % each image pixel becomes a block of screen pixels.
        const QRectF fromImage(source.x() / m_zoom, source.y() / m_zoom, source.width() / m_zoom,
                               source.height() / m_zoom);
        painter.drawImage(QRectF(target), m_display, fromImage);
    }
}

void ChartView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    PaintChart(painter, event->rect());
    if (!m_selection.isEmpty()) {
        // The far corner is taken one pixel past the selection's bottom-right, and the adjustment
        // below pulls the drawn outline back inside that span.
        const QRect onView(ImageToViewer(m_selection.topLeft()), ImageToViewer(m_selection.bottomRight() + QPoint(1, 1)));
        painter.save();
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(onView.adjusted(0, 0, -1, -1));
        painter.restore();
    }
    // The overlay runs last, so it draws over the chart and the selection box.
    if (m_overlay)
        m_overlay(painter);
}

void ChartView::resizeEvent(QResizeEvent *event)
{
    // Qt's handler runs first so the viewport already has its new size when the scroll ranges are
    // recomputed from it.
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges();
}

void ChartView::scrollContentsBy(int, int)
{
    // Overlays drawn at fixed viewer places must not be shifted with the image.
    viewport()->update();
}

void ChartView::mousePressEvent(QMouseEvent *event)
{
    // Each mouse event refreshes m_mouseImage, so MouseImagePosition always matches the latest
    // event.
    const QPoint at = event->position().toPoint();
    m_mouseImage = ViewerToImage(at);
    if (event->button() == Qt::LeftButton) {
        if (m_mouseMode == MouseMode::Pan) {
            m_panning = true;
            m_panStart = at;
            // The scroll at the press is kept so each move sets the scroll relative to the press
            // instead of adding up small steps.
            m_panScrollStart = QPoint(ScrollX(), ScrollY());
        } else if (m_mouseMode == MouseMode::AreaSelection) {
            m_selecting = true;
            m_selectionStart = m_mouseImage;
            // The selection starts as a zero-size rectangle at the pressed pixel and grows with
            // the moves.
            SetSelection(QRect(m_selectionStart, QSize(0, 0)));
        }
    }
    // The signal goes out for every button and mode, after the view's own handling.
    emit MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()), at.x(), at.y());
}

void ChartView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    m_mouseImage = ViewerToImage(at);
    if (m_panning) {
        // Dragging 30 pixels right from scroll 200 sets scroll 170, so the image follows the
        // pointer.
        const QPoint moved = at - m_panStart;
        SetScrollPosition(m_panScrollStart.x() - moved.x(), m_panScrollStart.y() - moved.y());
    } else if (m_selecting) {
        // The rectangle spans from the pressed pixel to the pixel under the pointer.
        const QPoint a = m_selectionStart;
        const QPoint b = m_mouseImage;
        SetSelection(QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
    }
    // buttons() here reports all buttons held during the move, where press and release report the
    // single button that changed.
    emit MouseMove(ButtonCode(event->buttons()), ShiftCode(event->modifiers()), at.x(), at.y());
}

void ChartView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    m_mouseImage = ViewerToImage(at);
    // Only a left release ends a pan or selection, matching the left press that starts them.
    if (event->button() == Qt::LeftButton) {
        m_panning = false;
        m_selecting = false;
    }
    emit MouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()), at.x(), at.y());
}

void ChartView::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_mouseImage = ViewerToImage(event->position().toPoint());
    // DblClick carries no position; receivers read MouseImagePosition, set just above.
    emit DblClick();
}

void ChartView::keyPressEvent(QKeyEvent *event)
{
    emit KeyDown(event->key(), ShiftCode(event->modifiers()));
    // Every key is accepted, so none reaches a parent widget; they are passed on only through the
    // signals.
    event->accept();
}

void ChartView::keyReleaseEvent(QKeyEvent *event)
{
    emit KeyUp(event->key(), ShiftCode(event->modifiers()));
    event->accept();
}

} // namespace velmora
