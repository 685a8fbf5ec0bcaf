#pragma once
// Where the passage calculation plugs into the main window: the openers of its windows and the
// Route menu's "Calculate &Dive Route Plan".

class QMainWindow;

namespace velmora {

// Registers frmcalcroute, frmRouteOptDeparture, frmCalcCOG, frmresults, frmroutehistory,
// frmCOGexport and frmDiverRoute with OpenWindow, and adds mnuDiverRoute to the Route menu after
// mnucalcrte: enabled and shown with it, refusing an empty route as it does.
void InstallPassageCommands(QMainWindow &chart);

} // namespace velmora
