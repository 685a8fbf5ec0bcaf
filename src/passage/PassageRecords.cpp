/*
 * Holds the single process-wide PassageState and gathers references to the program's records into
 * one PassageRecords.
 */
#include "passage/PassageRecords.h"

namespace velmora {

PassageState &Passage()
{
    static PassageState state;
    return state;
}

PassageRecords ProgramPassageRecords()
{
    return {RouteLegs(), CogTrack(), StreamSteps(), RouteResultText(), RouteHistoryText(), SingleLeg(),
            State(),     Configuration(), ChartWindow(), Wind(),       Passage()};
}

} // namespace velmora
