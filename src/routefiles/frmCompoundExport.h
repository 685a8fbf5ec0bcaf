#pragma once
// "Export Routes and Waypoints to gpx": joins chosen waypoint and route files into one GPX
// file, which is also put on the clipboard.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace velmora {

class frmCompoundExport : public QDialog {
    Q_OBJECT
public:
    explicit frmCompoundExport(QWidget *parent = nullptr);

private:
    void Form_Load();
    void cmdOK_Click();

    QListWidget *lstWaypoints;
    QListWidget *lstRoutes;
    QLabel *lblInstructions;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
};

} // namespace velmora
