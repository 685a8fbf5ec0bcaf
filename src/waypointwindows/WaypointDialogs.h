#pragma once
// The waypoint manager's two small dialogs: "Add a Waypoint" (frmWaypointAdd), which takes a
// new waypoint and hands it to the manager through AddedWaypoint(), and "Edit Waypoint"
// (frmWayEdit), which edits the line WaypointEditLines()[WaypointEditIndex()] and which nothing
// in the program opens.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

// The five boxes both dialogs share, with their key filters and "X" buttons.
class WaypointEntryDialog : public QDialog {
    Q_OBJECT
protected:
    WaypointEntryDialog(const QString &name, const QString &caption, int latLength, int lonLength,
                        QWidget *parent);

    QLineEdit *txtLat;
    QLineEdit *txtLong;
    QLineEdit *txtWayName;
    QLineEdit *txtDescription;
    QLineEdit *txtSymbol;
    QLabel *lblSym;
    QPushButton *m_action = nullptr;
};

class frmWaypointAdd : public WaypointEntryDialog {
    Q_OBJECT
public:
    explicit frmWaypointAdd(QWidget *parent = nullptr);

private:
    void cmdAdd_Click();
};

class frmWayEdit : public WaypointEntryDialog {
    Q_OBJECT
public:
    explicit frmWayEdit(QWidget *parent = nullptr);

private:
    void cmdApply_Click();
};

} // namespace velmora
