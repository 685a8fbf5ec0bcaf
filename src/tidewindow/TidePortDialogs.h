#pragma once
// The tide window's dialogs on harmonic-constants area files: choosing the window's port
// (frmPortName), the area file (frmTidesSeaArea), and a port's user depth, which is written into
// its record (frmChartdepth). Each is modal over the tide window; none creates a missing file.

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

class frmVelmoraTides;

class frmPortName : public QDialog {
    Q_OBJECT
public:
    frmPortName(frmVelmoraTides &tideWindow, const QString &appDataFolder);

private:
    void portlist2_Click();
    void portconfigok_Click();

    frmVelmoraTides &m_tideWindow;
    QString m_appDataFolder;
    QString m_areaFile;
    QListWidget *portlist2;
    QLabel *confportnolabel;
    QLabel *portconfigbox;
    QPushButton *portconfigok;
    QPushButton *portconfigcancel;
};

class frmTidesSeaArea : public QDialog {
    Q_OBJECT
public:
    frmTidesSeaArea(const QString &programFolder, const QString &appDataFolder, QWidget *parent = nullptr);

private:
    void cmdOK_Click();

    QString m_appDataFolder;
    QListWidget *FileList;
    QLabel *lblAreaToUse;
    QPushButton *cmdOK;
    QPushButton *Command2;
};

class frmChartdepth : public QDialog {
    Q_OBJECT
public:
    explicit frmChartdepth(frmVelmoraTides &tideWindow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void List1_Click();
    void cdok_Click();
    void cdclose_Click();

    frmVelmoraTides &m_tideWindow;
    QString m_areaFile;
    QListWidget *List1;
    QLabel *portlabel;
    QLabel *portnolabel;
    QLineEdit *depth;
    QPushButton *cdok;
    QPushButton *cdclose;
    QPushButton *cmdReset;
};

} // namespace velmora
