#pragma once
// Every waypoint of a GPX waypoint file to the GPS, one sentence per tick of Timer1 (500 ms),
// the list following the progress. Opened by the GPS menu's "&Waypoint file". A sentence the port
// does not take whole ends the transfer: the window closes and says why and how many went out.

#include "instruments/UploadLists.h"

#include <QDialog>
#include <QList>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace velmora {

class frmWayFileUpload : public QDialog {
    Q_OBJECT
public:
    explicit frmWayFileUpload(QWidget *parent = nullptr);

    void File1_Click();
    void cmdUpload_Click();
    void cmdCancel_Click();
    void Timer1_Timer();

    void done(int result) override; // every way of closing stops the transfer

private:
    void ListUploadWaypoints();

    UploadTransfer m_transfer;
    QString m_folder;

    QLabel *Label1 = nullptr;
    QListWidget *File1 = nullptr;
    QListWidget *List1 = nullptr;
    QRadioButton *optnames = nullptr;
    QRadioButton *Optnumbers = nullptr;
    QPushButton *cmdUpload = nullptr;
    QPushButton *cmdCancel = nullptr;
    QTimer *Timer1 = nullptr;
};

} // namespace velmora
