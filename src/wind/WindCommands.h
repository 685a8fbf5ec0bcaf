#pragma once
// Where the wind subsystem plugs into the main window: the wind at a place and time for the
// chart's route tools, and the openers of the wind windows.

#include <functional>

class QMainWindow;
class QWidget;

namespace velmora {

// Fills ChartWindowServices().GetWindAt and registers frmWind, frmGribImport, frmViewSmartMet and
// frmTrueAppWind. It connects no menu item: the main window owns the Wind menu and the toolbar's
// GRIB import, opens these windows by name and redraws the chart after them.
void InstallWindCommands(QMainWindow &chart);

// Opens the polar editor over `parent` for the selected set-up; the wind conditions window's
// "Edit Polar Plot" calls it, and does nothing while the polar editor has not filled it.
std::function<void(QWidget *parent)> &OpenPolarEditor();

} // namespace velmora
