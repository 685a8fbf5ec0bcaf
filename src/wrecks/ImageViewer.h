#pragma once
// The picture viewer's parts: loading a picture with a status, turning and mirroring it, the
// main view (zoom, fit, scroll, pan and zoom-to-rectangle tools) and the thumbnail with the
// visible part marked on it.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace velmora {

// Reads a picture file by its content. `status` is 0 when it was read; a file that does not
// decode, or whose picture would pass the reader's allocation limit, is not loaded.
QImage LoadPicture(const QString &path, int &status);

// The picture turned or mirrored by a rotate-flip code: 1 to 3 turn it 90, 180 or 270 degrees
// clockwise, 4 mirrors it left to right, 5 to 7 turn it as 1 to 3 and then mirror it. Any other
// code leaves it as it is.
QImage RotateFlip(const QImage &image, int code);
// The picture turned clockwise by an angle in degrees, on a canvas that holds it whole.
QImage RotateByAngle(const QImage &image, float degrees);

class PictureView : public QWidget {
    Q_OBJECT
public:
    enum ZoomModes { ZoomCustom = 0, ZoomFullScale = 1, ZoomFitWidth = 3, ZoomFitHeight = 5 };
    enum MouseTools { ToolPan = 2, ToolZoomArea = 3 };

    explicit PictureView(QWidget *parent = nullptr);

    void DisplayImage(const QImage &image);
    void CloseImage();
    bool HasImage() const { return !m_image.isNull(); }
    const QImage &Image() const { return m_image; }

    int ZoomMode() const { return m_zoomMode; }
    void SetZoomMode(int mode);
    double Zoom() const { return m_zoom; } // 1.0 = 100 %
    void SetZoomPercent(float percent);
    void ZoomIn();
    void ZoomOut();

    // Scroll positions in pixels of the shown (zoomed) picture, kept within their range.
    int ScrollX() const { return m_scrollX; }
    int ScrollY() const { return m_scrollY; }
    void SetScrollX(int x);
    void SetScrollY(int y);

    // The part of the picture on show: left, top, width and height in picture pixels.
    QRectF VisibleArea() const;

    int MouseTool() const { return m_tool; }
    void SetMouseTool(int tool) { m_tool = tool; }

signals:
    void ZoomChanged();
    void ImageDisplayed();
    void Redrawn();
    void KeyPressed(int key);
    void MouseReleased();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setZoom(double zoom);
    void applyZoomMode();
    void clampScroll();
    QPointF origin() const; // where the picture's top-left corner is drawn

    QImage m_image;
    int m_zoomMode = ZoomFitHeight;
    double m_zoom = 1.0;
    int m_scrollX = 0;
    int m_scrollY = 0;
    int m_tool = ToolPan;
    QPoint m_pressAt;
    QPoint m_lastAt;
    bool m_pressed = false;
    QRect m_band;
};

// The small copy of the whole picture with the part on show marked.
class ThumbnailView : public QWidget {
    Q_OBJECT
public:
    explicit ThumbnailView(QWidget *parent = nullptr);

    // A thumbnail of a picture of `pictureSize` pixels; a null image shows none.
    void DisplayThumbnail(const QImage &thumbnail, QSize pictureSize);
    bool HasImage() const { return !m_thumbnail.isNull(); }
    const QImage &Thumbnail() const { return m_thumbnail; }
    // The marked part, in pixels of the whole picture.
    void SetMarkedRect(const QRectF &area);
    QRectF MarkedRect() const { return m_marked; }
    void SetMarkColour(const QColor &colour) { m_colour = colour; }
    QColor MarkColour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_thumbnail;
    QSize m_pictureSize;
    QRectF m_marked;
    QColor m_colour = Qt::red;
};

} // namespace velmora
