#pragma once
// Where the polar editor plugs in: the wind conditions window's "Edit Polar Plot" opens it.

class QMainWindow;

namespace velmora {

// Fills OpenPolarEditor() (wind/WindCommands.h) with the opener of frmEditPlot over the wind
// window, on the polar database and set-up that window holds open. The main window itself has
// no command of the editor.
void InstallPolarEditorCommands(QMainWindow &chart);

} // namespace velmora
