#pragma once
// "AIS Target Details": what the target table knows of one target, as it stood when the window
// opened. A vessel or aircraft gets a summary and the detail lines (closest approach, history,
// predictions), which can be printed and copied; an aid to navigation gets its summary alone in
// a window cut down to it.

#include "ais/AisTargetTable.h"

#include <QDialog>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace velmora {

class frmAisDetails : public QDialog {
    Q_OBJECT
public:
    // The window shows `target`; the main window passes the record at SelectedAisTarget.
    explicit frmAisDetails(const AISTargetRecord &target, QWidget *parent = nullptr);

    void cmdPrint_Click();
    void cmdCopy_Click();
    void cmdOK_Click();

private:
    void Form_Load(const AISTargetRecord &target);

    QPlainTextEdit *txtMMSI = nullptr;
    QListWidget *List1 = nullptr;
    QPushButton *cmdCopy = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdOK = nullptr;
};

} // namespace velmora
