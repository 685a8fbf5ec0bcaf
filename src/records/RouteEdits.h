#pragma once
// The route edits that several windows make on the route of the chart: the main window's
// mouse and menu edits, and the passage windows' reversal.

#include "records/ProgramState.h"
#include "records/RouteModel.h"

#include <QList>

namespace velmora {

// Every edit of the route ends here: each leg's destination becomes the next point (position
// and name) and the last point has none (0, 0, no name), so no leg leads to a point that was
// removed or moved.
void RelinkRoute(QList<RouteLeg> &legs);

// Reverses the route. Each leg keeps its own speed and settings, so the reversed leg from B to
// A sails as the leg from A to B did; each stop stays at its waypoint; reversing twice gives the
// route back. Results of the last calculation no longer apply.
void ReverseRoute(QList<RouteLeg> &legs, ProgramState &state);

} // namespace velmora
