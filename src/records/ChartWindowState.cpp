/*
 * The single chart-window record is a function-local static, made on first use.
 */
#include "records/ChartWindowState.h"

namespace velmora {

ChartWindowState &ChartWindow()
{
    static ChartWindowState state;
    return state;
}

} // namespace velmora
