#pragma once
// Where the wind subsystem plugs into the main window: the wind at a place and time for the
// chart's route tools, the openers of the wind windows, and the Wind menu's items that open them.

#include <functional>

class QMainWindow;
class QWidget;

namespace velmora {

// Fills ChartWindowServices().GetWindAt, registers frmWind, frmGribImport, frmViewSmartMet and
// frmTrueAppWind with OpenWindow, and connects mnuWindEnter, mnuWindGribImport, mnuViewSmartMet
// and mnuWindTrueApp. The GRIB import window's opener redraws the chart when it has closed.
void InstallWindCommands(QMainWindow &chart);

// Opens the polar editor over `parent` for the selected set-up; the wind conditions window's
// "Edit Polar Plot" calls it, and does nothing while the polar editor has not filled it.
std::function<void(QWidget *parent)> &OpenPolarEditor();

} // namespace velmora
