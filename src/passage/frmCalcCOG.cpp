/*
 * Leg set-up dialog for the course-over-ground calculation. It is built on LegSetupWindow, with
 * extra bearing and duration boxes in rows 5 and 6 of the base window's grid. Start and
 * destination come from route points 1 and 2, from a GPX waypoint list or from the GPS fix. Each
 * change refreshes the bearing and duration boxes where both ends are known.
 * RunCourseOverGroundWindow shows the dialog modally and then resets the dividers, the ports and
 * the chart.
 */
#include "passage/frmCalcCOG.h"

#include "core/ChartServices.h"
#include "passage/CourseOverGround.h"
#include "passage/LegSetup.h"
#include "passage/PassageRecords.h"
#include "passage/PassageTexts.h"
#include "passage/PassageWindowSupport.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "streams/StreamWidgets.h"
#include "wind/WindState.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace velmora {

// Form_Load runs last, after the extra boxes exist, because it fills them.
frmCalcCOG::frmCalcCOG(QWidget *parent) : LegSetupWindow(QStringLiteral("frmCalcCOG"), QStringLiteral("Leg Set-up"), parent)
{
    Label8 = NamedLabel(this, QStringLiteral("Label8"), QStringLiteral("Bearing (°T)"));
    txtBearing = NamedBox(this, QStringLiteral("txtBearing"));
    Label9 = NamedLabel(this, QStringLiteral("Label9"), QStringLiteral("Duration(H:mm)"));
    txtDuration = NamedBox(this, QStringLiteral("txtDuration"));
    m_boxes->addWidget(Label8, 5, 0);
    m_boxes->addWidget(txtBearing, 5, 1);
    m_boxes->addWidget(Label9, 6, 0);
    m_boxes->addWidget(txtDuration, 6, 1);
    Form_Load();
}

void frmCalcCOG::SetBearingAndDuration(float startLat, float startLon, float destLat, float destLon, float speed)
{
    const BearingAndDuration leg = LegBearingAndDuration(startLat, startLon, destLat, destLon, speed);
    txtBearing->setText(leg.Bearing);
    // The duration box is left as it was when no duration can be given.
    if (leg.Duration)
        txtDuration->setText(*leg.Duration);
}

void frmCalcCOG::Form_Load()
{
    const QList<RouteLeg> &legs = RouteLegs();
    OpenCommon(WindCallerCourseOverGround);
    // The bearing and duration come from point 1 to point 2 at leg 1's speed.
    if (RoutePointCount(legs) >= 2)
        SetBearingAndDuration(legs[1].StartLat, legs[1].StartLon, legs[2].StartLat, legs[2].StartLon, legs[1].LegSpeed);
    // The boat speed box shows the configured vessel speed, even though the bearing and duration
    // above used leg 1's speed.
    Txtboatspeed->setText(PlainNumber(Configuration().VesselSpeed));
    FillFileList(fillist, Configuration().WaypointFolder.text(), QStringLiteral("*.gpx"));
    if (RoutePointCount(legs) >= 1)
        SetStartBoxes(legs[1].StartLat, legs[1].StartLon);
    if (RoutePointCount(legs) >= 2)
        SetDestBoxes(legs[2].StartLat, legs[2].StartLon);
}

void frmCalcCOG::fillist_Click(const QString &name)
{
    // A name without a dot is refused before any file is read.
    if (!name.contains(u'.')) {
        Messages::Show(QStringLiteral("Problem with the filename, no changes made"));
        return;
    }
    // The file is opened as listed: a name with more than one dot names that file.
    const std::optional<QList<GpxWaypoint>> waypoints =
        ReadGpxWaypointList(Configuration().WaypointFolder.text() + name);
    // A failed read shows an empty list.
    ShowWaypoints(waypoints.value_or(QList<GpxWaypoint>{}), &GpxWaypointItem);
}

void frmCalcCOG::cmdcopytostart_Click()
{
    const GpxWaypoint *w = SelectedWaypoint();
    if (!w)
        return;
    PassageRecords records = ProgramPassageRecords();
    SetStartBoxes(w->lat, w->lon);
    UseWaypointForStart(records, *w, true);
    const RouteLeg &leg = records.CurrentLeg;
    // The values are recomputed only when both latitudes are nonzero.
    if (leg.StartLat != 0 && leg.DestLat != 0)
        SetBearingAndDuration(leg.StartLat, leg.StartLon, leg.DestLat, leg.DestLon, leg.LegSpeed);
}

void frmCalcCOG::cmdcopytodest_Click()
{
    const GpxWaypoint *w = SelectedWaypoint();
    if (!w)
        return;
    PassageRecords records = ProgramPassageRecords();
    SetDestBoxes(w->lat, w->lon);
    UseWaypointForDest(records, *w, true, Txtboatspeed->text());
    const RouteLeg &leg = records.CurrentLeg;
    if (leg.StartLat != 0 && leg.DestLat != 0)
        SetBearingAndDuration(leg.StartLat, leg.StartLon, leg.DestLat, leg.DestLon, leg.LegSpeed);
}

void frmCalcCOG::Cmdgpstostart_Click()
{
    PassageRecords records = ProgramPassageRecords();
    if (!CopyGpsFixToStart(records, true))
        return;
    SetStartBoxes(records.CurrentLeg.StartLat, records.CurrentLeg.StartLon);
}

void frmCalcCOG::Wind_Click()
{
    OpenWindWindow(WindCallerCourseOverGround);
    const WindState &wind = velmora::Wind();
    if (wind.WindCaller == WindCallerCourseOverGround && !wind.HandedBackSpeedText.isEmpty())
        Txtboatspeed->setText(wind.HandedBackSpeedText);
    const QList<RouteLeg> &legs = RouteLegs();
    // When the route has a point, leg 1's speed replaces the speed handed back by the wind window.
    if (RoutePointCount(legs) >= 1)
        Txtboatspeed->setText(PlainNumber(legs[1].LegSpeed));
    if (RoutePointCount(legs) >= 2)
        SetBearingAndDuration(legs[1].StartLat, legs[1].StartLon, legs[2].StartLat, legs[2].StartLon, legs[1].LegSpeed);
}

void frmCalcCOG::cmdOK_Click()
{
    PassageRecords records = ProgramPassageRecords();
    if (!CalculateCourseOverGround(records, ProgramPassageStreams(),
                                   {txtstartlat->text(), txtstartlon->text(), txtdestlat->text(), txtdestlon->text(),
                                    Txtboatspeed->text(), txtBearing->text(), txtDuration->text()}))
        return;
    // Lets Calculated() report success to RunCourseOverGroundWindow. Closing any other way leaves
    // it false.
    m_calculated = true;
    accept();
}

void RunCourseOverGroundWindow(QWidget *parent)
{
    // The first callable runs the dialog and reports whether a calculation was made. The second
    // turns the dividers off, re-references the ports to the caption time and redraws the chart.
    ShowResultsAfter(
        [parent] {
            frmCalcCOG window(parent);
            window.exec();
            return window.Calculated();
        },
        [] {
            ProgramState &state = State();
            Chart().SetMenuChecked(QStringLiteral("mnuDividersOn"), false);
            state.DividersOn = 0;
            // The stepping may have built the tides of a later day.
            ProgramPassageStreams().RefPorts(CaptionPortTime(state));
            Chart().RefreshChart();
        });
}

} // namespace velmora
