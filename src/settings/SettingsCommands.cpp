/*
 * Registers the general settings window's modal opener and connects the mnuConfigProgram action to
 * open it, then redraw the chart.
 */
#include "settings/SettingsCommands.h"

#include "core/ChartServices.h"
#include "records/ChartWindowHooks.h"
#include "records/ModalWindowOpener.h"
#include "settings/frmConfigureWrecks.h"

#include <QAction>
#include <QMainWindow>

namespace velmora {

void InstallSettingsCommands(QMainWindow &chart)
{
    RegisterWindow(QStringLiteral("frmConfigureWrecks"), ModalOpener<frmConfigureWrecks>(chart));
    // A main window that lacks this action gets only the registration.
    if (auto *item = chart.findChild<QAction *>(QStringLiteral("mnuConfigProgram"))) {
        QObject::connect(item, &QAction::triggered, &chart, [] {
            OpenWindow(QStringLiteral("frmConfigureWrecks"));
            // The settings change how nearly every layer is drawn.
            Chart().RefreshChart();
        });
    }
}

} // namespace velmora
