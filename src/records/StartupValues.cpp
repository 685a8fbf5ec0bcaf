/*
 * Holds the one shared StartupValues, blank until the start-up fills it.
 */
#include "records/StartupValues.h"

namespace velmora {

StartupValues &Startup()
{
    static StartupValues values;
    return values;
}

} // namespace velmora
