#pragma once
// Where the settings plug into the main window.

class QMainWindow;

namespace velmora {

// Registers the general settings window's opener ("frmConfigureWrecks") and connects the main
// window's "General Settings" item (mnuConfigProgram), which opens it modally and redraws the
// chart when it closes. The toolbar's settings button runs that item.
void InstallSettingsCommands(QMainWindow &chart);

} // namespace velmora
