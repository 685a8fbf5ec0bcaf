#pragma once
// What the stream windows share: the day graph of a diamond's stream with its pointer read-out,
// the graph of a diamond table's spring or neap rates, the key filter of their boxes and the
// texts their printed reports end with.

#include "records/Diamond.h"
#include "streams/TidalStreams.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

// A diamond's day of stream: x from 0 (00:00) to 144 (24:00), y from the scale top to 0, the
// curve in red, the three-hourly and whole-knot grid in grey, labels "1.0kn." over the lines,
// and optionally the threshold line (blue) and the pointer's cursor line.
class DayStreamGraph : public QWidget {
    Q_OBJECT
public:
    explicit DayStreamGraph(QWidget *parent = nullptr);

    void SetSeries(const StreamSeries &series, int top);
    void SetThreshold(std::optional<double> rate);
    // Once the pointer has moved, the bottom line gets its "0.0kn." too.
    void SetCursor(double x);
    bool HasSeries() const { return m_top > 0; }
    int Top() const { return m_top; }
    std::optional<double> Cursor() const { return m_cursor; }

signals:
    // The pointer over the graph, in the graph's x (0 to 144; outside while a button drags).
    void PointerMoved(double x);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    StreamSeries m_series{};
    int m_top = 0;
    std::optional<double> m_threshold;
    std::optional<double> m_cursor;
};

// A diamond table's rates of slots 1 to 13 (HW-6 at x = 1, HW+6 at x = 13) over 0 to 14, on the
// scale of the spring rates for both columns.
class TableRatesGraph : public QWidget {
    Q_OBJECT
public:
    TableRatesGraph(int column, QWidget *parent = nullptr);
    void SetDiamond(const Diamond &diamond);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_column;
    std::optional<Diamond> m_diamond;
};

// Controls named as their windows' handlers and tests find them; buttons never take Enter.
QPushButton *NamedButton(QWidget *parent, const QString &name, const QString &caption);
QLineEdit *NamedBox(QWidget *parent, const QString &name, const QString &text = QString());
QLabel *NamedLabel(QWidget *parent, const QString &name, const QString &text = QString());
QListWidget *NamedList(QWidget *parent, const QString &name);

// Lets through digits and the characters of `others` (and every editing key); a letter of
// `capitals` typed small goes in as a capital; any other key beeps and is dropped. `onKey` runs
// for every key typed, let through or not.
void FilterKeys(QLineEdit *box, const QString &others, const QString &capitals = QString(),
                std::function<void()> onKey = {});

// The closing lines of the printed stream reports: the caution, the kind of time they show and
// the four lines of the data notice.
QString ApproximateDataLine();
QString TimeKindLine(bool summerTime);
QStringList DataNoticeLines();
// "Printed on 12/03/2026  at 14:05", by the program's clock.
QString PrintedOnLine();

} // namespace velmora
