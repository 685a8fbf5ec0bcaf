// Menu commands that hand the user over to another window, a help document or one short
// action. Windows of later subsystems are opened by name through OpenWindow, as their owners
// registered them (a name nobody registered is logged and passed over); the window's own checks
// come first and its own steps after.

#include "mainwindow/frmChart.h"
#include "mainwindow/frmChartSupport.h"

#include "chart/ChartEngine.h"
#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "chart/frmLoadChart.h"
#include "chart/ReadDataBases.h"
#include "core/Calendar.h"
#include "core/frmAbout.h"
#include "core/frmQuickInstructions.h"
#include "mainwindow/ChartDetails.h"
#include "mainwindow/ChartWindowModel.h"
#include "mainwindow/frmPDFReader.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/Printer.h"
#include "records/CalculationRecords.h"
#include "records/ConfigurationRecord.h"
#include "records/Diamond.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/StartupValues.h"
#include "routefiles/KmlExport.h"
#include "routefiles/RouteFileNames.h"
#include "routefiles/WaypointFile.h"
#include "tides/RefPortCurves.h"

namespace velmora {

using namespace chartwindow;

void frmChart::OpenAndFollow(const QString &window, int after)
{
    const int16_t windSource = Configuration().UserEnteredWind;
    OpenWindow(window);
    if (after & AfterWindSource)
        FollowWindSource(windSource);
    if (after & AfterRefresh)
        RefreshChart();
    if (after & AfterStatusBar)
        UpdateStatusBar();
}

void frmChart::mnuSelectChartVisually_Click()
{
    const ProgramState &state = State();
    const bool portsOpen = On(state.GPSPortOpen) || On(state.AISPortOpen);
    if (portsOpen)
        SetTimerEnabled(ChartTimer::CommsTimer, false);
    // The catalogue and the reload after it read the area database as one: a file that cannot be
    // used is said once in the visit.
    const AreaDatabaseVisit areaVisit;
    const ConfigurationRecord inUse = Configuration();
    const ChartRecord chartInUse = CurrentChart();
    bool chartChosen = false;
    {
        // OK keeps the chosen chart in the settings; Cancel puts them back as they were.
        frmLoadChart catalogue(this);
        catalogue.exec();
        chartChosen = catalogue.OkPressed();
    }
    // Another chart is shown before its area is read. One that cannot be shown (its image
    // unreadable, or no calibration of it in the area's catalogue) is not taken: the chart in use
    // and its settings are put back as Cancel puts them, and the user hears why. Otherwise the
    // image on show would be placed by another chart's calibration.
    bool drawn = false;
    if (chartChosen && (CurrentChart() != chartInUse || Configuration().ChartPath != inUse.ChartPath)) {
        Step([&] { drawn = m_engine->DrawChart(false); });
        if (!drawn) {
            const QString why = HasCalibration(CurrentChart()) ? m_view->LoadFailure() : kNoCalibration;
            Messages::Show(ChartErrorText(why) + QStringLiteral("\r\n\r\nThe chart in use stays as it was."), kTitle);
            Configuration() = inUse;
            CurrentChart() = chartInUse;
        }
    }
    // Stored, reloaded and redrawn whether or not a chart was chosen. Only the fields the
    // catalogue sets are stored; the rest of the file stays as it is.
    const ConfigurationRecord chosen = Configuration();
    QString error;
    if (!SaveConfigurationCopy(
            m_folders.appDataFolder, Configuration(),
            [&](ConfigurationRecord &r) {
                r.SeaAreaName = chosen.SeaAreaName;
                r.StreamAreaName = chosen.StreamAreaName;
                r.ChartPath = chosen.ChartPath;
                r.ChartFileName = chosen.ChartFileName;
            },
            &error))
        Messages::Show(QStringLiteral("An error occurred nothing was saved ") + error);
    UpdateStatusBar();
    Step([] { ReadChartsTable(); });
    Step([] { ReadDiamondsTable(); });
    Step([] { ListDiamondRefPorts(); });
    Step([&] { InitialiseTides(m_folders.programFolder, RefPortList()); });
    if (const auto &update = ChartWindowServices().UpdateRefPortStates)
        update(On(state.TimeSetByUser), state.SelectedTimeOfDay);
    Step([] { LoadWrecksForDisplay(); });
    if (!drawn)
        DrawChart();
    m_view->setCursor(Qt::CrossCursor);
    m_view->SetZoomMode(ChartView::ZoomMode::FitHeight);
    State().ChartZoom = Single(m_view->Zoom());
    if (portsOpen)
        SetTimerEnabled(ChartTimer::CommsTimer, true);
}

void frmChart::mnuSelectPrinter_Click()
{
    // The choice is this program's own; the system's default printer is left alone.
    Printer::ChoosePrinter(this);
}

void frmChart::mnucalcrte_Click()
{
    if (!CheckRouteToCalculate(RouteLegs()))
        return;
    State().RouteDragOn = 0;
    OpenAndFollow(QStringLiteral("frmcalcroute"), AfterRefresh);
}

void frmChart::mnuFileCOGExport_Click()
{
    if (RouteResultText().size() - 1 <= 0) {
        Messages::Show(QStringLiteral("Nothing to export, calculate a route before exporting results."));
        return;
    }
    OpenWindow(QStringLiteral("frmCOGexport"));
}

void frmChart::mnuCOGToGoogle_Click()
{
    if (RouteResultText().size() - 1 < 1) {
        Messages::Show(QStringLiteral("Nothing to export, calculate a route before exporting the Course Over Ground"));
        return;
    }
    const QDate today = PresentTime().date();
    const QString proposed = QStringLiteral("COG ") + FormatWhole(today.day(), 2) + QLatin1Char(' ')
                             + MonthAbbreviation(today.month()) + QLatin1Char(' ') + QString::number(today.year());
    const std::optional<QString> name = Messages::Input(QStringLiteral("Enter a Destination File Name"),
                                                        QStringLiteral("Export Current Route to a Google Earth File"),
                                                        proposed);
    if (!name || name->isEmpty())
        return;
    const QString folder = Startup().DataFolder + QStringLiteral("/VelmoraFiles/");
    // The name may only name a file in the export folder.
    const bool written = IsBareFileName(*name)
                         && ExportCOGToKML(*name, folder, RouteLegs(), CogTrack(), Configuration().VesselSpeed);
    if (written)
        Messages::Show(*name + QStringLiteral(".kml") + QStringLiteral(" written to") + QStringLiteral("\r\n")
                       + Startup().DataFolder + QStringLiteral("/VelmoraFiles/Google Earth"));
    else
        Messages::Show(QStringLiteral("An error occurred, nothing written"));
}

void frmChart::mnuLastRouteResults_Click()
{
    if (RouteResultText().size() - 1 <= 5) {
        Messages::Show(QStringLiteral("No Results to display"));
        return;
    }
    OpenWindow(QStringLiteral("frmresults"));
}

void frmChart::mnuUserEntered_Click()
{
    if (!StoreSwitch([](ConfigurationRecord &r) { r.UserEnteredWind = -1; }))
        return;
    SetMenuChecked(QStringLiteral("mnuUserEntered"), true);
    SetMenuChecked(QStringLiteral("mnuSmartMet"), false);
    const EnteredWind wind = CurrentEnteredWind();
    FillRouteWinds(WindSource::Entered, State(), ChartWindow(), RouteLegs(), wind.speed, wind.direction);
    RefreshChart();
}

void frmChart::mnuGoToWaypoint_Click()
{
    // Asked before the list opens: a waypoint chosen could not be found on the chart.
    if (!CheckChartCalibration())
        return;
    ProgramState &state = State();
    state.GoToPosition = {90.0f, 0.0f};
    OpenWindow(QStringLiteral("frmWayFileLocate"));
    if (state.GoToPosition.Lat < 90.0f)
        LocatePoint(state.GoToPosition.Lat, state.GoToPosition.Lon);
}

void frmChart::mnuwayedit_Click()
{
    // Route creation again: the tick and the status bar say so.
    ChartWindow().MouseMode = MouseModeRouteCreation;
    SetMenuChecked(QStringLiteral("mnuWayMouse"), false);
    UpdateStatusBar();
    OpenWindow(QStringLiteral("frmWayPointEdit"));
    Step([] { LoadWaypointFile(); });
    RefreshChart();
}

void frmChart::mnuWayMouse_Click()
{
    const bool on = !MenuChecked(QStringLiteral("mnuWayMouse"));
    SetMenuChecked(QStringLiteral("mnuWayMouse"), on);
    ChartWindow().MouseMode = on ? MouseModeWaypointEntry : MouseModeRouteCreation;
    UpdateStatusBar();
}

void frmChart::mnuMouseWayPoint_Click()
{
    const bool on = !MenuChecked(QStringLiteral("mnuMouseWayPoint"));
    SetMenuChecked(QStringLiteral("mnuMouseWayPoint"), on);
    State().RouteByClickOn = on ? -1 : 0;
}

void frmChart::mnuremovehistplot_Click()
{
    ProgramState &state = State();
    state.HistoricalPlotMode = 0;
    state.TrackFilePath.clear();
    state.TrackPlotOn = 0;
    RefreshChart();
}

void frmChart::ShowHelpDocument(const QString &document)
{
    // The manual stands beside the chart, not in front of it: the chart window steps aside.
    showMinimized();
    State().HelpDocumentName = document;
    frmPDFReader::ShowHelpDocument(m_folders.programFolder);
}

void frmChart::mnuQuickHelp_Click()
{
    frmQuickInstructions window(this);
    window.exec();
}

void frmChart::mnuAbout_Click()
{
    frmAbout window(this);
    window.exec();
}

} // namespace velmora
