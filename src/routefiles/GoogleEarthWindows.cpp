/*
 * Three export dialogs turn a chosen route, track or waypoint file into a Google Earth KML file.
 * The shared base builds the same layout for all three and wires a click in the file list to
 * FileChosen and the Export button to Export, which each window defines. FileChosen reads the
 * clicked file, fills the detail list and keeps what Export needs (m_points, m_trackFile or
 * m_waypoints). Export writes from that kept value only, never from the list on screen. The route
 * and waypoint windows read their files through the shared DialogGpxSet.
 */
#include "routefiles/GoogleEarthWindows.h"

#include "core/PositionText.h"
#include "core/RecordingLines.h"
#include "platform/FileNames.h"
#include "platform/FixedRecord.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/RouteModel.h"
#include "records/StartupValues.h"
#include "records/UserFilesFolder.h"
#include "routefiles/KmlExport.h"
#include "routefiles/RouteFileNames.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Instruction paragraphs are separated by a blank line: CR LF twice.
const QString kParagraphEnd = QStringLiteral("\r\n\r\n");
// Ends with "and " so each window can append its own clause, such as "locate the route on screen.
// ".
const QString kInWindows = QStringLiteral(
    "In Windows, navigate to the above folder and double click on the required file, Google Earth will launch "
    "automatically and ");
const QString kInstallNote = QStringLiteral(
    "Google Earth must be installed on your PC for viewing but it is not necessary for creating the compatible "
    "files.");
const QString kViewing =
    QStringLiteral("The exported file can viewed in Google Earth or sent to other PC's for viewing.");

QString Trimmed(const QString &text) { return TrimAtNul(text).trimmed(); }

} // namespace

// Builds the widgets and the layout. The name, title, file-list object name, header and the two
// box labels are what differ between the three windows.
GoogleEarthExportWindow::GoogleEarthExportWindow(const QString &name, const QString &title,
                                                 const QString &fileListName, const QString &header,
                                                 const QString &fileNameLabel, const QString &descriptionLabel,
                                                 QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(title);

    fileList = new QListWidget(this);
    fileList->setObjectName(fileListName);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    lblHeader = new QLabel(header, this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    auto *label1 = new QLabel(fileNameLabel, this);
    label1->setObjectName(QStringLiteral("Label1"));
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    auto *label2 = new QLabel(descriptionLabel, this);
    label2->setObjectName(QStringLiteral("Label2"));
    txtDescription = new QLineEdit(this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    auto *frame2 = new QGroupBox(QStringLiteral("Instructions"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    lblInstructions = new QLabel(frame2);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    (new QVBoxLayout(frame2))->addWidget(lblInstructions);
    Save = new QPushButton(QStringLiteral("Export"), this);
    Save->setObjectName(QStringLiteral("Save"));
    // Neither button becomes the default button, so Enter in a text box presses neither Export nor
    // Exit.
    Save->setAutoDefault(false);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);

    // Column 0 holds the file list over rows 0 to 2, column 1 the header, detail list and name
    // boxes, and column 2 the instructions; the buttons take row 3 across all three columns.
    auto *layout = new QGridLayout(this);
    layout->addWidget(fileList, 0, 0, 3, 1);
    layout->addWidget(lblHeader, 0, 1);
    layout->addWidget(List1, 1, 1);
    auto *names = new QGridLayout;
    names->addWidget(label1, 0, 0);
    names->addWidget(txtFileName, 0, 1);
    names->addWidget(label2, 1, 0);
    names->addWidget(txtDescription, 1, 1);
    layout->addLayout(names, 2, 1);
    layout->addWidget(frame2, 0, 2, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    buttons->addWidget(Save);
    layout->addLayout(buttons, 3, 0, 1, 3);
    // The middle column gets twice the spare width that the instructions get; the file list gets
    // none.
    layout->setColumnStretch(1, 2);
    layout->setColumnStretch(2, 1);

    // Only a mouse click picks a file; moving the selection with the keys does not call
    // FileChosen.
    connect(fileList, &QListWidget::itemClicked, this, [this] { FileChosen(); });
    connect(Save, &QPushButton::clicked, this, [this] { Export(); });
    // Exit closes the dialog as rejected, and nothing is exported.
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 460);
    CentreOnScreen(this);
}

// VelmoraFiles itself, with a closing slash; the KML writers are given this as their folder.
QString GoogleEarthExportWindow::ExportFolder() { return UserFilesFolder(); }

QString GoogleEarthExportWindow::GoogleEarthFolder() { return UserFilesFolder(QStringLiteral("Google Earth")); }

// Text for the instructions only, built from DataFolder directly rather than through
// UserFilesFolder.
QString GoogleEarthExportWindow::ExportedFilesText()
{
    return QStringLiteral("Exported files will be found in ") + Startup().DataFolder
           + QStringLiteral("/VelmoraFiles") + QStringLiteral("/Google Earth ");
}

// The route export.

frmGoogleRouteExport::frmGoogleRouteExport(QWidget *parent)
    : GoogleEarthExportWindow(QStringLiteral("frmGoogleRouteExport"),
                              QStringLiteral("Export Route to Google Earth File"), QStringLiteral("File1"),
                              QStringLiteral("Click on route file to show details (Lat, Long, Waypoint Name)"),
                              QStringLiteral("Destination filename"), QStringLiteral("Route Comments"), parent)
{
    // Called once here, so the window's text and file list are set when it is constructed.
    Form_Activate();
}

void frmGoogleRouteExport::Form_Activate()
{
    lblInstructions->setText(
        QStringLiteral("Velmora") + QStringLiteral(" Route files can be exported to a Google Earth (kml) file.")
        + kParagraphEnd
        + QStringLiteral("Route files are shown on the left, click on a route name and the pane on the right shows "
                         "the route details..")
        + kParagraphEnd
        + QStringLiteral("The route file name will be used for the exported file, press 'Export' to complete the "
                         "operation")
        + kParagraphEnd + kViewing + kParagraphEnd + ExportedFilesText() + kParagraphEnd + kInWindows
        + QStringLiteral("locate the route on screen. ") + kInstallNote);
    // Lists the *.gpx files in VelmoraFiles/Routes.
    FillFileList(fileList, UserFilesFolder(QStringLiteral("Routes")), QStringLiteral("*.gpx"));
    QList<RouteLeg> &legs = RouteLegs();
    // When the current route has at least one point, unnamed points 1 to U are renamed in the live
    // route itself, so point 3 becomes "Waypt3"; element 0 is left alone.
    if (RoutePointCount(legs) >= 1) {
        for (int i = 1; i <= RoutePointCount(legs); ++i) {
            if (Trimmed(legs[i].StartName).isEmpty())
                legs[i].StartName = QStringLiteral("Waypt") + QString::number(i);
        }
        List1->clear();
        // m_points is set to an empty list, not reset: an Export before any click then passes the
        // "Nothing selected" test and stops silently at the two-point check.
        m_points = QList<GpxWaypoint>();
    }
}

void frmGoogleRouteExport::FileChosen()
{
    const QListWidgetItem *item = fileList->currentItem();
    if (!item)
        return;
    const QString entry = item->text();
    // A name that starts with ".", such as ".gpx", is refused before any read.
    if (entry.indexOf(u'.') == 0) {
        Messages::Show(QStringLiteral("Problem with the filename!"));
        return;
    }
    // The file clicked, dots and all: "my.solent.gpx" is not "my.gpx".
    const QString path = UserFilesFolder(QStringLiteral("Routes")) + entry;
    GpxSet &set = DialogGpxSet();
    // Only the routes are cleared before reading; any waypoints the read brings in are dropped at
    // the next step.
    ResetRouteList(set.routes);
    // A listed file that is gone from disk is not read: the cleared route list then holds no
    // route, and the detail list and m_points are emptied below.
    if (QFileInfo::exists(path)) {
        const GpxReadResult result = ReadGpxFile(path, set);
        if (result.status == GpxReadStatus::Unreadable) {
            // The route listed before belongs to another file: Export must not write it under
            // the name meant for this one.
            List1->clear();
            m_points.reset();
            Messages::Show(GpxReadFailureText(path, result));
            return;
        }
    }
    ResetWaypointList(set.waypoints);

    // One route, named or not, is what this window exports; more must be split first.
    QList<const GpxRoute *> withPoints;
    // Only routes with points count, so an empty route beside one real route still lets that route
    // be exported.
    for (const GpxRoute &route : set.routes) {
        if (route.HasPoints())
            withPoints.append(&route);
    }
    if (withPoints.size() > 1) {
        Messages::Show(QStringLiteral("This File contains multiple routes") + u'\n'
                       + QStringLiteral("Import them separately using the Route Manager") + u'\n'
                       + QStringLiteral("before exporting to Google Earth"));
        return;
    }
    List1->clear();
    if (withPoints.isEmpty()) {
        // Nothing listed, so nothing to export: the earlier file's route is not this one's.
        m_points.reset();
        return;
    }
    const GpxRoute &route = *withPoints.first();
    QList<GpxWaypoint> points;
    // Index 0 of a point list is its reserved empty element; every point after it is real.
    for (qsizetype i = 1; i < route.points.size(); ++i) {
        const GpxRoutePoint &point = route.points[i];
        // Each detail line is the point name, a tab, then the latitude and longitude texts.
        List1->addItem(point.name + u'\t' + LatitudeToText(point.lat) + QStringLiteral(", ")
                       + LongitudeToText(point.lon));
        points.append(GpxWaypoint{point.lat, point.lon, point.name, {}, {}});
    }
    // m_points can hold a single point; Export then stops at its two-point check.
    m_points = points;
}

void frmGoogleRouteExport::Export()
{
    // Reached when no file has been clicked, or when the last file gave no route or could not be
    // read.
    if (!m_points) {
        Messages::Show(QStringLiteral("Nothing selected"));
        return;
    }
    const QList<GpxWaypoint> exportList = *m_points;
    // Fewer than two points stops here without a message.
    if (exportList.size() < 2)
        return;
    // The name is the box text as typed: it is not trimmed and no extension is removed, unlike in
    // the waypoint window.
    const QString name = txtFileName->text();
    // The configured vessel speed goes in with the points; a false result shows no message here.
    if (SaveRouteAsKML(ExportFolder(), name, txtDescription->text(), exportList, Configuration().VesselSpeed)) {
        Messages::Show(QStringLiteral("File saved to ") + name + QStringLiteral(".kml") + u'\n'
                       + GoogleEarthFolder());
    }
}

// The track export.

frmGoogleTrackSelect::frmGoogleTrackSelect(QWidget *parent)
    : GoogleEarthExportWindow(QStringLiteral("frmGoogleTrackSelect"),
                              QStringLiteral("Export Historical Track to Google Earth File"), QStringLiteral("fillist"),
                              QStringLiteral("Click on track file to show details (Lat, Long)"),
                              QStringLiteral("Google Earth filename"), QStringLiteral("Comments"), parent)
{
    lblInstructions->setText(
        QStringLiteral("Velmora") + QStringLiteral(" Track(.nmea) files can be exported to a Google Earth (kml) file.")
        + kParagraphEnd
        + QStringLiteral("Track files are shown on the left, click on a file name and the pane on the right shows "
                         "the details.")
        + kParagraphEnd
        + QStringLiteral("The original file is suggested for the Google Earth file name, but this can be "
                         "overwritten, press 'Export' to complete the operation")
        + kParagraphEnd + kViewing + kParagraphEnd + ExportedFilesText() + kParagraphEnd + kInWindows
        + QStringLiteral("display the waypoints. ") + kInstallNote);
    // Lists the *.nmea files in VelmoraFiles/Tracks.
    FillFileList(fileList, TracksFolder(), QStringLiteral("*.nmea"));
}

QString frmGoogleTrackSelect::TracksFolder() { return UserFilesFolder(QStringLiteral("Tracks")); }

void frmGoogleTrackSelect::FileChosen()
{
    const QListWidgetItem *item = fileList->currentItem();
    if (!item)
        return;
    List1->clear();
    // Trimmed so that blanks around a list entry enter neither the path nor the suggested name.
    m_trackFile = item->text().trimmed();
    // The recording's whole name: "Passage.2024.nmea" and "Passage.2025.nmea" export to two files.
    txtFileName->setText(NameWithoutExtension(m_trackFile, kRecordingExtension));
    // The description defaults to "Created : " followed by the current date and time in the
    // system's short format.
    txtDescription->setText(QStringLiteral("Created : ")
                            + QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    // An entry that trims to nothing still fills both boxes but lists no details.
    if (m_trackFile.isEmpty())
        return;
    // The detail lines come from the track file itself, read at its full path.
    List1->addItems(TrackDetailLines(TracksFolder() + m_trackFile));
}

void frmGoogleTrackSelect::Export()
{
    // Before any click m_trackFile is empty, so Export does nothing and says nothing; any name
    // that contains a dot passes.
    if (!m_trackFile.contains(u'.'))
        return;
    const QString name = txtFileName->text();
    // The track is converted from the file on disk, not from the detail list; the box text is used
    // as the output name as typed.
    if (!ExportTrackToKML(TracksFolder() + m_trackFile, ExportFolder(), name, txtDescription->text())) {
        Messages::Show(QStringLiteral("An Error has occured - Nothing saved "));
        return;
    }
    Messages::Show(QStringLiteral("File saved to ") + name + QStringLiteral(".kml") + u'\n' + GoogleEarthFolder());
}

// The waypoint export.

frmGoogleWayPtExport::frmGoogleWayPtExport(QWidget *parent)
    : GoogleEarthExportWindow(QStringLiteral("frmGoogleWayPtExport"),
                              QStringLiteral("Export Waypoints to Google Earth File"), QStringLiteral("fillist"),
                              QStringLiteral("Click on a file to show details (Lat, Long, Waypoint Name)"),
                              QStringLiteral("Destination filename"), QStringLiteral("Comments"), parent)
{
    const QStringList paragraphs{
        QStringLiteral("Waypoint files are shown on the left, click on a file name and the pane on the right shows "
                       "the details.."),
        QStringLiteral("The waypoint file name will be used for the exported file, press 'Export' to complete the "
                       "operation"),
        kViewing,
        ExportedFilesText(),
        kInWindows + QStringLiteral("display the waypoints. ") + kInstallNote,
    };
    // The paragraphs are joined with blank lines and end with one, the same shape as the other two
    // windows' text.
    lblInstructions->setText(paragraphs.join(kParagraphEnd) + kParagraphEnd);
    FillFileList(fileList, UserFilesFolder(QStringLiteral("Waypoints")), QStringLiteral("*.gpx"));
}

void frmGoogleWayPtExport::FileChosen()
{
    const QListWidgetItem *item = fileList->currentItem();
    if (!item)
        return;
    // The path uses the entry as listed, dots and all.
    const QString path = UserFilesFolder(QStringLiteral("Waypoints")) + item->text();
    GpxSet &set = DialogGpxSet();
    // The whole set is cleared before reading, so nothing from the previous file survives.
    ResetGpxSet(set);
    const GpxReadResult result = ReadGpxFile(path, set);
    // A read failure is reported, but the list below is still rebuilt from the set as it stands.
    if (result.status == GpxReadStatus::Unreadable)
        Messages::Show(GpxReadFailureText(path, result));
    // Routes in a waypoint file are dropped; only its waypoints are exported.
    ResetRouteList(set.routes);
    // The walk leaves the list's empty element at index 0; every waypoint after it is real,
    // on the equator too.
    m_waypoints = set.waypoints.mid(1);
    List1->clear();
    // Each line is latitude, a comma, longitude, " : ", then the trimmed name; m_waypoints keeps
    // the names as they were read.
    for (const GpxWaypoint &waypoint : *m_waypoints) {
        List1->addItem(LatitudeToText(waypoint.lat) + u',' + LongitudeToText(waypoint.lon) + QStringLiteral(" : ")
                       + Trimmed(waypoint.name));
    }
}

void frmGoogleWayPtExport::Export()
{
    const QString typed = txtFileName->text();
    // Only a typed ".kml" goes: "my.solent" is written as "my.solent.kml", not over "my.kml".
    const QString name = NameWithoutExtension(typed.trimmed(), kKmlExtension);
    // Example: " solent.kml " becomes "solent". A name that is empty or starts with a dot is
    // refused.
    if (name.isEmpty() || name.startsWith(u'.')) {
        Messages::Show(QStringLiteral("Enter a file name"));
        return;
    }
    // Having no file clicked yet and a failed save give the same message; a clicked file with no
    // waypoints still reaches the save, with an empty list.
    if (!m_waypoints || !SaveWaypointsAsKML(ExportFolder(), name, txtDescription->text(), *m_waypoints)) {
        Messages::Show(QStringLiteral("An Error has occured - Nothing saved "));
        return;
    }
    Messages::Show(QStringLiteral("File saved to ") + name + QStringLiteral(".kml") + u'\n' + GoogleEarthFolder());
}

} // namespace velmora
