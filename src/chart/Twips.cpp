#include "chart/Twips.h"

#include "platform/Numeric.h"

#include <QGuiApplication>
#include <QScreen>

namespace velmora {

int32_t TwipsToPixels(int32_t twips, int32_t vertical)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? (vertical == 0 ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) : 96.0;
    return ToInt32(twips / 1440.0 * dpi);
}

int32_t GetTaskbarHeight()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    // Callers fit windows into the height the panel leaves; a panel down a side takes none.
    return screen->geometry().height() - screen->availableGeometry().height();
}

} // namespace velmora
