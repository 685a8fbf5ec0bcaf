#include "settings/SettingsCommands.h"

#include "core/ChartServices.h"
#include "records/ChartWindowHooks.h"
#include "settings/frmConfigureWrecks.h"

#include <QAction>
#include <QMainWindow>

namespace velmora {

void InstallSettingsCommands(QMainWindow &chart)
{
    ChartWindowServices().OpenWindow[QStringLiteral("frmConfigureWrecks")] = [&chart] {
        frmConfigureWrecks window(&chart);
        window.exec();
    };
    if (auto *item = chart.findChild<QAction *>(QStringLiteral("mnuConfigProgram"))) {
        QObject::connect(item, &QAction::triggered, &chart, [] {
            OpenWindow(QStringLiteral("frmConfigureWrecks"));
            // The settings change how nearly every layer is drawn.
            Chart().RefreshChart();
        });
    }
}

} // namespace velmora
