#pragma once
// The chart view: a scroll area over the chart image. It loads the image by file name with a
// status code, shows it at any zoom, reports and sets the part of the image on screen in image
// pixels, converts between viewer and image pixels, scrolls by a left drag or draws a zoom
// rectangle, and keeps a brightness change apart from the image as loaded.
//
// Speed: below 100 % the image is scaled tile by tile as tiles come into view and kept for the
// zoom in force (ScaledTiles), so a zoom change scales one screenful and a repaint only copies;
// with the paint caches off it is scaled whole once per zoom. Above 100 % the visible part is
// enlarged pixel by pixel on the fly.
// Everything drawn over the chart comes from the overlay painter, run at the end of every
// paint; a scroll repaints the whole view so nothing drawn at fixed viewer places is left behind.

#include "chart/ScaledTiles.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class QPainter;

namespace velmora {

class ChartView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Status of the last load, in the numbering the imaging component has always reported.
    enum ImageStatus {
        StatusOk = 0,
        StatusGenericError = 1,
        StatusOutOfMemory = 3,
        StatusFileNotFound = 10,
        StatusUnknownImageFormat = 13,
    };
    // What a left drag does.
    enum class MouseMode { None = 0, AreaSelection = 1, Pan = 2 };
    // Zoom modes: the image fitted whole, to the width or to the height of the view.
    enum class ZoomMode { BestFit = 2, FitWidth = 3, FitHeight = 5 };

    static constexpr double kMinimumZoom = 1.0 / 64;
    static constexpr double kMaximumZoom = 32.0;

    explicit ChartView(QWidget *parent = nullptr);
    ~ChartView() override;

    // Reads the image by its content and shows it, scrolled to its top-left corner at the zoom
    // in force. Only PNG, TIFF, JPEG and BMP images are read. A failure leaves the image on show
    // as it was; the status tells why, LoadRefusal() names the file when it was refused for its
    // kind or its size, and LoadFailure() gives the picture reader's reason for any failure, as a
    // sentence naming the file (empty after a load that succeeded).
    int LoadImageFile(const QString &path);
    QString LoadRefusal() const { return m_refusal; }
    QString LoadFailure() const { return m_failure; }
    // Shows an image directly (as a successful load would).
    void SetImage(const QImage &image);
    int Status() const { return m_status; }
    bool HasImage() const { return !m_display.isNull(); }
    int ImageWidth() const { return m_display.width(); }
    int ImageHeight() const { return m_display.height(); }
    // The image as shown, brightness applied.
    const QImage &Image() const { return m_display; }

    // Brightness relative to the image as loaded, in percent steps (-10 darker, +10 lighter);
    // the steps add up and are always applied to the image as loaded. A new image starts at 0.
    void AdjustBrightness(int step);
    int Brightness() const { return m_brightness; }

    // 1.0 = 100 %. Zooming keeps the image point at the centre of the view where it was.
    double Zoom() const { return m_zoom; }
    void SetZoom(double zoom);
    void SetZoomPercent(float percent);
    void SetZoomMode(ZoomMode mode);

    // The part of the image the view spans, in image pixels. When the image is smaller than
    // the view it is centred and the area reaches beyond its edges.
    QRect DisplayedArea() const;
    // Zooms so that the area fits the view and centres it; an area of the displayed size
    // keeps the zoom.
    void ShowArea(int left, int top, int width, int height);

    // Scroll positions and their maxima, in display pixels (image pixels times the zoom).
    int ScrollX() const;
    int ScrollY() const;
    int MaxScrollX() const;
    int MaxScrollY() const;
    void SetScrollPosition(int horizontal, int vertical);

    // Where the image lies on the viewer, in client pixels (it may reach past the viewer's
    // edges); empty without an image.
    QRect ImageOnViewer() const;
    // All the view draws at the zoom in force, in client pixels: the image and, where the image
    // is smaller than the view, the margin beside it; on screen or scrolled out of it. Empty
    // without an image.
    QRect CanvasOnViewer() const;

    // Between the viewer's client pixels and image pixels at the current zoom and scroll.
    QPoint ViewerToImage(QPoint viewer) const;
    QPoint ImageToViewer(QPoint image) const;
    // The image point under the pointer at the last mouse event.
    QPoint MouseImagePosition() const { return m_mouseImage; }

    MouseMode mouseMode() const { return m_mouseMode; }
    void SetMouseMode(MouseMode mode);
    // The zoom rectangle in image pixels; empty when none is drawn.
    QRect Selection() const { return m_selection; }
    void SetSelection(const QRect &imageArea);
    void ZoomToSelection();
    void EndSelection();

    // Asks for a repaint, which runs the overlay painter.
    void Refresh();

    // Called at the end of every paint with the painter on the view, after the chart image.
    void SetOverlayPainter(std::function<void(QPainter &)> painter);

    // Draws the chart image as a paint would, without the overlays (for tests and figures).
    void PaintChart(QPainter &painter, const QRect &area);

signals:
    // Mouse notifications with the button (1 left, 2 right, 4 middle; for a move the buttons
    // held), the keys held (1 Shift, 2 Ctrl, 4 Alt) and the client pixel.
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    void DblClick();
    void KeyDown(int key, int shift);
    void KeyUp(int key, int shift);
    // A new image is on show.
    void ImageChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QSize ViewSize() const;
    QSize ContentSize() const; // the image at the current zoom, display pixels
    QPoint Offset() const;     // where the image starts when it is smaller than the view
    void ApplyZoom(double zoom, QPointF keepImagePoint, QPoint atViewer);
    void UpdateScrollRanges();
    void RebuildDisplay();
    const QImage *ScaledImage();

    QImage m_original; // as loaded
    QImage m_display;  // brightness applied, in a format that copies fast
    QImage m_scaled;   // m_display at m_scaledZoom (below 100 %, paint caches off)
    ScaledTiles m_tiles; // m_display at the current zoom, in tiles (below 100 %)
    double m_scaledZoom = 0;
    int m_status = StatusOk;
    QString m_refusal; // of the last load
    QString m_failure; // of the last load
    int m_brightness = 0;
    double m_zoom = 1.0;

    MouseMode m_mouseMode = MouseMode::Pan;
    QPoint m_mouseImage;
    bool m_panning = false;
    QPoint m_panStart;
    QPoint m_panScrollStart;
    bool m_selecting = false;
    QPoint m_selectionStart;
    QRect m_selection;

    std::function<void(QPainter &)> m_overlay;
};

} // namespace velmora
