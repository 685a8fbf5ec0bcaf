#pragma once
// Screen measures: twips (1/1440 inch) to pixels at the screen's logical resolution, and the
// height of the desktop's task bar (panel).

#include <cstdint>

namespace velmora {

// twips / 1440 * the screen's logical pixels per inch, horizontally when `vertical` is 0,
// vertically otherwise; rounded half to even. The resolution is asked for on every call.
int32_t TwipsToPixels(int32_t twips, int32_t vertical);

// The height the desktop's panels take from the screen (screen height less available height);
// 0 when none is reserved or the panel stands down a side.
int32_t GetTaskbarHeight();

} // namespace velmora
