#pragma once
// The tide window's curve box (`Picture1`): a drawing surface scaled in hours across (0 to 24)
// and metres down (the axis top to its bottom), with two layers. What is drawn "kept" (the
// curve, grid, labels, sun lines) stays until the next clear and is repainted from its list;
// what is drawn "passing" (the time line, the pointer's cursor line) is dropped by the next
// pointer read-out, which puts its own line there instead.

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

namespace velmora {

class TideCurveView : public QWidget {
    Q_OBJECT
public:
    explicit TideCurveView(QWidget *parent = nullptr);

    // The scale: x 0 at the left edge to 24 at the right, y `top` at the top edge to `bottom`
    // at the bottom edge.
    void SetScale(double top, double bottom);
    double ScaleTop() const { return m_top; }
    double ScaleBottom() const { return m_bottom; }

    // Clears both layers to the background colour.
    void Clear(const QColor &background);

    // Kept drawing, in scale units; widths in pixels.
    void KeepLine(double x1, double y1, double x2, double y2, const QColor &colour = Qt::black, int width = 1);
    void KeepPoint(double x, double y, const QColor &colour = Qt::black, int width = 1);
    // A text with its top-left corner at the point.
    void KeepText(double x, double y, const QString &text, const QColor &colour = Qt::black);

    // Passing drawing: replaced as a whole by the next SetPassingLines, emptied by Clear.
    struct Line {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        QColor colour = Qt::black;
        int width = 1;
    };
    void AddPassingLine(const Line &line);
    void SetPassingLines(const QList<Line> &lines);
    const QList<Line> &PassingLines() const { return m_passing; }

    // The box as shown, at its own size.
    QImage Render() const;
    int KeptCount() const { return int(m_kept.size()); }

signals:
    void Pressed();
    // The pointer at `hours` across the box (outside 0 to 24 while a button holds it beyond).
    void PointerMoved(double hours);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    struct Item {
        enum Kind { LineItem, PointItem, TextItem } kind = LineItem;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        QColor colour;
        int width = 1;
        QString text;
    };
    void paintOn(QPainter &painter, const QSize &size) const;
    QPointF toPixels(double x, double y, const QSize &size) const;

    double m_top = 1;
    double m_bottom = 0;
    QColor m_background = Qt::white;
    QList<Item> m_kept;
    QList<Line> m_passing;
};

} // namespace velmora
