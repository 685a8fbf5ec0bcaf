/*
 * Builds the numbers, points and texts of the stream graphs and the day's CSV export from a
 * 145-entry series or a diamond table. The day functions read entries 1 to 144 and map entry k to
 * a graph x of k - 1. The pointer functions go the other way: PointerTimeText turns a graph x into
 * a clock time, ReadoutEntry turns it into an entry index, and ReadoutText joins the two.
 * StreamSeriesCsv builds the text first, and SaveStreamSeriesCsv then writes it with a final line
 * end.
 */
#include "streams/StreamGraph.h"

#include "platform/Numeric.h"
#include "platform/SafeFile.h"
#include "streams/DiamondFiles.h"

#include <algorithm>
#include <cmath>

namespace velmora {

QString StreamGraphExplanation()
{
    return QStringLiteral("This graph displays tidal diamond data in a simplified presentation of rate and direction.\r\n"
                          " Linear interpolation is used between rates and tidal stream direction is preserved until "
                          "half way between hourly slots whereby it adopts the rate direction of the next slot.\r\n"
                          "The graph can often look erratic, always refer to the tidal diamond data.");
}

int GraphScaleTop(const StreamSeries &series)
{
    // Starting at -99 lets any real rate win, and entry 0 is never read. A highest rate of 2.5
    // rounds to 2 (half to even), giving a top of 3; a highest rate of 2.6 gives 4.
    float highest = -99;
    for (int k = 1; k <= 144; ++k)
        highest = std::max(highest, series[size_t(k)].Rate);
    return int(RoundHalfEven(highest)) + 1;
}

QList<QPointF> DayCurvePoints(const StreamSeries &series)
{
    QList<QPointF> points;
    points.reserve(144);
    for (int k = 1; k <= 144; ++k)
        points << QPointF(k - 1, series[size_t(k)].Rate);
    return points;
}

QString PointerTimeText(double x)
{
    // x counts ten-minute units, so x * 600 is seconds: x = 6.5 gives 3900 s, which is 1 hour and
    // 5 minutes, "01:05". Rounding the seconds first keeps a fractional x from reaching the minute
    // sum unrounded.
    const double seconds = RoundHalfEven(x * 600);
    double hours = std::floor(seconds / 3600);
    double minutes = (seconds - hours * 3600) / 60;
    // A time just short of the hour (3590 s gives 59.83 minutes) is carried into the next hour as
    // minute 0.
    if (minutes > 59) {
        hours += 1;
        minutes = 0;
    }
    return FormatFixed(hours, 2, 0) + u':' + FormatFixed(minutes, 2, 0);
}

int ReadoutEntry(double x)
{
    // NaN or infinity would make the clamp and the int cast meaningless, so they show entry 1.
    if (!std::isfinite(x))
        return 1;
    // x = 6.4 rounds to 6 and gives entry 7, the one computed for 01:00. Any x of 143.5 or more
    // stays at entry 144, and any negative x stays at entry 1.
    return int(std::clamp(RoundHalfEven(x) + 1, 1.0, 144.0));
}

QString ReadoutText(double x, const StreamSeries &series)
{
    const ProgramState::DiamondStep &s = series[size_t(ReadoutEntry(x))];
    return QStringLiteral("Time: ") + PointerTimeText(x) + QStringLiteral("     Rate: ") + FormatFixed(s.Rate, 1, 1) +
           QStringLiteral("Kn.    Dir: ") + FormatFixed(s.Direction, 3, 0) + QStringLiteral(" °T");
}

float TableGraphTop(const Diamond &d)
{
    // Unlike GraphScaleTop, this scans every row of the table, takes only the spring column and
    // adds one without rounding. An empty table leaves -998.
    float highest = -999;
    for (const auto &row : d.StreamTable)
        highest = std::max(highest, row[Diamond::kSpringRate]);
    return Single(double(highest) + 1);
}

QList<QPointF> TableCurvePoints(const Diamond &d, int column)
{
    QList<QPointF> points;
    // Slot 0 is read by TableGraphTop but left off the curve.
    for (int s = 1; s <= 13; ++s)
        points << QPointF(s, d.StreamTable[size_t(s)][size_t(column)]);
    return points;
}

QString StreamSeriesCsv(const StreamSeries &series, const QString &tideLine, float lat, float lon)
{
    QString text = QStringLiteral("Time,Rate kn.,Dir.°T,,Decimal Time,Rate m/s,") + tideLine + u',' +
                   FormatFixed(lat, 1, 6) + u',' + FormatFixed(lon, 1, 6) + QStringLiteral("\r\n");
    for (int t = 1; t <= 144; ++t) {
        const ProgramState::DiamondStep &s = series[size_t(t)];
        // Entry t is for (t - 1) * 10 minutes. For t = 80 that is 790 minutes, written as 13:10,
        // with a decimal time of 79 / 6 = 13.167.
        const int minutes = (t - 1) * 10;
        // The m/s column is knots times 0.514444, so 1.5 kn gives 0.772.
        text += FormatWhole(minutes / 60, 2) + u':' + FormatWhole(minutes % 60, 2) + u',' + FormatFixed(s.Rate, 1, 3) +
                u',' + FormatFixed(s.Direction, 3, 0) + QStringLiteral(",,") + FormatFixed(Single((t - 1) / 6.0), 1, 3) +
                u',' + FormatFixed(Single(double(s.Rate) * 0.514444), 1, 3) + QStringLiteral("\r\n");
    }
    return text;
}

std::optional<QString> SaveStreamSeriesCsv(const QString &chosenPath, const QString &text, QString *error)
{
    // The suffix is applied before writing, so the path returned is the file actually written.
    const QString path = WithFileSuffix(chosenPath, QStringLiteral(".csv"));
    if (!WriteFileSafely(path, (text + QStringLiteral("\r\n")).toUtf8(), error))
        return std::nullopt;
    return path;
}

} // namespace velmora
