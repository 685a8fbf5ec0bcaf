#pragma once
// The results window "Results": the result lines of the last calculation, or the tidal data of
// its steps, copied to the clipboard or printed. Closing it, in any way, finishes the
// calculation's effect on the chart once (ResultsModel.h's FinishCalculationOnChart) and has
// the chart redrawn.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velmora {

class frmresults : public QDialog {
    Q_OBJECT
public:
    explicit frmresults(QWidget *parent = nullptr);

    void done(int result) override;

private:
    void optSummary_Click();
    void optTidalDetails_Click();
    void cmdClipboardCopy_Click();
    void cmdresultsprint_Click();

    bool m_closedByOk = false;

    QListWidget *lstResults;
    QLineEdit *Text1;
    QGroupBox *Frame2;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QPushButton *cmdClipboardCopy;
    QGroupBox *frmPrint;
    QPushButton *cmdresultsprint;
    QGroupBox *Frame1;
    QRadioButton *optSummary;
    QRadioButton *optTidalDetails;
    QGroupBox *frameOptions;
    QCheckBox *chkDisplayAll;
    QCheckBox *chKTidalStreams;
    QPushButton *cmdresultsok;
};

} // namespace velmora
