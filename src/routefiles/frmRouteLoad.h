#pragma once
// "Edit Current Route or Open a Route to Edit": picks a GPX route file, lists its routes and
// the points of the chosen one, and makes that route the current route, its names whole however
// long (the lists show kGpxLongestText characters of them).

#include "records/GpxModel.h"

#include <QDialog>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace velmora {

class frmRouteLoad : public QDialog {
    Q_OBJECT
public:
    // Opens the file dialog at once, as the window loads; cancelling it closes the window
    // shortly after it is shown.
    explicit frmRouteLoad(QWidget *parent = nullptr);

    // The points of the route shown, in order.
    const QList<GpxWaypoint> &Points() const { return m_points; }

private:
    void Form_Load();
    // The open dialog and the listing; false when the user cancelled.
    bool ChooseFile(bool fromCommand);
    void ListRoutes(bool fromCommand);
    void lstRoutes_Click();
    void cmdOK_Click();
    void mnuOpenRoute_Click();

    QListWidget *lstRoutes;
    QListWidget *lstRoutePoints;
    QLabel *Label1;
    QPushButton *cmdOpen;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QAction *mnuOpenRoute;
    QAction *mnuExit;
    QTimer *Timer1;

    QString m_routeFilePath;
    QString m_routeBaseName;
    QList<GpxWaypoint> m_points;
    bool m_cancelled = false;
};

} // namespace velmora
