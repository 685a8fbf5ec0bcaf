/*
 * Implements the two windows that switch the chart's waypoint file. frmLoadWay shows only a Close
 * button and, through a single-shot timer, runs the open-file dialog once construction is over.
 * The chosen path goes to UseWaypointFile: success accepts, while a cancel or any failure,
 * reported by its kind, rejects. frmNewWay lists the folder's GPX files beside a name box and
 * turns the typed name into a file name with NewWaypointFileName. It then asks before overwriting
 * an existing file, creates the file with CreateNewWaypointFile and redraws the chart after
 * accepting.
 */
#include "waypointwindows/WaypointFileWindows.h"

#include "core/ChartServices.h"
#include "core/Navigation.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/UserFilesFolder.h"
#include "waypointwindows/ChartWaypointFile.h"
#include "waypointwindows/WaypointTexts.h"
#include "waypointwindows/WaypointWidgets.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velmora {

frmLoadWay::frmLoadWay(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLoadWay"));
    setWindowTitle(QStringLiteral("Select Waypoint File"));
    Command2 = NamedButton(this, QStringLiteral("Command2"), QStringLiteral("Close"));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(Command2, 0, Qt::AlignRight);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // The dialog opens once the window is on the screen, over it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    // Started at the end of the constructor, the 2 ms single shot runs ChooseWaypointFile from the
    // event loop, after the caller has shown the window.
    Timer1->setInterval(2);
    connect(Timer1, &QTimer::timeout, this, &frmLoadWay::ChooseWaypointFile);
    resize(360, 120);
    CentreOnScreen(this);
    Timer1->start();
}

void frmLoadWay::ChooseWaypointFile()
{
    // The window is centred again now that it is shown, before the file dialog opens over it.
    CentreOnScreen(this);
    // A typed name that does not exist starts a new waypoint file.
    const OpenFileRequest request{QStringLiteral("Select Waypoint File"), UserFilesFolder(QStringLiteral("Waypoints")),
                                  QString(), QStringLiteral("GPX file (*.gpx)"), true};
    const std::optional<QString> chosen = ChosenFile(FileDialogs::GetOpenFileName(this, request));
    // A cancelled file dialog gives no path, and the window closes as rejected.
    if (!chosen) {
        reject();
        return;
    }
    QString error;
    WaypointFileFailure failure = WaypointFileFailure::None;
    // error and failure carry a reason only when UseWaypointFile returns false; on success the
    // window accepts at once.
    if (UseWaypointFile(*chosen, &error, &failure)) {
        accept();
        return;
    }
    // The user was choosing a file: a refused one is a load that failed, not a save. Nothing
    // changed, the settings included, and the window, with only "Close" left, goes too.
    switch (failure) {
    case WaypointFileFailure::SettingsNotSaved:
        Messages::Show(QStringLiteral("Error saving the configuration file") + u'\n' + error);
        break;
    case WaypointFileFailure::NotCreated:
        ShowNothingSaved(error);
        break;
    // A false result that names no failure kind is reported the same way as a refusal.
    case WaypointFileFailure::None:
    case WaypointFileFailure::Refused:
        Messages::Show(QStringLiteral("The waypoint file was not changed: ") + error);
        break;
    }
    // Every failing path ends here, with the window rejected.
    reject();
}

frmNewWay::frmNewWay(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewWay"));
    setWindowTitle(QStringLiteral("Create A New Waypoint File"));
    txtNewWayName = NamedLineEdit(this, QStringLiteral("txtNewWayName"), 32);
    DropKeys(txtNewWayName, QStringLiteral(".\\,:"));
    wayFileBox = NamedList(this, QStringLiteral("wayFileBox"));
    Label3 = NamedLabel(this, QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    cmdOK = NamedButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    Command2 = NamedButton(this, QStringLiteral("Command2"), QStringLiteral("Cancel"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(NamedLabel(this, QStringLiteral("Label1"), QStringLiteral("Enter a name for the new area ")), 0, 0);
    layout->addWidget(txtNewWayName, 1, 0);
    layout->addWidget(NamedLabel(this, QStringLiteral("Label2"), QStringLiteral("Existing Areas")), 0, 1);
    layout->addWidget(wayFileBox, 1, 1, 3, 1);
    layout->addWidget(Label3, 2, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(Command2);
    layout->addLayout(buttons, 3, 0);
    connect(cmdOK, &QPushButton::clicked, this, &frmNewWay::cmdOK_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    resize(520, 300);
    CentreOnScreen(this);
    // The list shows the *.gpx files of the configured waypoint folder, whose path text is cut at
    // a NUL and trimmed.
    FillFileList(wayFileBox, CleanText(Configuration().WaypointFolder.text()), QStringLiteral("*.gpx"));
    Label3->setText(QStringLiteral("This routine creates an empty waypoint file in your") + QStringLiteral("\r\n")
                    + QStringLiteral("VelmoraFiles Waypoints folder and sets the") + QStringLiteral("\r\n")
                    + QStringLiteral("current waypoint file name to your new empty file.") + QStringLiteral("\r\n")
                    + QStringLiteral("To enter waypoints use 'Create by mouse' from the Toolbar or Waypoint menu."));
}

void frmNewWay::cmdOK_Click()
{
    const QString typed = txtNewWayName->text().trimmed();
    // A blank entry, or one of spaces only, keeps the dialog open with a prompt.
    if (typed.isEmpty()) {
        Messages::Show(QStringLiteral("Enter a new waypoint file name an then click the OK button"));
        return;
    }
    const QString name = NewWaypointFileName(typed);
    // NewWaypointFileName refuses a typed text by returning an empty name. A leading dot is
    // refused here as well, before anything touches the disk.
    if (typed.startsWith(u'.') || name.isEmpty()) {
        Messages::Show(QStringLiteral("Check Waypoint file name"));
        return;
    }
    // The existence check joins the folder text and the file name directly. The question is asked
    // only for an existing file, and any answer but Yes leaves the dialog open with nothing
    // written.
    if (FileExists(CleanText(Configuration().WaypointFolder.text()) + name)
        && Messages::Ask(QStringLiteral("File already exists - continue and overwrite the contents?"),
                         MessageButtons::YesNo)
               != MessageAnswer::Yes)
        return;
    QString error;
    // A failed creation is reported as nothing saved, and the dialog stays open for another name.
    if (!CreateNewWaypointFile(name, &error)) {
        ShowNothingSaved(error);
        return;
    }
    // The dialog is accepted first, then the chart is redrawn.
    accept();
    Chart().RefreshChart();
}

} // namespace velmora
