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

// Prints the lines of a list as both AIS windows print them: six empty lines, then each line at
// a margin of a fifteenth of the page width, the line selected as it goes. False after the
// window's message when the printer failed.
bool PrintAisList(QListWidget *list);
// Copies the lines of a list, each with CR LF, selecting each in turn.
void CopyAisList(QListWidget *list);

} // namespace velmora
