#pragma once
// The points of one route of a GPX route file to the GPS, as waypoints, one sentence per tick of
// Timer1 (500 ms). The file is asked for as the window opens; the routes of the file are
// listed, and the named points of the route clicked are what "Upload" sends. A sentence the port
// does not take whole ends the transfer, said with how many went out; the window stays open.

#include "instruments/UploadLists.h"

#include <QDialog>
#include <QList>

class QGroupBox;
class QLabel;
class QListWidget;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace velmora {

class frmRouteFileUpload : public QDialog {
    Q_OBJECT
public:
    // Runs the load, whose file dialog comes before the window shows.
    explicit frmRouteFileUpload(QWidget *parent = nullptr);

    void lstRoutes_Click();
    void mnuOpenRoute_Click();
    void cmdUpload_Click();
    void cmdCancel_Click();
    void Timer1_Timer();

    void done(int result) override; // every way of closing stops the transfer

private:
    void Form_Load();
    bool OpenRouteFile(); // the dialog and the read; false when cancelled or nothing was read
    void ListRoutes();
    void ListRouteUploadPoints();

    QList<GpxRoute> m_routes;
    UploadTransfer m_transfer;
    QString m_routeFilePath;
    QString m_defaultRouteName;

    QMenuBar *m_menuBar = nullptr;
    QGroupBox *Frame3 = nullptr;
    QListWidget *lstRoutes = nullptr;
    QGroupBox *Frame1 = nullptr;
    QListWidget *lstRoutePoints = nullptr;
    QLabel *Label1 = nullptr;
    QRadioButton *optnames = nullptr;
    QRadioButton *Optnumbers = nullptr;
    QPushButton *cmdUpload = nullptr;
    QPushButton *cmdCancel = nullptr;
    QToolButton *cmdOpen = nullptr;
    QTimer *Timer1 = nullptr;
};

} // namespace velmora
