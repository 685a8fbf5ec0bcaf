/*
 * Builds the controls that the two leg set-up dialogs share and opens them in a common state.
 * Subclasses supply the handlers for the file and waypoint lists, the GPS copy, the wind entry and
 * Calculate through pure virtual methods, which the constructor's connections call. The
 * constructor lays out the GPS, start, destination and speed rows, an options group, a wind group
 * and a waypoint area, filters the keys typed into the number and position boxes, and registers
 * the destination boxes with LegSetupDestination; the destructor clears that registration.
 * OpenCommon resets the boxes from the program state, the passage leeway and the wind tack side,
 * then applies SetLayout and places the window. ShowWaypoints fills m_waypoints and waylist in the
 * same order, and SelectedWaypoint relies on that order to map the current row back to a waypoint.
 */
#include "passage/LegSetupWindow.h"

#include "core/ChartServices.h"
#include "core/PositionText.h"
#include "instruments/frmSingwayup.h"
#include "passage/LegSetup.h"
#include "passage/PassageRecords.h"
#include "passage/PassageTexts.h"
#include "passage/PassageWindowSupport.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ChartWindowHooks.h"
#include "records/ProgramState.h"
#include "streams/StreamWidgets.h"
#include "wind/WindState.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora {

LegSetupWindow::LegSetupWindow(const QString &name, const QString &caption, QWidget *parent) : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);

    Label1 = NamedLabel(this, QStringLiteral("Label1"), QStringLiteral("GPS Position"));
    txtgpsn = NamedBox(this, QStringLiteral("txtgpsn"));
    txtgpsE = NamedBox(this, QStringLiteral("txtgpsE"));
    Label2 = NamedLabel(this, QStringLiteral("Label2"), QStringLiteral("Start"));
    txtstartlat = NamedBox(this, QStringLiteral("txtstartlat"));
    txtstartlon = NamedBox(this, QStringLiteral("txtstartlon"));
    Label3 = NamedLabel(this, QStringLiteral("Label3"), QStringLiteral("Destination"));
    txtdestlat = NamedBox(this, QStringLiteral("txtdestlat"));
    txtdestlon = NamedBox(this, QStringLiteral("txtdestlon"));
    Label4 = NamedLabel(this, QStringLiteral("Label4"), QStringLiteral("Speed"));
    Txtboatspeed = NamedBox(this, QStringLiteral("Txtboatspeed"));
    lblGPSSpeed = NamedLabel(this, QStringLiteral("lblGPSSpeed"), QStringLiteral("GPS Speed"));
    lblSOG = NamedLabel(this, QStringLiteral("lblSOG"));
    cmdUseSOG = NamedButton(this, QStringLiteral("cmdUseSOG"), QStringLiteral("Use GPS Speed"));
    Cmdgpstostart = NamedButton(this, QStringLiteral("Cmdgpstostart"), QStringLiteral("Copy GPS to Start"));
    CmdDesttogps = NamedButton(this, QStringLiteral("CmdDesttogps"), QStringLiteral("Copy Dest to GPS"));
    // m_boxes is created without a parent and becomes owned by the dialog when m_layout adds it
    // below.
    m_boxes = new QGridLayout;
    m_boxes->addWidget(Label1, 0, 0);
    m_boxes->addWidget(txtgpsn, 0, 1);
    m_boxes->addWidget(txtgpsE, 0, 2);
    m_boxes->addWidget(Cmdgpstostart, 0, 3);
    m_boxes->addWidget(Label2, 1, 0);
    m_boxes->addWidget(txtstartlat, 1, 1);
    m_boxes->addWidget(txtstartlon, 1, 2);
    m_boxes->addWidget(CmdDesttogps, 1, 3);
    m_boxes->addWidget(Label3, 2, 0);
    m_boxes->addWidget(txtdestlat, 2, 1);
    m_boxes->addWidget(txtdestlon, 2, 2);
    m_boxes->addWidget(Label4, 3, 0);
    m_boxes->addWidget(Txtboatspeed, 3, 1);
    m_boxes->addWidget(lblGPSSpeed, 4, 0);
    m_boxes->addWidget(lblSOG, 4, 1);
    m_boxes->addWidget(cmdUseSOG, 4, 2);

    // The two boxes in this group decide, through SetLayout, whether the wind group and the
    // waypoint area are shown.
    Frame2 = new QGroupBox(QStringLiteral("Set-up Options"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    chkWindOptions = new QCheckBox(QStringLiteral("Show Wind Options"), Frame2);
    chkWindOptions->setObjectName(QStringLiteral("chkWindOptions"));
    chkShowWaypoints = new QCheckBox(QStringLiteral("Show Waypoint List"), Frame2);
    chkShowWaypoints->setObjectName(QStringLiteral("chkShowWaypoints"));
    auto *options = new QHBoxLayout(Frame2);
    options->addWidget(chkWindOptions);
    options->addWidget(chkShowWaypoints);

    frameWind = new QGroupBox(QStringLiteral("Wind Options"), this);
    frameWind->setObjectName(QStringLiteral("frameWind"));
    chkLeeway = new QCheckBox(QStringLiteral("Use Leeway"), frameWind);
    chkLeeway->setObjectName(QStringLiteral("chkLeeway"));
    txtLeeway = NamedBox(frameWind, QStringLiteral("txtLeeway"));
    Label5 = NamedLabel(frameWind, QStringLiteral("Label5"), QStringLiteral("Leeway"));
    optPort = new QRadioButton(QStringLiteral("Port Tack"), frameWind);
    optPort->setObjectName(QStringLiteral("optPort"));
    optStarboard = new QRadioButton(QStringLiteral("Starboard Tack"), frameWind);
    optStarboard->setObjectName(QStringLiteral("optStarboard"));
    chkDisplayWind = new QCheckBox(QStringLiteral("Display Wind"), frameWind);
    chkDisplayWind->setObjectName(QStringLiteral("chkDisplayWind"));
    Wind = NamedButton(frameWind, QStringLiteral("Wind"), QStringLiteral("Enter Wind"));
    auto *wind = new QGridLayout(frameWind);
    wind->addWidget(chkLeeway, 0, 0);
    wind->addWidget(txtLeeway, 0, 1);
    wind->addWidget(Label5, 0, 2);
    wind->addWidget(optPort, 1, 0);
    wind->addWidget(optStarboard, 1, 1);
    wind->addWidget(chkDisplayWind, 2, 0);
    wind->addWidget(Wind, 2, 1);

    // The file list, the waypoint list and their copy buttons sit in one widget so that SetLayout
    // can hide them together.
    m_waypointArea = new QWidget(this);
    Label6 = NamedLabel(m_waypointArea, QStringLiteral("Label6"), QStringLiteral("Click on flename to display waypoints"));
    fillist = NamedList(m_waypointArea, QStringLiteral("fillist"));
    Label7 = NamedLabel(m_waypointArea, QStringLiteral("Label7"),
                        QStringLiteral("Click on a waypoint and select Use for Start or Destination"));
    waylist = NamedList(m_waypointArea, QStringLiteral("waylist"));
    cmdcopytostart = NamedButton(m_waypointArea, QStringLiteral("cmdcopytostart"), QStringLiteral("Use for Start"));
    cmdcopytodest = NamedButton(m_waypointArea, QStringLiteral("cmdcopytodest"), QStringLiteral("Use for Dest"));
    auto *area = new QGridLayout(m_waypointArea);
    area->addWidget(Label6, 0, 0);
    area->addWidget(Label7, 0, 1, 1, 2);
    area->addWidget(fillist, 1, 0);
    area->addWidget(waylist, 1, 1, 1, 2);
    area->addWidget(cmdcopytostart, 2, 1);
    area->addWidget(cmdcopytodest, 2, 2);

    cmdOK = NamedButton(this, QStringLiteral("cmdOK"), QStringLiteral("Calculate"));
    cmdCancel = NamedButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    // The optional wind and waypoint groups come after the buttons, so hiding them removes space
    // only at the bottom. SetFixedSize makes the dialog take the size of its visible contents,
    // which is what lets adjustSize shrink or grow it when a group is hidden or shown.
    m_layout = new QVBoxLayout(this);
    m_layout->addLayout(m_boxes);
    m_layout->addWidget(Frame2);
    m_layout->addLayout(buttons);
    m_layout->addWidget(frameWind);
    m_layout->addWidget(m_waypointArea);
    m_layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each box is filtered with "." as an extra allowed key. The latitude boxes also take N and S,
    // and the longitude boxes E and W. Refused keys beep.
    FilterTypedKeys(Txtboatspeed, QStringLiteral("."), QString(), RefusedKeys::Beep);
    FilterTypedKeys(txtLeeway, QStringLiteral("."), QString(), RefusedKeys::Beep);
    for (QLineEdit *box : {txtstartlat, txtdestlat, txtgpsn})
        FilterTypedKeys(box, QStringLiteral("."), QStringLiteral("NS"), RefusedKeys::Beep);
    for (QLineEdit *box : {txtstartlon, txtdestlon, txtgpsE})
        FilterTypedKeys(box, QStringLiteral("."), QStringLiteral("EW"), RefusedKeys::Beep);

    // The lambdas call the pure virtual handlers only when a signal fires, after the subclass is
    // fully constructed. Only the private, non-virtual handlers are connected as member pointers.
    connect(fillist, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { fillist_Click(item->text()); });
    connect(cmdcopytostart, &QPushButton::clicked, this, [this] { cmdcopytostart_Click(); });
    connect(cmdcopytodest, &QPushButton::clicked, this, [this] { cmdcopytodest_Click(); });
    connect(Cmdgpstostart, &QPushButton::clicked, this, [this] { Cmdgpstostart_Click(); });
    // Copies State().GPSSpeed as it is at the moment of the click, not the value that lblSOG was
    // given when the window opened.
    connect(cmdUseSOG, &QPushButton::clicked, this, [this] { Txtboatspeed->setText(PlainNumber(State().GPSSpeed)); });
    connect(CmdDesttogps, &QPushButton::clicked, this, &LegSetupWindow::CmdDesttogps_Click);
    connect(Wind, &QPushButton::clicked, this, [this] { Wind_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(chkWindOptions, &QCheckBox::clicked, this, [this] { chkWindOptions_Click(); });
    connect(chkShowWaypoints, &QCheckBox::clicked, this, &LegSetupWindow::chkShowWaypoints_Click);
    // The tick is written to LeewayFlag at once, as 1 or 0, so it stands even if the dialog is
    // then cancelled.
    connect(chkLeeway, &QCheckBox::clicked, this, [this](bool checked) { Passage().LeewayFlag = checked ? 1 : 0; });

    // LegSetupDestination is one shared slot, so the window constructed last is the one whose
    // boxes it reads. The lambda captures this, which is why the destructor resets the slot.
    LegSetupDestination() = [this] { return DestinationBoxes{txtdestlat->text(), txtdestlon->text()}; };
}

// Resetting the slot keeps the captured this from being used after the window's boxes are
// destroyed.
LegSetupWindow::~LegSetupWindow() { LegSetupDestination() = nullptr; }

void LegSetupWindow::OpenCommon(int16_t windCaller)
{
    // The caller code goes into the wind state before anything else on opening.
    velmora::Wind().WindCaller = windCaller;
    const ProgramState &state = State();
    // Only a GPSInputOn of -1 counts as on; any other value hides the GPS rows, the GPS speed and
    // the two GPS buttons.
    const bool gps = state.GPSInputOn == -1;
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, txtgpsn, txtgpsE, Cmdgpstostart, CmdDesttogps, lblGPSSpeed,
                                                       lblSOG, cmdUseSOG})
        w->setVisible(gps);
    lblSOG->setText(PlainNumber(state.GPSSpeed));
    // "No data" stays unless GPSLat is non-zero, so a latitude of exactly 0 is shown as no fix.
    txtgpsn->setText(QStringLiteral("No data"));
    txtgpsE->setText(QStringLiteral("No data"));
    // The start and destination boxes always open empty.
    for (QLineEdit *box : {txtstartlat, txtstartlon, txtdestlat, txtdestlon})
        box->clear();
    if (state.GPSLat != 0) {
        txtgpsn->setText(LatitudeToText(state.GPSLat));
        txtgpsE->setText(LongitudeToText(state.GPSLon));
    }
    // Display Wind is unticked at every opening.
    chkDisplayWind->setChecked(false);
    const PassageState &passage = Passage();
    // A LeewayFlag below 1 empties the leeway box and leaves the leeway tick and the tack buttons
    // as they were. Otherwise the stored value is shown, the tick is set, and a TackSide of 1
    // selects Port while 2 selects Starboard.
    if (passage.LeewayFlag < 1) {
        txtLeeway->clear();
    } else {
        txtLeeway->setText(PlainNumber(passage.LeewayValue));
        chkLeeway->setChecked(true);
        const int16_t side = velmora::Wind().TackSide;
        optPort->setChecked(side == 1);
        optStarboard->setChecked(side == 2);
    }
    // Shown as stored; only a click on the box stores a change.
    chkWindOptions->setChecked(Configuration().ShowWindOptions == -1);
    SetLayout();

    // Horizontally on the screen, vertically on the chart window.
    adjustSize();
    // The primary screen is used when the window has no screen yet; with no screen at all, the
    // window is not moved. Example: a chart with top 100 and height 600 and a dialog 400 high give
    // a top of 100 + 100 = 200.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect chart = Chart().WindowGeometry();
    if (screen) {
        const QRect area = screen->geometry();
        const int top = chart.isValid() ? chart.top() + (chart.height() - height()) / 2 : area.top() + (area.height() - height()) / 2;
        move(area.left() + (area.width() - width()) / 2, top);
    }
}

void LegSetupWindow::SetLayout()
{
    // Besides the area itself, its four controls are also set visible or hidden individually.
    frameWind->setVisible(chkWindOptions->isChecked());
    const bool list = chkShowWaypoints->isChecked();
    m_waypointArea->setVisible(list);
    for (QWidget *w : std::initializer_list<QWidget *>{fillist, waylist, cmdcopytostart, cmdcopytodest})
        w->setVisible(list);
}

// Resizes to the new layout; the window is re-centred on the screen only when the list has just
// been shown.
void LegSetupWindow::chkShowWaypoints_Click()
{
    SetLayout();
    adjustSize();
    if (chkShowWaypoints->isChecked())
        CentreOnScreen(this);
}

// Unlike the waypoint box, this box's state is saved to the configuration at each click, and
// OpenCommon restores it from ShowWindOptions. Subclasses may override this handler.
void LegSetupWindow::chkWindOptions_Click()
{
    SetLayout();
    SaveConfigSettings(Configuration(), chkWindOptions->isChecked());
}

// The copy kept in m_waypoints and the list items stay index-aligned: row k shows
// item(waypoints[k]).
void LegSetupWindow::ShowWaypoints(const QList<GpxWaypoint> &waypoints, QString (*item)(const GpxWaypoint &))
{
    m_waypoints = waypoints;
    waylist->clear();
    for (const GpxWaypoint &w : waypoints)
        waylist->addItem(item(w));
}

// Gives nullptr when there is no current row, when the row lies beyond m_waypoints, or when the
// current item is not selected. The pointer points into m_waypoints and is invalidated by the next
// ShowWaypoints.
const GpxWaypoint *LegSetupWindow::SelectedWaypoint() const
{
    const int row = waylist->currentRow();
    const QListWidgetItem *item = waylist->currentItem();
    if (row < 0 || row >= m_waypoints.size() || !item || !item->isSelected())
        return nullptr;
    return &m_waypoints[row];
}

void LegSetupWindow::SetStartBoxes(float lat, float lon)
{
    txtstartlat->setText(LatitudeToText(lat));
    txtstartlon->setText(LongitudeToText(lon));
}

void LegSetupWindow::SetDestBoxes(float lat, float lon)
{
    txtdestlat->setText(LatitudeToText(lat));
    txtdestlon->setText(LongitudeToText(lon));
}

// The handed-back speed text is cleared before frmWind opens, so the wind window starts with none.
void LegSetupWindow::OpenWindWindow(int16_t windCaller)
{
    WindState &wind = velmora::Wind();
    wind.WindCaller = windCaller;
    wind.HandedBackSpeedText.clear();
    OpenWindow(QStringLiteral("frmWind"));
}

void LegSetupWindow::CmdDesttogps_Click()
{
    // The upload window reads this window's destination boxes when its send button is pressed.
    if (Messages::Ask(QStringLiteral("Upload destination to GPS?"), MessageButtons::YesNo) == MessageAnswer::Yes) {
        // Nothing is uploaded on No. The lambda reads the destination boxes when it is called, so
        // edits made after this point are the ones sent.
        ShowSingleWaypointUpload([this] { return std::pair{txtdestlat->text(), txtdestlon->text()}; }, this);
    }
}

} // namespace velmora
