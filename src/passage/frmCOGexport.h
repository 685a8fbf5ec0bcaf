#pragma once
// The window "Export Course Over Ground": the predicted course over ground of the last
// calculation in a list, a chosen folder and file name, and the export as numbered positions
// (CogExport.h). A successful export closes the window; a failed one leaves it open.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace velmora {

class frmCOGexport : public QDialog {
    Q_OBJECT
public:
    explicit frmCOGexport(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Activate();
    void cmdSelect_Click();
    void cmdSaveAsRoute_Click();

    bool m_activated = false;
    QString m_folder;   // ends with "/"
    QString m_fileName;

    QLabel *lblInstructions;
    QLabel *Label2;
    QListWidget *lstCOG;
    QLabel *Label1;
    QLabel *lblSaveTo;
    QPushButton *cmdSelect;
    QPushButton *cmdSaveAsRoute;
    QPushButton *cmdExit;
};

} // namespace velmora
