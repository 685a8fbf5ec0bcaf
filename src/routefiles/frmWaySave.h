#pragma once
// "Save the current waypoint file as....": writes the chart's waypoints to a new GPX file in
// the waypoint folder, their names and descriptions whole (ChartWaypointsForCopy). The chart
// keeps its current file.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

class frmWaySave : public QDialog {
    Q_OBJECT
public:
    explicit frmWaySave(QWidget *parent = nullptr);

    // Writes the chart's waypoints to `path`, texts whole; false (with the reason) when it could not.
    static bool WriteWaypointGpxFile(const QString &path, QString *error = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void routeFileBox_Click();
    void cmdOk_Click();

    QLineEdit *txtNewRouteName;
    QListWidget *routeFileBox;
    QLabel *lblPath;
    QPushButton *cmdOk;
    QPushButton *Command2;
    QString m_folder;
};

} // namespace velmora
