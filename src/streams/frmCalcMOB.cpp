/*
 * The drift window: the constructor lays out the start conditions, the notes, the buttons and the
 * GPS frame, fills in defaults, and takes the start from the route's first leg when the route has
 * points. ShowGpsFix keeps the GPS frame on the newest fix, once when the window is built and
 * again on each FixChanged notice. The two GPS buttons copy the fix's position or speed into the
 * start boxes. "Calculate" passes the five start texts to RunDriftCalculation and, only when it
 * succeeds, closes the window, rebuilds the reference-port curves and states for the program's own
 * time, and redraws the chart.
 */
#include "streams/frmCalcMOB.h"

#include "core/ChartServices.h"
#include "core/PositionText.h"
#include "platform/WindowSupport.h"
#include "records/ChartWindowState.h"
#include "records/GpsFixNotices.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/StartupValues.h"
#include "streams/DriftCalculation.h"
#include "streams/StreamTexts.h"
#include "streams/StreamWidgets.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

frmCalcMOB::frmCalcMOB(QWidget *chart) : QDialog(chart)
{
    setObjectName(QStringLiteral("frmCalcMOB"));
    setWindowTitle(QStringLiteral("Calculate Course Over Ground"));

    frmStartConditions = new QGroupBox(QStringLiteral("Start Conditions"), this);
    frmStartConditions->setObjectName(QStringLiteral("frmStartConditions"));
    txtstartlat = NamedBox(frmStartConditions, QStringLiteral("txtstartlat"));
    txtstartlon = NamedBox(frmStartConditions, QStringLiteral("txtstartlon"));
    txtDuration = NamedBox(frmStartConditions, QStringLiteral("txtDuration"));
    txtBearing = NamedBox(frmStartConditions, QStringLiteral("txtBearing"));
    Txtboatspeed = NamedBox(frmStartConditions, QStringLiteral("Txtboatspeed"));
    auto *start = new QFormLayout(frmStartConditions);
    start->addRow(QStringLiteral("Start Latitude"), txtstartlat);
    start->addRow(QStringLiteral("Start Longitude"), txtstartlon);
    start->addRow(QStringLiteral("Duration(Hours)"), txtDuration);
    start->addRow(QStringLiteral("Target Heading (°T)"), txtBearing);
    start->addRow(QStringLiteral("Target Speed"), Txtboatspeed);

    lblInstructions = new QLabel(this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);

    frmGPS = new QGroupBox(QStringLiteral("GPS"), this);
    frmGPS->setObjectName(QStringLiteral("frmGPS"));
    txtgpsn = NamedBox(frmGPS, QStringLiteral("txtgpsn"));
    txtgpsE = NamedBox(frmGPS, QStringLiteral("txtgpsE"));
    txtHeading = NamedBox(frmGPS, QStringLiteral("txtHeading"));
    lblSOG = new QLabel(frmGPS);
    lblSOG->setObjectName(QStringLiteral("lblSOG"));
    Cmdgpstostart = NamedButton(frmGPS, QStringLiteral("Cmdgpstostart"), QStringLiteral("Copy GPS to Start"));
    cmdUseSOG = NamedButton(frmGPS, QStringLiteral("cmdUseSOG"), QStringLiteral("Use GPS Speed"));
    auto *gps = new QGridLayout(frmGPS);
    gps->addWidget(new QLabel(QStringLiteral("Position"), frmGPS), 0, 0);
    gps->addWidget(txtgpsn, 0, 1);
    gps->addWidget(txtgpsE, 0, 2);
    gps->addWidget(new QLabel(QStringLiteral("Heading"), frmGPS), 1, 0);
    gps->addWidget(txtHeading, 1, 1);
    gps->addWidget(new QLabel(QStringLiteral("Speed"), frmGPS), 2, 0);
    gps->addWidget(lblSOG, 2, 1);
    gps->addWidget(Cmdgpstostart, 3, 1);
    gps->addWidget(cmdUseSOG, 3, 2);

    cmdOK = NamedButton(this, QStringLiteral("cmdOK"), QStringLiteral("Calculate"));
    cmdCancel = NamedButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(frmStartConditions, 0, 0, 1, 2);
    layout->addWidget(lblInstructions, 1, 0, 1, 2);
    layout->addWidget(lblNote, 2, 0, 1, 2);
    layout->addWidget(cmdCancel, 3, 0);
    layout->addWidget(cmdOK, 3, 1);
    layout->addWidget(frmGPS, 4, 0, 1, 2);

    // The position boxes are also given the hemisphere letters that end their text (as in
    // 50.09.10N), while speed and duration get only the point; the heading box and the GPS heading
    // box get no key filter.
    FilterKeys(Txtboatspeed, QStringLiteral("."));
    FilterKeys(txtDuration, QStringLiteral("."));
    FilterKeys(txtstartlat, QStringLiteral("."), QStringLiteral("NS"));
    FilterKeys(txtgpsn, QStringLiteral("."), QStringLiteral("NS"));
    FilterKeys(txtstartlon, QStringLiteral("."), QStringLiteral("EW"));
    FilterKeys(txtgpsE, QStringLiteral("."), QStringLiteral("EW"));

    connect(Cmdgpstostart, &QPushButton::clicked, this, &frmCalcMOB::Cmdgpstostart_Click);
    connect(cmdUseSOG, &QPushButton::clicked, this, &frmCalcMOB::cmdUseSOG_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmCalcMOB::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    lblInstructions->setText(
        QStringLiteral("If the chart has been marked with a Mouse Point & Shift+Click, the coordinates are filled in "
                       "automatically. If a GPS is connected then the GPS data will be made available and the user has "
                       "the option of using the data for this calculation. Users entering data manually must adopt "
                       "the programs convrntion of DD.MM.DDN (eg.50.09.10N)"));
    lblNote->setText(QStringLiteral(
        "Speed and heading are not required for plotting the predicted track of an object or body only under tidal "
        "influences.\nSpeed and heading are required if the object has a speed relative to the water eg. A powered "
        "object or something drifting under the influence of wind.\n\nCAUTION THIS FUNCTION IS OF RESTRICTED "
        "ACCURACY AND THE RESULTS ARE A BACKUP TO MANUAL CALCULATIONS, THIS IS ESPECIALLY SO IN LIFE THREATENING "
        "SITUATIONS."));

    // GPSInputOn holds -1 when GPS input is on; any other value hides the whole GPS frame, buttons
    // included.
    frmGPS->setVisible(State().GPSInputOn == -1);
    // "No data" stays until ShowGpsFix sees a fix with a latitude other than 0.
    txtgpsn->setText(QStringLiteral("No data"));
    txtgpsE->setText(QStringLiteral("No data"));
    // A speed of 0.0 and a heading of 000 give a drift under the stream alone, which lblNote
    // describes; the duration starts at 6 hours.
    Txtboatspeed->setText(QStringLiteral("0.0"));
    txtBearing->setText(QStringLiteral("000"));
    txtDuration->setText(QStringLiteral("6"));
    const QList<RouteLeg> &legs = RouteLegs();
    // Route legs count from 1, so leg 1 is the first; with no route points the start boxes stay
    // empty for a marked point or typed text.
    if (RoutePointCount(legs) > 0) {
        txtstartlat->setText(LatitudeToText(legs[1].StartLat));
        txtstartlon->setText(LongitudeToText(legs[1].StartLon));
    }
    ShowGpsFix();
    // "Copy GPS to Start" and "Use GPS Speed" take the newest fix, so the frame follows each one.
    connect(&GpsFixNotices(), &GpsFixNotifier::FixChanged, this, &frmCalcMOB::ShowGpsFix);
    CentreOnScreen(this);
}

void frmCalcMOB::ShowGpsFix()
{
    const ProgramState &state = State();
    // The speed is always shown, while the position and course change only when GPSLat is not 0. A
    // fix lying exactly on latitude 0 therefore leaves the earlier position and course in place.
    lblSOG->setText(GeneralNumberText(state.GPSSpeed));
    if (state.GPSLat != 0) {
        txtgpsn->setText(LatitudeToText(state.GPSLat));
        txtgpsE->setText(LongitudeToText(state.GPSLon));
        txtHeading->setText(GeneralNumberText(state.GPSCourse));
    }
}

void frmCalcMOB::Cmdgpstostart_Click()
{
    // When CopyGpsToStart gives false, the start boxes keep what they held.
    if (!CopyGpsToStart(State(), RouteLegs(), SingleLeg(), ChartWindow()))
        return;
    // The fix that was copied, read from the state rather than the GPS boxes, which the user can
    // type into.
    txtstartlat->setText(LatitudeToText(SingleLeg().StartLat));
    txtstartlon->setText(LongitudeToText(SingleLeg().StartLon));
}

// The speed comes from the state, the same value lblSOG shows, and is written as GeneralNumberText
// formats it.
void frmCalcMOB::cmdUseSOG_Click() { Txtboatspeed->setText(GeneralNumberText(State().GPSSpeed)); }

void frmCalcMOB::cmdOK_Click()
{
    StreamRecords records = ProgramStreamRecords();
    // The texts go in this order: start latitude, start longitude, duration, heading, speed. On
    // false the window stays open with the boxes as typed, so the user can correct them and press
    // Calculate again.
    if (!RunDriftCalculation(records, {txtstartlat->text(), txtstartlon->text(), txtDuration->text(),
                                       txtBearing->text(), Txtboatspeed->text()}))
        return;
    // The drift's steps can leave the curves built for a later day and the port states at the last
    // step. After the window closes, both are rebuilt for the program's selected time before the
    // chart is redrawn.
    accept();
    ProgramState &state = State();
    InitialiseTides(Startup().DataFolder, RefPortList());
    UpdateRefPortStates(state.TimeSetByUser != 0, state.SelectedTimeOfDay);
    Chart().AnimateMenusEnable();
    Chart().RefreshChart();
}

} // namespace velmora
