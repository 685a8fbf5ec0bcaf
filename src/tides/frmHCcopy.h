#pragma once
// The port copy utility: gathers ports, one click each, from the harmonic-constants files of the
// "TS" folder into the work file "scratch.hc", then appends them whole and unchanged to a
// destination file, existing or new. Opened modal from the tide window, over which it lies.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace velmora {

class frmHCcopy : public QDialog {
    Q_OBJECT
public:
    explicit frmHCcopy(const QString &programFolder, QWidget *tideWindow = nullptr);

private:
    void fillist_Click(QListWidgetItem *item);
    void List1_Click();
    void fileDestName_Click(QListWidgetItem *item);
    void cmdCopy_Click();

    QString m_programFolder;
    QString m_sourcePath; // the last clicked source file

    QListWidget *fillist;
    QListWidget *List1;
    QListWidget *List2;
    QListWidget *fileDestName;
    QLineEdit *txtName;
    QPushButton *cmdCopy;
    QPushButton *cmdCancel;
};

} // namespace velmora
