#pragma once
// Connects the AIS subsystem to the main window: its chart layer, its two windows, the chart's
// AIS keys and double-click, the label lblMOB's double-click and the AIS menu items it owns
// ("mnuAISTargetList", the hidden "mnuDecode21").

class QMainWindow;

namespace velmora {

void InstallAisCommands(QMainWindow &chart);

} // namespace velmora
