/*
 * Paints the two stream graphs as widgets and supplies the control builders, key filter and report
 * texts the stream windows share. Both graphs map graph units to pixels through GraphScale, with y
 * measured up from the widget's bottom edge, and draw every stroke as a one-pixel line through
 * Line. Neither graph paints anything until it has data with a positive top. DayStreamGraph
 * reports hover positions as a graph x through PointerMoved. SetCursor, given such an x, adds the
 * cursor line and the zero label.
 */
#include "streams/StreamWidgets.h"

#include "core/PolyDeclares.h"
#include "platform/KeyFilter.h"
#include "platform/Numeric.h"
#include "records/ChartWindowHooks.h"
#include "streams/StreamGraph.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace velmora {

namespace {

constexpr int32_t kCurveRed = 255;
constexpr int32_t kGridGrey = 0x808080;
constexpr int32_t kThresholdBlue = 0xFF0000;
constexpr double kLabelRaiseTwips = 210;
constexpr double kTwipsPerPixel = 15;

// Maps graph units (x from 0 to xMax, y from top down to 0) onto a widget.
struct GraphScale {
    double width, height, xMax, top;
    // On a 409-pixel-wide day graph, x = 72 lands at 204.5. y = top lands at pixel 0, and y = 0
    // lands on the bottom edge.
    QPointF operator()(double x, double y) const { return {x / xMax * width, (1 - y / top) * height}; }
};

void Line(QPainter &dc, const GraphScale &s, double x1, double y1, double x2, double y2, int32_t colour)
{
    // Each call sets its own pen, so no earlier pen carries over, and a colour of 0 draws black.
    dc.setPen(QPen(ColourFromBgr(colour), 1));
    dc.drawLine(s(x1, y1), s(x2, y2));
}

void KnotLabel(QPainter &dc, const GraphScale &s, double x, int knots)
{
    const QPointF at = s(x, knots);
    dc.setPen(Qt::black);
    const QString text = FormatFixed(double(knots), 1, 1) + QStringLiteral("kn.");
    // 210 / 15 puts the label's top 14 pixels above its grid line, so the text sits just over the
    // line rather than across it.
    const double raise = kLabelRaiseTwips / kTwipsPerPixel;
    dc.drawText(QPointF(at.x(), at.y() - raise + dc.fontMetrics().ascent()), text);
}

} // namespace

DayStreamGraph::DayStreamGraph(QWidget *parent) : QWidget(parent)
{
    // Tracking makes mouseMoveEvent fire without a button held, so the read-out follows a plain
    // hover.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(409, 129); // 6135 x 1935 twips
}

void DayStreamGraph::SetSeries(const StreamSeries &series, int top)
{
    m_series = series;
    m_top = top;
    // A new series drops the old cursor, so the cursor line and the zero label stay away until
    // SetCursor is called again.
    m_cursor.reset();
    update();
}

void DayStreamGraph::SetThreshold(std::optional<double> rate)
{
    m_threshold = rate;
    update();
}

void DayStreamGraph::SetCursor(double x)
{
    m_cursor = x;
    update();
}

void DayStreamGraph::paintEvent(QPaintEvent *)
{
    // A top of 0 means no series has been set, and it would also divide by zero in GraphScale.
    if (m_top <= 0)
        return;
    QPainter dc(this);
    const GraphScale s{double(width()), double(height()), 144, double(m_top)};
    // The threshold line is drawn first, so the curve and the grid lie over it.
    if (m_threshold)
        Line(dc, s, 0, *m_threshold, 144, *m_threshold, kThresholdBlue);
    const QList<QPointF> curve = DayCurvePoints(m_series);
    // The 144 points give 143 segments, and the i + 1 bound keeps the last point from reading past
    // the end.
    for (qsizetype i = 0; i + 1 < curve.size(); ++i)
        Line(dc, s, curve[i].x(), curve[i].y(), curve[i + 1].x(), curve[i + 1].y(), kCurveRed);
    // Lines at x = 18 to 126 mark 03:00 to 21:00; the edges at 0 and 144 get none.
    for (int x = 18; x <= 126; x += 18)
        Line(dc, s, x, 0, x, m_top, kGridGrey);
    // A top of 3 draws lines at 1 and 2 only; the bottom at 0 and the top edge get no line.
    for (int k = 1; k < m_top; ++k)
        Line(dc, s, 0, k, 144, k, kGridGrey);
    for (int k = m_cursor ? 0 : 1; k < m_top; ++k)
        KnotLabel(dc, s, 1, k);
    // The cursor is drawn last, in black, over everything else.
    if (m_cursor)
        Line(dc, s, *m_cursor, 0, *m_cursor, m_top, 0);
}

void DayStreamGraph::mouseMoveEvent(QMouseEvent *event)
{
    // 204.5 of 409 pixels gives x = 72 (12:00). The value is not clamped here, so a drag past the
    // edges reports x outside 0 to 144.
    if (width() > 0)
        emit PointerMoved(event->position().x() / width() * 144);
}

TableRatesGraph::TableRatesGraph(int column, QWidget *parent) : QWidget(parent), m_column(column)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(409, 129);
}

void TableRatesGraph::SetDiamond(const Diamond &diamond)
{
    m_diamond = diamond;
    update();
}

void TableRatesGraph::paintEvent(QPaintEvent *)
{
    if (!m_diamond)
        return;
    const float top = TableGraphTop(*m_diamond);
    // This test also rejects NaN and the -998 an empty table gives.
    if (!(top > 0))
        return;
    QPainter dc(this);
    // An xMax of 14 leaves one empty slot at each side of slots 1 to 13.
    const GraphScale s{double(width()), double(height()), 14, double(top)};
    const QList<QPointF> curve = TableCurvePoints(*m_diamond, m_column);
    for (qsizetype i = 0; i + 1 < curve.size(); ++i)
        Line(dc, s, curve[i].x(), curve[i].y(), curve[i + 1].x(), curve[i + 1].y(), kCurveRed);
    for (int x = 1; x <= 13; ++x)
        Line(dc, s, x, 0, x, top, kGridGrey);
    // A top of 3.4 rounds to 3, which draws lines at 1, 2 and 3 but labels only 1 and 2, leaving
    // the topmost line unlabelled.
    const int lines = int(RoundHalfEven(top));
    for (int j = 1; j <= lines; ++j)
        Line(dc, s, 0, j, 14, j, kGridGrey);
    for (int j = 1; j < lines; ++j)
        KnotLabel(dc, s, 0, j);
}

QPushButton *NamedButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QLineEdit *NamedBox(QWidget *parent, const QString &name, const QString &text)
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(name);
    return box;
}

QLabel *NamedLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QListWidget *NamedList(QWidget *parent, const QString &name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    return list;
}

void FilterKeys(QLineEdit *box, const QString &others, const QString &capitals, std::function<void()> onKey)
{
    new KeyFilter(box, DigitsAnd(others, capitals), std::move(onKey));
}

QString ApproximateDataLine()
{
    return QStringLiteral("All data are derived and should therefore be considered as approximate, the user is advised "
                          "to cross check with other data and by observation before use.");
}

QString TimeKindLine(bool summerTime)
{
    return summerTime ? QStringLiteral("Times shown are WITH SUMMER TIME CORRECTION")
                      : QStringLiteral("Times from midnight local time - WITHOUT SUMMER TIME CORRECTION");
}

QStringList DataNoticeLines()
{
    return {QStringLiteral("Tidal constants: Hart-Davis, M., Dettmering, D., Seitz, F. (2025), TICON-4, SEANOE;"),
            QStringLiteral("licensed CC BY 4.0, modified for this program."),
            QStringLiteral("The diamonds of the sample area are invented and not for navigation; other diamond"),
            QStringLiteral("files remain subject to their providers' terms.")};
}

QString PrintedOnLine()
{
    // The day comes first, the time is on a 24-hour clock, and the quoted 'at' is copied as it
    // stands.
    return QStringLiteral("Printed on ") + PresentTime().toString(QStringLiteral("dd/MM/yyyy  'at' hh:mm"));
}

} // namespace velmora
