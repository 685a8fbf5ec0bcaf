/*
 * A dialog that lists the GPX files of the waypoint and route folders, lets the user select
 * several of each, and merges the selection into one GPX document with BuildCompoundGpx. On Export
 * the document is copied to the clipboard and then offered for saving. After a save, the user
 * chooses whether to close the dialog or export again. The lists are filled once, by Form_Load,
 * which the constructor calls.
 */
#include "routefiles/frmCompoundExport.h"

#include "core/Navigation.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/UserFilesFolder.h"
#include "routefiles/CompoundExport.h"
#include "routefiles/GpxWriter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace velmora {

namespace {

QStringList SelectedPaths(const QListWidget *list, const QString &folder)
{
    // Each path is the folder text followed by a selected item's text, in list order, so the
    // folder passed in must be the one the list was filled from.
    QStringList paths;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            paths.append(folder + list->item(i)->text());
    }
    return paths;
}

} // namespace

frmCompoundExport::frmCompoundExport(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCompoundExport"));
    setWindowTitle(QStringLiteral("Export Routes and Waypoints to gpx"));

    auto *label2 = new QLabel(QStringLiteral("Waypoints"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    lstWaypoints = new QListWidget(this);
    lstWaypoints->setObjectName(QStringLiteral("lstWaypoints"));
    // MultiSelection toggles each clicked item, so several files of each kind can be chosen
    // without modifier keys.
    lstWaypoints->setSelectionMode(QAbstractItemView::MultiSelection);
    auto *label1 = new QLabel(QStringLiteral("Routes"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    lstRoutes = new QListWidget(this);
    lstRoutes->setObjectName(QStringLiteral("lstRoutes"));
    lstRoutes->setSelectionMode(QAbstractItemView::MultiSelection);
    lblInstructions = new QLabel(this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    cmdOK = new QPushButton(QStringLiteral("Export"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Neither button is auto-default, so neither becomes the default button when it has focus.
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(label2, 0, 0);
    layout->addWidget(label1, 0, 1);
    layout->addWidget(lstWaypoints, 1, 0);
    layout->addWidget(lstRoutes, 1, 1);
    layout->addWidget(lblInstructions, 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons, 3, 0, 1, 2);

    connect(cmdOK, &QPushButton::clicked, this, &frmCompoundExport::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    resize(560, 400);
    // Called only after the widgets exist, since it fills the lists and the label.
    Form_Load();
}

void frmCompoundExport::Form_Load()
{
    CentreOnScreen(this);
    lblInstructions->setText(QStringLiteral("For use in navigation systems and GPS receivers that ") + u'\n'
                             + QStringLiteral("accept routes and waypoints within the same GPX file."));
    lstWaypoints->addItems(CompoundGpxFiles(UserFilesFolder(QStringLiteral("Waypoints"))));
    lstRoutes->addItems(CompoundGpxFiles(UserFilesFolder(QStringLiteral("Routes"))));
}

void frmCompoundExport::cmdOK_Click()
{
    const QString waypointFolder = UserFilesFolder(QStringLiteral("Waypoints"));
    const CompoundExport result =
        BuildCompoundGpx(SelectedPaths(lstWaypoints, waypointFolder),
                         SelectedPaths(lstRoutes, UserFilesFolder(QStringLiteral("Routes"))));
    // Files that could not be read are listed one per line, but the export still goes on.
    if (!result.unreadable.isEmpty())
        Messages::Show(result.unreadable.join(u'\n'));
    // The clipboard gets the document before the save dialog opens, so it holds the document even
    // if the user cancels.
    SetClipboardText(QString::fromUtf8(result.document));

    const SaveFileRequest request{QStringLiteral("Export Routes and Waypoints"), waypointFolder, QString(),
                                  QStringLiteral("GPX file (*.gpx)")};
    const std::optional<QString> chosen = FileDialogs::GetSaveFileName(this, request);
    if (!chosen)
        return;
    // The chosen path is used as typed, with no .gpx added, unlike the route points export.
    if (FileExists(*chosen)
        && Messages::Ask(QStringLiteral("File exist - Overwrite?"), MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    QString error;
    if (!WriteGpxFile(*chosen, result.document, &error)) {
        Messages::Show(QStringLiteral("An error occurred nothing was saved ") + u'\n' + error);
        // A failed write keeps the dialog open with its selections unchanged.
        return;
    }
    // No keeps the dialog and its selections for another export; Yes closes it as accepted.
    if (Messages::Ask(QStringLiteral("File saved to :") + u'\n' + *chosen + u'\n'
                          + QStringLiteral("Are you finished exporting?"),
                      MessageButtons::YesNo)
        == MessageAnswer::Yes)
        accept();
}

} // namespace velmora
