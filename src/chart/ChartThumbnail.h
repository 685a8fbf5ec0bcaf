#pragma once
// The overview thumbnail: the whole chart image scaled into a small view, with the part of the
// chart that the chart view shows outlined. It only shows: clicks and drags on it do nothing.
// The catalogue window uses the same view, without an outline, for a chart's preview.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QWidget>

namespace velmora {

class ChartThumbnail : public QWidget {
    Q_OBJECT

public:
    // The size the thumbnail image is made at, whatever the chart's size; the view fits it.
    static constexpr int kThumbnailSize = 150;

    explicit ChartThumbnail(QWidget *parent = nullptr);

    // Makes the thumbnail of `chart` (kept in proportion within 150 x 150 pixels) and
    // remembers the chart's size for the outline. A null image keeps the thumbnail on show.
    void SetChartImage(const QImage &chart);
    // Shows an image as it is, fitted into the view (the catalogue's preview).
    void SetPreviewImage(const QImage &image);
    // Shows nothing until the next image.
    void Clear();
    const QImage &ThumbnailImage() const { return m_thumbnail; }
    QSize ChartSize() const { return m_chartSize; }

    // The outlined part of the chart, in chart image pixels; an empty rectangle draws none.
    void SetOutline(const QRectF &chartArea);
    QRectF Outline() const { return m_outline; }
    void SetOutlineColour(const QColor &colour);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QRectF ImageRect() const; // where the thumbnail lies in the view

    QImage m_thumbnail;
    QSize m_chartSize;
    QRectF m_outline;
    QColor m_outlineColour{255, 0, 0};
};

} // namespace velmora
