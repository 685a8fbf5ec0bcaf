/*
 * A dialog that builds a route from the waypoints of a GPX waypoint file. It keeps two working
 * lists. m_fileWaypoints is loaded from the configured waypoint file and shown in lstWaypoints.
 * m_routePoints is taken from the current route legs and shown in lstRoutePoints. Each add, change
 * or removal updates m_routePoints and then rebuilds the route list with FillRouteList, which
 * leaves that list with no selection. RouteBuilderState() holds the selected route point and the
 * last search hit between calls. OK makes the edited points the current route.
 */
#include "waypointwindows/frmRouteWayPoints.h"

#include "core/PositionText.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/RouteModel.h"
#include "records/UserFilesFolder.h"
#include "routefiles/RouteFileNames.h"
#include "routefiles/WaypointFile.h"
#include "waypointwindows/RouteBuilder.h"
#include "waypointwindows/WaypointTexts.h"
#include "waypointwindows/WaypointWidgets.h"

#include <QAction>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace velmora {

frmRouteWayPoints::frmRouteWayPoints(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRouteWayPoints"));
    setWindowTitle(QStringLiteral("Create Routes From Waypoints"));
    BuildControls();
    // The size is set before Form_Load, so centring uses the final size.
    resize(900, 600);
    Form_Load();
}

// Creates the three frames, the buttons and the File menu, and connects every signal. No data is
// loaded here.
void frmRouteWayPoints::BuildControls()
{
    auto *waypointFrame = new QGroupBox(QStringLiteral("Waypoint List"), this);
    lstWaypoints = NamedList(waypointFrame, QStringLiteral("lstWaypoints"));
    lblFileName = NamedLabel(waypointFrame, QStringLiteral("lblFileName"), QStringLiteral("This File"));
    txtSearch = NamedLineEdit(waypointFrame, QStringLiteral("txtSearch"));
    cmdSearch = NamedButton(waypointFrame, QStringLiteral("cmdSearch"), QStringLiteral("Search Again"));
    cmdAddWayToRoute = NamedButton(waypointFrame, QStringLiteral("cmdAddWayToRoute"), QStringLiteral("Add>"));
    cmdOpenWaypointFile =
        NamedButton(waypointFrame, QStringLiteral("cmdOpenWaypointFile"), QStringLiteral("Open New File"));
    // Tipped returns the same button, so it can wrap NamedButton directly.
    cmdArrangeAtoZ = Tipped(NamedButton(waypointFrame, QStringLiteral("cmdArrangeAtoZ"), QStringLiteral("A-Z")),
                                 QStringLiteral("Sort waypoints alphabetically"));
    // This button has no caption, only an icon and the tooltip.
    Command1 = Tipped(NamedButton(waypointFrame, QStringLiteral("Command1"), QString()),
                           QStringLiteral("View a File in Notepad"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto *waypointLayout = new QGridLayout(waypointFrame);
    waypointLayout->addWidget(new QLabel(QStringLiteral("Current File"), waypointFrame), 0, 0);
    waypointLayout->addWidget(lblFileName, 0, 1, 1, 2);
    waypointLayout->addWidget(new QLabel(QStringLiteral("Click to Select a Waypoint"), waypointFrame), 1, 0, 1, 3);
    waypointLayout->addWidget(lstWaypoints, 2, 0, 1, 3);
    waypointLayout->addWidget(new QLabel(QStringLiteral("Partial Search : eg. vil for Anvil Point"), waypointFrame),
                              3, 0, 1, 3);
    waypointLayout->addWidget(txtSearch, 4, 0, 1, 2);
    waypointLayout->addWidget(cmdSearch, 4, 2);
    waypointLayout->addWidget(cmdOpenWaypointFile, 5, 0);
    waypointLayout->addWidget(cmdArrangeAtoZ, 5, 1);
    waypointLayout->addWidget(Command1, 5, 2);

    auto *routeFrame = new QGroupBox(QStringLiteral("Route Details"), this);
    lstRoutePoints = NamedList(routeFrame, QStringLiteral("lstRoutePoints"));
    optAddBefore =
        NamedOption(routeFrame, QStringLiteral("optAddBefore"), QStringLiteral("Add waypoint before selected point"));
    optAddAfter =
        NamedOption(routeFrame, QStringLiteral("optAddAfter"), QStringLiteral("Add waypoint after selected point"));
    optAddEnd = NamedOption(routeFrame, QStringLiteral("optAddEnd"), QStringLiteral("Add waypoint to end of route"));
    cmdRemoveRoutePoint =
        NamedButton(routeFrame, QStringLiteral("cmdRemoveRoutePoint"), QStringLiteral("Remove Selected Route Point"));
    Command3 = NamedButton(routeFrame, QStringLiteral("Command3"), QStringLiteral("Open Existing Route"));
    auto *routeLayout = new QVBoxLayout(routeFrame);
    routeLayout->addWidget(new QLabel(QStringLiteral("Click to Edit a Route Waypoint"), routeFrame));
    routeLayout->addWidget(lstRoutePoints, 1);
    routeLayout->addWidget(optAddBefore);
    routeLayout->addWidget(optAddAfter);
    routeLayout->addWidget(optAddEnd);
    routeLayout->addWidget(cmdRemoveRoutePoint);
    routeLayout->addWidget(Command3);

    auto *editFrame = new QGroupBox(QStringLiteral("Edit Route Point Details"), this);
    txtWayName = NamedLineEdit(editFrame, QStringLiteral("txtWayName"));
    txtLat = NamedLineEdit(editFrame, QStringLiteral("txtLat"));
    txtLong = NamedLineEdit(editFrame, QStringLiteral("txtLong"));
    auto *editLayout = new QGridLayout(editFrame);
    // Each row gives a label caption, the object name of its clear button, and the box.
    const std::tuple<const char *, const char *, QLineEdit *> boxes[] = {
        {"Name", "cmdClearName", txtWayName}, {"Latitude", "cmdClearLat", txtLat}, {"Longitude", "cmdClearLon", txtLong}};
    int row = 0;
    for (const auto &[caption, clearName, box] : boxes) {
        editLayout->addWidget(new QLabel(QLatin1String(caption), editFrame), row, 0);
        editLayout->addWidget(box, row, 1);
        QPushButton *clear = NamedButton(editFrame, QLatin1String(clearName), QStringLiteral("X"));
        editLayout->addWidget(clear, row, 2);
        // Each "X" button clears only its own box.
        connect(clear, &QPushButton::clicked, box, &QLineEdit::clear);
        ++row;
    }
    // optChange and optAppend share a parent frame, separate from the three add options in the
    // route frame. Radio buttons are exclusive among siblings, so the two sets form separate
    // choices.
    optChange = NamedOption(editFrame, QStringLiteral("optAdd(0)"), QStringLiteral("Change selected route point"));
    optAppend =
        NamedOption(editFrame, QStringLiteral("optAdd(1)"), QStringLiteral("Add as a new route point to end of list"));
    cmdChange = NamedButton(editFrame, QStringLiteral("cmdChange"), QStringLiteral("Apply Changes"));
    editLayout->addWidget(optChange, row++, 0, 1, 3);
    editLayout->addWidget(optAppend, row++, 0, 1, 3);
    editLayout->addWidget(cmdChange, row, 0, 1, 3);
    // Latitude accepts N and S without a beep. Longitude accepts E and W and beeps on a refused
    // key.
    FilterPositionKeys(txtLat, QStringLiteral("NS"), false);
    FilterPositionKeys(txtLong, QStringLiteral("EW"), true);

    cmdOK = NamedButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdSave = Tipped(NamedButton(this, QStringLiteral("cmdSave"), QString()), QStringLiteral("Save Route"));
    cmdSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmdPrint = Tipped(NamedButton(this, QStringLiteral("cmdPrint"), QString()), QStringLiteral("Print Route"));
    cmdPrint->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    cmdCancel = NamedButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));

    auto *menuBar = new QMenuBar(this);
    QMenu *fileMenu = menuBar->addMenu(QStringLiteral("File"));
    fileMenu->setObjectName(QStringLiteral("mnuFile"));
    const auto item = [&](const char *name, const QString &caption) {
        QAction *action = fileMenu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    QAction *mnuOpenRoute = item("mnuOpenRoute", QStringLiteral("Open Route"));
    fileMenu->addSeparator();
    QAction *mnuOpenWayPoint = item("mnuOpenWayPoint", QStringLiteral("Open Different Waypoint File"));
    fileMenu->addSeparator();
    QAction *mnuRouteDelete = item("mnuRouteDelete", QStringLiteral("Delete a Route"));
    fileMenu->addSeparator();
    QAction *mnuTextExport = item("mnuTextExport", QStringLiteral("Export to Text as Coordinates"));
    QAction *mnuExportDecimal = item("mnuExportDecimal", QStringLiteral("Export to Text as Decimal"));
    fileMenu->addSeparator();
    QAction *mnuFileImport = item("mnuFileImport", QStringLiteral("Import from Text"));
    fileMenu->addSeparator();
    QAction *mnuSave = item("mnuSave", QStringLiteral("Save Route"));
    item("mnuSaveAs", QStringLiteral("Save as ")); // has no command
    fileMenu->addSeparator();
    QAction *mnuPrint = item("mnuPrint", QStringLiteral("Print"));
    fileMenu->addSeparator();
    QAction *mnuExit = item("mnuExit", QStringLiteral("Exit"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdPrint);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    auto *right = new QVBoxLayout;
    right->addWidget(routeFrame, 1);
    right->addWidget(editFrame);
    auto *columns = new QHBoxLayout;
    columns->addWidget(waypointFrame, 1);
    columns->addWidget(cmdAddWayToRoute);
    columns->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    // Putting the menu bar on the layout keeps it above all the frames.
    layout->setMenuBar(menuBar);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmRouteWayPoints::cmdOK_Click);
    connect(cmdAddWayToRoute, &QPushButton::clicked, this, &frmRouteWayPoints::AddWaypointByOption);
    // A double click on a waypoint adds it, just as "Add>" does.
    connect(lstWaypoints, &QListWidget::itemDoubleClicked, this, &frmRouteWayPoints::AddWaypointByOption);
    // The boxes and the point that Change acts on follow the selected row however it moved.
    FollowSelectedRow(lstRoutePoints, [this](int row) { lstRoutePoints_Click(row); });
    connect(cmdChange, &QPushButton::clicked, this, &frmRouteWayPoints::cmdChange_Click);
    connect(cmdRemoveRoutePoint, &QPushButton::clicked, this, &frmRouteWayPoints::cmdRemoveRoutePoint_Click);
    connect(txtSearch, &QLineEdit::textChanged, this, &frmRouteWayPoints::txtSearch_Change);
    connect(cmdSearch, &QPushButton::clicked, this, &frmRouteWayPoints::cmdSearch_Click);
    connect(cmdArrangeAtoZ, &QPushButton::clicked, this, &frmRouteWayPoints::cmdArrangeAtoZ_Click);
    connect(Command1, &QPushButton::clicked, this, &frmRouteWayPoints::Command1_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuExit, &QAction::triggered, this, &QDialog::reject);
    connect(cmdOpenWaypointFile, &QPushButton::clicked, this, &frmRouteWayPoints::mnuOpenWayPoint_Click);
    connect(mnuOpenWayPoint, &QAction::triggered, this, &frmRouteWayPoints::mnuOpenWayPoint_Click);
    // This button and the menu item both open a route. The button's dialog also offers All Files.
    connect(Command3, &QPushButton::clicked, this, [this] {
        OpenRoute(QStringLiteral("Open Waypoint File"), QStringLiteral("GPX file (*.gpx);;All Files (*)"));
    });
    connect(mnuOpenRoute, &QAction::triggered, this,
            [this] { OpenRoute(QStringLiteral("Open Route"), QStringLiteral("GPX file (*.gpx)")); });
    connect(mnuRouteDelete, &QAction::triggered, this, &frmRouteWayPoints::mnuRouteDelete_Click);
    connect(mnuTextExport, &QAction::triggered, this, [this] { ExportRouteText(false); });
    connect(mnuExportDecimal, &QAction::triggered, this, [this] { ExportRouteText(true); });
    connect(mnuFileImport, &QAction::triggered, this, &frmRouteWayPoints::mnuFileImport_Click);
    connect(mnuSave, &QAction::triggered, this, &frmRouteWayPoints::mnuSave_Click);
    // The save and print buttons call the same handlers as their menu items.
    connect(cmdSave, &QPushButton::clicked, this, &frmRouteWayPoints::mnuSave_Click);
    connect(mnuPrint, &QAction::triggered, this, &frmRouteWayPoints::mnuPrint_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmRouteWayPoints::mnuPrint_Click);
}

void frmRouteWayPoints::Form_Load()
{
    CentreOnScreen(this);
    // New waypoints go to the end of the route until another option is chosen.
    optAddEnd->setChecked(true);
    m_openedFilePath = CurrentWaypointFilePath(Configuration());
    m_routePoints = CurrentRoutePoints(RouteLegs());
    FillRouteList();
    // The waypoints are loaded with long texts kept, and the list shows only their names.
    m_fileWaypoints = LoadFileWaypoints(m_openedFilePath, GpxLongTexts::Keep);
    FillWaypointNames();
    lblFileName->setText(QFileInfo(m_openedFilePath).fileName());
}

void frmRouteWayPoints::FillRouteList()
{
    // Clearing removes the selection, so SelectedRow(lstRoutePoints) is -1 until the next click.
    lstRoutePoints->clear();
    for (const GpxWaypoint &point : m_routePoints)
        lstRoutePoints->addItem(RoutePointRowText(point));
}

void frmRouteWayPoints::FillWaypointNames()
{
    lstWaypoints->clear();
    for (const GpxWaypoint &waypoint : m_fileWaypoints)
        lstWaypoints->addItem(ShownGpxText(waypoint.name));
}

// Unlike FillWaypointNames, each row shows the waypoint's details, not just its name.
void frmRouteWayPoints::FillWaypointList()
{
    lstWaypoints->clear();
    for (const GpxWaypoint &waypoint : m_fileWaypoints)
        lstWaypoints->addItem(WaypointDetailRowText(waypoint));
}

void frmRouteWayPoints::cmdOK_Click()
{
    // No point: the current route stays as it is.
    const QList<float> speeds(m_routePoints.size(), Configuration().VesselSpeed);
    // Every point gets the same configured vessel speed, one entry per point.
    MakeRouteCurrent(m_routePoints, speeds);
    accept();
}

void frmRouteWayPoints::AddWaypointByOption()
{
    const int waypoint = SelectedRow(lstWaypoints);
    // Nothing is added unless a waypoint row is selected and inside the loaded list.
    if (waypoint < 0 || waypoint >= m_fileWaypoints.size())
        return;
    // After wins over Before, and otherwise the point goes to the end.
    const AddPlace place = optAddAfter->isChecked() ? AddPlace::After
                           : optAddBefore->isChecked() ? AddPlace::Before
                                                       : AddPlace::End;
    // The selected route row is passed as it is, and may be -1 when no route point is selected.
    m_routePoints = AddWaypointToRoute(m_routePoints, SelectedRow(lstRoutePoints), m_fileWaypoints[waypoint], place);
    FillRouteList();
}

void frmRouteWayPoints::lstRoutePoints_Click(int row)
{
    // A row outside the route, including -1, leaves the boxes and the stored selection alone.
    if (row < 0 || row >= m_routePoints.size())
        return;
    // Stored for cmdChange_Click, which acts on this index.
    RouteBuilderState().SelectedRoutePoint = row;
    const GpxWaypoint &point = m_routePoints[row];
    txtWayName->setText(point.name.trimmed());
    txtLat->setText(LatitudeToText(point.lat));
    txtLong->setText(LongitudeToText(point.lon));
    // Choosing "Change" also clears "Add as new", since the two are exclusive.
    optChange->setChecked(true);
}

void frmRouteWayPoints::cmdChange_Click()
{
    const int selected = RouteBuilderState().SelectedRoutePoint;
    // Both checks must pass: a route row must still be selected, and the stored index must be
    // valid. Because the list is rebuilt after every change, each change needs a fresh click.
    if (SelectedRow(lstRoutePoints) < 0 || selected < 0 || selected >= m_routePoints.size()) {
        Messages::Show(QStringLiteral("Nothing selected in the list of route waypoints"));
        return;
    }
    if (!CheckPointEntry(txtLat->text(), txtLong->text(), txtWayName->text())) {
        Messages::Show(QStringLiteral("Error in Waypoint name, latitude or longitude"), Messages::DefaultTitle(),
                       MessageIcon::Warning);
        return;
    }
    // Continues only when ReportEntryFault accepts the result of the length check.
    if (!ReportEntryFault(CheckEntryLengths(txtWayName->text())))
        return;
    const GpxWaypoint typed = TypedRoutePoint(txtLat->text(), txtLong->text(), txtWayName->text());
    if (optAppend->isChecked()) {
        m_routePoints.append(typed);
    } else {
        // A change replaces only the position and the name, and keeps the point's other fields.
        // The name comes from the box untrimmed.
        GpxWaypoint &point = m_routePoints[selected];
        point.lat = typed.lat;
        point.lon = typed.lon;
        point.name = txtWayName->text();
    }
    FillRouteList();
}

void frmRouteWayPoints::cmdRemoveRoutePoint_Click()
{
    const int row = SelectedRow(lstRoutePoints);
    if (row < 0)
        return;
    // The edit boxes are emptied so they no longer show the removed point.
    txtLat->clear();
    txtLong->clear();
    txtWayName->clear();
    m_routePoints = RemoveRoutePoint(m_routePoints, row);
    FillRouteList();
}

void frmRouteWayPoints::txtSearch_Change()
{
    // Typing only moves the waypoint selection to the first match. It never adds to the route.
    const int found = FindWaypointByName(m_fileWaypoints, txtSearch->text());
    if (found >= 0)
        SelectRow(lstWaypoints, found);
}

void frmRouteWayPoints::cmdSearch_Click()
{
    RouteBuilderMemory &memory = RouteBuilderState();
    // The search continues after the last hit. A miss stores -1, so the next search starts again
    // at 0. For example, a hit at 3 makes the next search start at 4.
    const int found = FindWaypointByName(m_fileWaypoints, txtSearch->text(), memory.LastFoundIndex + 1);
    memory.LastFoundIndex = found;
    if (found < 0)
        return;
    SelectRow(lstWaypoints, found);
    // The find is added where the route's selection says; "to end of route" with a point
    // selected puts it before that point.
    const int selected = SelectedRow(lstRoutePoints);
    const AddPlace place = selected < 0 ? AddPlace::End : optAddAfter->isChecked() ? AddPlace::After : AddPlace::Before;
    m_routePoints = AddWaypointToRoute(m_routePoints, selected, m_fileWaypoints[found], place);
    FillRouteList();
}

void frmRouteWayPoints::cmdArrangeAtoZ_Click()
{
    // Sorting reorders m_fileWaypoints in place. The stored last-hit index is then reselected by
    // its position in the new order, and -1 clears the selection.
    SortWaypointsAtoZ(m_fileWaypoints);
    FillWaypointList();
    SelectRow(lstWaypoints, RouteBuilderState().LastFoundIndex);
}

void frmRouteWayPoints::Command1_Click()
{
    // The dialog opens in the user's Routes folder, showing only .gpx files.
    const OpenFileRequest request{QStringLiteral("View a File"), UserFilesFolder(QStringLiteral("Routes")), QString(),
                                  QStringLiteral("GPX file (*.gpx)")};
    const std::optional<QString> chosen = ChosenFile(FileDialogs::GetOpenFileName(this, request));
    // A cancelled or blank choice shows nothing.
    if (chosen)
        ShowFileInEditor(GpxPathFromChosen(*chosen));
}

} // namespace velmora
