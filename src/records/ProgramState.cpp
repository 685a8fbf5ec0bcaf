/*
 * Holds the run's single ProgramState, made on the first State call.
 */
#include "records/ProgramState.h"

namespace velmora {

ProgramState &State()
{
    static ProgramState state;
    return state;
}

} // namespace velmora
