#pragma once
// "Copy Waypoints Between Files": the waypoints of a source file (at first the chart's waypoint
// file) on the left, the destination being built on the right; waypoints are copied across one
// by one or all at once, removed, corrected, and the destination saved as a waypoint file.

#include "waypointwindows/WaypointCopy.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

class frmWayPointCopy : public QDialog {
    Q_OBJECT
public:
    explicit frmWayPointCopy(QWidget *parent = nullptr);

    const WaypointCopyLists &Lists() const { return m_lists; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Every way of closing asks about unsaved changes first.
    void done(int result) override;

private:
    void FillSourceList();
    void FillDestinationList();
    void cmdOpenSourceFile_Click();
    void cmdOpenDest_Click();
    void cmdAdd_Click();
    void cmdAddAll_Click();
    void cmdRemoveRoutePoint_Click();
    void lstNewPoints_Click(int row);
    void Command1_Click();
    void CopySourceList();
    void SaveDestinationFile();
    // The open dialog of both "Open" buttons; nothing when cancelled.
    std::optional<QString> ChooseFile();

    QListWidget *List1;
    QLabel *lblFileName;
    QLabel *lblNumPoints;
    QPushButton *cmdOpenSourceFile;
    QPushButton *cmdAdd;
    QPushButton *cmdAddAll;
    QPushButton *cmdOpenDest;
    QPushButton *cmdRemoveRoutePoint;
    QListWidget *lstNewPoints;
    QLineEdit *txtWayName;
    QLineEdit *txtLat;
    QLineEdit *txtLong;
    QLineEdit *txtDescription;
    QLineEdit *txtSymbol;
    QPushButton *Command1;
    QPushButton *cmdSave;
    QPushButton *cmdExit;

    WaypointCopyLists m_lists;
    bool m_closing = false;
};

} // namespace velmora
