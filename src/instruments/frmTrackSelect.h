#pragma once
// An earlier recording shown again: frmTrackSelect chooses it and whether it is drawn on the
// chart or listed; frmhisttrack lists its fixes beside the chart and prints them.

#include <QDialog>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velmora {

class frmTrackSelect : public QDialog {
    Q_OBJECT
public:
    explicit frmTrackSelect(QWidget *parent = nullptr);

    void trackFileBox_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void ShowTable(const QString &recording);

    QRadioButton *optTable = nullptr;
    QRadioButton *OptTrack = nullptr;
    QListWidget *trackFileBox = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblTrack = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};

// Modeless; deletes itself when closed.
class frmhisttrack : public QDialog {
    Q_OBJECT
public:
    explicit frmhisttrack(QWidget *parent = nullptr);

    void AddLine(const QString &line);
    void cmdhistprint_Click();
    void cmdExit_Click();

private:
    QListWidget *List1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QPushButton *cmdhistprint = nullptr;
    QPushButton *cmdExit = nullptr;
};

} // namespace velmora
