#include "wind/WindCommands.h"

#include "core/ChartServices.h"
#include "records/ChartWindowHooks.h"
#include "records/ProgramState.h"
#include "wind/frmGribImport.h"
#include "wind/frmTrueAppWind.h"
#include "wind/frmViewSmartMet.h"
#include "wind/frmWind.h"
#include "wind/SmartMet.h"

#include <QAction>
#include <QMainWindow>

namespace velmora {

std::function<void(QWidget *parent)> &OpenPolarEditor()
{
    static std::function<void(QWidget *)> open;
    return open;
}

void InstallWindCommands(QMainWindow &chart)
{
    ChartWindowHooks &hooks = ChartWindowServices();
    hooks.GetWindAt = [](float lat, float lon, int16_t dayOfYear, int16_t year,
                         float timeOfDay) -> std::optional<WindAtPoint> {
        const WindAt wind = GetWindAt(State().AppDataFolder, lat, lon, dayOfYear, year, timeOfDay);
        if (!wind.found)
            return std::nullopt;
        return WindAtPoint{wind.speed, wind.direction};
    };

    QMainWindow *parent = &chart;
    hooks.OpenWindow[QStringLiteral("frmWind")] = [parent] {
        frmWind window(parent);
        window.exec();
    };
    hooks.OpenWindow[QStringLiteral("frmGribImport")] = [parent] {
        {
            frmGribImport window(parent);
            window.exec();
        }
        // The wind grid and the wind source may have changed.
        Chart().RefreshChart();
    };
    hooks.OpenWindow[QStringLiteral("frmViewSmartMet")] = [parent] {
        frmViewSmartMet window(State().AppDataFolder, parent);
        window.exec();
    };
    hooks.OpenWindow[QStringLiteral("frmTrueAppWind")] = [parent] {
        frmTrueAppWind window(parent);
        window.exec();
    };

    const std::pair<const char *, const char *> items[] = {{"mnuWindEnter", "frmWind"},
                                                           {"mnuWindGribImport", "frmGribImport"},
                                                           {"mnuViewSmartMet", "frmViewSmartMet"},
                                                           {"mnuWindTrueApp", "frmTrueAppWind"}};
    for (const auto &[item, window] : items) {
        if (QAction *action = chart.findChild<QAction *>(QLatin1String(item))) {
            const QString name = QLatin1String(window);
            QObject::connect(action, &QAction::triggered, &chart, [name] { OpenWindow(name); });
        }
    }
}

} // namespace velmora
