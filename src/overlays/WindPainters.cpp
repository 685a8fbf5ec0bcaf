// Wind over the chart: the wind symbol at a route point and the wind-barb grids of the entered
// and of the imported wind.

#include "overlays/Overlays.h"

#include "chart/GeoTiffChartDeclares.h"
#include "core/Calendar.h"
#include "core/PolyDeclares.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"
#include "records/WindSettingsRecord.h"
#include "wind/SmartMet.h"

#include <QDate>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velmora {

namespace {

// Degrees to radians, close to pi over 180.
constexpr double kRadiansPerDegree = 0.017453293;
// Arrow head size of the wind symbol: 768 / 150 = 5.12.
constexpr float kWindHeadSize = 768.0f / 150.0f;

// Returns the point length pixels from c, at the angle turned a further quarter turn, so angle 0
// lies straight below c on screen. For example, c = (100, 100), length 10 and radians 0 give (100,
// 110). WindSymbol uses it for the downwind and sector arms.
QPoint OnBearing(QPoint c, double length, double radians)
{
    return {RoundPixel(c.x() + length * std::cos(radians + kPi / 2)),
            RoundPixel(c.y() + length * std::sin(radians + kPi / 2))};
}

// An empty list draws nothing and leaves the pen untouched. A width outside 2 to 5 is drawn at 1.
// The previous pen is put back directly rather than through RestorePen.
void DrawBarbLines(QPainter &dc, const QList<OverlayLine> &lines, int32_t colour, int32_t width)
{
    if (lines.isEmpty())
        return;
    const QPen previous = dc.pen();
    SelectSolidPen(dc, int16_t(width >= 2 && width <= 5 ? width : 1), colour);
    for (const OverlayLine &line : lines)
        DrawLineDC(line.from.x(), line.from.y(), line.to.x(), line.to.y(), dc);
    dc.setPen(previous);
}

// One barb of a grid, its head on the grid point, with its label.
void DrawGridBarb(QPainter &dc, QPoint c, float speed, float direction)
{
    const ConfigurationRecord &config = Configuration();
    const double length = config.WindBarbLength;
    // Direction 0 gives a theta of 90 degrees. The tail then sits length pixels straight above the
    // grid point, and the shaft points down onto it.
    const double theta = (double(direction) + 90) * kRadiansPerDegree;
    const float tailX = float(c.x() - length * std::cos(theta));
    const float tailY = float(c.y() - length * std::sin(theta));
    DrawBarbLines(dc,
                  WindBarbLines(tailX, tailY, float(c.x()), float(c.y()), float(length / 3), -1,
                                config.WindBarbSpacing, BarbCountsFor(speed)),
                  config.WindBarbColour, config.WindBarbLineWidth);
    if (config.WindAsText == -1) {
        // Labels for directions strictly between 90 and 360 go below the point (y + 5); directions
        // from 0 to 90 go above it (y - 10).
        const bool below = 90 < direction && direction < 360;
        DrawLabel(dc, WindLabel(speed, direction), c.x() + 5, below ? c.y() + 5 : c.y() - 10, config.WindFontSize,
                  config.WindFontColour);
    }
}

// The half degrees from the whole degree at or below `from` - 0.5 to the one at or below
// `to` + 0.5, cut to the part that lies within [lowest, highest].
struct GridSteps {
    double first = 0;
    int count = 0;
};

// first and last are clipped to the given limits. A range that ends below its start, or a NaN
// bound, gives no steps. Chart latitudes 10.2 to 11.7 give first 9, last 12 and count 7, covering
// 9, 9.5 and so on up to 12; the caller keeps only the points inside the chart.
GridSteps HalfDegreeSteps(float from, float to, float lowest, float highest)
{
    const double first = std::max(std::floor(double(from) - 0.5), double(lowest));
    const double last = std::min(std::floor(double(to) + 0.5), double(highest));
    if (!(first <= last))
        return {first, 0};
    return {first, int((last - first) * 2) + 1};
}

// The whole stored text as the wind windows read it ("13,5" is 13.5); no number ends the grid.
float NumberOrFail(const QString &text)
{
    const std::optional<float> value = ValueOfBox(text);
    if (!value)
        throw std::invalid_argument("not a number");
    return *value;
}

} // namespace

WindSymbolPoints WindSymbol(QPoint c, float direction, double armLength, float closestAngle)
{
    const double theta = double(direction) * kRadiansPerDegree;
    WindSymbolPoints points;
    // upwind lies opposite downwind at the same arm length, so the blue line of the symbol passes
    // through the centre.
    points.upwind = QPoint(RoundPixel(c.x() - armLength * std::cos(theta + kPi / 2)),
                           RoundPixel(c.y() - armLength * std::sin(theta + kPi / 2)));
    points.downwind = OnBearing(c, armLength, theta);
    // Adding 180 to the direction gives the upwind arm on OnBearing, so the two sector arms stand
    // closestAngle either side of it. Direction 300 with angle 45 gives alpha 525, wrapped to 165,
    // and beta 435, wrapped to 75.
    float alpha = direction + 180 + closestAngle;
    float beta = direction + 180 - closestAngle;
    if (alpha > 360)
        alpha -= 360;
    if (beta > 360)
        beta -= 360;
    if (beta < 0)
        beta += 360;
    points.sectorA = OnBearing(c, armLength, double(alpha) * kRadiansPerDegree);
    points.sectorB = OnBearing(c, armLength, double(beta) * kRadiansPerDegree);
    return points;
}

void DrawInWind(ChartPaintContext &context, float lat, float lon, float direction)
{
    QPainter &dc = context.dc;
    const QPoint c = context.ToViewer(lat, lon);
    // Sized by the screen, not the zoom.
    const double arm = Startup().ScreenClientHeight / 16.0;
    const WindSymbolPoints p = WindSymbol(c, direction, arm, Configuration().MinSailingAngle);
    // Draws two blue arrows, one from the upwind end to the centre and one from the centre to the
    // downwind end. It then draws the red sector arms and a thin red line that joins their ends to
    // close the sector.
    DrawArrow(dc, p.upwind.x(), p.upwind.y(), c.x(), c.y(), kWindHeadSize, 0, 2, 5, kOverlayBlue, 2);
    DrawArrow(dc, c.x(), c.y(), p.downwind.x(), p.downwind.y(), kWindHeadSize, -1, 0, 0, kOverlayBlue, 2);
    DrawArrow(dc, c.x(), c.y(), p.sectorA.x(), p.sectorA.y(), kWindHeadSize, 0, 0, 0, kOverlayRed, 2);
    DrawArrow(dc, c.x(), c.y(), p.sectorB.x(), p.sectorB.y(), kWindHeadSize, 0, 0, 0, kOverlayRed, 2);
    SelectSolidPen(dc, 1, kOverlayRed);
    DrawLineDC(p.sectorA.x(), p.sectorA.y(), p.sectorB.x(), p.sectorB.y(), dc);
    RestorePen(dc);
}

// Gives one half barb when the number of whole 5 knots is odd and one full barb per whole 10. Five
// full barbs fold into one pennant. Above 100 knots there is one pennant per whole 50, and nothing
// else is drawn once there are two. 15 kn gives 1 full and 1 half; 65 kn gives 1 pennant, 1 full
// and 1 half; 120 kn gives 2 pennants only.
BarbCounts BarbCountsFor(float speed)
{
    BarbCounts counts;
    counts.half = int16_t(int64_t(std::floor(speed / 5.0)) % 2 != 0 ? 1 : 0);
    counts.full = int16_t(std::floor(speed / 10.0));
    if (counts.full > 4) {
        counts.pennants = 1;
        counts.full = int16_t(counts.full - 5);
    }
    if (speed > 100)
        counts.pennants = int16_t(std::floor(speed / 50.0));
    if (counts.pennants >= 2) {
        counts.half = 0;
        counts.full = 0;
    }
    return counts;
}

QList<OverlayLine> WindBarbLines(float x1, float y1, float x2, float y2, float headSize, int16_t drawHead,
                                 float spacing, BarbCounts counts)
{
    QList<OverlayLine> lines;
    // Equal ends also return before the shaft length is used as a divisor.
    if (x1 == x2 && y1 == y2)
        return lines;
    const int32_t X1 = RoundPixel(x1), Y1 = RoundPixel(y1), X2 = RoundPixel(x2), Y2 = RoundPixel(y2);
    lines.append({{X1, Y1}, {X2, Y2}});
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    // (ux, uy) is the unit vector from tail to head.
    const double ux = dx / length, uy = dy / length;
    // With a single barb the spacing is 0, so that barb sits on the tail.
    const bool stepped = counts.total() > 1;
    const double sx = stepped ? ux * spacing : 0.0;
    const double sy = stepped ? uy * spacing : 0.0;
    const double h = headSize;
    // b1 and b2 point back along the shaft and out to either side at 45 degrees, each h times the
    // square root of 2 long. The head lines use both, but every barb uses b2, so all barbs lie on
    // one side.
    const double b1x = h * (-uy - ux), b1y = h * (ux - uy);
    const double b2x = h * (uy - ux), b2y = h * (-ux - uy);
    if (drawHead != 0) {
        lines.append({{X2, Y2}, {RoundPixel(X2 + b1x), RoundPixel(Y2 + b1y)}});
        lines.append({{X2, Y2}, {RoundPixel(X2 + b2x), RoundPixel(Y2 + b2y)}});
    }
    // Pennants are drawn as full barbs, all on one side, from the tail.
    const int whole = counts.pennants + counts.full;
    for (int i = 0; i < whole + counts.half; ++i) {
        // Half barbs come after the whole ones and are half as long. With 1 full and 1 half at
        // spacing 4, the full barb starts at the tail and the half barb starts 4 pixels along the
        // shaft towards the head.
        const double scale = i < whole ? 1.0 : 0.5;
        lines.append({{RoundPixel(x1 + i * sx), RoundPixel(y1 + i * sy)},
                      {RoundPixel(X1 + i * sx + b2x * scale), RoundPixel(Y1 + i * sy + b2y * scale)}});
    }
    return lines;
}

QString WindLabel(float speed, float direction)
{
    return QString::number(RoundHalfEven(speed)) + QStringLiteral("kn @ ") + QString::number(RoundHalfEven(direction)) +
           QStringLiteral("°T");
}

void DrawManualWindGrid(ChartPaintContext &context)
{
    try {
        const WindSettingsRecord &wind = WindSettings();
        // Either text that is not a number throws here, and the catch leaves the grid out.
        const float speed = NumberOrFail(wind.TrueWindSpeedText.text());
        const float direction = NumberOrFail(wind.TrueWindDirectionText.text());
        const ChartRecord &chart = CurrentChart();
        // Every whole and half degree strictly inside the chart and on the globe. The steps are
        // counted, never summed into a float: far enough from zero, adding half a degree to a
        // float changes nothing and the loop would never end.
        const GridSteps lats = HalfDegreeSteps(chart.LowerLat, chart.UpperLat, kLowestLat, kHighestLat);
        const GridSteps lons = HalfDegreeSteps(chart.LeftLon, chart.rightLon, kWestmostLon, kEastmostLon);
        for (int i = 0; i < lats.count; ++i) {
            const float lat = float(lats.first + 0.5 * i);
            for (int j = 0; j < lons.count; ++j) {
                const float lon = float(lons.first + 0.5 * j);
                // Steps reach up to half a degree past each chart edge, so each point is tested
                // against the chart before its barb is drawn.
                if (InsideChart(chart, lat, lon))
                    DrawGridBarb(context.dc, context.ToViewer(lat, lon), speed, direction);
            }
        }
    } catch (const std::exception &) {
    }
}

void DrawGribWindGrid(ChartPaintContext &context)
{
    const ProgramState &state = State();
    int16_t dayOfMonth = 0, month = 0;
    QString monthName;
    // Turns the selected day of the year into a month and day. A failure throws out of this
    // painter, which does not catch it.
    if (!DayOfYearToDate(state.SelectedDayOfYear, state.SelectedYear, dayOfMonth, monthName, month))
        throw std::invalid_argument("no prediction date");
    // Counts days from 1 January 2000 to the prediction date. The slot bounds are fractions of a
    // day added to this count, and records whose TimeKey falls in [days + lower, days + upper) are
    // drawn.
    const float days = float(QDate(2000, 1, 1).daysTo(QDate(state.SelectedYear, month, dayOfMonth)));
    float lower = 0, upper = 0;
    // The time of day in hours is passed as a fraction of a day, so 13.5 h becomes 0.5625.
    DayFractionToSlot(state.SelectedTimeOfDay / 24.0f, lower, upper);

    // Before the first import there is no work file and so no barbs.
    QString error;
    const auto records = WindWorkFileRecords(WindWorkFilePath(state.AppDataFolder), &error);
    // A read failure throws with the reader's message, and this painter does not catch it.
    if (!records)
        throw std::runtime_error("wind work file cannot be read: " + error.toStdString());

    const ChartRecord &chart = CurrentChart();
    for (const WindGridRecord &r : *records) {
        // Records at or above kNoWindSpeed, and records outside the chart, are skipped.
        if (days + lower <= r.TimeKey && r.TimeKey < days + upper && r.Speed < kNoWindSpeed &&
            InsideChart(chart, r.Lat, r.Lon))
            DrawGridBarb(context.dc, context.ToViewer(r.Lat, r.Lon), r.Speed, r.Direction);
    }
}

} // namespace velmora
