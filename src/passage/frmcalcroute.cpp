/*
 * Builds the route-calculation dialog in code, then loads it from the program's route legs,
 * configuration and GPS state. The load is the one refresh step: the constructor runs it, and so
 * do reverse, GPS start, speed change and leg edits after they change the legs. It also resets
 * which controls are visible. The hour and minute lists write into the departure box, and
 * Calculate passes that text and the leeway settings to CalculateRoute along with a progress
 * callback. A finished run sets the calculated flag and accepts. While GPS input is on, a
 * five-second timer keeps the GPS readout and the state's info lines current.
 */
#include "passage/frmcalcroute.h"

#include "core/ChartServices.h"
#include "core/PositionText.h"
#include "passage/frmCalcRouteModification.h"
#include "passage/LegSetup.h"
#include "passage/PassageTexts.h"
#include "passage/PassageWindowSupport.h"
#include "passage/RouteCalculation.h"
#include "passage/RoutePlanEditing.h"
#include "platform/Beep.h"
#include "platform/Numeric.h"
#include "platform/WindowSupport.h"
#include "records/ChartWindowHooks.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/RouteEdits.h"
#include "records/RouteModel.h"
#include "streams/StreamWidgets.h"
#include "wind/WindState.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace velmora {

frmcalcroute::frmcalcroute(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmcalcroute"));
    // The controls must exist before the load, which fills and hides them.
    BuildControls();
    Form_Load();
}

void frmcalcroute::BuildControls()
{
    List1 = NamedList(this, QStringLiteral("List1"));
    List1->setStyleSheet(QStringLiteral("QListWidget { background: rgb(250, 250, 250); }"));
    List1->setMinimumWidth(560);
    lblClick = NamedLabel(this, QStringLiteral("lblClick"), QStringLiteral("Click on an entry to modify details."));
    lblroutedist = NamedLabel(this, QStringLiteral("lblroutedist"), QStringLiteral("Route = "));
    Label1 = NamedLabel(this, QStringLiteral("Label1"), QStringLiteral("Departure time"));
    rtedeptime = NamedBox(this, QStringLiteral("rtedeptime"));
    lsthrs = NamedList(this, QStringLiteral("lsthrs"));
    lblhrs = NamedLabel(this, QStringLiteral("lblhrs"), QStringLiteral("Hours"));
    lstmins = NamedList(this, QStringLiteral("lstmins"));
    lblmins = NamedLabel(this, QStringLiteral("lblmins"), QStringLiteral("Minutes"));
    chkLeeway = new QCheckBox(QStringLiteral("Use Leeway Setting of"), this);
    chkLeeway->setObjectName(QStringLiteral("chkLeeway"));
    txtLeeway = NamedBox(this, QStringLiteral("txtLeeway"));
    Label8 = NamedLabel(this, QStringLiteral("Label8"), QStringLiteral("Deg"));
    Cmdrteok = NamedButton(this, QStringLiteral("Cmdrteok"), QStringLiteral("Calculate"));
    cmdrtecancel = NamedButton(this, QStringLiteral("cmdrtecancel"), QStringLiteral("Cancel"));
    cmdCopy = NamedButton(this, QStringLiteral("cmdCopy"), QStringLiteral("Copy"));
    cmdreverse = NamedButton(this, QStringLiteral("cmdreverse"), QStringLiteral("Reverse"));
    cmdTack = NamedButton(this, QStringLiteral("cmdTack"), QStringLiteral("Tack ?"));
    cmdWind = NamedButton(this, QStringLiteral("cmdWind"), QStringLiteral("Wind"));
    cmdUseGPS = NamedButton(this, QStringLiteral("cmdUseGPS"), QStringLiteral("Use GPS for Start"));
    chkUseSOG = new QCheckBox(QStringLiteral("Use Speed Over Ground"), this);
    chkUseSOG->setObjectName(QStringLiteral("chkUseSOG"));
    lblCurrentPos = NamedLabel(this, QStringLiteral("lblCurrentPos"), QStringLiteral("Current Position"));
    lblGPSPos = NamedLabel(this, QStringLiteral("lblGPSPos"));
    lblSOG = NamedLabel(this, QStringLiteral("lblSOG"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    lblProgress = NamedLabel(this, QStringLiteral("lblProgress"), QStringLiteral("Progress"));

    frmModifyRoute = new QGroupBox(QStringLiteral("Modify leg details"), this);
    frmModifyRoute->setObjectName(QStringLiteral("frmModifyRoute"));
    lbllegno = NamedLabel(frmModifyRoute, QStringLiteral("lbllegno"), QStringLiteral("Leg No. "));
    Label4 = NamedLabel(frmModifyRoute, QStringLiteral("Label4"), QStringLiteral("From"));
    Label5 = NamedLabel(frmModifyRoute, QStringLiteral("Label5"), QStringLiteral("To"));
    Label2 = NamedLabel(frmModifyRoute, QStringLiteral("Label2"), QStringLiteral("Latitude"));
    Label3 = NamedLabel(frmModifyRoute, QStringLiteral("Label3"), QStringLiteral("Longitude"));
    Label6 = NamedLabel(frmModifyRoute, QStringLiteral("Label6"), QStringLiteral("Point name"));
    txtroutestartlat = NamedBox(frmModifyRoute, QStringLiteral("txtroutestartlat"), QStringLiteral("latitude"));
    txtroutestartlong = NamedBox(frmModifyRoute, QStringLiteral("txtroutestartlong"), QStringLiteral("Longitude"));
    txtroutestartname = NamedBox(frmModifyRoute, QStringLiteral("txtroutestartname"), QStringLiteral("name"));
    txtroutedestlat = NamedBox(frmModifyRoute, QStringLiteral("txtroutedestlat"), QStringLiteral("latitude"));
    txtroutedestlong = NamedBox(frmModifyRoute, QStringLiteral("txtroutedestlong"), QStringLiteral("Longitude"));
    txtroutedestname = NamedBox(frmModifyRoute, QStringLiteral("txtroutedestname"), QStringLiteral("name"));
    lblroutespeed = NamedLabel(frmModifyRoute, QStringLiteral("lblroutespeed"), QStringLiteral("Leg speed"));
    txtroutespeed = NamedBox(frmModifyRoute, QStringLiteral("txtroutespeed"));
    lblDiveTime = NamedLabel(frmModifyRoute, QStringLiteral("lblDiveTime"), QStringLiteral("Dive Time"));
    txtStoppedFor = NamedBox(frmModifyRoute, QStringLiteral("txtStoppedFor"));
    lblDiveMins = NamedLabel(frmModifyRoute, QStringLiteral("lblDiveMins"), QStringLiteral("(Minutes)"));
    cmdmodify = NamedButton(frmModifyRoute, QStringLiteral("cmdmodify"), QStringLiteral("Accept"));
    cmdRouteSpeed = NamedButton(frmModifyRoute, QStringLiteral("cmdRouteSpeed"), QStringLiteral("Apply speed change to all Legs"));
    auto *frame = new QGridLayout(frmModifyRoute);
    frame->addWidget(lbllegno, 0, 0);
    frame->addWidget(Label2, 0, 1);
    frame->addWidget(Label3, 0, 2);
    frame->addWidget(Label6, 0, 3);
    frame->addWidget(Label4, 1, 0);
    frame->addWidget(txtroutestartlat, 1, 1);
    frame->addWidget(txtroutestartlong, 1, 2);
    frame->addWidget(txtroutestartname, 1, 3);
    frame->addWidget(Label5, 2, 0);
    frame->addWidget(txtroutedestlat, 2, 1);
    frame->addWidget(txtroutedestlong, 2, 2);
    frame->addWidget(txtroutedestname, 2, 3);
    frame->addWidget(lblroutespeed, 3, 0);
    frame->addWidget(txtroutespeed, 3, 1);
    frame->addWidget(lblDiveTime, 4, 0);
    frame->addWidget(txtStoppedFor, 4, 1);
    frame->addWidget(lblDiveMins, 4, 2);
    frame->addWidget(cmdmodify, 5, 1);
    frame->addWidget(cmdRouteSpeed, 5, 2, 1, 2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer has a five-second period, and the load starts it only while GPS input is on.
    Timer1->setInterval(5000);

    auto *layout = new QGridLayout(this);
    layout->addWidget(List1, 0, 0, 1, 6);
    layout->addWidget(lblClick, 1, 0, 1, 3);
    layout->addWidget(lblroutedist, 1, 3, 1, 3);
    layout->addWidget(Label1, 2, 0);
    layout->addWidget(rtedeptime, 2, 1);
    layout->addWidget(lblhrs, 2, 2);
    layout->addWidget(lblmins, 2, 3);
    layout->addWidget(lsthrs, 3, 2, 3, 1);
    layout->addWidget(lstmins, 3, 3, 3, 1);
    layout->addWidget(chkLeeway, 3, 0);
    layout->addWidget(txtLeeway, 3, 1);
    layout->addWidget(Label8, 4, 1);
    layout->addWidget(lblCurrentPos, 2, 4, 1, 2);
    layout->addWidget(lblGPSPos, 3, 4, 1, 2);
    layout->addWidget(lblSOG, 4, 4, 1, 2);
    layout->addWidget(chkUseSOG, 5, 4, 1, 2);
    layout->addWidget(cmdUseGPS, 6, 4, 1, 2);
    layout->addWidget(ProgressBar1, 6, 0, 1, 3);
    layout->addWidget(lblProgress, 6, 3);
    layout->addWidget(Cmdrteok, 7, 0);
    layout->addWidget(cmdCopy, 7, 1);
    layout->addWidget(cmdreverse, 7, 2);
    layout->addWidget(cmdTack, 7, 3);
    layout->addWidget(cmdWind, 7, 4);
    layout->addWidget(cmdrtecancel, 7, 5);
    layout->addWidget(frmModifyRoute, 8, 0, 1, 6);
    // The frame lies below the window's visible part: legs are edited in the leg window.
    frmModifyRoute->hide();

    // Each box gets the extra characters and letters it accepts, plus whether a refused key beeps.
    // The departure time takes ':', latitudes take '.' with N or S, longitudes take '.' with E or
    // W, the speed takes '.', and the stop time takes no extras.
    FilterTypedKeys(rtedeptime, QStringLiteral(":"), QString(), RefusedKeys::Beep);
    FilterTypedKeys(txtroutestartlat, QStringLiteral("."), QStringLiteral("NS"), RefusedKeys::Silent);
    FilterTypedKeys(txtroutedestlat, QStringLiteral("."), QStringLiteral("NS"), RefusedKeys::Silent);
    FilterTypedKeys(txtroutestartlong, QStringLiteral("."), QStringLiteral("EW"), RefusedKeys::Beep);
    FilterTypedKeys(txtroutedestlong, QStringLiteral("."), QStringLiteral("EW"), RefusedKeys::Beep);
    FilterTypedKeys(txtroutespeed, QStringLiteral("."), QString(), RefusedKeys::Silent);
    FilterTypedKeys(txtStoppedFor, QString(), QString(), RefusedKeys::Silent);

    // itemClicked carries an item, so it is turned into its row for the click handler.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { List1_Click(List1->row(item)); });
    // currentRowChanged also fires with -1 when a list loses its current row, for example when it
    // is cleared, and the handlers skip that value.
    connect(lsthrs, &QListWidget::currentRowChanged, this, &frmcalcroute::lsthrs_Click);
    connect(lstmins, &QListWidget::currentRowChanged, this, &frmcalcroute::lstmins_Click);
    connect(Timer1, &QTimer::timeout, this, &frmcalcroute::Timer1_Timer);
    connect(Cmdrteok, &QPushButton::clicked, this, &frmcalcroute::Cmdrteok_Click);
    connect(cmdrtecancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdCopy, &QPushButton::clicked, this, &frmcalcroute::cmdCopy_Click);
    connect(cmdreverse, &QPushButton::clicked, this, &frmcalcroute::cmdreverse_Click);
    connect(cmdTack, &QPushButton::clicked, this, &frmcalcroute::cmdTack_Click);
    connect(cmdWind, &QPushButton::clicked, this, &frmcalcroute::cmdWind_Click);
    connect(cmdmodify, &QPushButton::clicked, this, &frmcalcroute::cmdmodify_Click);
    connect(cmdRouteSpeed, &QPushButton::clicked, this, &frmcalcroute::cmdRouteSpeed_Click);
    connect(cmdUseGPS, &QPushButton::clicked, this, &frmcalcroute::cmdUseGPS_Click);
}

void frmcalcroute::ShowGpsReadout()
{
    const ProgramState &state = State();
    lblGPSPos->setText(LatitudeToText(state.GPSLat) + QStringLiteral(", ") + LongitudeToText(state.GPSLon));
    lblSOG->setText(QStringLiteral("SOG = ") + FormatFixed(state.GPSSpeed, 1, 1) + QStringLiteral(" kt."));
}

void frmcalcroute::Form_Load()
{
    const ProgramState &state = State();
    // GPS input counts as on only when GPSInputOn is -1. This one test starts or stops the timer
    // and shows or hides the five GPS controls.
    const bool gps = state.GPSInputOn == -1;
    if (gps) {
        Timer1->start();
        ShowGpsReadout();
    } else {
        Timer1->stop();
    }
    for (QWidget *w : std::initializer_list<QWidget *>{lblCurrentPos, lblGPSPos, lblSOG, chkUseSOG, cmdUseGPS})
        w->setVisible(gps);
    // Tack and Wind are hidden on every load, but cmdTack_Click is public and the load below still
    // calls it.
    cmdTack->hide();
    cmdWind->hide();
    // Marks the route calculation as the wind window's caller.
    Wind().WindCaller = WindCallerRouteCalculation;
    setWindowTitle(QStringLiteral("Calculate Route"));
    CentreOnScreen(this);

    // Since edits rerun the load, it also undoes what a run or the edit frame left behind. The
    // list is rebuilt, progress is hidden, the departure controls are shown again and the edit
    // frame's boxes are hidden.
    List1->clear();
    ProgressBar1->hide();
    lblProgress->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{Cmdrteok, rtedeptime, lsthrs, lstmins, Label1, lblhrs, lblmins})
        w->show();
    cmdrtecancel->setText(QStringLiteral("Cancel"));
    for (QWidget *w : std::initializer_list<QWidget *>{txtroutestartlat, txtroutestartlong, txtroutestartname,
                                                       txtroutedestlat, txtroutedestlong, txtroutedestname, txtroutespeed,
                                                       cmdmodify, cmdRouteSpeed, lblroutespeed, lbllegno, Label2, Label3,
                                                       Label4, Label5, Label6})
        w->hide();

    const QList<RouteLeg> &legs = RouteLegs();
    List1->addItems(LegListLines(legs, true));
    // The header label shows the distance over all legs.
    lblroutedist->setText(QStringLiteral("Route = ") + FormatFixed(RouteDistance(legs), 1, 1) + QStringLiteral("Nm"));

    // The lists are filled before the departure time is shown, because showing it selects rows in
    // them.
    FillTimeLists(lsthrs, lstmins);
    ShowDepartureTime();

    const ConfigurationRecord &config = Configuration();
    // Only a UseLeeway value of 1 shows the leeway controls. It also reruns the tack step, which
    // replaces the leg lines just added with the lines from SetTacksFromWind.
    if (config.UseLeeway == 1) {
        txtLeeway->setText(PlainNumber(config.LeewayAngle));
        chkLeeway->setChecked(true);
        cmdTack_Click();
    } else {
        txtLeeway->hide();
        chkLeeway->hide();
        Label8->hide();
    }
}

void frmcalcroute::SetDepartureHour(int hour)
{
    // The hour is kept so that every later reload shows it again.
    m_departureHour = hour;
    ShowDepartureTime();
}

void frmcalcroute::ShowDepartureTime()
{
    // A chosen hour gives that hour with minute 0, so hour 7 selects row 7 in the hour list and
    // row 0 in the minute list. Without a chosen hour, StartingDepartureTime decides from the
    // state and the present clock time.
    const ListedTime start = m_departureHour ? ListedTime{*m_departureHour, 0}
                                             : StartingDepartureTime(State(), PresentTime().time());
    rtedeptime->setText(FormatWhole(start.Hour, 2) + u':' + FormatWhole(start.Minute, 2));
    // Row indices are taken as the hour and minute themselves. Setting the rows fires the list
    // handlers, which rewrite the box from its own text with the same values.
    lsthrs->setCurrentRow(start.Hour);
    lstmins->setCurrentRow(start.Minute);
}

void frmcalcroute::List1_Click(int row)
{
    const QListWidgetItem *item = List1->item(row);
    // Missing or blank rows hold no leg, so clicking them opens nothing.
    if (!item || item->text().trimmed().isEmpty())
        return;
    // LegOfLine turns the list row into a leg number. The modification window gets that leg, the
    // list and this dialog.
    m_selectedLeg = LegOfLine(row, 4);
    frmCalcRouteModification window(m_selectedLeg, List1, this);
    window.exec();
}

void frmcalcroute::lsthrs_Click(int row)
{
    // DepartureTextWithHour replaces only the hour part of the box text with the picked row. The
    // minute handler below works the same way.
    if (row >= 0)
        rtedeptime->setText(DepartureTextWithHour(rtedeptime->text(), row));
}

void frmcalcroute::lstmins_Click(int row)
{
    if (row >= 0)
        rtedeptime->setText(DepartureTextWithMinute(rtedeptime->text(), row));
}

void frmcalcroute::Timer1_Timer()
{
    // Each tick refreshes the readout, rewrites the first two GPS info lines in the program state
    // and sends the marked point's position to the chart's cursor text.
    ShowGpsReadout();
    ProgramState &state = State();
    state.GPSInfoLines[0] = LatitudeToText(state.GPSLat) + QStringLiteral("  ") + LongitudeToText(state.GPSLon);
    state.GPSInfoLines[1] = QStringLiteral("Heading ") + PlainNumber(state.GPSCourse) + QStringLiteral("°T @ ")
                            + PlainNumber(state.GPSSpeed) + QStringLiteral(" Kn");
    Chart().CursorInfoText(LatitudeToText(state.MarkedPoint.Lat), LongitudeToText(state.MarkedPoint.Lon));
}

void frmcalcroute::Cmdrteok_Click()
{
    // The calculation never yields to the event loop, but a click queued behind it must not
    // start it again.
    if (m_running || m_calculated)
        return;
    // The progress bar shows at once. The first progress report hides Copy, Cancel and Calculate,
    // so none of them can be clicked during the run.
    m_running = true;
    ProgressBar1->show();
    lblProgress->show();
    PassageRecords records = ProgramPassageRecords();
    const PassageStreams streams = ProgramPassageStreams();
    bool started = false;
    // The departure text, the leeway check and its text, and a beep function are passed in, and
    // the callback reports percentages.
    const bool done = CalculateRoute(records, streams, {rtedeptime->text(), chkLeeway->isChecked(), txtLeeway->text(), &Beeps::Beep},
                                     [this, &started](int percent) {
                                         if (!started) {
                                             started = true;
                                             cmdCopy->hide();
                                             cmdrtecancel->hide();
                                             Cmdrteok->hide();
                                         }
                                         ProgressBar1->setValue(percent);
                                         ProgressBar1->repaint();
                                     });
    m_running = false;
    // A false result leaves the window open. A true result marks it calculated and accepts it, so
    // the opener can read Calculated().
    if (!done)
        return;
    m_calculated = true;
    accept();
}

void frmcalcroute::cmdCopy_Click()
{
    const ProgramState &state = State();
    // The plan text combines the departure box, the state's selected day of year and year, and
    // every line of the list.
    SetClipboardText(RoutePlanText(rtedeptime->text(), state.SelectedDayOfYear, state.SelectedYear, ListLines(List1)));
}

void frmcalcroute::cmdreverse_Click()
{
    // Reversal changes the legs in place, so the load then rebuilds the list and the distance.
    ReverseRoute(RouteLegs(), State());
    Form_Load();
}

void frmcalcroute::cmdTack_Click()
{
    // The list is replaced by the lines SetTacksFromWind returns for the legs and the current true
    // wind direction.
    List1->clear();
    List1->addItems(SetTacksFromWind(RouteLegs(), Wind().TrueWindDirection));
}

void frmcalcroute::cmdWind_Click()
{
    // The caller is set again before the wind window opens, and the tacks are redone with whatever
    // wind it leaves.
    Wind().WindCaller = WindCallerRouteCalculation;
    OpenWindow(QStringLiteral("frmWind"));
    cmdTack_Click();
}

void frmcalcroute::cmdmodify_Click()
{
    List1->clear();
    const std::optional<LegEdit> edit =
        ReadLegBoxes({txtroutestartlat->text(), txtroutestartlong->text(), txtroutestartname->text(),
                      txtroutedestlat->text(), txtroutedestlong->text(), txtroutedestname->text(), txtroutespeed->text(),
                      txtStoppedFor->text()});
    // ReadLegBoxes gives no value when the boxes cannot be read, and then no leg changes.
    if (!edit)
        return;
    // The edit goes to the leg last clicked. The dialog then reloads and the chart's route list is
    // refreshed.
    ApplyLegEdit(RouteLegs(), m_selectedLeg, *edit);
    Form_Load();
    RefreshChartRouteList();
}

void frmcalcroute::cmdRouteSpeed_Click()
{
    // A refused speed text leaves the legs and the window unchanged.
    if (!ApplySpeedToAllLegs(RouteLegs(), txtroutespeed->text()))
        return;
    Form_Load();
}

void frmcalcroute::cmdUseGPS_Click()
{
    // The chkUseSOG state is passed on, and a false return skips the reload.
    if (!UseGpsForStart(RouteLegs(), State(), chkUseSOG->isChecked()))
        return;
    Form_Load();
}

} // namespace velmora
