#pragma once
// Plugs the wrecks and dive sites into the main window: the openers of the wreck details, wreck
// search and dive-site editor windows, the loading of the user's dive sites, and the source the
// chart's dive-site painter draws from. It connects no menu item: the main window's Wrecks menu,
// toolbar and popup ask for these windows by name.

class QMainWindow;

namespace velmora {

void InstallWrecksCommands(QMainWindow &chart);

} // namespace velmora
