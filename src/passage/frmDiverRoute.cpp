/*
 * Runs the diver route window, where the legs of the current route are listed, a departure time is
 * set and one leg can be edited in place before the diver route calculation runs. The constructor
 * builds and wires the widgets and then calls Form_Load, which rebuilds the list, the distance and
 * the departure time from RouteLegs() and the program state. Clicking a list line fills the edit
 * panel and records m_selectedLeg. Accept reads the panel back into that leg and calls Form_Load
 * again. Calculate passes the departure text to CalculateDiverRoute and closes the window once it
 * succeeds. RunDiverRouteWindow opens the window modally and reports Calculated() back to
 * ShowResultsAfter.
 */
#include "passage/frmDiverRoute.h"

#include "core/ChartServices.h"
#include "core/PositionText.h"
#include "passage/DiverRoute.h"
#include "passage/LegSetup.h"
#include "passage/PassageTexts.h"
#include "passage/PassageWindowSupport.h"
#include "passage/RoutePlanEditing.h"
#include "platform/Beep.h"
#include "platform/Messages.h"
#include "platform/Numeric.h"
#include "platform/WindowSupport.h"
#include "records/ChartWindowHooks.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "streams/StreamWidgets.h"
#include "wind/WindState.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>

namespace velmora {

// The widgets are built and placed first and their signals connected, and Form_Load runs last,
// because it fills widgets that must already exist and relies on the hour and minute handlers
// being connected.
frmDiverRoute::frmDiverRoute(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDiverRoute"));
    List1 = NamedList(this, QStringLiteral("List1"));
    List1->setStyleSheet(QStringLiteral("QListWidget { background: rgb(250, 250, 250); }"));
    List1->setMinimumWidth(560);
    lblClick = NamedLabel(this, QStringLiteral("lblClick"), QStringLiteral("Click on an entry to modify details."));
    lblroutedist = NamedLabel(this, QStringLiteral("lblroutedist"), QStringLiteral("Route Distance = "));
    Label1 = NamedLabel(this, QStringLiteral("Label1"), QStringLiteral("Depart"));
    rtedeptime = NamedBox(this, QStringLiteral("rtedeptime"));
    lsthrs = NamedList(this, QStringLiteral("lsthrs"));
    lblhrs = NamedLabel(this, QStringLiteral("lblhrs"), QStringLiteral("Hours"));
    lstmins = NamedList(this, QStringLiteral("lstmins"));
    lblmins = NamedLabel(this, QStringLiteral("lblmins"), QStringLiteral("Minutes"));
    Cmdrteok = NamedButton(this, QStringLiteral("Cmdrteok"), QStringLiteral("Calculate"));
    cmdrtecancel = NamedButton(this, QStringLiteral("cmdrtecancel"), QStringLiteral("Cancel"));
    cmdCopy = NamedButton(this, QStringLiteral("cmdCopy"), QStringLiteral("Copy to Clipboard"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    lblProgress = NamedLabel(this, QStringLiteral("lblProgress"), QStringLiteral("Progress"));

    // The edit panel is a group box in the window itself, so editing a leg never opens a second
    // window.
    frmModifyRoute = new QGroupBox(QStringLiteral("Modify leg details"), this);
    frmModifyRoute->setObjectName(QStringLiteral("frmModifyRoute"));
    lbllegno = NamedLabel(frmModifyRoute, QStringLiteral("lbllegno"), QStringLiteral("Leg No. "));
    Label4 = NamedLabel(frmModifyRoute, QStringLiteral("Label4"), QStringLiteral("From"));
    Label5 = NamedLabel(frmModifyRoute, QStringLiteral("Label5"), QStringLiteral("To"));
    Label2 = NamedLabel(frmModifyRoute, QStringLiteral("Label2"), QStringLiteral("Latitude"));
    Label3 = NamedLabel(frmModifyRoute, QStringLiteral("Label3"), QStringLiteral("Longitude"));
    Label6 = NamedLabel(frmModifyRoute, QStringLiteral("Label6"), QStringLiteral("Point name"));
    Label7 = NamedLabel(frmModifyRoute, QStringLiteral("Label7"), QStringLiteral("Dive Time"));
    txtroutestartlat = NamedBox(frmModifyRoute, QStringLiteral("txtroutestartlat"), QStringLiteral("latitude"));
    txtroutestartlong = NamedBox(frmModifyRoute, QStringLiteral("txtroutestartlong"), QStringLiteral("Longitude"));
    txtroutestartname = NamedBox(frmModifyRoute, QStringLiteral("txtroutestartname"), QStringLiteral("name"));
    txtroutedestlat = NamedBox(frmModifyRoute, QStringLiteral("txtroutedestlat"), QStringLiteral("latitude"));
    txtroutedestlong = NamedBox(frmModifyRoute, QStringLiteral("txtroutedestlong"), QStringLiteral("Longitude"));
    txtroutedestname = NamedBox(frmModifyRoute, QStringLiteral("txtroutedestname"), QStringLiteral("name"));
    lblroutespeed = NamedLabel(frmModifyRoute, QStringLiteral("lblroutespeed"), QStringLiteral("Speed"));
    txtroutespeed = NamedBox(frmModifyRoute, QStringLiteral("txtroutespeed"));
    txtDiveTime = NamedBox(frmModifyRoute, QStringLiteral("txtDiveTime"));
    cmdmodify = NamedButton(frmModifyRoute, QStringLiteral("cmdmodify"), QStringLiteral("Accept"));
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
    frame->addWidget(Label7, 4, 0);
    frame->addWidget(txtDiveTime, 4, 1);
    frame->addWidget(cmdmodify, 4, 3);

    auto *layout = new QGridLayout(this);
    layout->addWidget(List1, 0, 0, 1, 4);
    layout->addWidget(lblClick, 1, 0, 1, 2);
    layout->addWidget(lblroutedist, 1, 2, 1, 2);
    layout->addWidget(Label1, 2, 0);
    layout->addWidget(rtedeptime, 2, 1);
    layout->addWidget(lblhrs, 2, 2);
    layout->addWidget(lblmins, 2, 3);
    layout->addWidget(lsthrs, 3, 2, 2, 1);
    layout->addWidget(lstmins, 3, 3, 2, 1);
    layout->addWidget(ProgressBar1, 3, 0, 1, 2);
    layout->addWidget(lblProgress, 4, 0);
    layout->addWidget(Cmdrteok, 5, 0);
    layout->addWidget(cmdCopy, 5, 1);
    layout->addWidget(cmdrtecancel, 5, 3);
    layout->addWidget(frmModifyRoute, 6, 0, 1, 4);

    // Each box gets its own extra characters (':' for the time, '.' for the numbers) and letters
    // ('NS' for latitudes, 'EW' for longitudes). The time and longitude boxes beep on a refused
    // key, and the latitude and speed boxes refuse keys silently.
    FilterTypedKeys(rtedeptime, QStringLiteral(":"), QString(), RefusedKeys::Beep);
    FilterTypedKeys(txtroutestartlat, QStringLiteral("."), QStringLiteral("NS"), RefusedKeys::Silent);
    FilterTypedKeys(txtroutedestlat, QStringLiteral("."), QStringLiteral("NS"), RefusedKeys::Silent);
    FilterTypedKeys(txtroutestartlong, QStringLiteral("."), QStringLiteral("EW"), RefusedKeys::Beep);
    FilterTypedKeys(txtroutedestlong, QStringLiteral("."), QStringLiteral("EW"), RefusedKeys::Beep);
    FilterTypedKeys(txtroutespeed, QStringLiteral("."), QString(), RefusedKeys::Silent);

    // itemClicked passes the item, so its row is looked up before List1_Click turns it into a leg.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { List1_Click(List1->row(item)); });
    // The row number is used as the hour. Qt reports row -1 when the list has no current item, and
    // the guard keeps that out of the departure text.
    connect(lsthrs, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            rtedeptime->setText(DepartureTextWithHour(rtedeptime->text(), row));
    });
    connect(lstmins, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            rtedeptime->setText(DepartureTextWithMinute(rtedeptime->text(), row));
    });
    connect(Cmdrteok, &QPushButton::clicked, this, &frmDiverRoute::Cmdrteok_Click);
    connect(cmdrtecancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdCopy, &QPushButton::clicked, this, &frmDiverRoute::cmdCopy_Click);
    connect(cmdmodify, &QPushButton::clicked, this, &frmDiverRoute::cmdmodify_Click);
    // Form_Load runs only after the connections above, so its setCurrentRow calls also pass the
    // departure text through the hour and minute handlers.
    Form_Load();
}

void frmDiverRoute::SetPanelVisible(bool visible)
{
    // The panel is out of view until a leg is chosen, and again after Accept.
    frmModifyRoute->setVisible(visible);
    // The panel's boxes and labels are shown or hidden one by one, as well as through the group
    // box.
    for (QWidget *w : std::initializer_list<QWidget *>{txtroutestartlat, txtroutestartlong, txtroutestartname,
                                                       txtroutedestlat, txtroutedestlong, txtroutedestname, txtroutespeed,
                                                       lblroutespeed, lbllegno, Label2, Label3, Label4, Label5, Label6,
                                                       cmdmodify})
        w->setVisible(visible);
    // The dialog is resized so that it shrinks when the panel is hidden and grows when it is
    // shown.
    adjustSize();
}

// Puts the window back into its opening state. It runs at construction and again after each
// accepted leg edit, so a typed departure time is replaced by the starting time each time.
void frmDiverRoute::Form_Load()
{
    // The shared wind state is told that the caller is the route calculation before anything is
    // calculated.
    velmora::Wind().WindCaller = WindCallerRouteCalculation;
    setWindowTitle(QStringLiteral("Calculate Route"));
    List1->clear();
    ProgressBar1->hide();
    lblProgress->hide();
    // The departure controls and Calculate are shown again here.
    for (QWidget *w : std::initializer_list<QWidget *>{Cmdrteok, rtedeptime, Label1, lsthrs, lblhrs, lstmins, lblmins})
        w->show();
    cmdrtecancel->setText(QStringLiteral("Cancel"));
    SetPanelVisible(false);
    CentreOnScreen(this);

    const QList<RouteLeg> &legs = RouteLegs();
    // Each leg takes five list lines, and List1_Click depends on that when it maps a row back to a
    // leg.
    List1->addItems(DiverLegListLines(legs));
    lblroutedist->setText(QStringLiteral("Route = ") + FormatFixed(RouteDistance(legs), 1, 1) + QStringLiteral("Nm"));
    FillTimeLists(lsthrs, lstmins);
    // The first departure time comes from the program state and the present clock time.
    const ListedTime start = StartingDepartureTime(State(), PresentTime().time());
    rtedeptime->setText(FormatWhole(start.Hour, 2) + u':' + FormatWhole(start.Minute, 2));
    // Setting the rows fires the currentRowChanged handlers, which rewrite rtedeptime through
    // DepartureTextWithHour and DepartureTextWithMinute.
    lsthrs->setCurrentRow(start.Hour);
    lstmins->setCurrentRow(start.Minute);
}

// The panel is shown before the row is checked, so a click on a line outside an editable leg shows
// the panel with its earlier values and leaves m_selectedLeg unchanged.
void frmDiverRoute::List1_Click(int row)
{
    SetPanelVisible(true);
    CentreOnScreen(this);
    // Rows are grouped five to a leg. Leg 0 and the last leg are refused because the destination
    // position is read from legs[leg + 1]. For example, with four legs only legs 1 and 2 can be
    // edited.
    const int leg = LegOfLine(row, 5);
    const QList<RouteLeg> &legs = RouteLegs();
    if (leg < 1 || leg + 1 >= legs.size())
        return;
    m_selectedLeg = leg;
    const RouteLeg &l = legs[leg];
    const RouteLeg &next = legs[leg + 1];
    txtroutestartlat->setText(LatitudeToText(l.StartLat));
    txtroutestartlong->setText(LongitudeToText(l.StartLon));
    // The destination position of a leg is the start position of the next leg.
    txtroutedestlat->setText(LatitudeToText(next.StartLat));
    txtroutedestlong->setText(LongitudeToText(next.StartLon));
    txtroutestartname->setText(l.StartName);
    // The destination name comes from this leg's own DestName, not from the next leg.
    txtroutedestname->setText(l.DestName);
    lbllegno->setText(QStringLiteral("Leg No. ") + QString::number(leg));
    txtroutespeed->setText(PlainNumber(l.LegSpeed));
    txtDiveTime->setText(QString::number(l.StopTime));
}

void frmDiverRoute::cmdmodify_Click()
{
    List1->clear();
    // The seven box texts are read together, with an empty eighth entry and false as the last
    // argument. When no edit comes back, the method returns before the leg is touched, and the
    // list stays cleared.
    std::optional<LegEdit> edit =
        ReadLegBoxes({txtroutestartlat->text(), txtroutestartlong->text(), txtroutestartname->text(),
                      txtroutedestlat->text(), txtroutedestlong->text(), txtroutedestname->text(), txtroutespeed->text(),
                      QString()},
                     false);
    if (!edit)
        return;
    // The dive time is the number its text begins with, in whole minutes.
    const double minutes = RoundHalfEven(LeadingNumber(txtDiveTime->text()));
    // The negated test also refuses NaN, because every comparison with NaN is false. For example,
    // "90.5" rounds half-even to 90 and is accepted, while "32767.5" rounds to 32768 and is
    // refused.
    if (!(minutes >= 0 && minutes <= 32767)) {
        Messages::Show(QStringLiteral("Dive Time must be 0 to 32767 minutes"));
        return;
    }
    // The range check keeps the value within int16_t before the narrowing cast.
    edit->StopMinutes = int16_t(minutes);
    // The edit goes to the leg chosen by the last valid click. Before any such click m_selectedLeg
    // is 0.
    ApplyLegEdit(RouteLegs(), m_selectedLeg, *edit);
    // Form_Load refills the list from the edited legs and hides the panel again.
    Form_Load();
    // The chart's route list is shown and then emptied after the route changes.
    Chart().SetRouteListVisible(true);
    Chart().ClearRouteList();
}

// Builds the plan text from every list line, together with the departure text and the selected day
// of year and year.
void frmDiverRoute::cmdCopy_Click()
{
    const ProgramState &state = State();
    QStringList lines;
    for (int i = 0; i < List1->count(); ++i) {
        // Each line is made current and passed through List1_Click. This leaves the panel visible,
        // filled from the last leg that can be edited, with m_selectedLeg set to that leg.
        List1->setCurrentRow(i);
        List1_Click(i);
        lines << List1->item(i)->text();
    }
    SetClipboardText(RoutePlanText(rtedeptime->text(), state.SelectedDayOfYear, state.SelectedYear, lines));
}

// m_running stops a second run from starting while one is in progress, and m_calculated stops any
// run after one has succeeded.
void frmDiverRoute::Cmdrteok_Click()
{
    if (m_running || m_calculated)
        return;
    m_running = true;
    ProgressBar1->show();
    lblProgress->show();
    // The calculation works on a local PassageRecords value taken from ProgramPassageRecords().
    PassageRecords records = ProgramPassageRecords();
    bool started = false;
    // The calculation receives the departure text and a beep function. The progress callback hides
    // Copy, Cancel and Calculate on its first report only, so if no progress is reported those
    // buttons stay visible.
    const bool done = CalculateDiverRoute(records, ProgramPassageStreams(), {rtedeptime->text(), &Beeps::Beep},
                                          [this, &started](int percent) {
                                              if (!started) {
                                                  started = true;
                                                  cmdCopy->hide();
                                                  cmdrtecancel->hide();
                                                  Cmdrteok->hide();
                                              }
                                              ProgressBar1->setValue(percent);
                                              // repaint draws the bar at once, because the
                                              // calculation runs on this thread without returning
                                              // to the event loop.
                                              ProgressBar1->repaint();
                                          });
    m_running = false;
    // When the calculation fails, the window stays open with the progress bar showing.
    if (!done)
        return;
    m_calculated = true;
    accept();
}

// The window lives on the stack for the modal exec. The first function reports whether a
// calculation finished, and the second redraws the chart.
void RunDiverRouteWindow(QWidget *parent)
{
    ShowResultsAfter(
        [parent] {
            frmDiverRoute window(parent);
            window.exec();
            return window.Calculated();
        },
        [] { Chart().RefreshChart(); });
}

} // namespace velmora
