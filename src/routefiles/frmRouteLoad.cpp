/*
 * Lets the user pick a GPX route file, see the routes it holds and make one of them the current
 * route. The constructor builds the lists, buttons, File menu and Timer1, then calls Form_Load,
 * which opens the file dialog at once; a cancel there sets m_cancelled and starts Timer1, whose
 * timeout rejects the window. ChooseFile loads the whole file through LoadRouteFile, and
 * ListRoutes reads the routes back from DialogGpxSet, selects the first and calls lstRoutes_Click.
 * lstRoutes_Click fills m_points and the points list, and OK hands m_points to MakeRouteCurrent
 * with one speed per point.
 */
#include "routefiles/frmRouteLoad.h"

#include "core/PositionText.h"
#include "platform/FileDialogs.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/RouteModel.h"
#include "records/UserFilesFolder.h"
#include "routefiles/RouteFileNames.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

frmRouteLoad::frmRouteLoad(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRouteLoad"));
    setWindowTitle(QStringLiteral("Edit Current Route or Open a Route to Edit"));

    auto *nameFrame = new QGroupBox(QStringLiteral("Route Name"), this);
    nameFrame->setObjectName(QStringLiteral("Frame1"));
    lstRoutes = new QListWidget(nameFrame);
    lstRoutes->setObjectName(QStringLiteral("lstRoutes"));
    (new QVBoxLayout(nameFrame))->addWidget(lstRoutes);

    auto *contentsFrame = new QGroupBox(QStringLiteral("Route contents"), this);
    contentsFrame->setObjectName(QStringLiteral("Frame2"));
    lstRoutePoints = new QListWidget(contentsFrame);
    lstRoutePoints->setObjectName(QStringLiteral("lstRoutePoints"));
    (new QVBoxLayout(contentsFrame))->addWidget(lstRoutePoints);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    cmdOpen = new QPushButton(this);
    cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    // The open button carries only an icon, so its tooltip is the only text that names it.
    cmdOpen->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    cmdOpen->setToolTip(QStringLiteral("Open a route for editing"));
    cmdOpen->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("Exit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto *menuBar = new QMenuBar(this);
    QMenu *fileMenu = menuBar->addMenu(QStringLiteral("File"));
    fileMenu->setObjectName(QStringLiteral("mnuFile"));
    mnuOpenRoute = fileMenu->addAction(QStringLiteral("Open Route"));
    mnuOpenRoute->setObjectName(QStringLiteral("mnuOpenRoute"));
    fileMenu->addSeparator();
    mnuExit = fileMenu->addAction(QStringLiteral("Exit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Timer1 is started only after a cancelled first dialog, and its handler stops it at the first
    // timeout, so it fires once, about 100 ms after starting.
    Timer1->setInterval(100);

    auto *lists = new QHBoxLayout;
    lists->addWidget(nameFrame, 1);
    lists->addWidget(contentsFrame, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdOpen);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(lists, 1);
    layout->addWidget(Label1);
    layout->addLayout(buttons);

    connect(lstRoutes, &QListWidget::itemClicked, this, &frmRouteLoad::lstRoutes_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmRouteLoad::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(mnuExit, &QAction::triggered, this, &QDialog::reject);
    connect(mnuOpenRoute, &QAction::triggered, this, &frmRouteLoad::mnuOpenRoute_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &frmRouteLoad::mnuOpenRoute_Click);
    // Stopping first keeps a second timeout from calling reject again.
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        reject();
    });

    resize(620, 420);
    Form_Load();
}

void frmRouteLoad::Form_Load()
{
    CentreOnScreen(this);
    lstRoutePoints->clear();
    // false: this first open is not from the menu or button, so ListRoutes does not move the
    // focus.
    if (!ChooseFile(false)) {
        // Closed once the window is up, so the caller's exec() returns at once.
        m_cancelled = true;
        Timer1->start();
    }
}

bool frmRouteLoad::ChooseFile(bool fromCommand)
{
    const OpenFileRequest request{QStringLiteral("Open a Route"), UserFilesFolder(QStringLiteral("Routes")),
                                  QString(), QStringLiteral("GPX file (*.gpx)")};
    const std::optional<QString> chosen = FileDialogs::GetOpenFileName(this, request);
    if (!chosen)
        return false;
    const QString fileName = QFileInfo(*chosen).fileName();
    // A choice with a blank file name counts as chosen but changes nothing: the lists, the loaded
    // set and the window stay as they were.
    if (fileName.trimmed().isEmpty())
        return true;
    // Only the routes list is cleared here; lstRoutes_Click clears the points list when ListRoutes
    // calls it.
    lstRoutes->clear();
    m_routeFilePath = GpxPathFromChosen(*chosen);
    // completeBaseName keeps every dot but the last, so "a.b.gpx" gives "a.b".
    m_routeBaseName = QFileInfo(m_routeFilePath).completeBaseName();
    // Read whole: the route made current is the route the file holds, which Route Save writes
    // again; only the rows are cut.
    const GpxReadResult result = LoadRouteFile(m_routeFilePath, m_routeBaseName, GpxLongTexts::Keep);
    // Only an unreadable file is reported; the listing still runs, and with no routes in the set
    // it shows empty lists.
    if (result.status == GpxReadStatus::Unreadable)
        Messages::Show(GpxReadFailureText(m_routeFilePath, result));
    ListRoutes(fromCommand);
    return true;
}

void frmRouteLoad::ListRoutes(bool fromCommand)
{
    // A reference into the set the load just filled; lstRoutes_Click reads the same set by row.
    const QList<GpxRoute> &routes = DialogGpxSet().routes;
    for (const GpxRoute &route : routes)
        lstRoutes->addItem(ShownGpxText(route.name));
    // The hint appears only for two or more routes and is not cleared anywhere in this file.
    if (routes.size() >= 2)
        Label1->setText(QStringLiteral("Multiple routes in this file. Click on a route name to select"));
    // On an empty list there is no row 0, the current row stays -1, and lstRoutes_Click returns
    // after clearing the points.
    lstRoutes->setCurrentRow(0);
    // Called directly because setCurrentRow does not emit itemClicked, which the list's connection
    // waits for.
    lstRoutes_Click();
    // The focus moves to OK only for a single route opened from the menu or the button while the
    // window is visible; during Form_Load the window is not yet shown.
    if (routes.size() == 1 && fromCommand && isVisible())
        cmdOK->setFocus();
}

void frmRouteLoad::lstRoutes_Click()
{
    lstRoutePoints->clear();
    const int k = lstRoutes->currentRow();
    if (k < 0)
        return;
    QList<GpxRoute> &routes = DialogGpxSet().routes;
    // A row past the set's routes or a route without points is treated as a broken file, and the
    // window is closed.
    if (k >= routes.size() || !routes[k].HasPoints()) {
        Messages::Show(QStringLiteral("There is a problem with this route's file") + u'\n'
                           + QStringLiteral("It cannot be loaded"),
                       Messages::DefaultTitle(), MessageIcon::Warning);
        // Closed once control is back in the window's event loop.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    GpxRoute &route = routes[k];
    m_points.clear();
    // Points are read from index 1 through PointCount, so slot 0 of route.points is never listed.
    for (int j = 1; j <= route.PointCount(); ++j) {
        GpxRoutePoint &point = route.points[j];
        // point is a reference, so a blank name is replaced in the loaded set itself: an unnamed
        // third point becomes "WayPt 3".
        if (TrimAtNul(point.name).trimmed().isEmpty())
            point.name = QStringLiteral("WayPt ") + QString::number(j);
        // Only the position and the name are carried into m_points; the two remaining fields are
        // left empty.
        m_points.append(GpxWaypoint{point.lat, point.lon, point.name, {}, {}});
        lstRoutePoints->addItem(ShownGpxText(point.name) + u'\t' + LatitudeToText(point.lat) + QStringLiteral(", ")
                                + LongitudeToText(point.lon));
    }
}

void frmRouteLoad::cmdOK_Click()
{
    // Nothing shown, nothing to make current: the route stays as it is.
    const QList<float> speeds(m_points.size(), Configuration().VesselSpeed);
    MakeRouteCurrent(m_points, speeds);
    accept();
}

void frmRouteLoad::mnuOpenRoute_Click()
{
    // The result is not used: a cancelled dialog leaves the current listing and selection in
    // place.
    ChooseFile(true);
}

} // namespace velmora
