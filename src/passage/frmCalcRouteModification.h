#pragma once
// The leg modification window: one leg of the current route (its start and destination, names,
// speed, optionally for every leg, and the stop at its destination). It works on a copy of the
// route taken when it opens; "Accept" puts the copy back with the leg written into it, refreshes
// the chart's route list and the route-calculation window's leg list, and closes.

#include "records/RouteModel.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

class frmCalcRouteModification : public QDialog {
    Q_OBJECT
public:
    // `leg` from 1; `legList` is the route-calculation window's list, rebuilt on Accept.
    frmCalcRouteModification(int leg, QListWidget *legList, QWidget *parent = nullptr);

private:
    void Form_Load();
    void cmdAccept_Click();

    int m_leg;
    QListWidget *m_legList;
    QList<RouteLeg> m_copy;

    QGroupBox *Frame1;
    QLineEdit *txtroutestartlat, *txtroutestartlong, *txtroutestartname;
    QLineEdit *txtroutedestlat, *txtroutedestlong, *txtroutedestname;
    QLineEdit *txtroutespeed;
    QCheckBox *chkSpeed;
    QLineEdit *txtStoppedFor;
    QPushButton *cmdAccept;
    QPushButton *cmdExit;
};

} // namespace velmora
