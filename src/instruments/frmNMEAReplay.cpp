/*
 * Builds the replay window, fills its list with the Tracks folder's .nmea files and passes each
 * edit of the name box through ReplayNameAfterEdit. Each edit is checked against the text the box
 * held just before it, which the textChanged hook records after every change, the filter's own
 * setText included. OK turns the box's text into a recording name, marks the window accepted and
 * closes it. Every OK click, accepted or not, also hands the scroll bar's pace to the replay
 * timer.
 */
#include "instruments/frmNMEAReplay.h"

#include "core/ChartServices.h"
#include "instruments/LogReplay.h"
#include "instruments/TrackFiles.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace velmora {

namespace {
// The scroll bar's range in milliseconds per line: the left end (5) replays fastest and the right
// end (150) slowest. The window opens at 40.
constexpr int kFastestMs = 5;
constexpr int kSlowestMs = 150;
constexpr int kFirstPaceMs = 40;
} // namespace

frmNMEAReplay::frmNMEAReplay(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNMEAReplay"));
    setWindowTitle(QStringLiteral("Replay Log File"));

    Label1 = new QLabel(QStringLiteral("Enter file name"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    Label2 = new QLabel(QStringLiteral("or click on an existing file."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    trackFileBox = new QListWidget(this);
    trackFileBox->setObjectName(QStringLiteral("trackFileBox"));
    Label3 = new QLabel(QStringLiteral("Replay Speed"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setRange(kFastestMs, kSlowestMs);
    HScroll1->setValue(kFirstPaceMs);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Neither button is made the default, so pressing Enter in the name box does not press OK.
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(txtFileName);
    layout->addWidget(Label2);
    layout->addWidget(trackFileBox);
    layout->addWidget(Label3);
    layout->addWidget(HScroll1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    connect(trackFileBox, &QListWidget::itemClicked, this, &frmNMEAReplay::trackFileBox_Click);
    connect(txtFileName, &QLineEdit::textEdited, this, &frmNMEAReplay::txtFileName_Change);
    // After the edit's own handler: the box's text as it stands, not the signal's, which the
    // filter may have changed since.
    connect(txtFileName, &QLineEdit::textChanged, this, [this] { m_boxText = txtFileName->text(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmNMEAReplay::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNMEAReplay::cmdCancel_Click);

    // Only files matching *.nmea are listed; a click on one puts its recording name in the box.
    FillFileList(trackFileBox, TracksFolder(), QStringLiteral("*.nmea"));
    CentreOnScreen(this);
}

QString frmNMEAReplay::FileName() const { return txtFileName->text(); }

void frmNMEAReplay::trackFileBox_Click()
{
    if (const QListWidgetItem *item = trackFileBox->currentItem())
        txtFileName->setText(RecordingNameOfFile(item->text()));
}

void frmNMEAReplay::txtFileName_Change()
{
    // Typed and pasted text alike; only what the edit put in is filtered.
    qsizetype cursor = 0;
    // The filter is given the text before and after the edit, so it can tell the characters just
    // typed or pasted from those already in the box. It also reports where the cursor belongs in
    // the text it keeps.
    const QString kept = ReplayNameAfterEdit(m_boxText, txtFileName->text(), &cursor);
    // An edit the filter keeps whole is left untouched, so the cursor stays where the user put it.
    if (kept == txtFileName->text())
        return;
    // setText moves the cursor to the end and fires textChanged, which records the filtered text
    // as the new "before". The position the filter reported is then put back.
    txtFileName->setText(kept);
    txtFileName->setCursorPosition(int(cursor));
}

void frmNMEAReplay::cmdOK_Click()
{
    // A typed "trip.nmea" names trip.nmea, as the list's entry does.
    const QString name = RecordingNameOfFile(txtFileName->text().trimmed());
    if (name.isEmpty()) {
        Messages::Show(QStringLiteral("No file name selected"));
    } else {
        txtFileName->setText(name);
        m_replayAccepted = true;
        hide();
        accept();
    }
    // This runs on every OK click, so the chosen pace reaches the replay timer even when a missing
    // name keeps the window open.
    Chart().SetTimerInterval(ChartTimer::ReplayTimer, HScroll1->value());
}

void frmNMEAReplay::cmdCancel_Click() { reject(); }

} // namespace velmora
