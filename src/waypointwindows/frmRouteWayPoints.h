#pragma once
// "Create Routes From Waypoints", the route builder: the waypoints of a GPX file on the left,
// the route being built on the right, edit boxes for one route point, and OK, which makes the
// route the chart's current route. Its File menu opens route and waypoint files, exchanges the
// route with text files, saves it as a GPX route, prints it and deletes route files
// (frmRouteWayPointsFiles.cpp).

#include "records/GpxModel.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velmora {

class frmRouteWayPoints : public QDialog {
    Q_OBJECT
public:
    explicit frmRouteWayPoints(QWidget *parent = nullptr);

    const QList<GpxWaypoint> &FileWaypoints() const { return m_fileWaypoints; }
    const QList<GpxWaypoint> &RoutePoints() const { return m_routePoints; }
    const QString &OpenedFilePath() const { return m_openedFilePath; }

private:
    void BuildControls();
    void Form_Load();

    // The window's own handlers.
    void cmdOK_Click();
    void AddWaypointByOption();
    void lstRoutePoints_Click(int row);
    void cmdChange_Click();
    void cmdRemoveRoutePoint_Click();
    void txtSearch_Change();
    void cmdSearch_Click();
    void cmdArrangeAtoZ_Click();
    void Command1_Click();

    // The File menu (frmRouteWayPointsFiles.cpp).
    void mnuOpenWayPoint_Click();
    void OpenRoute(const QString &title, const QString &filter);
    void mnuFileImport_Click();
    void ExportRouteText(bool decimal);
    void mnuSave_Click();
    void mnuPrint_Click();
    void mnuRouteDelete_Click();

    // The lists as the arrays hold them.
    void FillRouteList();
    void FillWaypointNames();
    void FillWaypointList();

    QListWidget *lstWaypoints;
    QLabel *lblFileName;
    QLineEdit *txtSearch;
    QPushButton *cmdSearch;
    QPushButton *cmdAddWayToRoute;
    QPushButton *cmdOpenWaypointFile;
    QPushButton *cmdArrangeAtoZ;
    QPushButton *Command1;
    QListWidget *lstRoutePoints;
    QRadioButton *optAddBefore;
    QRadioButton *optAddAfter;
    QRadioButton *optAddEnd;
    QPushButton *cmdRemoveRoutePoint;
    QPushButton *Command3;
    QLineEdit *txtWayName;
    QLineEdit *txtLat;
    QLineEdit *txtLong;
    QRadioButton *optChange;  // optAdd(0)
    QRadioButton *optAppend;  // optAdd(1)
    QPushButton *cmdChange;
    QPushButton *cmdOK;
    QPushButton *cmdSave;
    QPushButton *cmdPrint;
    QPushButton *cmdCancel;

    QList<GpxWaypoint> m_fileWaypoints;
    QList<GpxWaypoint> m_routePoints;
    QString m_openedFilePath;
};

} // namespace velmora
