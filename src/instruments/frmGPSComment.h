#pragma once
// "Enter GPS Comment": five lines of up to 40 characters, stamped with the fix and recorded
// with the next recording run. Shown modally from the GPS menu.

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class frmGPSComment : public QDialog {
    Q_OBJECT

public:
    explicit frmGPSComment(QWidget *parent = nullptr);

    QList<QLineEdit *> Text1; // 0 to 4
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblInstr1 = nullptr;
    QLabel *lblInstr2 = nullptr;
    QPushButton *cmdconfigok = nullptr;
    QPushButton *cmdconfigcancel = nullptr;

    void cmdconfigok_Click();
    void cmdconfigcancel_Click();
};

} // namespace velmora
