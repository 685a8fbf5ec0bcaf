#pragma once
// The two windows that change the chart's waypoint file: "Select Waypoint File" (frmLoadWay),
// which opens its file dialog as soon as it is shown and takes an existing file or a new name,
// and "Create A New Waypoint File" (frmNewWay), which makes an empty file of a typed name in
// the waypoint folder. Both store the choice in the settings and load the file for the chart.
// "Select Waypoint File" says why a choice failed and then closes: nothing has changed.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace velmora {

class frmLoadWay : public QDialog {
    Q_OBJECT
public:
    explicit frmLoadWay(QWidget *parent = nullptr);

private:
    void ChooseWaypointFile();

    QTimer *Timer1;
    QPushButton *Command2;
};

class frmNewWay : public QDialog {
    Q_OBJECT
public:
    explicit frmNewWay(QWidget *parent = nullptr);

private:
    void cmdOK_Click();

    QLineEdit *txtNewWayName;
    QListWidget *wayFileBox;
    QLabel *Label3;
    QPushButton *cmdOK;
    QPushButton *Command2;
};

} // namespace velmora
