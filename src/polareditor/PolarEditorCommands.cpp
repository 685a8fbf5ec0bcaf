/*
 * Fills OpenPolarEditor() with a lambda that runs frmEditPlot modally on Polars(), over the parent
 * it is handed.
 */
#include "polareditor/PolarEditorCommands.h"

#include "polareditor/frmEditPlot.h"
#include "wind/PolarDatabase.h"
#include "wind/WindCommands.h"

#include <QMainWindow>

namespace velmora {

void InstallPolarEditorCommands(QMainWindow &)
{
    OpenPolarEditor() = [](QWidget *parent) {
        frmEditPlot editor(Polars(), parent);
        editor.exec();
    };
}

} // namespace velmora
