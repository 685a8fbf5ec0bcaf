/*
 * Dialog that lists the predicted course-over-ground points and writes them to a text file. The
 * list, default folder and default name are filled once, on the first show. "Select Filename"
 * replaces the folder and name only when a name is chosen. Export checks that there are at least
 * two points and that a folder and name are set, and closes the dialog only when the write
 * succeeds.
 */
#include "passage/frmCOGexport.h"

#include "passage/CogExport.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/RouteModel.h"
#include "streams/StreamWidgets.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace velmora {

// The layout puts the list in column 0 across rows 2 to 5, with the path labels and buttons to its
// right. Exit rejects the dialog.
frmCOGexport::frmCOGexport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCOGexport"));
    setWindowTitle(QStringLiteral("Export Course Over Ground"));
    lblInstructions = NamedLabel(this, QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    Label2 = NamedLabel(this, QStringLiteral("Label2"), QStringLiteral("Predicted Course Over Ground"));
    lstCOG = NamedList(this, QStringLiteral("lstCOG"));
    lstCOG->setMinimumWidth(320);
    Label1 = NamedLabel(this, QStringLiteral("Label1"), QStringLiteral("Destination Folder"));
    Label1->setWordWrap(true);
    lblSaveTo = NamedLabel(this, QStringLiteral("lblSaveTo"));
    cmdSelect = NamedButton(this, QStringLiteral("cmdSelect"), QStringLiteral("Select Filename"));
    cmdSaveAsRoute = NamedButton(this, QStringLiteral("cmdSaveAsRoute"), QStringLiteral("Export As Text"));
    cmdExit = NamedButton(this, QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(lblInstructions, 0, 0, 1, 3);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(lstCOG, 2, 0, 4, 1);
    layout->addWidget(Label1, 2, 1, 1, 2);
    layout->addWidget(lblSaveTo, 3, 1, 1, 2);
    layout->addWidget(cmdSelect, 4, 1);
    layout->addWidget(cmdSaveAsRoute, 4, 2);
    layout->addWidget(cmdExit, 5, 2);
    connect(cmdSelect, &QPushButton::clicked, this, &frmCOGexport::cmdSelect_Click);
    connect(cmdSaveAsRoute, &QPushButton::clicked, this, &frmCOGexport::cmdSaveAsRoute_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCOGexport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window is modal: it becomes the active window once, when it is shown.
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

// Runs once per dialog, from showEvent. The list is rebuilt from the current track each time this
// runs.
void frmCOGexport::Form_Activate()
{
    lstCOG->clear();
    lblInstructions->setText(
        QStringLiteral("The current Course Over Ground (COG) can be exported to a text file.\r\n\r\n"
                       "The COG for the current calculation is shown in the list.\r\n\r\n"
                       "If the list is empty exit this screen and Calculate a Route.\r\n\r\n"
                       "Press 'Select Filename' to name and specify the location of the exported file.\r\n\r\n"
                       "Finally press 'Export' to complete the operation.\r\n"));
    lstCOG->addItems(CogListItems(CogTrack()));
    m_folder = DefaultCogExportFolder();
    m_fileName = DefaultCogExportName();
    Label1->setText(QStringLiteral("Destination Path\r\n") + m_folder);
    lblSaveTo->setText(QStringLiteral("Selected Export File Name = ") + m_fileName);
}

void frmCOGexport::cmdSelect_Click()
{
    const QString folder = DefaultCogExportFolder();
    Label1->setText(QStringLiteral("Destination Path = ") + folder);
    // The dialog opens in the default folder, and the label shows that folder while the dialog is
    // open.
    const std::optional<QString> chosen = FileDialogs::GetSaveFileName(
        this, {QStringLiteral("Export Course Over Ground"), folder, QString(),
               QStringLiteral("Text Files (*.txt);;All Files (*)")});
    const QFileInfo info(chosen.value_or(QString()));
    // After a cancel the label shows no name, but m_fileName keeps its earlier value.
    lblSaveTo->setText(QStringLiteral("Selected Export File Name = ") + (chosen ? info.fileName() : QString()));
    if (!chosen || chosen->isEmpty())
        return;
    // The folder ends with '/', so the export path can be built by simple concatenation.
    m_folder = info.absolutePath() + u'/';
    m_fileName = info.fileName().trimmed();
    Label1->setText(QStringLiteral("Destination Folder = \r\n") + m_folder);
}

void frmCOGexport::cmdSaveAsRoute_Click()
{
    // A track of zero or one point counts as no data.
    if (CogTrack().size() <= 1) {
        Messages::Show(QStringLiteral("No Valid COG data exit this screen and Calculate a Leg or Route"));
        return;
    }
    if (m_folder.isEmpty()) {
        Messages::Show(QStringLiteral("Select location for destination file"));
        return;
    }
    if (m_fileName.isEmpty()) {
        Messages::Show(QStringLiteral("Select name for destination file"));
        return;
    }
    // On failure the dialog stays open, so the user can pick another file.
    if (ExportCOGFile(m_folder + m_fileName, CogTrack()))
        accept();
}

} // namespace velmora
