// What lies at the marked point (tide port, diamond, AIS target, wrecks), the GRIB wind commands
// of the Wind menu and the tidal stream export of the Tools menu.

#include "mainwindow/frmChart.h"
#include "mainwindow/frmChartSupport.h"

#include "chart/ReadDataBases.h"
#include "mainwindow/ChartDetails.h"
#include "mainwindow/ChartWindowModel.h"
#include "mainwindow/StreamExport.h"
#include "platform/Messages.h"
#include "platform/SettingsStore.h"
#include "records/ConfigurationRecord.h"
#include "records/Diamond.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/StartupValues.h"
#include "tides/HarmonicConstants.h"
#include "wrecks/WreckDetails.h"

#include <QApplication>
#include <QClipboard>
#include <QProgressDialog>

namespace velmora {

using namespace chartwindow;

namespace {

// The address the GRIB request goes to, kept in the settings store so it can follow the service.
const QString kGribSection = QStringLiteral("Wind");
// Read from the Wind section of the settings store when a store exists; the default below is used
// when there is no store or no stored value.
const QString kGribAddressKey = QStringLiteral("GribRequestAddress");
const QString kDefaultGribAddress = QStringLiteral("query@saildocs.com");

} // namespace

// ---------------------------------------------------------------- point details

bool frmChart::UseTouchCursorPoint()
{
    // With a mouse attached the mouse has set the marked point and it is used as it is; with touch
    // input the chart must be calibrated before the touch cursor's position replaces the marked
    // point.
    if (Configuration().MouseAttached != 0)
        return true;
    if (!CheckChartCalibration())
        return false;
    const QPointF touch = TouchCursorPosition();
    State().MarkedPoint = {float(touch.x()), float(touch.y())};
    return true;
}

bool frmChart::OpenPortDetails(float radius)
{
    ProgramState &state = State();
    const QString file = ConfiguredAreaFilePath(m_folders.programFolder, Configuration().TidePortsFileName.text());
    // NearestPortRecord gives 0 when no port lies within the radius. TidesAtCursor is set to the
    // port only while the tides window is open and goes back to -1 on both paths.
    const int port = NearestPortRecord(file, state.MarkedPoint.Lat, state.MarkedPoint.Lon, radius);
    state.TidesAtCursor = -1;
    if (port == 0)
        return false;
    state.TidesAtCursor = int16_t(port);
    OpenWindow(QStringLiteral("frmVelmoraTides"));
    state.TidesAtCursor = -1;
    return true;
}

void frmChart::ShowTidalHeightAtCursor()
{
    if (Configuration().ShowTidePorts != -1 || !UseTouchCursorPoint())
        return;
    // The popup searches a fixed radius of 2.0; a double click uses the configured search circle
    // instead.
    OpenPortDetails(2.0f);
}

void frmChart::ShowTidalStreamAtCursor()
{
    // ShowTidalStreams is a float switch in which 1.0 means shown; any other value makes this
    // command do nothing.
    if (Configuration().ShowTidalStreams != 1.0f || !UseTouchCursorPoint())
        return;
    const ProgramState &state = State();
    if (DiamondWithin(Diamonds(), state.MarkedPoint.Lat, state.MarkedPoint.Lon, Configuration().SearchCircleRadius))
        OpenWindow(QStringLiteral("frmDiaInfo"));
}

void frmChart::ShowWreckAtCursor()
{
    ProgramState &state = State();
    const ConfigurationRecord &config = Configuration();
    // When wrecks are hidden the touch point is not taken, and the current marked point is
    // searched, with the flag telling ListWrecksAtPoint which case it is.
    const bool wrecksShown = config.ShowWrecks == -1;
    if (wrecksShown && !UseTouchCursorPoint())
        return;
    ListWrecksAtPoint(wrecksShown, state.MarkedPoint.Lat, state.MarkedPoint.Lon, config.WreckSearchRange, state);
    // The wreck window opens also with nothing in range: it then says so itself.
    OpenWindow(QStringLiteral("frmWreckInfo"));
}

void frmChart::oGdViewer_DblClick()
{
    // The mouse marked the point; the touch cursor plays no part here.
    const ProgramState &state = State();
    const ConfigurationRecord &config = Configuration();
    // Each check below can open its own window in turn at the same marked point: port, then
    // diamond, then AIS, then wrecks.
    if (config.ShowTidePorts == -1)
        OpenPortDetails(config.SearchCircleRadius);
    if (config.ShowTidalStreams == 1.0f
        && DiamondWithin(Diamonds(), state.MarkedPoint.Lat, state.MarkedPoint.Lon, config.SearchCircleRadius))
        OpenWindow(QStringLiteral("frmDiaInfo"));
    // AisKey gets 0 for the double click; the F2 to F6 keys pass their own key codes to the same
    // service.
    if (On(state.AISInputOn) || On(state.LogReplayOn)) {
        if (const auto &ais = ChartWindowServices().AisKey)
            ais(0);
        RefreshChart();
    }
    if (config.ShowWrecks == -1 || config.ShowObstructions == -1)
        ShowWreckAtCursor();
}

// ---------------------------------------------------------------- GRIB wind

void frmChart::mnuSailDocs_Click()
{
    QApplication::clipboard()->clear();
    // The request text for the current chart replaces whatever the clipboard held; the message
    // then says where to send it.
    QApplication::clipboard()->setText(GribRequestText(CurrentChart()));
    QString address = kDefaultGribAddress;
    // SettingsStore::Current may give null, and the default address is used then.
    if (const SettingsStore *store = SettingsStore::Current())
        address = store->GetSetting(kGribSection, kGribAddressKey, kDefaultGribAddress);
    Messages::Show(GribRequestInstructions(address));
}

void frmChart::mnuSmartMet_Click()
{
    // The tick before the change decides: unticked means the user is switching to GRIB. Source 0
    // stands for GRIB and -1 for entered wind, which matches the != -1 test in FollowWindSource.
    const bool toGrib = !MenuChecked(QStringLiteral("mnuSmartMet"));
    const int16_t source = toGrib ? 0 : -1;
    // If StoreSwitch fails nothing else changes: the menus and the route winds stay as they were.
    if (!StoreSwitch([source](ConfigurationRecord &r) { r.UserEnteredWind = source; }))
        return;
    SetMenuChecked(QStringLiteral("mnuSmartMet"), toGrib);
    SetMenuChecked(QStringLiteral("mnuUserEntered"), !toGrib);
    const EnteredWind wind = CurrentEnteredWind();
    FillRouteWinds(toGrib ? WindSource::Grib : WindSource::Entered, State(), ChartWindow(), RouteLegs(), wind.speed,
                   wind.direction);
    RefreshChart();
}

void frmChart::FollowWindSource(int16_t before)
{
    const ConfigurationRecord &config = Configuration();
    // Any stored value but -1 counts as GRIB, so the two source items always show opposite ticks.
    const bool toGrib = config.UserEnteredWind != -1;
    SetMenuChecked(QStringLiteral("mnuSmartMet"), toGrib);
    SetMenuChecked(QStringLiteral("mnuUserEntered"), !toGrib);
    SetMenuChecked(QStringLiteral("mnuWindDisplay"), config.ShowWindGrid == -1);
    // The menus are set every time, but route winds are filled again only when the stored source
    // differs from the before value passed in.
    if (config.UserEnteredWind == before)
        return;
    const EnteredWind wind = CurrentEnteredWind();
    FillRouteWinds(toGrib ? WindSource::Grib : WindSource::Entered, State(), ChartWindow(), RouteLegs(), wind.speed,
                   wind.direction);
}

// ---------------------------------------------------------------- stream export

void frmChart::mnuStreamstoCSV_Click()
{
    // One export at a time: the progress window lets other commands through while it runs.
    if (m_exportRunning)
        return;
    m_exportRunning = true;
    // The range is one step per hour of the exported days, and the progress callback reports the
    // steps done against it.
    QProgressDialog progress(QStringLiteral("Writing the tidal streams"), QStringLiteral("Stop"), 0,
                             kStreamExportDays * 24, this);
    progress.setObjectName(QStringLiteral("StreamExportProgress"));
    progress.setWindowModality(Qt::WindowModal);
    // As QProgressDialog's minimum duration works, the dialog appears only if the export runs
    // longer than 500 ms.
    progress.setMinimumDuration(500);
    StreamExportSteps steps;
    steps.showCaption = [this](const QString &caption) { setWindowTitle(caption); };
    steps.redraw = [this] { RefreshChart(); };
    // The callback moves the bar and returns false once Stop has been pressed; its second argument
    // is not used.
    steps.progress = [&progress](int done, int) {
        progress.setValue(done);
        return !progress.wasCanceled();
    };
    QString error;
    const StreamExportResult result =
        ExportTidalStreams(Startup().DataFolder, m_folders.programFolder, State(), steps, &error);
    // The bar is reset and the guard cleared only after the export returns. Any result other than
    // Finished or FolderFailed ends with no message.
    progress.reset();
    m_exportRunning = false;
    if (result == StreamExportResult::Finished)
        Messages::Show(QStringLiteral("End of routine"));
    else if (result == StreamExportResult::FolderFailed)
        Messages::Show(QStringLiteral("Error saving stream to text \r\n") + error);
}

} // namespace velmora
