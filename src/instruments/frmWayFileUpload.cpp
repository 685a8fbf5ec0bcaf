/*
 * Sends the waypoints of one GPX file to the GPS, one sentence per 500 ms tick of Timer1. The .gpx
 * files of the user Waypoints folder are listed. A click reads the chosen file's waypoints into
 * m_transfer and lists them. Upload starts the timer, and each tick sends the next waypoint and
 * highlights its row. The last waypoint ends the transfer with accept; a sentence the port did not
 * take whole ends it with reject and a warning. Every close goes through done(), which stops the
 * timer and resets lastSent.
 */
#include "instruments/frmWayFileUpload.h"

#include "instruments/SerialPoll.h"
#include "instruments/UploadLists.h"
#include "instruments/WaypointSentences.h"
#include "instruments/WindowControls.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/UserFilesFolder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

frmWayFileUpload::frmWayFileUpload(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWayFileUpload"));
    setWindowTitle(QStringLiteral("Upload Waypoints"));
    Label1 = new QLabel(QStringLiteral("Click on waypoint filename to display waypoints for transfer to GPS. "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    optnames = new QRadioButton(QStringLiteral("Upload waypoint identity as names"), this);
    optnames->setObjectName(QStringLiteral("optnames"));
    Optnumbers = new QRadioButton(QStringLiteral("Upload waypoint identity as numbers"), this);
    Optnumbers->setObjectName(QStringLiteral("Optnumbers"));
    cmdUpload = Button(this, "cmdUpload", QStringLiteral("Upload"));
    cmdCancel = Button(this, "cmdCancel", QStringLiteral("Cancel"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The 500 ms interval paces the sentences at one per tick.
    Timer1->setInterval(500);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    auto *lists = new QHBoxLayout;
    lists->addWidget(File1);
    lists->addWidget(List1, 2);
    layout->addLayout(lists);
    layout->addWidget(optnames);
    layout->addWidget(Optnumbers);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdUpload);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(File1, &QListWidget::itemClicked, this, &frmWayFileUpload::File1_Click);
    connect(cmdUpload, &QPushButton::clicked, this, &frmWayFileUpload::cmdUpload_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmWayFileUpload::cmdCancel_Click);
    connect(Timer1, &QTimer::timeout, this, &frmWayFileUpload::Timer1_Timer);

    CentreOnScreen(this);
    const ConfigurationRecord &config = Configuration();
    // The GPS type is read once, as the window opens; a later change of configuration does not
    // reach an open window.
    m_transfer.gpsType = GpsTypeNumber(config.GPSType.text());
    if (m_transfer.gpsType == kMagellanGpsType)
        SendHandOnCommand(GpsInputPort());
    m_folder = UserFilesFolder(QStringLiteral("Waypoints"));
    FillFileList(File1, m_folder, QStringLiteral("*.gpx"));
    optnames->setChecked(true);
    // Upload stays disabled until a file lists at least one waypoint.
    cmdUpload->setEnabled(false);
}

void frmWayFileUpload::File1_Click()
{
    const QListWidgetItem *item = File1->currentItem();
    if (!item)
        return;
    const QString name = item->text();
    // A name with no '.' is refused before any read.
    if (!name.contains(u'.')) {
        Messages::Show(QStringLiteral("Problem with the filename, no changes made"));
        return;
    }
    // The file chosen is the file read, from the folder the list shows.
    const UploadFileRead read = ReadUploadFile(m_folder + name);
    // The path is m_folder and the name joined with no '/' added. Unreadable clears the points and
    // Read replaces them; any other status keeps the previous list.
    if (read.status == UploadFileRead::Unreadable) {
        Messages::Show(read.error);
        m_transfer.points.clear();
    } else if (read.status == UploadFileRead::Read) {
        m_transfer.points = read.waypoints;
    }
    ListUploadWaypoints();
    // A transfer that is running goes on with the first waypoint of the new list.
    m_transfer.lastSent = 0;
    if (List1->count() > 0)
        cmdUpload->setEnabled(true);
}

void frmWayFileUpload::ListUploadWaypoints()
{
    List1->clear();
    for (const GpxWaypoint &waypoint : m_transfer.points)
        List1->addItem(WaypointUploadRow(waypoint));
}

void frmWayFileUpload::cmdUpload_Click()
{
    // Upload is disabled so a second click cannot restart the transfer. The timer repeats until
    // done() stops it.
    Timer1->start();
    cmdUpload->setEnabled(false);
}

void frmWayFileUpload::cmdCancel_Click() { reject(); }

void frmWayFileUpload::done(int result)
{
    // accept, reject, Cancel and the title bar close all arrive here. Stopping the timer here ends
    // any transfer, whatever way the window closes.
    m_transfer.lastSent = 0;
    Timer1->stop();
    QDialog::done(result);
}

void frmWayFileUpload::Timer1_Timer()
{
    // The window is rejected before the message, so the timer is stopped and no tick fires while
    // the message is open.
    if (m_transfer.points.isEmpty()) {
        reject();
        Messages::Show(QStringLiteral("Nothing to transfer"));
        return;
    }
    const int port = GpsInputPort();
    SentenceSent sent;
    // k is the 1-based position of the waypoint just sent. With 3 points the ticks give k = 1, 2
    // and 3, and k = 3 accepts.
    const int k = m_transfer.SendNext(port, Optnumbers->isChecked(), &sent);
    List1->setCurrentRow(k - 1);
    if (!sent.Whole()) {
        const int total = int(m_transfer.points.size());
        // Rejecting before the warning stops the timer, so no further sentence goes out while the
        // warning is shown.
        reject();
        Messages::Show(UploadFailureText(port, sent, k, total), Messages::DefaultTitle(), MessageIcon::Warning);
    } else if (k == m_transfer.points.size()) {
        // Accepting before the message stops the timer once the last row has been sent.
        accept();
        Messages::Show(QStringLiteral(" Waypoint transfer complete "));
    }
}

} // namespace velmora
