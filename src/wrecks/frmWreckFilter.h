#pragma once
// "Filter": the wreck search. The typed criteria narrow the wrecks of the display settings;
// "Display on Chart" makes the chart draw only the finds, "Find Record" opens the wreck details
// on them. An empty box adds no criterion, so with every box empty the search finds the wrecks
// of the display settings.

#include "wrecks/WreckSearch.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace velmora {

class frmWreckFilter : public QDialog {
    Q_OBJECT
public:
    explicit frmWreckFilter(QWidget *parent = nullptr);

    WreckSearchCriteria Criteria() const;

private:
    void Form_Load();
    void cmbTypes_Click(int index);
    void cmdClear_Click();
    void cmdApply_Click();
    void cmdShow_Click();

    QLineEdit *txtName;
    QLineEdit *txtWreckType;
    QComboBox *cmbTypes;
    QLineEdit *txtCargo;
    QLineEdit *txtCircumstances;
    QLineEdit *txtDate1;
    QLineEdit *txtDate2;
    QPushButton *cmdShow;
    QPushButton *cmdClear;
    QPushButton *cmdApply;
    QPushButton *cmdCancel;
};

} // namespace velmora
