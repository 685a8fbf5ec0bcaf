#pragma once
// Where the tide window plugs into the chart window: its opener under the name
// "frmVelmoraTides", which the chart's tide-heights menu and its point details (for a port
// picked on the chart, State().TidesAtCursor) run through OpenWindow. It connects no menu item.

class QMainWindow;

namespace velmora {

void InstallTideWindowCommands(QMainWindow &chart);

} // namespace velmora
