#pragma once
// The diamond information window "Tidal Diamond Data": the diamond nearest the marked point,
// its hourly table, the day's stream times for the chosen report option, its reference port's
// tides, the month reports, printing and copying, "Send to CSV" and "Add Entry". A click on a
// line with a date opens the stream graph of that day.
//
// The chart window opens it modally with MarkedPoint at the point concerned. What the window
// keeps between openings lives in DiamondInfo(); the shared fields it writes for the graph and
// the chart's position mark are put back as they were when it closes.

#include "records/Diamond.h"
#include "records/ProgramState.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace velmora {

class frmDiaInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmDiaInfo(QWidget *chart = nullptr);

    // The build: also run by "Recalculate" and by each option.
    void Form_Load();

    // What the stream graph reads of this window.
    bool AboveSelected() const;
    QString RateText() const;

    // Report lines as listed, for printing and copying.
    QStringList ReportLines() const;

    void done(int result) override;

private:
    void cmdOK_Click();
    void lstTides_Click(QListWidgetItem *item);
    void cmdMonthsTides_Click();
    void Command1_Click();
    void cmdPrint_Click();
    void cmdCopy_Click();
    void mnuCSV_Click();
    void mnuFileAdd_Click();
    void ShowDiamondEntry(const Diamond &entry);
    // The empty-threshold question of the "Times above and below" report; false when the user
    // declines.
    bool ConfirmThreshold();
    void AddTides(const QStringList &lines);

    // Shared fields as they were when the window opened.
    ProgramState m_before;
    bool m_closed = false;

    QLabel *lblRate;
    QLabel *lblInstructions;
    QListWidget *lstDiaData;
    QListWidget *lstTides;
    QPushButton *cmdCopy;
    QPushButton *cmdPrint;
    QGroupBox *Report;
    QRadioButton *OptAbove;
    QLineEdit *txtRate;
    QRadioButton *OptSlack;
    QRadioButton *optFlood;
    QPushButton *cmdRecalculate;
    QPushButton *Command1;
    QGroupBox *Frame1;
    QLabel *Label5;
    QPushButton *cmdMonthsTides;
    QPushButton *cmdOK;
    QProgressBar *ProgressBar1;
    QAction *mnuCSV;
    QAction *mnuFileAdd;
};

} // namespace velmora
