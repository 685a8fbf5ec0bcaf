#pragma once
// The AIS target layer of the chart's repaint pass and the symbols it draws: each target's
// symbol, its tracks and up to eight label lines below it, vessels in CPA alarm filled. The
// layer only reads the target table; the label switch a CPA alarm turns on is written after
// the pass (never inside a paint).
//
// Positions become client pixels through the pass's context; the symbols of vessels and
// aircraft cull themselves a little beyond the chart, tracks and labels are drawn only for
// targets strictly inside it. A target whose motion is not known (MotionKnown) gets neither
// a heading vector nor a predicted track.

#include "chart/ChartPainters.h"

#include <cstdint>
#include <optional>

class QPainter;

namespace velmora {

class ChartEngine;

// Fills the pass's AIS slot with DrawAISTargets.
void InstallAisPainter(ChartEngine &engine);

// The whole layer, once. A step that fails is logged and passed over; the pass goes on.
void DrawAISTargets(ChartPaintContext &context);

// Vessels drawn by DrawInAISBoat in this pass, counted only while debugging is on.
int32_t &AISTargetsDrawn();

// A vessel: filled (fill not 0) or outlined in `colour` (0x00BBGGRR), with its half-hour vector
// when `vectorFlag` is -1; a plain black circle when the configuration asks for no shapes.
// Without a course (not available) it is a plain circle in its colour, with no vector.
void DrawInAISBoat(ChartPaintContext &context, int16_t fill, int32_t colour, float lat, float lon,
                   std::optional<float> course, float speed, int16_t vectorFlag);
// A search-and-rescue aircraft, in red outline whatever `fill` says; its ring alone, with no
// vector, without a course.
void DrawInAIS_SAR(ChartPaintContext &context, int16_t fill, float lat, float lon, std::optional<float> course,
                   float speed, int16_t vectorFlag);

// Marks of aids to navigation at a client point: one colour, two bands, three bands (colour 1
// is the top band). `fill` not 0 fills the bands; S is the size, W the pen width.
void DrawAtoNMark1(QPainter &dc, int32_t x, int32_t y, int32_t colour, int16_t fill, int16_t size, int16_t width);
void DrawAtoNMark2(QPainter &dc, int32_t x, int32_t y, int32_t colour1, int32_t colour2, int16_t fill, int16_t size,
                   int16_t width);
void DrawAtoNMark3(QPainter &dc, int32_t x, int32_t y, int32_t colour1, int32_t colour2, int32_t colour3, int16_t fill,
                   int16_t size, int16_t width);
void DrawAtoNMark3B(QPainter &dc, int32_t x, int32_t y, int32_t colour1, int32_t colour2, int32_t colour3, int16_t fill,
                    int16_t size, int16_t width);

} // namespace velmora
