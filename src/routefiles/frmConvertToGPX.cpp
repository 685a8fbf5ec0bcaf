/*
 * Builds the one window behind both legacy converters, with m_kind choosing the caption, list
 * folder, file pattern, reader and save folder. The constructor lays out a file list, an
 * instructions pane and an editable GPX pane, then calls Form_Load to fill the list. A click on a
 * file reads it with the kind's reader, turns the records into a GPX document and shows it, and
 * only then enables Save. Save reads the shown text back as GPX and writes it only if that read
 * succeeds. m_chosenFile carries the clicked name from the click to the name the save dialog
 * proposes.
 */
#include "routefiles/frmConvertToGPX.h"

#include "core/Navigation.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/SafeFile.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/GpxModel.h"
#include "records/UserFilesFolder.h"
#include "routefiles/LegacyFiles.h"
#include "routefiles/RouteFileNames.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velmora {

LegacyConverterWindow::LegacyConverterWindow(Kind kind, QWidget *parent)
    : QDialog(parent)
    , m_kind(kind)
{
    // Kind has only two values, so anything that is not Waypoints takes the route captions and
    // object name.
    const bool way = kind == Kind::Waypoints;
    setObjectName(way ? QStringLiteral("frmConvertWayToGPX") : QStringLiteral("frmConvertRouteToGPX"));
    setWindowTitle(way ? QStringLiteral("Convert Existing Velmora waypoint file to GPX format")
                       : QStringLiteral("Convert Existing Velmora Route File to GPX format"));

    Label7 = new QLabel(
        way ? QStringLiteral("Existing Velmora way files") : QStringLiteral("Existing Velmora Route files"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label6 = new QLabel(QStringLiteral("Click on filename"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    fillist = new QListWidget(this);
    fillist->setObjectName(QStringLiteral("fillist"));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    txtgpx = new QPlainTextEdit(this);
    txtgpx->setObjectName(QStringLiteral("txtgpx"));
    // Without wrapping, each line of the GPX text stays one line on screen while it is edited.
    txtgpx->setLineWrapMode(QPlainTextEdit::NoWrap);
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(Label7, 0, 0);
    layout->addWidget(Label6, 1, 0);
    // fillist spans rows 2 and 3 of column 0, so it runs beside both the GPX pane and the button
    // row, while Text1 spans rows 0 and 1 of column 1.
    layout->addWidget(fillist, 2, 0, 2, 1);
    layout->addWidget(Text1, 0, 1, 2, 1);
    layout->addWidget(txtgpx, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    layout->addLayout(buttons, 3, 1);
    // Only column 1 stretches, so widening the window widens the two text panes and leaves the
    // file list as it is.
    layout->setColumnStretch(1, 1);

    connect(fillist, &QListWidget::itemClicked, this, &LegacyConverterWindow::fillist_Click);
    connect(cmdSave, &QPushButton::clicked, this, &LegacyConverterWindow::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    resize(760, 480);
    // Form_Load runs inside the constructor, so the list is already filled when the caller shows
    // the window.
    Form_Load();
}

void LegacyConverterWindow::Form_Load()
{
    CentreOnScreen(this);
    Text1->clear();
    txtgpx->clear();
    // Save stays off until a file has been read and shown.
    cmdSave->setEnabled(false);
    QStringList lines{QStringLiteral("This version of Velmora uses a more convenient exchangeable format (gpx) for "
                                     "storing its routes and waypoints.")};
    // The sentence about the old .way format is added for the waypoint kind only.
    if (m_kind == Kind::Waypoints)
        lines.append(QStringLiteral("This utility allows conversion between the previous .way format to gpx format."));
    lines.append(QStringLiteral("Click on an existing file and the conversion takes place. If required a description "
                                "can be entered into the <desc> field"));
    lines.append(QStringLiteral("Click on the save button to complete the process"));
    Text1->setPlainText(lines.join(u'\n'));
    FillFileList(fillist, ListFolder(), m_kind == Kind::Waypoints ? QStringLiteral("*.way") : QStringLiteral("*.rte"));
}

QString LegacyConverterWindow::ListFolder() const
{
    // The click joins this folder text and the file name by plain concatenation, so the folder
    // text is used as a prefix exactly as returned.
    return UserFilesFolder(m_kind == Kind::Waypoints ? QStringLiteral("Waypoints") : QStringLiteral("Routes"));
}

void LegacyConverterWindow::fillist_Click()
{
    const QListWidgetItem *item = fillist->currentItem();
    if (!item)
        return;
    // The name is stored before the read, so a file that fails to read still becomes the name Save
    // proposes.
    m_chosenFile = item->text();
    const QString path = ListFolder() + m_chosenFile;
    QString error;
    QByteArray document;
    bool read = false;
    if (m_kind == Kind::Waypoints) {
        QList<WayFileRecord> records;
        read = ReadWayFile(path, records, &error);
        // The document is built whatever the read returned; on a failed read it is dropped below.
        document = WayRecordsToGpx(records);
    } else {
        QList<RteFileRecord> records;
        read = ReadRteFile(path, records, &error);
        document = RteRecordsToGpx(records);
    }
    // On failure only the path and the reader's error are shown: the GPX pane and the Save button
    // keep their state from the previous click.
    if (!read) {
        Messages::Show(path + u'\n' + error);
        return;
    }
    txtgpx->setPlainText(QString::fromUtf8(document));
    cmdSave->setEnabled(true);
}

void LegacyConverterWindow::cmdSave_Click()
{
    // Waypoint files are saved to the configured waypoint folder, not the folder they were listed
    // from, while routes go back to the Routes user folder.
    const QString folder = m_kind == Kind::Waypoints ? Configuration().WaypointFolder.text()
                                                     : UserFilesFolder(QStringLiteral("Routes"));
    // The old file's name without its own suffix: "old.marks.way" proposes "old.marks".
    const qsizetype dot = m_chosenFile.lastIndexOf(u'.');
    const SaveFileRequest request{windowTitle(), folder, dot < 0 ? QString() : m_chosenFile.left(dot),
                                  QStringLiteral("GPX file (*.gpx)")};
    const std::optional<QString> chosen = FileDialogs::GetSaveFileName(this, request);
    if (!chosen)
        return;
    // The path written and the path shown at the end both come from GpxPathFromChosen rather than
    // the raw choice.
    const QString path = GpxPathFromChosen(*chosen);
    const QByteArray text = txtgpx->toPlainText().toUtf8();

    // The document may have been edited: only a GPX file that other programs can read is saved.
    GpxSet check;
    // The set is reset so the check starts from nothing; its contents are only a test and are
    // thrown away.
    ResetGpxSet(check);
    const GpxReadResult readable = ReadGpxDocument(text, check, false);
    if (readable.status != GpxReadStatus::Read) {
        Messages::Show(QStringLiteral("An error occurred nothing was saved ") + u'\n' + readable.error);
        return;
    }
    // The overwrite question comes only after the text has read as GPX, so unreadable text never
    // prompts.
    if (FileExists(path)
        && Messages::Ask(QStringLiteral("File exist - Overwrite?"), MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    QString error;
    // The bytes written are the same UTF-8 bytes that passed the check above.
    if (!WriteFileSafely(path, text, &error)) {
        Messages::Show(QStringLiteral("An error occurred nothing was saved ") + u'\n' + error);
        return;
    }
    // chopped(4) drops the path's last four characters, so the message shows it without a
    // four-character suffix such as ".gpx".
    Messages::Show(QStringLiteral("File saved to ") + u'\n' + path.chopped(4));
}

// Each subclass only fixes the kind; all behaviour is in LegacyConverterWindow.
frmConvertWayToGPX::frmConvertWayToGPX(QWidget *parent)
    : LegacyConverterWindow(Kind::Waypoints, parent)
{
}

frmConvertRouteToGPX::frmConvertRouteToGPX(QWidget *parent)
    : LegacyConverterWindow(Kind::Route, parent)
{
}

} // namespace velmora
