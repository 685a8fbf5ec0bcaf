// The waypoint manager's commands on whole files (open, save as, delete, show, back-up) and its
// printing and clipboard copies.

#include "waypointwindows/frmWayPointEdit.h"

#include "core/Navigation.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/SafeFile.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/UserFilesFolder.h"
#include "routefiles/RouteFileNames.h"
#include "waypointwindows/FolderPicker.h"
#include "waypointwindows/WaypointTexts.h"
#include "waypointwindows/WaypointWidgets.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>

namespace velmora {

namespace {

// The chosen file as a GPX file, or nothing when the dialog was cancelled or left empty.
std::optional<QString> ChosenGpxFile(const std::optional<QString> &answer)
{
    // ChosenFile decides whether an answer was given; only a chosen path is turned into a GPX
    // path.
    const std::optional<QString> chosen = ChosenFile(answer);
    return chosen ? std::optional<QString>(GpxPathFromChosen(*chosen)) : std::nullopt;
}

FileRequest ManagerRequest(const QString &filter)
{
    // Starts in the user files "Waypoints" folder with an empty third field; the caller supplies
    // the filter and may change the title.
    return FileRequest{QStringLiteral("Open Waypoint File"), UserFilesFolder(QStringLiteral("Waypoints")), QString(),
                       filter};
}

// Qt filter syntax, where ";;" separates the entries: GPX files first, then all files.
const QString kBothFilters = QStringLiteral("GPX file (*.gpx);;All Files (*)");

} // namespace

void frmWayPointEdit::mnuFileOpen_Click()
{
    // A typed name that does not exist starts a new file, made by its first change.
    FileRequest request = ManagerRequest(kBothFilters);
    request.mayBeNew = true;
    const std::optional<QString> path = ChosenGpxFile(FileDialogs::GetOpenFileName(this, request));
    if (!path)
        return;
    // The label shows only the file name, not its folder.
    lblFileName->setText(QFileInfo(*path).fileName());
    OpenFile(*path);
    WaypointEditLines() = QStringList{QString()};
}

void frmWayPointEdit::mnuSaveAs_Click()
{
    const std::optional<QString> path = ChosenGpxFile(FileDialogs::GetSaveFileName(this, ManagerRequest(kBothFilters)));
    if (!path)
        return;
    // Writes only with a file open and an overwrite allowed. The waypoints and routes go to the
    // new path, while m_state keeps pointing at the file that was opened.
    if (m_state.FileOpen && OverwriteAllowed(*path)) {
        QString error;
        if (!WriteFileSafely(*path, WriteWaypointGpx(m_state.Waypoints, m_state.Routes), &error))
            ShowNothingSaved(error);
    }
    // Runs even when nothing was written, so a file saved into the waypoint folder appears in
    // File1.
    RefreshFileList();
}

void frmWayPointEdit::cmdFileDelete_Click()
{
    const int row = SelectedRow(File1);
    if (row < 0) {
        Messages::Show(QStringLiteral("Click on a file in the list to select for deletion"), Messages::DefaultTitle(),
                       MessageIcon::Information);
        return;
    }
    const QString entry = File1->item(row)->text();
    // The path is built from the list entry, so the file deleted is the one named in the question.
    const QString path = CleanText(Configuration().WaypointFolder.text()) + entry;
    if (Messages::Ask(QStringLiteral("Delete Waypoint File ") + entry + QStringLiteral("\r\n")
                          + QStringLiteral("Are you sure?"),
                      MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    // DeleteFileOrSay reports its own failure; on failure, the open file and the list are left
    // unchanged.
    if (!DeleteFileOrSay(path, QStringLiteral("waypoint file")))
        return;
    // Deleting the open file leaves none open, so no later change writes it back empty;
    // deleting another file leaves the open one as it is.
    if (m_state.FileOpen && QFileInfo(m_state.FilePath) == QFileInfo(path)) {
        ShowNoFile();
        ClearDetails();
    }
    RefreshFileList();
}

void frmWayPointEdit::Command1_Click()
{
    FileRequest request = ManagerRequest(QStringLiteral("GPX file (*.gpx)"));
    request.title = QStringLiteral("View a File");
    const std::optional<QString> path = ChosenGpxFile(FileDialogs::GetOpenFileName(this, request));
    if (path)
        ShowFileInEditor(*path);
}

void frmWayPointEdit::cmdBackup_Click()
{
    // Set for the whole back-up, because the loop selects each File1 row; the flag is cleared on
    // every branch below.
    m_state.IgnoreFileClicks = true;
    const QString folder = BrowseForFolder(this, QStringLiteral("Browse For Folder"));
    if (folder.isEmpty()) {
        Messages::Show(QStringLiteral("No folder selected - please try again and click on a suitable folder to which "
                                      "you wish to back-up your files"));
    } else if (Messages::Ask(QStringLiteral("Copy Files to : ") + QStringLiteral("\r\n") + u'\t' + folder,
                             MessageButtons::YesNo, Messages::DefaultTitle(), MessageIcon::None)
               == MessageAnswer::Yes) {
        const QString source = CleanText(Configuration().WaypointFolder.text());
        for (int i = 0; i < File1->count(); ++i) {
            SelectRow(File1, i);
            const QString from = source + File1->item(i)->text();
            QString error;
            // Each file goes to the chosen folder under its own name. A failed copy is reported,
            // and the loop goes on to the next file.
            if (!BackupFile(from, folder + u'/' + File1->item(i)->text(), &error))
                Messages::Show(QStringLiteral("A backup error has occured with file:") + QStringLiteral("\r\n") + from
                               + QStringLiteral("\r\n") + error);
        }
    }
    m_state.IgnoreFileClicks = false;
}

void frmWayPointEdit::mnuPrint_Click()
{
    if (!m_state.FileOpen)
        return;
    Printer printer;
    // The left margin is one fifteenth of the printable width. Six blank lines come before one
    // more line at the margin, then one line per waypoint.
    const double margin = printer.ScaleWidth() / 15;
    for (int i = 0; i < 6; ++i)
        printer.Print();
    printer.SetCurrentX(margin);
    printer.Print();
    for (const GpxWaypoint &w : m_state.Waypoints) {
        printer.SetCurrentX(margin);
        printer.Print(ManagerPrintLine(w) + QStringLiteral("\r\n"));
    }
    // A failing EndDoc is reported with the printer's failure text.
    if (!printer.EndDoc())
        Messages::Show(Printer::FailureText(QStringLiteral("Printer Error")));
}

void frmWayPointEdit::mnuCopy_Click()
{
    const int row = SelectedRow(lstWaypoints);
    // Nothing is copied when no row is selected or the row is outside the loaded list.
    if (row < 0 || row >= m_state.Waypoints.size())
        return;
    SetClipboardText(ManagerCopyLine(m_state.Waypoints[row]));
}

void frmWayPointEdit::mnuCopyAll_Click()
{
    // With no file open, the clipboard is set to an empty string rather than left as it was.
    SetClipboardText(m_state.FileOpen ? ManagerCopyAllText(m_state.Waypoints) : QString());
}

} // namespace velmora
