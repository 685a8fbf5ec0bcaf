#pragma once
// A drawing box in coordinates of the caller's choosing, with two layers: what is drawn while
// AutoRedraw is on stays (the persistent picture), what is drawn while it is off is transient and
// goes with the next clearTransient(). The mouse is reported in the same coordinates. The
// drawing is kept as a list of lines, circles and texts in user units, so it can be replayed onto
// any paint device, at any size (a test records it onto an image).

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

namespace velmora {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // The user coordinates: the left edge is x = left and the top edge y = top; the box is
    // `width` units wide and `height` units high (negative when y grows upward).
    void setScale(double left, double top, double width, double height);
    double scaleLeft() const { return m_left; }
    double scaleTop() const { return m_top; }
    double scaleWidth() const { return m_width; }
    double scaleHeight() const { return m_height; }

    // Drawing goes to the persistent picture while on, to the transient layer while off.
    void setAutoRedraw(bool on) { m_autoRedraw = on; }
    bool autoRedraw() const { return m_autoRedraw; }
    // Erases both layers.
    void clearAll();
    // Erases what was drawn while AutoRedraw was off; the persistent picture shows again.
    void clearTransient();

    // The colour of texts drawn without one (the window's text colour at first).
    void setForeColor(const QColor &colour) { m_foreColor = colour; }
    QColor foreColor() const { return m_foreColor; }

    void drawLine(QPointF from, QPointF to, const QColor &colour);
    // A circle of `radius` units along x.
    void drawCircle(QPointF centre, double radius, const QColor &colour);
    // A text with its top-left corner at the point, in the fore colour.
    void drawText(QPointF topLeft, const QString &text);

    // Both layers onto a painter whose device is `size` pixels, the background first.
    void render(QPainter &painter, QSize size) const;

    // User units of a pixel of the box, and back.
    QPointF toUser(QPointF pixel) const;
    QPointF toPixel(QPointF user) const;

    // What each layer holds.
    struct Shape {
        enum Kind { Line, Circle, Text } kind = Line;
        QPointF a, b;      // the line's ends; a is a circle's centre or a text's corner
        double radius = 0; // units along x
        QString text;
        QColor colour;
    };
    const QList<Shape> &persistentShapes() const { return m_persistent; }
    const QList<Shape> &transientShapes() const { return m_transient; }

signals:
    // The mouse over the box, in user units.
    void mouseMoved(double x, double y, Qt::MouseButtons buttons);
    void mousePressed(double x, double y, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void add(const Shape &shape);

    double m_left = 0, m_top = 0, m_width = 1, m_height = 1;
    bool m_autoRedraw = false;
    QColor m_foreColor;
    QList<Shape> m_persistent;
    QList<Shape> m_transient;
};

} // namespace velmora
