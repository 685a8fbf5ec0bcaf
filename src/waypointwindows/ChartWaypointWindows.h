#pragma once
// The two windows on the chart's own waypoints: "Mouse Input" (frmMouseInput), which adds a
// waypoint at the position clicked on the chart to the chart's waypoint file, and "Locate a
// waypoint" (frmWayFileLocate), which finds one of the file's waypoints by name and hands its
// position to the main window to bring into view.

#include "records/GpxModel.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

class frmMouseInput : public QDialog {
    Q_OBJECT
public:
    // The boxes start at the marked point, the position of the click.
    explicit frmMouseInput(QWidget *parent = nullptr);

private:
    void cmdOK_Click();

    QLineEdit *txtWaypointName;
    QLineEdit *txtLatitude;
    QLineEdit *txtLongitude;
    QLineEdit *txtDescription;
    QLineEdit *txtSymbol;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
};

class frmWayFileLocate : public QDialog {
    Q_OBJECT
public:
    // The chosen waypoint's position goes to the program state's GoToPosition; it is left alone
    // when none is chosen.
    explicit frmWayFileLocate(QWidget *parent = nullptr);

    const QList<GpxWaypoint> &LocateWaypoints() const { return m_waypoints; }

private:
    void FillLocateList();
    void txtSearch_Change();
    void cmdSearch_Click();
    void cmdArrange_Click();
    void cmdOK_Click();

    QListWidget *List1;
    QLineEdit *txtSearch;
    QPushButton *cmdSearch;
    QPushButton *cmdArrange;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    QList<GpxWaypoint> m_waypoints;
};

} // namespace velmora
