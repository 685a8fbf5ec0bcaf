#pragma once
// One switch for the repaint's short cuts: the chart image scaled tile by tile as tiles come
// into view, and small symbols and labels stamped from images drawn once per look. Both only
// change how a picture is made, never what it shows, so they are on unless a test or a figure
// turns them off to draw the same picture the straightforward way and compare.
//
// No cache has an invalidation hook: every cached picture is keyed by everything its drawing
// reads, so a changed setting, zoom, text or colour simply misses and is drawn afresh.

namespace velmora {

bool PaintCachesOn();
void SetPaintCachesOn(bool on);

} // namespace velmora
