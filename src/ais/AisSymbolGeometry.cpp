/*
 * Builds AIS symbol vertices around a client-pixel centre: the course becomes forward and
 * starboard unit vectors in screen axes, and Step walks from one rounded point to the next, so
 * each vertex carries the rounding of the one it starts from. Aid-to-navigation marks are upright
 * bands measured up from their lower edge.
 */
#include "ais/AisSymbolGeometry.h"

#include "core/Navigation.h"
#include "platform/Numeric.h"

#include <cmath>

namespace velmora {

namespace {

struct Direction {
    double x = 0;
    double y = 0;
};

Direction Forward(float course)
{
    const double c = DegToRad(course);
    // With y pointing down, course 0 gives (0, -1), straight up the screen; course 90 gives (1,
    // 0).
    return {std::sin(c), -std::cos(c)};
}

Direction Starboard(float course)
{
    const double c = DegToRad(course);
    // Course 90 gives (0, 1), down the screen, the right-hand side when heading east.
    return {std::cos(c), std::sin(c)};
}

Direction Along(float degrees)
{
    const double a = DegToRad(degrees);
    return {std::cos(a), std::sin(a)};
}

QPoint Step(QPoint from, Direction d, double length)
{
    return {ToInt32(from.x() + length * d.x), ToInt32(from.y() + length * d.y)};
}

QList<QPoint> Band(int32_t x0, int32_t size, int32_t lower, int32_t upper)
{
    return {{x0, lower}, {x0 + size, lower}, {x0 + size, upper}, {x0, upper}};
}

int32_t Left(int32_t x, int32_t size) { return ToInt32(x - size / 2.0); }

} // namespace

// 1050 pixels give 7.
double AisSymbolUnit(int32_t screenHeightPx) { return screenHeightPx / 150.0; }

QList<QPoint> AISBoatVertices(QPoint c, float course, double s)
{
    const Direction f = Forward(course);
    const Direction r = Starboard(course);
    const QPoint p1 = Step(c, r, -s);
    const QPoint p2 = Step(p1, f, 2 * s);
    const QPoint p3 = Step(c, f, 4 * s);
    const QPoint p5 = Step(c, r, s);
    const QPoint p4 = Step(p5, f, 2 * s);
    // At course 90, C = (100, 100), s = 7: P1 (100, 93), P2 (114, 93), P3 (128, 100), P4 (114,
    // 107), P5 (100, 107).
    return {c, p1, p2, p3, p4, p5};
}

QList<QLine> AISSarLines(QPoint c, float course, double s)
{
    const Direction f = Forward(course);
    const Direction r = Starboard(course);
    const QPoint t = Step(c, f, -4 * s);
    const QPoint q = Step(t, r, s);
    const Direction d1 = Along(course - 45);
    const Direction d2 = Along(course + 45);
    return {
        {c, t},
        {t, q},
        {q, Step(q, f, s)},
        {q, Step(q, f, -s)},
        {c, Step(c, d1, -3 * s)},
        {c, Step(c, d1, 3 * s)},
        {c, Step(c, d2, -3 * s)},
        {c, Step(c, d2, 3 * s)},
    };
}

QList<QPoint> AtoNMark1Outline(int32_t x, int32_t y, int32_t size)
{
    const int32_t x0 = Left(x, size);
    const int32_t top = ToInt32(y - 2.5 * size);
    // The straight sides carry extra vertices at y - S and y - 2S.
    return {{x0, y},          {x0 + size, y}, {x0 + size, y - size}, {x0 + size, y - 2 * size},
            {x0 + size, top}, {x0, top},      {x0, y - 2 * size},    {x0, y - size}};
}

std::array<QList<QPoint>, 2> AtoNMark2Bands(int32_t x, int32_t y, int32_t size)
{
    const int32_t x0 = Left(x, size);
    const int32_t split = ToInt32(y - 1.5 * size);
    const int32_t top = ToInt32(y - 2.5 * size);
    return {Band(x0, size, y, split), Band(x0, size, split, top)};
}

std::array<QList<QPoint>, 3> AtoNMark3Bands(int32_t x, int32_t y, int32_t size)
{
    const int32_t x0 = Left(x, size);
    return {Band(x0, size, y - size, y - 2 * size), Band(x0, size, y, y - size),
            Band(x0, size, y - 2 * size, y - 3 * size)};
}

} // namespace velmora
