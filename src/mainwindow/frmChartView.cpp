// What the chart shows and how big: the zoom commands of the popup and the Zoom group, the layer
// switches of the View menu and group (written through to the settings file), the thumbnail, the
// toolbar strip, and the night and normal views with the chart's brightness.

#include "mainwindow/frmChart.h"
#include "mainwindow/frmChartSupport.h"

#include "chart/ChartEngine.h"
#include "chart/ChartThumbnail.h"
#include "chart/ChartView.h"
#include "chart/GeoTiffChartDeclares.h"
#include "mainwindow/ChartWindowModel.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/WindSettingsRecord.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace velmora {

using namespace chartwindow;

// ---------------------------------------------------------------- zoom

void frmChart::mnuPUZoomIn_Click()
{
    // Zoom in starts from the zoom last stored, zoom out from the view's own: after a zoom box
    // the two differ.
    ProgramState &state = State();
    state.ChartZoom = ZoomInStep(state.ChartZoom);
    m_view->SetZoomPercent(state.ChartZoom * 100.0f);
    RefreshChart();
}

void frmChart::mnuPUZoomOut_Click()
{
    ProgramState &state = State();
    state.ChartZoom = Single(m_view->Zoom());
    state.ChartZoom = ZoomOutButtonStep(state.ChartZoom);
    m_view->SetZoomPercent(state.ChartZoom * 100.0f);
    RefreshChart();
}

void frmChart::mnuPUZoomRect_Click()
{
    ProgramState &state = State();
    if (!MenuChecked(QStringLiteral("mnuPUZoomRect"))) {
        state.ZoomRectMode = -1;
        SetMenuChecked(QStringLiteral("mnuPUZoomRect"), true);
        m_view->SetMouseMode(ChartView::MouseMode::AreaSelection);
    } else {
        state.ZoomRectMode = 0;
        SetMenuChecked(QStringLiteral("mnuPUZoomRect"), false);
        m_view->SetMouseMode(ChartView::MouseMode::Pan);
        m_view->EndSelection();
    }
}

void frmChart::mnuPUZoomtoWidth_Click()
{
    m_view->SetZoomMode(ChartView::ZoomMode::FitWidth);
    State().ChartZoom = Single(m_view->Zoom());
}

void frmChart::mnuPUZoomToHeight_Click()
{
    m_view->SetZoomMode(ChartView::ZoomMode::FitHeight);
    State().ChartZoom = Single(m_view->Zoom());
}

void frmChart::mnuPUZoomToChart_Click()
{
    // In touch input the switch starts from the touch cursor's position.
    if (Configuration().MouseAttached == 0 && !CheckChartCalibration())
        return;
    m_engine->ZoomToChart();
}

void frmChart::mnuPUZoomNextScale_Click()
{
    m_engine->NextScaleChart();
}

void frmChart::mnuPUPrevChart_Click()
{
    m_engine->PreviousChart();
}

void frmChart::mnuZoom10_Click()
{
    // "100% View (Full Scale)": the image pixel for pixel.
    m_view->SetZoomPercent(100);
    State().ChartZoom = Single(m_view->Zoom());
    RefreshChart();
}

void frmChart::PreviousChartKeepingCursor()
{
    // The touch cursor stays on the same stretch of sea across the change of chart.
    if (!CheckChartCalibration())
        return;
    ConfigurationRecord &config = Configuration();
    float lon = 0;
    float lat = 0;
    coordsFromPixels(config.CursorX, config.CursorY, lon, lat);
    m_engine->PreviousChart();
    const QPoint client = m_view->ImageToViewer(QPoint(LonToX(lon), LatToY(lat)));
    config.CursorX = client.x();
    config.CursorY = client.y();
    RefreshChart();
}

// ---------------------------------------------------------------- layer switches

bool frmChart::StoreSwitch(const std::function<void(ConfigurationRecord &)> &change, bool windSettingsFirst)
{
    // The change goes into memory only once the file holds it, so a failed write leaves the
    // setting, its tick and its picture as they were.
    QString error;
    ConfigurationRecord copy = Configuration();
    const bool stored = (!windSettingsFirst || SaveWindSettings(m_folders.appDataFolder, WindSettings(), &error))
                        && SaveConfigurationReread(m_folders.appDataFolder, copy, change, &error);
    if (!stored) {
        Messages::Show(QStringLiteral("An error occurred nothing was saved ") + error);
        return false;
    }
    Configuration() = copy;
    return true;
}

void frmChart::MenuSwitch(const QString &item, const std::function<void(ConfigurationRecord &, bool on)> &store,
                          bool windSettingsFirst)
{
    const bool on = !MenuChecked(item);
    if (StoreSwitch([&](ConfigurationRecord &record) { store(record, on); }, windSettingsFirst))
        SetMenuChecked(item, on);
    RefreshChart();
}

void frmChart::mnuShowTidalStreams_Click()
{
    MenuSwitch(QStringLiteral("mnuShowTidalStreams"),
               [](ConfigurationRecord &r, bool on) { r.ShowTidalStreams = on ? 1.0f : 0.0f; }, false);
}

void frmChart::mnushowTideHeights_Click()
{
    MenuSwitch(QStringLiteral("mnushowTideHeights"),
               [](ConfigurationRecord &r, bool on) { r.ShowTidePorts = on ? -1 : 0; }, false);
}

void frmChart::mnuShowWaypoints_Click()
{
    MenuSwitch(QStringLiteral("mnuShowWaypoints"),
               [](ConfigurationRecord &r, bool on) { r.ShowWaypoints = on ? 1.0f : 0.0f; }, false);
}

void frmChart::mnuViewChartBoundaries_Click()
{
    MenuSwitch(QStringLiteral("mnuViewChartBoundaries"),
               [](ConfigurationRecord &r, bool on) { r.ShowChartBoundaries = on ? -1 : 0; }, false);
}

void frmChart::mnuWindDisplay_Click()
{
    MenuSwitch(QStringLiteral("mnuWindDisplay"), [](ConfigurationRecord &r, bool on) { r.ShowWindGrid = on ? -1 : 0; },
               true);
}

void frmChart::mnuDisplayWindOverRoute_Click()
{
    MenuSwitch(QStringLiteral("mnuDisplayWindOverRoute"),
               [](ConfigurationRecord &r, bool on) { r.ShowWindOnRoute = on ? -1 : 0; }, true);
}

void frmChart::mnuViewVectors_Click()
{
    const bool on = !MenuChecked(QStringLiteral("mnuViewVectors"));
    const int16_t value = on ? -1 : 0;
    if (StoreSwitch([value](ConfigurationRecord &r) { r.ShowConstructionVectors = value; })) {
        SetMenuChecked(QStringLiteral("mnuViewVectors"), on);
        State().ConstructionVectorsShown = value;
    }
    RefreshChart();
}

void frmChart::ToggleStoredLayer(int16_t ConfigurationRecord::*layer, const QString &tickItem)
{
    // Decided by the stored switch, not by a tick: the wrecks tick also stood for obstructions
    // at load, and the other two layers have none.
    const int16_t value = Configuration().*layer == -1 ? 0 : -1;
    if (StoreSwitch([layer, value](ConfigurationRecord &r) { r.*layer = value; }) && !tickItem.isEmpty())
        SetMenuChecked(tickItem, value == -1);
    RefreshChart();
}

void frmChart::ToggleWrecksShown()
{
    ToggleStoredLayer(&ConfigurationRecord::ShowWrecks, QStringLiteral("mnuViewWrecksShow"));
}

void frmChart::ToggleObstructionsShown()
{
    ToggleStoredLayer(&ConfigurationRecord::ShowObstructions, QString());
}

void frmChart::ToggleDiveSitesShown()
{
    ToggleStoredLayer(&ConfigurationRecord::ShowDiveSites, QString());
}

void frmChart::mnuThumbShow_Click()
{
    const bool show = !MenuChecked(QStringLiteral("mnuThumbShow"));
    SetMenuChecked(QStringLiteral("mnuThumbShow"), show);
    m_thumbnail->setVisible(show);
    RefreshChart();
}

void frmChart::mnuShowToolBar_Click()
{
    const bool show = Configuration().ShowToolbar == 0;
    const int16_t value = show ? -1 : 0;
    if (StoreSwitch([value](ConfigurationRecord &r) { r.ShowToolbar = value; })) {
        SetMenuChecked(QStringLiteral("mnuShowToolBar"), show);
        m_strip->setVisible(show);
        m_showToolbar->setVisible(!show);
        Form_Resize();
    }
    UpdateStatusBar();
}

// ---------------------------------------------------------------- brightness and colours

void frmChart::SetViewColours(bool night)
{
    const QColor background = night ? QColor(0, 0, 0) : QColor(223, 234, 255);
    const QColor text = night ? QColor(0, 255, 0) : QColor(0, 0, 0);
    for (const char *name : {"Picture1", "cmbRoute", "lblGPS", "lblMOB"}) {
        if (auto *control = findChild<QWidget *>(QLatin1String(name))) {
            QPalette palette = control->palette();
            for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
                palette.setColor(role, background);
            for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                palette.setColor(role, text);
            control->setAutoFillBackground(true);
            control->setPalette(palette);
        }
    }
}

void frmChart::mnuViewNight_Click()
{
    SetViewColours(true);
    if (m_brightnessLevel > 10) {
        m_brightnessLevel -= 10;
        m_view->AdjustBrightness(-10);
    }
    RefreshChart();
}

void frmChart::mnuIncreaseIntensity_Click()
{
    if (m_brightnessLevel < 100) {
        m_brightnessLevel += 10;
        m_view->AdjustBrightness(10);
    }
    RefreshChart();
}

void frmChart::mnuViewNormal_Click()
{
    SetViewColours(false);
    if (m_brightnessLevel < 100) {
        m_view->AdjustBrightness(100 - m_brightnessLevel);
        m_brightnessLevel = 100;
    }
    RefreshChart();
}

} // namespace velmora
