/*
 * Keeps the repaint short-cut switch in one atomic flag, read and written with relaxed ordering.
 */
#include "chart/PaintCaches.h"

#include <atomic>

namespace velmora {

namespace {
// Starts on, so the short cuts apply until SetPaintCachesOn(false) is called.
std::atomic<bool> g_on{true};
} // namespace

bool PaintCachesOn() { return g_on.load(std::memory_order_relaxed); }

void SetPaintCachesOn(bool on) { g_on.store(on, std::memory_order_relaxed); }

} // namespace velmora
