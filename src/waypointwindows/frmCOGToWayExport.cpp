/*
 * A dialog that shows the course-over-ground list, built from the current route legs, track, steps
 * and result text, as editable text. It can also show that list converted to GPX text. Ticking
 * "View as GPX" rebuilds the GPX text from the list, so edits made only in the GPX box are lost
 * when it is ticked again. Saving first reads back the document to be saved as GPX and stops if
 * that fails. Only then does it ask for a file, check for overwrite and write. The window closes
 * on a successful write, or as cancelled when the file dialog is cancelled.
 */
#include "waypointwindows/frmCOGToWayExport.h"

#include "core/Navigation.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/CalculationRecords.h"
#include "records/ConfigurationRecord.h"
#include "records/RouteModel.h"
#include "routefiles/GpxWriter.h"
#include "routefiles/RouteFileNames.h"
#include "waypointwindows/CogWaypoints.h"
#include "waypointwindows/WaypointTexts.h"
#include "waypointwindows/WaypointWidgets.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The editing rules shown in the top pane, but only while the GPX view is on.
const QString kInstructions =
    QStringLiteral("The results below can be edited as required, if latitudes or longitudes are changed ensure to "
                   "keep to the format of XX.XXXXXX (-ve for West or South).")
    + u'\n' + QStringLiteral("Degrees are in decimal (NOT minutes). Waypoints must have a name.");

QPlainTextEdit *NamedText(QWidget *parent, const QString &name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    // With no wrapping, each list or GPX line stays on one screen row, which keeps the columns and
    // tags readable.
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    return box;
}

} // namespace

frmCOGToWayExport::frmCOGToWayExport(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCOGToWayExport"));
    setWindowTitle(QStringLiteral("Save COG to Waypoint File"));
    Text1 = NamedText(this, QStringLiteral("Text1"));
    // Text1 is the read-only instructions pane. It wraps to its width and is kept at most 70
    // pixels tall.
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->setMaximumHeight(70);
    txtResults = NamedText(this, QStringLiteral("txtResults"));
    txtgpx = NamedText(this, QStringLiteral("txtgpx"));
    // Typed characters from this set are dropped from the GPX box without a sound.
    DropKeys(txtgpx, QStringLiteral("`@*!\u00A3$%^=#~;:?/.><,"));
    auto *options = new QGroupBox(QStringLiteral("Options"), this);
    chkAsGPX = new QCheckBox(QStringLiteral("View as GPX"), options);
    chkAsGPX->setObjectName(QStringLiteral("chkAsGPX"));
    cmdClipboardCopy = NamedButton(options, QStringLiteral("cmdClipboardCopy"), QStringLiteral("Copy to Clipboard"));
    auto *optionLayout = new QHBoxLayout(options);
    optionLayout->addWidget(chkAsGPX);
    optionLayout->addWidget(cmdClipboardCopy);
    cmdExit = NamedButton(this, QStringLiteral("cmdExit"), QStringLiteral("Save and Exit"));
    cmdCancel = NamedButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(options);
    buttons->addStretch();
    buttons->addWidget(cmdExit);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Text1);
    layout->addWidget(txtResults, 1);
    layout->addWidget(txtgpx, 1);
    layout->addLayout(buttons);

    // Connected to clicked, which user clicks emit but setChecked does not. That is why the
    // constructor calls the handler itself.
    connect(chkAsGPX, &QCheckBox::clicked, this, &frmCOGToWayExport::chkAsGPX_Click);
    connect(cmdClipboardCopy, &QPushButton::clicked, this, &frmCOGToWayExport::cmdClipboardCopy_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmCOGToWayExport::cmdExit_Click);
    // Cancel closes the window without saving anything.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    resize(620, 520);
    CentreOnScreen(this);
    // The box keeps its lines with the editor's own line ends; the list is read with any.
    txtResults->setPlainText(
        BuildCogList(RouteLegs(), CogTrack(), StreamSteps(), RouteResultText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Starts in the GPX view. The direct call builds the GPX text from the list and sets which box
    // is visible.
    chkAsGPX->setChecked(true);
    chkAsGPX_Click();
}

void frmCOGToWayExport::chkAsGPX_Click()
{
    const bool asGpx = chkAsGPX->isChecked();
    if (asGpx) {
        // The GPX text is rebuilt from the list each time the view is turned on, replacing
        // whatever was typed in the GPX box.
        txtgpx->setPlainText(QString::fromUtf8(CogGpxDocument(ParseCogList(txtResults->toPlainText()))));
        Text1->setPlainText(kInstructions);
    } else {
        Text1->clear();
    }
    // Exactly one of the two boxes is visible at a time.
    txtgpx->setVisible(asGpx);
    txtResults->setVisible(!asGpx);
}

void frmCOGToWayExport::cmdClipboardCopy_Click()
{
    // Copies the text of whichever box is currently visible.
    SetClipboardText((chkAsGPX->isChecked() ? txtgpx : txtResults)->toPlainText());
}

QByteArray frmCOGToWayExport::ShownDocument() const
{
    // While the list is shown, a new GPX document is built from it, and the GPX box's contents are
    // ignored.
    if (!chkAsGPX->isChecked())
        return CogGpxDocument(ParseCogList(txtResults->toPlainText()));
    // While the GPX view is shown, its text is saved exactly as edited, encoded as UTF-8.
    return txtgpx->toPlainText().toUtf8();
}

void frmCOGToWayExport::cmdExit_Click()
{
    // What the user sees is what is saved: the list when it is shown, the GPX text when that is,
    // and an edited GPX text only when it is still a GPX file that other programs read.
    const QByteArray document = ShownDocument();
    // A freshly reset set receives the read-back, so the check depends only on this document.
    GpxSet check;
    ResetGpxSet(check);
    const GpxReadResult readable = ReadGpxDocument(document, check, false);
    // An unreadable document is reported and the window stays open, before any file is asked for.
    if (readable.status != GpxReadStatus::Read) {
        ShowNothingSaved(readable.error);
        return;
    }
    // The dialog opens in the configured waypoint folder, with no default name and only .gpx files
    // listed.
    const SaveFileRequest request{windowTitle(), CleanText(Configuration().WaypointFolder.text()), QString(),
                                  QStringLiteral("GPX file (*.gpx)")};
    const std::optional<QString> chosen = FileDialogs::GetSaveFileName(this, request);
    // Cancelling the file dialog closes the whole window as cancelled.
    if (!chosen) {
        reject();
        return;
    }
    // A file that was not written leaves the window open: closing it would lose the user's
    // edits of the list with nothing saved.
    if (QFileInfo(*chosen).fileName().trimmed().isEmpty()) {
        // The window stays open so the user can choose again.
        Messages::Show(QStringLiteral("No file name"));
        return;
    }
    const QString path = GpxPathFromChosen(*chosen);
    // Declining to overwrite leaves the window open with its contents.
    if (!OverwriteAllowed(path))
        return;
    QString error;
    if (!WriteGpxFile(path, document, &error)) {
        // A failed write is reported, and the window stays open with its edits.
        Messages::Show(QStringLiteral("An Error occurred") + QStringLiteral("\r\n") + error);
        return;
    }
    // The window is accepted only after the file has been written.
    accept();
}

} // namespace velmora
