#pragma once
// The calculation history window "Calculation History": the summary lines of every calculation
// since the program started, oldest first, copied or printed whole or by selection.

#include <QDialog>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace velmora {

class frmroutehistory : public QDialog {
    Q_OBJECT
public:
    explicit frmroutehistory(QWidget *parent = nullptr);

private:
    QListWidget *lsthistresults;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QPushButton *cmdClipboardCopy;
    QPushButton *cmdPrint;
    QPushButton *cmdOK;
};

} // namespace velmora
