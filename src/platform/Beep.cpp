/*
 * Sends every beep to one optional handler kept here; while none is set, the application's system
 * beep sounds instead.
 */
#include "platform/Beep.h"

#include <QApplication>
#include <utility>

namespace velmora::Beeps {

namespace {
Handler g_handler;
} // namespace

void Beep()
{
    if (g_handler)
        g_handler();
    else
        QApplication::beep();
}

Handler SetHandler(Handler handler) { return std::exchange(g_handler, std::move(handler)); }

} // namespace velmora::Beeps
