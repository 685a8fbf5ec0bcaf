#include "wind/WindState.h"

namespace velmora {

WindState &Wind()
{
    static WindState state;
    return state;
}

} // namespace velmora
