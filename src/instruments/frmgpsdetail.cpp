/*
 * Builds the "GPS Details" window at fixed twip positions, fills it from the shared GpsDetails()
 * read-outs and switches the active-waypoint panel on or off. The constructor makes ShowReadouts
 * the GpsDetailsChanged() callback, so each change of the read-outs refreshes every control, and
 * the destructor clears that callback again. Each time the window is shown or activated, event()
 * reads State().RMBWaypointActive and picks the layout. With the panel hidden, the own-boat rows
 * move up into its place. The NMEA check box cuts the window off above the two text areas, and
 * Close reloads the waypoint file and redraws the chart before hiding.
 */
#include "instruments/frmgpsdetail.h"

#include "core/ChartServices.h"
#include "core/PolyDeclares.h"
#include "instruments/GpsDetailReadouts.h"
#include "instruments/GpsWaypointSave.h"
#include "instruments/PortSetup.h"
#include "instruments/WindowControls.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ProgramState.h"
#include "routefiles/WaypointFile.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace velmora {

namespace {

// Window height with both text areas on show (8040 / 15 = 536 px); chkHideNmea_Click restores it
// when the box is cleared.
constexpr int kFullHeightTwips = 8040;
// Top of Close in the full layout (7080 / 15 = 472 px); the hidden-NMEA layout moves the button up
// and clearing the box brings it back here.
constexpr int kExitTopTwips = 7080;
constexpr int kWindowWidthTwips = 5400;
// The received text shown at most: the newest part of the read-out.
constexpr qsizetype kShownTextCap = 16384;

// The own-boat rows: the first goes with the latitude, the second with the longitude.
constexpr int kFirstRowTwips = 120;
// Also the offset of the longitude row when the panel is hidden: that row then sits 40 px below
// the panel heading's top.
constexpr int kSecondRowTwips = 600;

} // namespace

frmgpsdetail::frmgpsdetail(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmgpsdetail"));
    setWindowTitle(QStringLiteral("GPS Details"));
    // Every label is 20 px high and plain text, so received names and positions show as typed and
    // are never read as markup.
    auto label = [this](const char *name, const QString &text, int left, int top, int width) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(Px(left), Px(top), Px(width), Px(300));
        return l;
    };
    // These eight own-boat controls are not in PanelControls: they stay visible and only move when
    // the panel is switched.
    lbllat = label("lbllat", QString(), 120, kFirstRowTwips, 2000);
    lblCourseCap = label("lblCourseCap", QStringLiteral("Course:"), 2400, kFirstRowTwips, 900);
    lblcourse = label("lblcourse", QString(), 3360, kFirstRowTwips, 900);
    Label15 = label("Label15", QStringLiteral("\u00B0T"), 4320, kFirstRowTwips, 600);
    lbllong = label("lbllong", QString(), 120, kSecondRowTwips, 2000);
    lblSpeedCap = label("lblSpeedCap", QStringLiteral("Speed:"), 2400, kSecondRowTwips, 900);
    lblspeed = label("lblspeed", QString(), 3360, kSecondRowTwips, 900);
    Label16 = label("Label16", QStringLiteral("Kn"), 4320, kSecondRowTwips, 600);

    Label7 = label("Label7", QStringLiteral("Course Details"), 120, 1080, 2400);
    Label4 = label("Label4", QStringLiteral("Steer"), 120, 1440, 1200);
    lblsteerdir = label("lblsteerdir", QString(), 1440, 1440, 1200);
    Label5 = label("Label5", QStringLiteral("Off track"), 2760, 1440, 1200);
    lblxte = label("lblxte", QString(), 4000, 1440, 1200);
    Label6 = label("Label6", QStringLiteral("Waypoint"), 120, 1800, 2400);
    Label11 = label("Label11", QStringLiteral("Name or Number"), 120, 2160, 1600);
    lblwayname = label("lblwayname", QString(), 1800, 2160, 3400);
    Label12 = label("Label12", QStringLiteral("Latitude"), 120, 2520, 1600);
    lblwaylat = label("lblwaylat", QString(), 1800, 2520, 3400);
    Label13 = label("Label13", QStringLiteral("Longitude"), 120, 2880, 1600);
    lblwaylong = label("lblwaylong", QString(), 1800, 2880, 3400);
    Label14 = label("Label14", QStringLiteral("Bearing \u00B0T"), 120, 3240, 1600);
    lblwaybearing = label("lblwaybearing", QString(), 1800, 3240, 3400);
    Label8 = label("Label8", QStringLiteral("Distance"), 120, 3600, 1600);
    lblwaydist = label("lblwaydist", QString(), 1800, 3600, 3400);
    Command1 = Button(this, "Command1", QStringLiteral("Save Waypoint to Current File"));
    Command1->setGeometry(Px(120), Px(3960), Px(3600), Px(360));

    // This label and chkHideNmea share a top at 296 px, just above txtNMEA's top at 316 px, which
    // is where the window is cut when NMEA is hidden.
    Label17 = label("Label17", QStringLiteral("Raw NMEA Data "), 120, 4440, 2400);
    txtNMEA = new QPlainTextEdit(this);
    txtNMEA->setObjectName(QStringLiteral("txtNMEA"));
    txtNMEA->setReadOnly(true);
    txtNMEA->setGeometry(Px(120), Px(4740), Px(5160), Px(1080));
    Label9 = label("Label9", QStringLiteral("COM Port Status "), 120, 5880, 2400);
    txtCommsDetails = new QPlainTextEdit(this);
    txtCommsDetails->setObjectName(QStringLiteral("txtCommsDetails"));
    txtCommsDetails->setReadOnly(true);
    txtCommsDetails->setGeometry(Px(120), Px(6180), Px(5160), Px(840));
    chkHideNmea = new QCheckBox(QStringLiteral("Hide NMEA Details"), this);
    chkHideNmea->setObjectName(QStringLiteral("chkHideNmea"));
    chkHideNmea->setGeometry(Px(2640), Px(4440), Px(2400), Px(300));
    cmdExit = Button(this, "cmdExit", QStringLiteral("Close"));
    cmdExit->setGeometry(Px(3960), Px(kExitTopTwips), Px(1200), Px(360));
    // Fixed at 360 x 536 px, so the user cannot resize; only chkHideNmea_Click changes the height
    // afterwards.
    setFixedSize(Px(kWindowWidthTwips), Px(kFullHeightTwips));

    connect(chkHideNmea, &QCheckBox::clicked, this, &frmgpsdetail::chkHideNmea_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmgpsdetail::cmdExit_Click);
    connect(Command1, &QPushButton::clicked, this, &frmgpsdetail::Command1_Click);
    // The callback is set by assignment, so this window's refresh takes the place of whatever
    // callback was held before.
    GpsDetailsChanged() = [this] { ShowReadouts(); };
    // Filled once now so the window does not stay blank until the next change of the read-outs.
    ShowReadouts();
    CentreOnScreen(this);
}

// Without clearing, the next change of the read-outs would call ShowReadouts on a destroyed
// window.
frmgpsdetail::~frmgpsdetail() { GpsDetailsChanged() = nullptr; }

// The 17 controls of the active-waypoint panel, shown and hidden together by the two layout
// methods.
QList<QWidget *> frmgpsdetail::PanelControls() const
{
    return {Label4,     Label5,      Label6,     Label7,     Label8,    Label11,    Label12,       Label13, Label14,
            lblxte,     lblsteerdir, lblwaydist, lblwaylat,  lblwaylong, lblwayname, lblwaybearing, Command1};
}

// Puts the own-boat rows back at their designed tops (8 px and 40 px), undoing the lift made by
// HideGPSMonWaySetails.
void frmgpsdetail::ShowGPSMonWaySetails()
{
    for (QWidget *control : PanelControls())
        control->show();
    for (QWidget *control : {lbllat, lblCourseCap, lblcourse, Label15})
        control->move(control->x(), Px(kFirstRowTwips));
    for (QWidget *control : {lbllong, lblspeed, lblSpeedCap, Label16})
        control->move(control->x(), Px(kSecondRowTwips));
}

void frmgpsdetail::HideGPSMonWaySetails()
{
    for (QWidget *control : PanelControls())
        control->hide();
    // Label7 heads the panel (1080 / 15 = 72 px). A hidden widget keeps its geometry, so the rows
    // land at 72 px and 112 px.
    const int top = Label7->y();
    for (QWidget *control : {lbllat, lblCourseCap, lblcourse, Label15})
        control->move(control->x(), top);
    for (QWidget *control : {lbllong, lblspeed, lblSpeedCap, Label16})
        control->move(control->x(), top + Px(kSecondRowTwips));
}

// The layout is chosen only here, on show and activation. The read-out callback updates text but
// never switches the panel, so an RMB arriving while the window is open takes effect at its next
// activation.
bool frmgpsdetail::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        if (State().RMBWaypointActive != 0)
            ShowGPSMonWaySetails();
        else
            HideGPSMonWaySetails();
    }
    return QDialog::event(event);
}

void frmgpsdetail::chkHideNmea_Click()
{
    if (chkHideNmea->isChecked()) {
        // The height becomes txtNMEA's top (316 px), leaving both text areas and Label9 below the
        // window's edge.
        setFixedHeight(txtNMEA->y());
        cmdExit->move(cmdExit->x(), chkHideNmea->y());
        Label17->hide();
        Label9->hide();
    } else {
        setFixedHeight(Px(kFullHeightTwips));
        cmdExit->move(cmdExit->x(), Px(kExitTopTwips));
        Label17->show();
        Label9->show();
    }
}

// The window is only hidden, not destroyed. The waypoint file is reloaded first so the redraw uses
// the reloaded waypoints.
void frmgpsdetail::cmdExit_Click()
{
    LoadWaypointFile();
    Chart().RefreshChart();
    hide();
}

// Saves the waypoint exactly as the panel's labels show it: name, latitude and longitude text. On
// failure the reason is shown and the window stays as it was.
void frmgpsdetail::Command1_Click()
{
    QString error;
    if (!SaveGpsWaypoint(lblwayname->text(), lblwaylat->text(), lblwaylong->text(), &error))
        Messages::Show(error);
}

void frmgpsdetail::ShowReadouts()
{
    const GpsDetailReadouts &r = GpsDetails();
    lbllat->setText(r.lbllat);
    lbllong->setText(r.lbllong);
    lblcourse->setText(r.lblcourse);
    lblspeed->setText(r.lblspeed);
    lblxte->setText(r.lblxte);
    lblwaydist->setText(r.lblwaydist);
    lblsteerdir->setText(r.lblsteerdir);
    // The colour arrives as a BGR value. Setting WindowText in the label's own palette recolours
    // only the steer direction.
    QPalette palette = lblsteerdir->palette();
    palette.setColor(QPalette::WindowText, ColourFromBgr(r.lblsteerdirColour));
    lblsteerdir->setPalette(palette);
    lblwayname->setText(r.lblwayname);
    lblwaylat->setText(r.lblwaylat);
    lblwaylong->setText(r.lblwaylong);
    lblwaybearing->setText(r.lblwaybearing);
    // Starting from an empty string with the cap keeps only the newest 16384 characters. The box
    // is rewritten only when that text differs, so an unchanged read-out does not reset the view.
    // Each rewrite scrolls to the bottom to show the latest sentences.
    QString shown;
    AppendReceivedText(shown, r.txtNMEA, kShownTextCap);
    if (txtNMEA->toPlainText() != shown) {
        txtNMEA->setPlainText(shown);
        txtNMEA->verticalScrollBar()->setValue(txtNMEA->verticalScrollBar()->maximum());
    }
    // Unlike the NMEA box, this one is rewritten on every refresh, through PrintableReceivedText.
    txtCommsDetails->setPlainText(PrintableReceivedText(r.txtCommsDetails));
}

} // namespace velmora
