#include "tidewindow/TideWindowCommands.h"

#include "records/ChartWindowHooks.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"
#include "tidewindow/frmVelmoraTides.h"

#include <QMainWindow>

namespace velmora {

void InstallTideWindowCommands(QMainWindow &chart)
{
    RegisterWindow(QStringLiteral("frmVelmoraTides"), [&chart] {
        frmVelmoraTides window(Startup().DataFolder, &chart);
        window.Form_Load();
        window.exec();
        // A port picked on the chart served this opening only.
        State().TidesAtCursor = -1;
    });
}

} // namespace velmora
