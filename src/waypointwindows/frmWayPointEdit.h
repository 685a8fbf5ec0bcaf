#pragma once
// "Waypoint Edit", the waypoint manager: the GPX files of the waypoint folder, the waypoints of
// the file the user opens, and their details; every change, deletion, addition and sort is
// written to that file at once. Its file commands, printing and clipboard copies are in
// frmWayPointEditFiles.cpp; the working set and its writers in WaypointManager.h.

#include "waypointwindows/WaypointManager.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velmora {

class frmWayPointEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmWayPointEdit(QWidget *parent = nullptr);

    const WaypointManagerState &Manager() const { return m_state; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void Form_Load();

    // The window's own handlers.
    void File1_Click();
    void lstWaypoints_Click(int row);
    void CopyWaypointNames();
    void cmdChangeSelected_Click();
    void cmdDelete_Click();
    void cmdAdd_Click();
    void cmdSort_Click();

    // The file commands, printing and copies (frmWayPointEditFiles.cpp).
    void mnuFileOpen_Click();
    void mnuSaveAs_Click();
    void cmdFileDelete_Click();
    void Command1_Click();
    void cmdBackup_Click();
    void mnuPrint_Click();
    void mnuCopy_Click();
    void mnuCopyAll_Click();

    // Opens a file and shows it; the count label follows.
    void OpenFile(const QString &path);
    // Leaves no file open, as after the load step.
    void ShowNoFile();
    // Writes the changed list to the open file; a failure is reported and changes nothing.
    bool Store(const QList<GpxWaypoint> &waypoints);
    void RefreshWaypointList();
    void ClearDetails();
    // No row selected: empty boxes, and neither Apply Changes nor Delete offered.
    void ShowNoSelection();
    void RefreshFileList();

    QListWidget *File1;
    QLabel *lblFileName;
    QListWidget *lstWaypoints;
    QLabel *lblNumPoints;
    QLineEdit *txtLat;
    QLineEdit *txtLong;
    QLineEdit *txtWayName;
    QLineEdit *txtDescription;
    QLineEdit *txtSymbol;
    QLabel *lblSym;
    QPushButton *cmdChangeSelected;
    QPushButton *cmdDelete;
    QPushButton *cmdAdd;
    QPushButton *cmdSort;
    QRadioButton *optSortByName;
    QRadioButton *optSortByLat;
    QRadioButton *optSortByLon;
    QCheckBox *chkSortAscending;
    QPushButton *cmdSave;
    QPushButton *Command1;
    QPushButton *cmdBackup;
    QPushButton *cmdOpenWayFile;
    QPushButton *cmdFileDelete;
    QPushButton *cmdPrint;
    QPushButton *cmdCopy;
    QPushButton *cmdCancel;

    WaypointManagerState m_state;
};

} // namespace velmora
