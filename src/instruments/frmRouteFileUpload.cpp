/*
 * Uploads one route of a GPX file to the GPS, one waypoint per 500 ms tick. The constructor calls
 * Form_Load, which asks for a file at once and lists the file's routes; if nothing is chosen, the
 * window opens empty. Choosing a route puts its points into m_transfer. Upload starts the timer,
 * and each tick hands the next point to m_transfer.SendNext on GPS input's port. The timer stops
 * after the last point or at the first point the port does not take. Closing the window in any way
 * ends the transfer through done.
 */
#include "instruments/frmRouteFileUpload.h"

#include "instruments/SerialPoll.h"
#include "instruments/UploadLists.h"
#include "instruments/WaypointSentences.h"
#include "instruments/WindowControls.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/UserFilesFolder.h"

#include <QAction>
#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora {

frmRouteFileUpload::frmRouteFileUpload(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRouteFileUpload"));
    setWindowTitle(QStringLiteral("Upload Route Waypoints to GPS"));

    m_menuBar = new QMenuBar(this);
    QMenu *mnuFile = m_menuBar->addMenu(QStringLiteral("File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    QAction *mnuOpenRoute = mnuFile->addAction(QStringLiteral("Open Route"));
    mnuOpenRoute->setObjectName(QStringLiteral("mnuOpenRoute"));
    mnuFile->addSeparator();
    QAction *mnuExit = mnuFile->addAction(QStringLiteral("Exit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));

    Frame3 = new QGroupBox(QStringLiteral("Route Name"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    lstRoutes = new QListWidget(Frame3);
    lstRoutes->setObjectName(QStringLiteral("lstRoutes"));
    (new QVBoxLayout(Frame3))->addWidget(lstRoutes);
    Frame1 = new QGroupBox(QStringLiteral("Route contents"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lstRoutePoints = new QListWidget(Frame1);
    lstRoutePoints->setObjectName(QStringLiteral("lstRoutePoints"));
    (new QVBoxLayout(Frame1))->addWidget(lstRoutePoints);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    optnames = new QRadioButton(QStringLiteral("Upload waypoint identity as names"), this);
    optnames->setObjectName(QStringLiteral("optnames"));
    Optnumbers = new QRadioButton(QStringLiteral("Upload waypoint identity as numbers"), this);
    Optnumbers->setObjectName(QStringLiteral("Optnumbers"));
    // Neither is chosen at first; a click chooses one and clears the other.
    auto *options = new QButtonGroup(this);
    options->addButton(optnames);
    options->addButton(Optnumbers);
    cmdUpload = Button(this, "cmdUpload", QStringLiteral("Upload"));
    cmdCancel = Button(this, "cmdCancel", QStringLiteral("Exit"));
    cmdOpen = new QToolButton(this);
    cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    cmdOpen->setText(QStringLiteral("Open"));
    cmdOpen->setToolTip(QStringLiteral("Open a route for editing"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(cmdOpen);
    auto *lists = new QHBoxLayout;
    lists->addWidget(Frame3);
    lists->addWidget(Frame1, 2);
    layout->addLayout(lists);
    layout->addWidget(Label1);
    layout->addWidget(optnames);
    layout->addWidget(Optnumbers);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdUpload);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(lstRoutes, &QListWidget::itemClicked, this, &frmRouteFileUpload::lstRoutes_Click);
    connect(mnuOpenRoute, &QAction::triggered, this, &frmRouteFileUpload::mnuOpenRoute_Click);
    connect(cmdOpen, &QToolButton::clicked, this, &frmRouteFileUpload::mnuOpenRoute_Click);
    connect(mnuExit, &QAction::triggered, this, &frmRouteFileUpload::cmdCancel_Click);
    connect(cmdUpload, &QPushButton::clicked, this, &frmRouteFileUpload::cmdUpload_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRouteFileUpload::cmdCancel_Click);
    connect(Timer1, &QTimer::timeout, this, &frmRouteFileUpload::Timer1_Timer);

    Form_Load();
}

void frmRouteFileUpload::Form_Load()
{
    CentreOnScreen(this);
    lstRoutePoints->clear();
    const ConfigurationRecord &config = Configuration();
    // The receiver type comes from the settings when the window opens; SendNext relies on it to
    // shape what it sends.
    m_transfer.gpsType = GpsTypeNumber(config.GPSType.text());
    if (!OpenRouteFile())
        return;
    ListRoutes();
    if (lstRoutes->count() == 0)
        return;
    Label1->setText(QStringLiteral("Multiple routes in this file. Click on a route name to select"));
    lstRoutes->setCurrentRow(0);
    lstRoutes_Click();
    // The hand-on command is sent only here, when the window opens with routes, and not when a
    // file is opened later from the menu.
    if (m_transfer.gpsType == kMagellanGpsType)
        SendHandOnCommand(GpsInputPort());
}

bool frmRouteFileUpload::OpenRouteFile()
{
    FileRequest request;
    request.title = QStringLiteral("Open");
    request.folder = UserFilesFolder(QStringLiteral("Routes"));
    request.filter = QStringLiteral("GPX file (*.gpx)");
    const std::optional<QString> chosen = FileDialogs::GetOpenFileName(this, request);
    // A cancelled dialog, or a path without a file name, leaves the current file and routes as
    // they were.
    if (!chosen)
        return false;
    const QString title = QFileInfo(*chosen).fileName().trimmed();
    if (title.isEmpty())
        return false;
    // The chosen file is the one read (Solent.route.gpx too); its unnamed routes take the title
    // up to its first ".".
    m_routeFilePath = *chosen;
    m_defaultRouteName = title.section(u'.', 0, 0);
    const UploadFileRead read = ReadUploadFile(m_routeFilePath, m_defaultRouteName);
    // An unreadable file still counts as opened: its error is shown, and the routes the read
    // returns replace the current ones.
    if (read.status == UploadFileRead::Unreadable)
        Messages::Show(read.error);
    m_routes = read.routes;
    return true;
}

void frmRouteFileUpload::ListRoutes()
{
    lstRoutes->clear();
    for (const GpxRoute &route : m_routes)
        lstRoutes->addItem(route.name);
}

void frmRouteFileUpload::mnuOpenRoute_Click()
{
    if (!OpenRouteFile())
        return;
    // This lists the points of the route chosen before the file was opened. Those points are still
    // what Upload sends, unless the new file has routes and the click below replaces them.
    ListRouteUploadPoints();
    ListRoutes();
    if (lstRoutes->count() == 0)
        return;
    Label1->setText(QStringLiteral("Multiple routes in file\r\nClick on a route to select"));
    lstRoutes->setCurrentRow(0);
    lstRoutes_Click();
}

void frmRouteFileUpload::lstRoutes_Click()
{
    lstRoutePoints->clear();
    const int row = lstRoutes->currentRow();
    // A click that leaves no row, or a row beyond the routes read, clears the point list and
    // leaves m_transfer unchanged.
    if (row < 0 || row >= m_routes.size())
        return;
    m_transfer.points = NamedRoutePoints(m_routes[row]);
    for (const GpxWaypoint &point : m_transfer.points)
        lstRoutePoints->addItem(RoutePointRow(point));
    // A transfer that is running starts again with the first point of the new list.
    m_transfer.lastSent = 0;
}

void frmRouteFileUpload::ListRouteUploadPoints()
{
    lstRoutePoints->clear();
    for (const GpxWaypoint &point : m_transfer.points)
        lstRoutePoints->addItem(RoutePointRowAfterOpen(point));
}

void frmRouteFileUpload::cmdUpload_Click()
{
    // A second click while a transfer runs does not restart it.
    if (!Timer1->isActive())
        Timer1->start();
}

void frmRouteFileUpload::cmdCancel_Click() { reject(); }

void frmRouteFileUpload::done(int result)
{
    // Accept, reject, Exit and closing the window all end here, so no tick sends a point after the
    // window has closed.
    Timer1->stop();
    QDialog::done(result);
}

void frmRouteFileUpload::Timer1_Timer()
{
    if (m_transfer.points.isEmpty()) {
        // An empty route closes the window first; the message is shown after.
        reject();
        Messages::Show(QStringLiteral("Nothing to transfer"));
        return;
    }
    const int port = GpsInputPort();
    SentenceSent sent;
    // SendNext returns the 1-based position of the point it handled, so position 1 selects row 0
    // of the point list.
    const int k = m_transfer.SendNext(port, Optnumbers->isChecked(), &sent);
    lstRoutePoints->setCurrentRow(k - 1);
    // After the last point, or a point the port did not take, the window stays open, ready to
    // send the same points again.
    if (!sent.Whole()) {
        Timer1->stop();
        Messages::Show(UploadFailureText(port, sent, k, int(m_transfer.points.size())), Messages::DefaultTitle(),
                       MessageIcon::Warning);
    } else if (k == m_transfer.points.size()) {
        Timer1->stop();
    }
}

} // namespace velmora
