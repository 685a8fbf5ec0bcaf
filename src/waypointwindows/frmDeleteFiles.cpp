/*
 * One dialog, set by Kind, deletes a GPX file from the user's Waypoints or Routes folder. Kind
 * decides the folder, the titles and captions, and how a file's contents are listed. The
 * constructor lists the folder's .gpx files. A click on one records its path and fills List1 with
 * that file's rows. "Delete" checks that the file can still be opened, asks, and then removes it.
 * The two subclasses only fix the Kind. SelectedFilePath exposes the last clicked path.
 */
#include "waypointwindows/frmDeleteFiles.h"

#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/UserFilesFolder.h"
#include "waypointwindows/FileDeletion.h"
#include "waypointwindows/WaypointWidgets.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

GpxFileDeleteWindow::GpxFileDeleteWindow(Kind kind, QWidget *parent)
    : QDialog(parent)
    , m_kind(kind)
    , m_folder(UserFilesFolder(kind == Kind::Waypoints ? QStringLiteral("Waypoints") : QStringLiteral("Routes")))
{
    const bool routes = kind == Kind::Routes;
    // The object name and title depend on the kind, so each window keeps its own name.
    setObjectName(routes ? QStringLiteral("frmDeleteRoute") : QStringLiteral("frmdeleteWay"));
    setWindowTitle(routes ? QStringLiteral("Delete Route") : QStringLiteral("Delete Waypoint file"));
    auto *frame = new QGroupBox(routes ? QStringLiteral("Click a route file to delete and then click the DELETE button")
                                       : QStringLiteral("Click a waypoint file to delete and then click the DELETE button"),
                                this);
    frame->setObjectName(QStringLiteral("Frame1"));
    File1 = NamedList(frame, QStringLiteral("File1"));
    List1 = NamedList(frame, QStringLiteral("List1"));
    lblFileToUse = NamedLabel(frame, QStringLiteral("lblFileToUse"));
    cmdOK = NamedButton(frame, QStringLiteral("cmdOK"), QStringLiteral("Delete"));
    Command2 = NamedButton(frame, QStringLiteral("Command2"), QStringLiteral("Cancel"));
    auto *contents = new QVBoxLayout;
    contents->addWidget(NamedLabel(frame, QStringLiteral("Label2"), QStringLiteral("Waypoints in selected file")));
    contents->addWidget(List1, 1);
    auto *columns = new QHBoxLayout;
    columns->addWidget(File1, 1);
    columns->addLayout(contents, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblFileToUse, 1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(Command2);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(columns, 1);
    frameLayout->addLayout(buttons);
    (new QVBoxLayout(this))->addWidget(frame);

    connect(File1, &QListWidget::itemClicked, this, &GpxFileDeleteWindow::File1_Click);
    connect(cmdOK, &QPushButton::clicked, this, &GpxFileDeleteWindow::cmdOK_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    resize(700, 420);
    CentreOnScreen(this);
    // Fills the file list with the folder's "*.gpx" entries.
    FillFileList(File1, m_folder, QStringLiteral("*.gpx"));
}

void GpxFileDeleteWindow::File1_Click()
{
    const int row = SelectedRow(File1);
    // A click that leaves no row selected changes nothing.
    if (row < 0)
        return;
    const QString name = File1->item(row)->text();
    // A name without a dot is refused, and the earlier selection and path stay as they were.
    if (!name.contains(u'.')) {
        Messages::Show(QStringLiteral("Problem with the filename, no changes made"));
        return;
    }
    // The clicked entry is the file: "a.b.gpx" is never taken for "a.gpx".
    lblFileToUse->setText(name);
    // The path is set together with the label, and cmdOK_Click needs both of them.
    m_selectedFilePath = m_folder + name;
    List1->clear();
    // Waypoint files and route files are listed by different row builders.
    List1->addItems(m_kind == Kind::Waypoints ? WaypointFileRows(m_selectedFilePath)
                                              : RouteFileRows(m_selectedFilePath));
}

void GpxFileDeleteWindow::cmdOK_Click()
{
    const QString name = lblFileToUse->text();
    // Both values are empty until a file has been clicked.
    if (name.isEmpty() || m_selectedFilePath.isEmpty()) {
        Messages::Show(QStringLiteral("Select file by clicking a name in the list, followed by the OK button"));
        return;
    }
    QFile file(m_selectedFilePath);
    // Opening the file read-only is a probe. On failure the reason is shown, then a second
    // message, and the window closes as cancelled.
    if (!QFileInfo(m_selectedFilePath).isFile() || !file.open(QIODevice::ReadOnly)) {
        Messages::Show(file.exists() ? file.errorString() : QStringLiteral("The file no longer exists"));
        Messages::Show(QStringLiteral("The file selected has a problem  - it may be in use"));
        reject();
        return;
    }
    // The probe handle is closed before the question, so removal works on a closed file.
    file.close();
    const QString what = m_kind == Kind::Waypoints ? QStringLiteral("Waypoint File") : QStringLiteral("Route File");
    // The question shows the file name without its suffix.
    if (Messages::Ask(QStringLiteral("Are you sure that you want to delete ") + what + QStringLiteral(" ** ")
                          + WithoutSuffix(name) + QStringLiteral(" **"),
                      MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    // A failed removal is shown, but the window is still accepted.
    if (!file.remove())
        Messages::Show(file.errorString());
    accept();
}

// Waypoint kind: the Waypoints folder and waypoint rows.
frmdeleteWay::frmdeleteWay(QWidget *parent)
    : GpxFileDeleteWindow(Kind::Waypoints, parent)
{
}

// Route kind: the Routes folder and route rows.
frmDeleteRoute::frmDeleteRoute(QWidget *parent)
    : GpxFileDeleteWindow(Kind::Routes, parent)
{
}

} // namespace velmora
