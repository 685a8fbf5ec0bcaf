/*
 * Registers the openers of the passage windows and adds the dive route menu item.
 * InstallPassageCommands binds each window name to a function that opens that window under the
 * main window. AddDiverRouteItem places mnuDiverRoute after mnucalcrte and keeps it in step with
 * that item through its changed signal.
 */
#include "passage/InstallPassageCommands.h"

#include "core/ChartServices.h"
#include "passage/frmCalcCOG.h"
#include "passage/frmCOGexport.h"
#include "passage/frmDiverRoute.h"
#include "passage/frmresults.h"
#include "passage/frmroutehistory.h"
#include "passage/frmRouteOptDeparture.h"
#include "passage/PassageWindowSupport.h"
#include "platform/WindowSupport.h"
#include "records/ChartWindowHooks.h"
#include "records/ModalWindowOpener.h"
#include "records/RouteModel.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace velmora {

namespace {

// The main window keeps a menu item's Enabled switch beside the action, as a hidden item reports
// itself disabled.
const char *const kEnabledSwitch = "velmoraEnabled";

void AddDiverRouteItem(QMainWindow &chart)
{
    QAction *calculate = chart.findChild<QAction *>(QStringLiteral("mnucalcrte"));
    auto *routeMenu = chart.findChild<QMenu *>(QStringLiteral("mnuRoute"));
    // Nothing is added without the route item and its menu. A second call finds mnuDiverRoute
    // already present and adds no duplicate.
    if (!calculate || !routeMenu || chart.findChild<QAction *>(QStringLiteral("mnuDiverRoute")))
        return;
    const QList<QAction *> items = routeMenu->actions();
    const qsizetype at = items.indexOf(calculate);
    // The item goes just after mnucalcrte. When that item is last in the menu, or missing from it,
    // insertAction with a null action appends the new item at the end.
    QAction *before = at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;
    auto *diver = new QAction(QStringLiteral("Calculate &Dive Route Plan"), routeMenu);
    diver->setObjectName(QStringLiteral("mnuDiverRoute"));
    routeMenu->insertAction(before, diver);

    const auto follow = [calculate, diver] {
        diver->setVisible(calculate->isVisible());
        // The stored Enabled switch is copied when it is set; otherwise the route item's current
        // enabled state is used in its place.
        const QVariant enabled = calculate->property(kEnabledSwitch);
        diver->setProperty(kEnabledSwitch, enabled.isValid() ? enabled.toBool() : calculate->isEnabled());
        diver->setEnabled(calculate->isEnabled());
    };
    follow();
    // follow reruns on every change of the route item, so visibility and enabling keep following
    // it.
    QObject::connect(calculate, &QAction::changed, diver, follow);
    QObject::connect(diver, &QAction::triggered, &chart, [] {
        // Refuses an empty route before the window opens, as the calculate item does, and turns
        // route dragging off before opening.
        if (!CheckRouteToCalculate(RouteLegs()))
            return;
        State().RouteDragOn = 0;
        OpenWindow(QStringLiteral("frmDiverRoute"));
    });
}

} // namespace

void InstallPassageCommands(QMainWindow &chart)
{
    QWidget *parent = &chart;
    RegisterWindow(QStringLiteral("frmcalcroute"), [parent] { RunRouteCalculationWindow(parent); });
    RegisterWindow(QStringLiteral("frmRouteOptDeparture"), [parent] { RunDepartureOptimisationWindow(parent); });
    RegisterWindow(QStringLiteral("frmCalcCOG"), [parent] { RunCourseOverGroundWindow(parent); });
    RegisterWindow(QStringLiteral("frmDiverRoute"), [parent] { RunDiverRouteWindow(parent); });
    RegisterWindow(QStringLiteral("frmresults"), ModalOpener<frmresults>(chart));
    RegisterWindow(QStringLiteral("frmroutehistory"), ModalOpener<frmroutehistory>(chart));
    // The export window is built anew on each opening, centred and run modally.
    RegisterWindow(QStringLiteral("frmCOGexport"), [parent] {
        frmCOGexport window(parent);
        CentreOnScreen(&window);
        window.exec();
    });
    AddDiverRouteItem(chart);
}

} // namespace velmora
