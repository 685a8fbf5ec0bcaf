#pragma once
// Two list windows that show lines given to them, copy or print all or the selected ones, and
// on closing move the lines into the chart's route list: "Route Calculations" (frmrouteinfo)
// and "Optimum Route Time" (frmRouteOptimiseResults). Nothing in the program opens them; the
// opener fills their lists.

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace velmora {

class frmrouteinfo : public QDialog {
    Q_OBJECT
public:
    explicit frmrouteinfo(const QStringList &lines, QWidget *parent = nullptr);
    void done(int result) override;

private:
    QListWidget *List1;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QPushButton *cmdCopy;
    QPushButton *frmrteresultsprint;
    QPushButton *frmrteresultsok;
};

class frmRouteOptimiseResults : public QDialog {
    Q_OBJECT
public:
    explicit frmRouteOptimiseResults(const QStringList &lines, QWidget *parent = nullptr);

private:
    QListWidget *List1;
    QRadioButton *optPrintAll;
    QRadioButton *optPrintSelected;
    QPushButton *cmdCopy;
    QPushButton *cmdPrint;
    QPushButton *cmdExit;
};

} // namespace velmora
