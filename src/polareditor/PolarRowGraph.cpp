/*
 * Works out the boat-speed-versus-wind-speed graph for one wind angle, and reads the mouse on it.
 * FindPolarRowForAngle picks the table row and the graph's top. SpeedVsWindSpeedAtAngle then turns
 * that row's fifteen cells into points and fills the missing ones. The last two functions turn a
 * graph position into an even wind speed and a read-out text.
 */
#include "polareditor/PolarRowGraph.h"

#include "platform/Numeric.h"
#include "wind/PolarDatabase.h"
#include "wind/PolarPlot.h"

#include <algorithm>
#include <cmath>

namespace velmora {

int FindPolarRowForAngle(const PolarSetUpRecordset &polar, int16_t angle, float &scale)
{
    if (polar.rowCount() == 0) {
        scale = SpeedGraphTop(scale);
        return -1;
    }
    int row = 0;
    for (int r = 0; r < polar.rowCount(); ++r) {
        // value_or(0) makes an unreadable angle count as 0, so such a row is the one matched by
        // key 0.
        const float a = PolarCellNumber(polar, r, QStringLiteral("windangle")).value_or(0);
        if (std::floor(a) == float(angle))
            row = r;
    }
    // The scale is raised over the chosen row only; row 0 is used when no angle matched.
    for (int knots = 2; knots <= 30; knots += 2) {
        const float speed = PolarCellNumber(polar, row, PolarColumnName(knots)).value_or(0);
        scale = std::max(scale, speed);
    }
    scale = SpeedGraphTop(scale);
    return row;
}

SpeedVsWindSpeedGraph SpeedVsWindSpeedAtAngle(const PolarSetUpRecordset &polar, float angle)
{
    SpeedVsWindSpeedGraph graph;
    float scale = 0;
    const int row = FindPolarRowForAngle(polar, int16_t(RoundHalfEven(angle)), scale);
    graph.top = scale;
    if (row < 0)
        return graph;
    float previous = 0;
    for (int knots = 2; knots <= 30; knots += 2) {
        const std::optional<float> speed = PolarCellNumber(polar, row, PolarColumnName(knots));
        PolarRowPoint point;
        point.windKnots = knots;
        point.missing = !speed || *speed < (knots == 2 ? 0.01f : 0.1f);
        // A missing point carries the previous speed forward: 6.0 at 8 kn followed by an empty 10
        // kn cell draws 10 kn at 6.0, while a missing 2 kn point sits at 0.
        point.speed = !point.missing ? *speed : knots == 2 ? 0.0f : previous;
        graph.points.append(point);
        previous = point.speed;
    }
    return graph;
}

int16_t WindSpeedAtGraphX(float x)
{
    // Adds 0.5, halves and rounds down, then doubles: x=3.4 gives 2, x=3.5 gives 4 and x=1.4 gives
    // 0. The clamp keeps the result inside int16_t.
    const double knots = 2 * std::floor((double(x) + 0.5) / 2);
    return int16_t(std::clamp(knots, -32768.0, 32766.0));
}

QString SpeedVsWindSpeedCursorText(float windSpeed, float boatSpeed)
{
    return QStringLiteral("Wind Axis (X)=") + FormatFixed(windSpeed, 1, 0) + QStringLiteral("kn    Boat Axis (Y)=") +
           FormatFixed(boatSpeed, 1, 1) + QStringLiteral("kn");
}

} // namespace velmora
