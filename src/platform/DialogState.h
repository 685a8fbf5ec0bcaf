#pragma once
// What Qt's own dialogs remember between runs: the file dialog's history, last folder, view and
// side bar, and the colour dialog's custom colours. Qt keeps them in its per-user settings
// ("QtProject.conf", organisation "QtProject"), by default in the user's standard configuration
// folder, which a run on a configuration folder of its own (--config) must not touch. The start
// points those settings at the configuration folder in use, so every dialog of the run, whoever
// opens it, keeps its state beside the program's settings store.

#include <QString>

namespace velmora {

// Points Qt's per-user settings, in every format, at the configuration folder's "VelmoraFiles"
// (beside the settings store, under the same lock) for the rest of the run. Call it before any
// dialog opens: the colour dialog reads its custom colours once.
void KeepDialogStateIn(const QString &appDataFolder);

} // namespace velmora
