/*
 * Connects the wind windows and the GRIB wind lookup to the main window. InstallWindCommands fills
 * the chart's GetWindAt hook with a lookup in the application data folder's work file, and
 * registers an opener for each wind window by name. OpenPolarEditor hands out one shared slot,
 * which the polar editor fills.
 */
#include "wind/WindCommands.h"

#include "records/ChartWindowHooks.h"
#include "records/ModalWindowOpener.h"
#include "records/ProgramState.h"
#include "wind/frmGribImport.h"
#include "wind/frmTrueAppWind.h"
#include "wind/frmViewSmartMet.h"
#include "wind/frmWind.h"
#include "wind/SmartMet.h"

#include <QMainWindow>
#include <QPointer>

namespace velmora {

std::function<void(QWidget *parent)> &OpenPolarEditor()
{
    // The slot starts empty and stays empty until something assigns to it.
    static std::function<void(QWidget *)> open;
    return open;
}

void InstallWindCommands(QMainWindow &chart)
{
    ChartWindowHooks &hooks = ChartWindowServices();
    hooks.GetWindAt = [](float lat, float lon, int16_t dayOfYear, int16_t year,
                         float timeOfDay) -> std::optional<WindAtPoint> {
        const WindAt wind = GetWindAt(State().AppDataFolder, lat, lon, dayOfYear, year, timeOfDay);
        // A point farther than the coverage distance, or an unreadable file, reaches the chart as
        // no wind at all.
        if (!wind.found)
            return std::nullopt;
        return WindAtPoint{wind.speed, wind.direction};
    };

    // The main window's Wind menu and toolbar ask for these by name and redraw afterwards.
    QWidget &parent = chart;
    RegisterWindow(QStringLiteral("frmWind"), ModalOpener<frmWind>(parent));
    RegisterWindow(QStringLiteral("frmGribImport"), ModalOpener<frmGribImport>(parent));
    // This window needs the data folder, so it is built here directly. The QPointer becomes null
    // if the chart is destroyed first, and the dialog then opens without a parent.
    RegisterWindow(QStringLiteral("frmViewSmartMet"), [window = QPointer<QWidget>(&parent)] {
        frmViewSmartMet view(State().AppDataFolder, window);
        view.exec();
    });
    RegisterWindow(QStringLiteral("frmTrueAppWind"), ModalOpener<frmTrueAppWind>(parent));
}

} // namespace velmora
