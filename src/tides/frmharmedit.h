#pragma once
// The harmonic-constants editor: choose an area file of the "TS" folder and one of its ports,
// change its number, name, position, time zone and 37 constants, and write them back as an
// amended, appended or inserted port, or delete the port. Opened modal from the tide window,
// over which it lies.

#include "tides/HarmonicConstants.h"

#include <QDialog>
#include <array>
#include <optional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QAction;

namespace velmora {

struct ConfigurationRecord;

class frmharmedit : public QDialog {
    Q_OBJECT
public:
    // `config` is the program's configuration: when a port is inserted into or deleted from the
    // configured area file, its tide-window port record follows the port and is saved in
    // `appDataFolder`.
    frmharmedit(const QString &programFolder, const QString &appDataFolder, ConfigurationRecord &config,
                QWidget *tideWindow = nullptr);

    // The 37 constant boxes in record order: Z0, the four constituents' g and H, f4, F4, f6, F6,
    // then DeltaZ0 and the monthly M2 amplitudes, January to December.
    static constexpr int ConstantCount = 37;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FileList_Click(QListWidgetItem *item);
    void portlist_Click();
    // The port number's field is too short for UTF-8: what the code page lacks is refused.
    void txtportno_Change(const QString &text);
    void cmdClear_Click();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdInsert_Click();
    void chartok_Click();

    enum class Operation { Amend, Add, Insert };
    // The record the boxes describe, after the checks that the operation needs; nothing (the
    // message shown) when a check fails.
    std::optional<HarmonicConstantsRecord> recordFromBoxes(Operation operation);
    bool checkFileAndPort(bool needsPort);
    int selectedRecord() const;
    void fillPortList(bool numbered);
    void showFailure(const QString &error);
    // Keeps the tide window's port on the same port after record k was inserted or deleted.
    void followHomePort(int k, bool deleted);

    QString m_programFolder;
    QString m_appDataFolder;
    ConfigurationRecord &m_config;
    QString m_areaFile; // full path; empty until a file is chosen

    QListWidget *FileList;
    QListWidget *portlist;
    QLineEdit *txtportno;
    QLineEdit *txtportname;
    QLineEdit *txtportlat;
    QLineEdit *txtportlong;
    QLineEdit *txtTimeZone;
    std::array<QLineEdit *, ConstantCount> m_constants{};
    QLineEdit *txtm2hm;
    QLineEdit *txtjanm2;
    QPushButton *cmdClear;
    QPushButton *cmdAdd;
    QPushButton *cmdDelete;
    QPushButton *cmdInsert;
    QPushButton *chartok;
    QPushButton *Command2;
    QAction *mnuharmFileExit;
};

} // namespace velmora
