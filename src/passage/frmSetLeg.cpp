/*
 * Extends the shared leg set-up window for a single leg, adding a frame with two display check
 * boxes. The load copies the chart's route points 1 and 2 into the single leg, fills the boxes and
 * lists the data folder's .way files. The waypoint, GPS and wind handlers fill the start,
 * destination and speed boxes and pass the choice to the passage-record helpers. Calculate sends
 * every box text and check state to CalculateSingleLeg, and any outcome other than Refused marks
 * the window calculated and accepts it.
 */
#include "passage/frmSetLeg.h"

#include "passage/LegSetup.h"
#include "passage/PassageRecords.h"
#include "passage/PassageTexts.h"
#include "passage/SingleLegCalculation.h"
#include "platform/WindowSupport.h"
#include "records/StartupValues.h"
#include "wind/WindState.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

frmSetLeg::frmSetLeg(QWidget *parent)
    : LegSetupWindow(QStringLiteral("frmSetLeg"), QStringLiteral("Single Leg Set-up"), parent)
{
    Frame3 = new QGroupBox(QStringLiteral("Result Options"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    chkWaterTrack = new QCheckBox(QStringLiteral("Display Course Over Ground"), Frame3);
    chkWaterTrack->setObjectName(QStringLiteral("chkWaterTrack"));
    chkVectorsOn = new QCheckBox(QStringLiteral("Display Vector Plot"), Frame3);
    chkVectorsOn->setObjectName(QStringLiteral("chkVectorsOn"));
    auto *frame = new QVBoxLayout(Frame3);
    frame->addWidget(chkWaterTrack);
    frame->addWidget(chkVectorsOn);
    // Index 2 places the frame at that position in the base window's layout.
    m_layout->insertWidget(2, Frame3);
    Form_Load();
}

void frmSetLeg::Form_Load()
{
    const ProgramState &state = State();
    RouteLeg &leg = SingleLeg();
    const ChartWindowState &window = ChartWindow();
    // Indices 1 and 2 of the chart window's route-point arrays become the start and the
    // destination.
    leg.StartLat = window.RoutePointLat[1];
    leg.StartLon = window.RoutePointLon[1];
    leg.DestLat = window.RoutePointLat[2];
    leg.DestLon = window.RoutePointLon[2];
    // The result-options frame shows only when the configuration's UseTidalStreams is -1.
    Frame3->setVisible(Configuration().UseTidalStreams == -1);
    OpenCommon(WindCallerSingleLeg);
    Txtboatspeed->setText(PlainNumber(leg.LegSpeed));
    // The start boxes are filled only for a non-zero start latitude. The destination boxes depend
    // on the DestSet flag instead of the coordinates.
    if (leg.StartLat != 0)
        SetStartBoxes(leg.StartLat, leg.StartLon);
    if (leg.DestSet != 0)
        SetDestBoxes(leg.DestLat, leg.DestLon);
    chkWaterTrack->setChecked(state.ShowCogTrack == -1);
    chkVectorsOn->setChecked(state.ConstructionVectorsShown == -1);
    FillFileList(fillist, Startup().DataFolder, QStringLiteral("*.way"));
}

void frmSetLeg::fillist_Click(const QString &name)
{
    // The clicked name is trimmed and joined to the data folder with a slash. A file that cannot
    // be read gives an empty list rather than an error.
    const std::optional<QList<GpxWaypoint>> waypoints = ReadWayWaypointList(Startup().DataFolder + u'/' + name.trimmed());
    ShowWaypoints(waypoints.value_or(QList<GpxWaypoint>{}), &WayWaypointItem);
}

void frmSetLeg::List1_LoadwayPoints()
{
    // The folder text and file name are joined with nothing between them, so the folder text has
    // to end with its own separator.
    const ConfigurationRecord &config = Configuration();
    // The current waypoint file is a GPX file, and is read as one.
    const std::optional<QList<GpxWaypoint>> waypoints =
        ReadGpxWaypointList(config.WaypointFolder.text() + config.WaypointFileName.text());
    ShowWaypoints(waypoints.value_or(QList<GpxWaypoint>{}), &CurrentWaypointItem);
}

void frmSetLeg::cmdcopytostart_Click()
{
    const GpxWaypoint *w = SelectedWaypoint();
    // With no waypoint selected, the boxes and records stay as they are.
    if (!w)
        return;
    PassageRecords records = ProgramPassageRecords();
    SetStartBoxes(w->lat, w->lon);
    UseWaypointForStart(records, *w, false);
}

void frmSetLeg::cmdcopytodest_Click()
{
    const GpxWaypoint *w = SelectedWaypoint();
    if (!w)
        return;
    PassageRecords records = ProgramPassageRecords();
    SetDestBoxes(w->lat, w->lon);
    // The destination helper also gets the speed box text, which the start helper does not.
    UseWaypointForDest(records, *w, false, Txtboatspeed->text());
}

void frmSetLeg::Cmdgpstostart_Click()
{
    PassageRecords records = ProgramPassageRecords();
    // The start boxes are refreshed only after a successful copy, and they are read from the leg
    // the helper wrote.
    if (!CopyGpsFixToStart(records, false))
        return;
    SetStartBoxes(records.CurrentLeg.StartLat, records.CurrentLeg.StartLon);
}

void frmSetLeg::Wind_Click()
{
    OpenWindWindow(WindCallerSingleLeg);
    const WindState &wind = velmora::Wind();
    // The handed-back speed is used only if the wind window was opened for this single leg and
    // returned a speed. TackSide 2 checks starboard, and any other value checks port.
    if (wind.WindCaller != WindCallerSingleLeg || wind.HandedBackSpeedText.isEmpty())
        return;
    Txtboatspeed->setText(wind.HandedBackSpeedText);
    if (wind.TackSide == 2)
        optStarboard->setChecked(true);
    else
        optPort->setChecked(true);
}

void frmSetLeg::chkWindOptions_Click()
{
    SetLayout();
    // With wind options off and waypoints shown, the list is reloaded from the current waypoint
    // file after the layout changes.
    if (!chkWindOptions->isChecked() && chkShowWaypoints->isChecked())
        List1_LoadwayPoints();
    SaveConfigSettings(Configuration(), chkWindOptions->isChecked());
}

void frmSetLeg::cmdOK_Click()
{
    PassageRecords records = ProgramPassageRecords();
    const SingleLegOutcome outcome =
        CalculateSingleLeg(records, ProgramPassageStreams(),
                           {txtstartlat->text(), txtstartlon->text(), txtdestlat->text(), txtdestlon->text(),
                            Txtboatspeed->text(), txtLeeway->text(), optPort->isChecked(), optStarboard->isChecked(),
                            chkWaterTrack->isChecked(), chkVectorsOn->isChecked()});
    // A refused calculation keeps the window open with its inputs.
    if (outcome == SingleLegOutcome::Refused)
        return;
    m_calculated = true;
    accept();
}

} // namespace velmora
