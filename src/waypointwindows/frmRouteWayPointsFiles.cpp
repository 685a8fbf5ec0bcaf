// The route builder's File menu: opening waypoint and route files, the text import and
// export, the GPX route save, printing, and deleting a route file.

#include "waypointwindows/frmRouteWayPoints.h"

#include "core/Navigation.h"
#include "core/PositionText.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/Printer.h"
#include "platform/SafeFile.h"
#include "platform/TextEditor.h"
#include "platform/WindowSupport.h"
#include "records/UserFilesFolder.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/RouteFileNames.h"
#include "waypointwindows/RouteBuilder.h"
#include "waypointwindows/RouteText.h"
#include "waypointwindows/WaypointTexts.h"
#include "waypointwindows/WaypointWidgets.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>

namespace velmora {

void frmRouteWayPoints::mnuOpenWayPoint_Click()
{
    // The After option is checked as soon as the menu item is used, before the dialog shows, so it
    // stays checked even when no file is then chosen.
    CentreOnScreen(this);
    optAddAfter->setChecked(true);
    const OpenFileRequest request{QStringLiteral("Open Waypoint File"), UserFilesFolder(QStringLiteral("Waypoints")),
                                  QString(), QStringLiteral("GPX file (*.gpx);;All Files (*)")};
    const std::optional<QString> chosen = ChosenFile(FileDialogs::GetOpenFileName(this, request));
    // A cancelled dialog gives no file, and the method returns before the waypoint list, the
    // arrays or the file label change.
    if (!chosen)
        return;
    const QString path = GpxPathFromChosen(*chosen);
    m_fileWaypoints = LoadFileWaypoints(path, GpxLongTexts::Keep);
    FillWaypointNames();
    // The label shows the loaded path without its folder or its last extension:
    // "Harbour.north.gpx" shows as "Harbour.north".
    lblFileName->setText(QFileInfo(path).completeBaseName());
}

// The caption and filter come from the caller, while the start folder is always the Routes user
// folder; the route on the right changes only when OpenRouteFile reports the file opened.
void frmRouteWayPoints::OpenRoute(const QString &title, const QString &filter)
{
    const OpenFileRequest request{title, UserFilesFolder(QStringLiteral("Routes")), QString(), filter};
    const std::optional<QString> chosen = ChosenFile(FileDialogs::GetOpenFileName(this, request));
    if (!chosen)
        return;
    const QString path = GpxPathFromChosen(*chosen);
    const RouteFileOpening opening = OpenRouteFile(path);
    // A file without a route leaves the route that is shown, so OK never makes an unseen
    // route current.
    if (!opening.opened) {
        Messages::Show(opening.error);
        return;
    }
    // The opened path is recorded only after a successful open, so OpenedFilePath keeps naming the
    // file whose route is on show.
    m_openedFilePath = path;
    m_routePoints = opening.points;
    FillRouteList();
}

void frmRouteWayPoints::mnuFileImport_Click()
{
    const OpenFileRequest request{QStringLiteral("Import from Text"), UserFilesFolder(QStringLiteral("Routes")),
                                  QString(), QStringLiteral("All Files (*);;CSV (*.csv);;Text Files (*.txt)")};
    const std::optional<QString> chosen = ChosenFile(FileDialogs::GetOpenFileName(this, request));
    if (!chosen)
        return;
    QFile file(*chosen);
    // A missing path, a folder and a file that cannot be opened for reading all give the same
    // warning, and the route is not touched.
    if (!QFileInfo(*chosen).isFile() || !file.open(QIODevice::ReadOnly)) {
        Messages::Show(QStringLiteral("File does not exist"), Messages::DefaultTitle(), MessageIcon::Warning);
        return;
    }
    // The whole file is read before the route changes: a file that fails half way leaves the
    // route as it was.
    const RouteTextReading reading = ReadRouteText(file.readAll());
    if (!reading.read) {
        qCWarning(lcWaypointWindows) << "route text not imported:" << *chosen << reading.error;
        // A failed reading is logged with the reader's own error text; whether or not the user
        // opens the file in the text editor, the method returns with the route unchanged.
        if (Messages::Ask(QStringLiteral("The file did not import correctly") + QStringLiteral("\r\n")
                              + QStringLiteral("Would you like to view it in Notepad and correct the errors? "),
                          MessageButtons::YesNo)
            == MessageAnswer::Yes)
            TextEditor::Open(*chosen);
        return;
    }
    m_routePoints = reading.points;
    FillRouteList();
}

void frmRouteWayPoints::ExportRouteText(bool decimal)
{
    // The chosen format is stored in the shared builder state before the dialog shows, so it is
    // kept even when the export is then cancelled.
    RouteBuilderState().ExportAsDecimal = decimal;
    const SaveFileRequest request{QStringLiteral("Export Route"), UserFilesFolder(QStringLiteral("Routes")), QString(),
                                  QStringLiteral("CSV (*.csv);;Text Files (*.txt);;All Files (*)")};
    const std::optional<QString> chosen = ChosenFile(FileDialogs::GetSaveFileName(this, request));
    if (!chosen)
        return;
    const QString path = CsvPathFromChosen(*chosen);
    // When the user declines to overwrite an existing file, nothing is written and the editor is
    // not opened.
    if (!OverwriteAllowed(path))
        return;
    QString error;
    // The whole text is built from the route points first and then written in one call; on failure
    // the reason is shown and the editor is not opened.
    if (!WriteFileSafely(path, BuildRouteText(m_routePoints, decimal), &error)) {
        ShowNothingSaved(error);
        return;
    }
    // The file is already written at this point, so a failure to show it is only logged.
    if (!TextEditor::Open(path))
        qCWarning(lcWaypointWindows) << "no program showed the exported route" << path;
}

void frmRouteWayPoints::mnuSave_Click()
{
    // With zero or one route point there is nothing worth saving as a route, so no dialog is
    // shown.
    if (m_routePoints.size() < 2) {
        Messages::Show(QStringLiteral("Nothing to save!"));
        return;
    }
    const SaveFileRequest request{QStringLiteral("Save Route"), UserFilesFolder(QStringLiteral("Routes")), QString(),
                                  QStringLiteral("GPX file (*.gpx);;All Files (*)")};
    // The GPX document is built from the route points before the dialog, and SaveGpxAs takes care
    // of the dialog and the writing.
    SaveGpxAs(this, request, WriteRouteGpx(m_routePoints));
}

void frmRouteWayPoints::mnuPrint_Click()
{
    Printer printer;
    // The left margin is one fifteenth of the printable width: a width of 9000 gives a margin of
    // 600.
    const double margin = printer.ScaleWidth() / 15;
    // Six empty lines move the heading down from the top of the page.
    for (int i = 0; i < 6; ++i)
        printer.Print();
    printer.SetCurrentX(margin);
    printer.Print(QStringLiteral("Route name - Unnamed"));
    printer.Print();
    for (const GpxWaypoint &point : m_routePoints) {
        printer.SetCurrentX(margin);
        // Each row is the trimmed name, five spaces, then latitude and longitude joined by a
        // comma.
        printer.Print(point.name.trimmed() + QStringLiteral("     ") + LatitudeToText(point.lat) + u','
                      + LongitudeToText(point.lon) + QStringLiteral("\r\n"));
    }
    printer.Print();
    printer.SetCurrentX(margin);
    printer.Print(QStringLiteral("End of route"));
    // The page is sent to the printer only by EndDoc, and its failure is reported in a message.
    if (!printer.EndDoc())
        Messages::Show(Printer::FailureText(QStringLiteral("Printer Error")));
}

void frmRouteWayPoints::mnuRouteDelete_Click()
{
    const OpenFileRequest request{QStringLiteral("Delete a Route"), UserFilesFolder(QStringLiteral("Routes")),
                                  QString(), QStringLiteral("GPX file (*.gpx);;All Files (*)")};
    const std::optional<QString> chosen = ChosenFile(FileDialogs::GetOpenFileName(this, request));
    if (!chosen)
        return;
    const QFileInfo info(*chosen);
    // The question names the file without its folder, and any answer other than Yes leaves the
    // file in place.
    if (Messages::Ask(QStringLiteral("Delete Route ") + info.fileName() + QStringLiteral("\r\n")
                          + QStringLiteral("Are you sure?"),
                      MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    DeleteFileOrSay(*chosen, QStringLiteral("route file"));
}

} // namespace velmora
