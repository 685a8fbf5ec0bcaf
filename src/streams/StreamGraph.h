#pragma once
// The numbers and texts of the stream graphs: a diamond's day of stream in ten-minute steps
// (the stream graph window and the diamond editor) and its table's spring and neap rates over
// the thirteen hours, the pointer read-out and the day's CSV export.
//
// The graph's x runs from 0 to 144, x standing for x * 10 minutes after midnight; entry k of
// the day's series, computed for (k - 1) * 10 minutes, is drawn at x = k - 1, and the read-out
// at x shows the entry of that time. Rates are knots, the scale top M a whole number of knots.

#include "records/Diamond.h"
#include "streams/TidalStreams.h"

#include <QList>
#include <QPointF>
#include <QString>

namespace velmora {

inline constexpr auto kGraphTimeScale =
    "00:00      03:00      06:00       09:00       12:00        15:00         18:00         21:00   TIME";

// The explanation under the graph, three lines.
QString StreamGraphExplanation();

// The highest rate of entries 1 to 144, rounded (halves to even), plus one.
int GraphScaleTop(const StreamSeries &series);

// The curve: entry k at (k - 1, rate), k = 1 to 144.
QList<QPointF> DayCurvePoints(const StreamSeries &series);

// "hh:mm" of a pointer at x; 144 gives "24:00".
QString PointerTimeText(double x);
// The entry the read-out at x shows: the one computed for the time under the pointer, held to
// 1 .. 144.
int ReadoutEntry(double x);
// "Time: 06:30     Rate: 1.2Kn.    Dir: 045 °T".
QString ReadoutText(double x, const StreamSeries &series);

// The spring and neap graphs: their top (the highest spring rate of slots 0 to 13, plus one) and
// the curve of slots 1 to 13 at x = slot.
float TableGraphTop(const Diamond &diamond);
QList<QPointF> TableCurvePoints(const Diamond &diamond, int column);

// The CSV export of a day: header, then one row per entry at its own time (00:00 to 23:50),
// lines ending in CR LF, "." as decimal separator.
QString StreamSeriesCsv(const StreamSeries &series, const QString &tideLine, float lat, float lon);
// Writes the text and one more line end to the chosen file, its suffix made ".csv"; the path
// written, or nothing with `error` set.
std::optional<QString> SaveStreamSeriesCsv(const QString &chosenPath, const QString &text, QString *error = nullptr);

} // namespace velmora
