/*
 * Two modal windows over the Tracks folder. frmNewTrackName offers a name built from the present
 * date and lists the existing month files. A click copies a listed name into the edit. OK checks
 * the name, enables the track menu items and stores the full path in State().TrackFilePath; Cancel
 * disables those items. frmTrackDelete lists every file of the folder, and a click puts a name in
 * a label. OK then confirms with the user and removes that file.
 */
#include "instruments/frmTrackFiles.h"

#include "core/ChartServices.h"
#include "instruments/TrackFiles.h"
#include "instruments/TrackNames.h"
#include "instruments/WindowControls.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ChartWindowHooks.h"
#include "records/ProgramState.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Stacks the rows top to bottom, then adds a button row whose leading stretch pushes OK and Cancel
// to the right.
void LayOut(QDialog *window, std::initializer_list<QWidget *> rows, QWidget *ok, QWidget *cancel)
{
    auto *layout = new QVBoxLayout(window);
    for (QWidget *row : rows)
        layout->addWidget(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

// The menu items that go with a named manual track.
const char *const kTrackMenuItems[] = {"mnuPosGpsDisconnect", "mnugpscomment", "mnuGPSUpload", "mnugpsdisplay"};

} // namespace

frmNewTrackName::frmNewTrackName(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewTrackName"));
    setWindowTitle(QStringLiteral("Select track name"));
    Label1 = Named(new QLabel(QStringLiteral("Accept default or click on an existing track"), this), "Label1");
    txtNewTrackName = Named(new QLineEdit(this), "txtNewTrackName");
    Label2 = Named(new QLabel(QStringLiteral("Existing tracks"), this), "Label2");
    trackFileBox = Named(new QListWidget(this), "trackFileBox");
    cmdOK = Button(this, "cmdOK", QStringLiteral("OK"));
    Command2 = Button(this, "Command2", QStringLiteral("Cancel"));
    LayOut(this, {Label1, txtNewTrackName, Label2, trackFileBox}, cmdOK, Command2);

    connect(trackFileBox, &QListWidget::itemClicked, this, &frmNewTrackName::trackFileBox_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmNewTrackName::cmdOK_Click);
    connect(Command2, &QPushButton::clicked, this, &frmNewTrackName::Command2_Click);

    // Only the month files of the default form are offered; ".trk" names are typed.
    QStringList patterns;
    // Each entry of kTrackMonthExtensions adds the pattern "t*." followed by that entry; matches
    // are listed by name, ignoring case.
    for (const char *month : kTrackMonthExtensions)
        patterns << QStringLiteral("t*.") + QLatin1String(month);
    trackFileBox->addItems(QDir(TracksFolder()).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
    // The default name comes from the present date, so OK with no click names the file for this
    // date.
    txtNewTrackName->setText(TrackFileNameForDate(PresentTime().date()));
    CentreOnScreen(this);
}

void frmNewTrackName::trackFileBox_Click()
{
    // A click that leaves no current item changes nothing.
    if (const QListWidgetItem *item = trackFileBox->currentItem())
        txtNewTrackName->setText(item->text());
}

void frmNewTrackName::cmdOK_Click()
{
    // The name is checked before any menu or state change; on a problem the window stays open for
    // another try.
    const TrackNameProblem problem = CheckTrackName(txtNewTrackName->text());
    if (problem != TrackNameProblem::None) {
        Messages::Show(TrackNameProblemText(problem));
        return;
    }
    for (const char *item : kTrackMenuItems)
        Chart().SetMenuEnabled(QLatin1String(item), true);
    Chart().SetMenuEnabled(QStringLiteral("mnuGPSCentre"), false);
    // The folder, a '/' and the trimmed name make the path, so spaces typed around the name do not
    // reach it.
    State().TrackFilePath = TracksFolder() + u'/' + txtNewTrackName->text().trimmed();
    accept();
}

void frmNewTrackName::Command2_Click()
{
    // The items are disabled whatever their state before the window opened.
    for (const char *item : kTrackMenuItems)
        Chart().SetMenuEnabled(QLatin1String(item), false);
    Chart().SetMenuEnabled(QStringLiteral("mnuGPSCentre"), false);
    reject();
}

frmTrackDelete::frmTrackDelete(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTrackDelete"));
    setWindowTitle(QStringLiteral("Delete a Track File"));
    chtFileBox = Named(new QListWidget(this), "chtFileBox");
    lblFile = Named(new QLabel(this), "lblFile");
    lblFile->setTextFormat(Qt::PlainText);
    Label1 = Named(new QLabel(QStringLiteral("Click a track to delete followed by OK"), this), "Label1");
    cmdOK = Button(this, "cmdOK", QStringLiteral("OK"));
    Command2 = Button(this, "Command2", QStringLiteral("Cancel"));
    LayOut(this, {chtFileBox, lblFile, Label1}, cmdOK, Command2);

    connect(chtFileBox, &QListWidget::itemClicked, this, &frmTrackDelete::chtFileBox_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmTrackDelete::cmdOK_Click);
    connect(Command2, &QPushButton::clicked, this, &frmTrackDelete::Command2_Click);

    // The "*" pattern lists every file in the folder, not only track files.
    FillFileList(chtFileBox, TracksFolder(), QStringLiteral("*"));
    CentreOnScreen(this);
}

void frmTrackDelete::chtFileBox_Click()
{
    if (const QListWidgetItem *item = chtFileBox->currentItem())
        lblFile->setText(item->text());
}

void frmTrackDelete::cmdOK_Click()
{
    // The label stays empty until a list item is clicked, so OK before any click only shows this
    // prompt.
    const QString name = lblFile->text().trimmed();
    if (name.isEmpty()) {
        Messages::Show(QStringLiteral("Select file by clicking a name in the list, followed by the OK button"));
        return;
    }
    QFile file(TracksFolder() + u'/' + name);
    // A file that cannot be opened for reading ends the window with reject, and nothing is
    // deleted.
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::Show(QStringLiteral("The file selected has a problem  - it may be in use"));
        reject();
        return;
    }
    file.close();
    // Any answer but Yes keeps the window open with the same file chosen.
    if (Messages::Ask(QStringLiteral("Are you sure that you want to delete Track File ** ") + name + QStringLiteral(" **"),
                      MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    // A failed removal is reported, and the window still closes with accept.
    if (!file.remove())
        Messages::Show(QStringLiteral("Error ") + file.errorString());
    accept();
}

void frmTrackDelete::Command2_Click() { reject(); }

} // namespace velmora
