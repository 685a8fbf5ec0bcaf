#pragma once
// A fixed page of instructions with the keyboard shortcuts, to read and to print.

#include <QDialog>

class QListWidget;
class QPushButton;

namespace velmora {

class frmQuickInstructions : public QDialog {
    Q_OBJECT
public:
    explicit frmQuickInstructions(QWidget *parent = nullptr);

    // Prints the lines on the program's printer; "Printer Error" and why when that fails.
    void cmdPrint_Click();

private:
    QListWidget *List;
    QPushButton *cmdOK;
    QPushButton *cmdPrint;
};

} // namespace velmora
