#pragma once
// Where the tidal streams plug into the main window: the reference-port state update, the
// diamond-file keys, the display pass and the stream-text writer as the window's hooks, the
// three windows the window opens by name (frmDiaInfo, frmCalcMOB, frmEditDiamond), and the
// stream layers of the chart's repaint. It connects no menu item: the main window's items and
// keys ask for these windows by name.

class QMainWindow;
class QWidget;

namespace velmora {

void InstallStreamsCommands(QMainWindow &chart);

// Opens the diamond editor modally over `parent`; the disclaimer window's hidden "Tidal
// Diamonds" item calls it too.
void OpenDiamondEditor(QWidget *parent);

} // namespace velmora
