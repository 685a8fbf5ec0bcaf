/*
 * Defines the wind log category and the one program-wide wind state.
 */
#include "wind/WindState.h"

#include "wind/WindLog.h"

namespace velmora {

Q_LOGGING_CATEGORY(lcWind, "velmora.wind")

WindState &Wind()
{
    static WindState state;
    return state;
}

} // namespace velmora
