#pragma once
// The two small windows over the Tracks folder: frmNewTrackName names the manual track file
// that typed positions go into; frmTrackDelete deletes one file of the folder.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

class frmNewTrackName : public QDialog {
    Q_OBJECT
public:
    explicit frmNewTrackName(QWidget *parent = nullptr);

    void trackFileBox_Click();
    void cmdOK_Click();
    void Command2_Click();

private:
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtNewTrackName = nullptr;
    QListWidget *trackFileBox = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *Command2 = nullptr;
};

class frmTrackDelete : public QDialog {
    Q_OBJECT
public:
    explicit frmTrackDelete(QWidget *parent = nullptr);

    void chtFileBox_Click();
    void cmdOK_Click();
    void Command2_Click();

private:
    QListWidget *chtFileBox = nullptr;
    QLabel *lblFile = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *Command2 = nullptr;
};

} // namespace velmora
