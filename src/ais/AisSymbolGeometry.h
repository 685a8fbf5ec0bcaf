#pragma once
// Where the AIS symbols' vertices and lines fall, in client pixels of the chart view (x to the
// right, y down). Vessel and aircraft symbols turn with the course and are sized by the symbol
// unit s, a fraction of the screen height, so they keep their size at every zoom; the marks of
// aids to navigation stand upright and are sized S by the waypoint-size setting.
//
// Every vertex is rounded to a whole pixel as soon as it is computed, halves to the even pixel;
// a vertex built from another starts from that one's rounded place.

#include <QLine>
#include <QList>
#include <QPoint>
#include <array>
#include <cstdint>

namespace velmora {

// s = screen height / 150 pixels (7 on a screen 1050 pixels high).
double AisSymbolUnit(int32_t screenHeightPx);

// The vessel: C, P1 = C - sR, P2 = P1 + 2sF, P3 = C + 4sF (the bow), P4 = P5 + 2sF, P5 = C + sR,
// with forward F = (sin c, -cos c) and starboard R = (cos c, sin c). The reported position is the
// middle of a flat stern 2s wide.
QList<QPoint> AISBoatVertices(QPoint c, float course, double s);

// The aircraft's tail (C to T = C - 4sF, T to Q = T + sR, and a stroke 2s long through Q along
// the course) and rotor (two blades 6s long through C at 45° to the course), in drawing order.
// The circle of radius 8 around C is drawn apart.
QList<QLine> AISSarLines(QPoint c, float course, double s);

// Marks of aids to navigation standing on (x, y) as the middle of their lower edge, S wide.
// One colour: a single outline 2.5S tall.
QList<QPoint> AtoNMark1Outline(int32_t x, int32_t y, int32_t size);
// Two bands: lower (y to y - 1.5S), then upper (to y - 2.5S).
std::array<QList<QPoint>, 2> AtoNMark2Bands(int32_t x, int32_t y, int32_t size);
// Three bands S tall, in drawing order: middle, bottom, top.
std::array<QList<QPoint>, 3> AtoNMark3Bands(int32_t x, int32_t y, int32_t size);

} // namespace velmora
