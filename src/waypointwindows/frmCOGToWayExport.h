#pragma once
// "Save COG to Waypoint File": the course over ground of the last calculation as an editable
// list of named positions, shown converted to a GPX waypoint file ("View as GPX"), copied to
// the clipboard, and saved as that file.

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace velmora {

class frmCOGToWayExport : public QDialog {
    Q_OBJECT
public:
    explicit frmCOGToWayExport(QWidget *parent = nullptr);

private:
    void chkAsGPX_Click();
    void cmdClipboardCopy_Click();
    void cmdExit_Click();
    // The document to save: the list as shown, or the GPX text as edited.
    QByteArray ShownDocument() const;

    QPlainTextEdit *Text1;
    QPlainTextEdit *txtResults;
    QPlainTextEdit *txtgpx;
    QCheckBox *chkAsGPX;
    QPushButton *cmdClipboardCopy;
    QPushButton *cmdExit;
    QPushButton *cmdCancel;
};

} // namespace velmora
