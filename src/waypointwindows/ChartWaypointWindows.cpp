/*
 * Two dialogs over the chart. frmMouseInput turns the marked position and a typed name into a
 * waypoint and gives it to AddChartWaypoint, closing only when the file has taken it.
 * frmWayFileLocate lists the waypoint file's waypoints, selects one by typed letters, can sort
 * them, and on OK puts the selected one's position in State().GoToPosition. List rows and
 * m_waypoints stay in the same order because FillLocateList rebuilds the list from m_waypoints
 * after each sort, so a row number indexes m_waypoints.
 */
#include "waypointwindows/ChartWaypointWindows.h"

#include "core/ChartServices.h"
#include "core/PositionText.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ProgramState.h"
#include "waypointwindows/ChartWaypointFile.h"
#include "waypointwindows/RouteBuilder.h"
#include "waypointwindows/WaypointTexts.h"
#include "waypointwindows/WaypointWidgets.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora {

frmMouseInput::frmMouseInput(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMouseInput"));
    setWindowTitle(QStringLiteral("Mouse Input"));
    txtWaypointName = NamedLineEdit(this, QStringLiteral("txtWaypointName"));
    txtLatitude = NamedLineEdit(this, QStringLiteral("txtLatitude"));
    txtLongitude = NamedLineEdit(this, QStringLiteral("txtLongitude"));
    txtDescription = NamedLineEdit(this, QStringLiteral("txtDescription"));
    txtSymbol = NamedLineEdit(this, QStringLiteral("txtSymbol"));
    cmdOK = NamedButton(this, QStringLiteral("cmdOK"), QStringLiteral("Save"));
    cmdCancel = NamedButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));

    auto *coordinates = new QGroupBox(QStringLiteral("Coordinates"), this);
    auto *coordinateLayout = new QFormLayout(coordinates);
    coordinateLayout->addRow(QStringLiteral("Latitude"), txtLatitude);
    coordinateLayout->addRow(QStringLiteral("Longitude"), txtLongitude);
    auto *optional = new QGroupBox(QStringLiteral("Optional Fields"), this);
    auto *optionalLayout = new QFormLayout(optional);
    optionalLayout->addRow(QStringLiteral("Description"), txtDescription);
    optionalLayout->addRow(QStringLiteral("Symbol Colours"), txtSymbol);
    auto *nameRow = new QFormLayout;
    nameRow->addRow(QStringLiteral("Waypoint Name"), txtWaypointName);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(coordinates);
    layout->addWidget(optional);
    layout->addLayout(buttons);
    // Tab goes name, description, symbol, Save, Cancel, then latitude and longitude. The
    // coordinates are prefilled, so they come last.
    setTabOrder(txtWaypointName, txtDescription);
    setTabOrder(txtDescription, txtSymbol);
    setTabOrder(txtSymbol, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, txtLatitude);
    setTabOrder(txtLatitude, txtLongitude);
    connect(cmdOK, &QPushButton::clicked, this, &frmMouseInput::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Over the chart, just below the main window's toolbar strip.
    resize(360, 280);
    // x centres the dialog on the primary screen's width. y is half the strip's bottom edge.
    // Example: screen width 1920 and dialog width 360 give x 780; strip top 20 and height 60 give
    // y 40. With no primary screen, the dialog is not moved.
    const QRect strip = Chart().ToolbarStripGeometry();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().width() / 2 - width() / 2, (strip.top() + strip.height()) / 2);
    // The coordinates are prefilled from the marked point, and focus starts on the name.
    const ProgramState::Position marked = State().MarkedPoint;
    txtLatitude->setText(LatitudeToText(marked.Lat));
    txtLongitude->setText(LongitudeToText(marked.Lon));
    txtWaypointName->setFocus();
}

void frmMouseInput::cmdOK_Click()
{
    // Checks run in order: name, latitude text, longitude text, then lengths. Each failure reports
    // and leaves the dialog open with what was typed.
    const QString name = txtWaypointName->text().trimmed();
    if (name.isEmpty()) {
        Messages::Show(QStringLiteral("Point Must have a name"));
        return;
    }
    const QString latText = txtLatitude->text().trimmed();
    const QString lonText = txtLongitude->text().trimmed();
    if (!LatitudeTextAccepted(latText)) {
        ReportEntryFault(EntryFault::Latitude);
        return;
    }
    if (!LongitudeTextAccepted(lonText)) {
        ReportEntryFault(EntryFault::Longitude);
        return;
    }
    // Judging by this use, ReportEntryFault returns false after reporting a fault found by
    // CheckEntryLengths. The length check sees the untrimmed description.
    if (!ReportEntryFault(CheckEntryLengths(name, txtDescription->text())))
        return;
    // Description and symbol are trimmed only here, after the length check.
    GpxWaypoint waypoint{ParseLatitudeText(latText), ParseLongitudeText(lonText), name,
                         txtDescription->text().trimmed(), txtSymbol->text().trimmed()};
    // An exact zero longitude, then an exact zero latitude, each asks for confirmation. Any answer
    // but Yes keeps the dialog open.
    if (waypoint.lon == 0
        && Messages::Ask(QStringLiteral("Longitude = Zero - CONTINUE ANYWAY?"), MessageButtons::YesNo,
                         Messages::DefaultTitle(), MessageIcon::None)
               != MessageAnswer::Yes)
        return;
    if (waypoint.lat == 0
        && Messages::Ask(QStringLiteral("Latitude = Zero - CONTINUE ANYWAY?"), MessageButtons::YesNo,
                         Messages::DefaultTitle(), MessageIcon::None)
               != MessageAnswer::Yes)
        return;
    // A waypoint the file did not take stays in the window, so nothing is lost at the next start.
    QString error;
    if (!AddChartWaypoint(waypoint, &error)) {
        ShowNothingSaved(error);
        return;
    }
    accept();
}

frmWayFileLocate::frmWayFileLocate(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWayFileLocate"));
    setWindowTitle(QStringLiteral("Locate a waypoint"));
    auto *frame = new QGroupBox(QStringLiteral("Waypoints in File (Click to select)"), this);
    List1 = NamedList(frame, QStringLiteral("List1"));
    (new QVBoxLayout(frame))->addWidget(List1);
    txtSearch = NamedLineEdit(this, QStringLiteral("txtSearch"));
    cmdSearch = NamedButton(this, QStringLiteral("cmdSearch"), QStringLiteral("Search Again"));
    cmdArrange = NamedButton(this, QStringLiteral("cmdArrange"), QStringLiteral("Sort Ascending"));
    cmdOK = NamedButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdCancel = NamedButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Type in search letters eg wes for Western"), this));
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Arrange alphabetically"), this));
    buttons->addWidget(cmdArrange);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(search);
    layout->addLayout(buttons);

    connect(txtSearch, &QLineEdit::textChanged, this, &frmWayFileLocate::txtSearch_Change);
    connect(cmdSearch, &QPushButton::clicked, this, &frmWayFileLocate::cmdSearch_Click);
    connect(cmdArrange, &QPushButton::clicked, this, &frmWayFileLocate::cmdArrange_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmWayFileLocate::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    resize(520, 440);
    CentreOnScreen(this);
    // The waypoints are read once, when the dialog is built. The list does not follow later
    // changes to the file while the dialog is open.
    m_waypoints = LocateWaypointList();
    FillLocateList();
}

void frmWayFileLocate::FillLocateList()
{
    List1->clear();
    for (const GpxWaypoint &waypoint : m_waypoints)
        List1->addItem(LocateRowText(waypoint));
}

void frmWayFileLocate::txtSearch_Change()
{
    // Each keystroke searches from the first waypoint. No match leaves the current selection as it
    // is.
    const int found = FindWaypointByName(m_waypoints, txtSearch->text());
    if (found >= 0)
        SelectRow(List1, found);
}

void frmWayFileLocate::cmdSearch_Click()
{
    int &last = LocateLastFoundIndex();
    // The search starts one past the last find, e.g. from 4 after 3. A failed search stores -1, so
    // the next one starts at 0. The index is shared by every opening of the dialog, and after a
    // sort it counts in the sorted order.
    last = FindWaypointByName(m_waypoints, txtSearch->text(), last + 1);
    if (last >= 0)
        SelectRow(List1, last);
}

void frmWayFileLocate::cmdArrange_Click()
{
    // The list is rebuilt after sorting, so row numbers keep matching m_waypoints.
    SortWaypointsByCode(m_waypoints);
    FillLocateList();
}

void frmWayFileLocate::cmdOK_Click()
{
    const int row = SelectedRow(List1);
    // With no valid selection, GoToPosition is left unchanged, but the dialog is still accepted.
    if (row >= 0 && row < m_waypoints.size())
        State().GoToPosition = {m_waypoints[row].lat, m_waypoints[row].lon};
    accept();
}

} // namespace velmora
