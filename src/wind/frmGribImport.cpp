/*
 * Builds and runs the GRIB import dialog. The constructor lays out the instructions, the open
 * button with the two wind check boxes, and the read-only header above the list, then sets the
 * check boxes from the configuration. cmdOpenGrib_Click asks for a file, keeps its folder, and
 * runs ImportGribFile under a progress dialog while m_importing is set. It fills the list only
 * when the file was imported. done refuses to close during an import; on the first close it writes
 * both choices into the live configuration and then into a saved copy.
 */
#include "wind/frmGribImport.h"

#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "wind/GribFolder.h"
#include "wind/GribReader.h"
#include "wind/WindState.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace velmora {

frmGribImport::frmGribImport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGribImport"));
    setWindowTitle(QStringLiteral("Read Grib Data"));

    lblInstructions = new QLabel(this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setWordWrap(true);
    auto *select = new QGroupBox(QStringLiteral("Select GRIB Data"), this);
    cmdOpenGrib = new QPushButton(QStringLiteral("Open Grib File"), select);
    cmdOpenGrib->setObjectName(QStringLiteral("cmdOpenGrib"));
    cmdOpenGrib->setAutoDefault(false);
    auto *options = new QGroupBox(QStringLiteral("Wind Configuration Options"), select);
    chkGribWind = new QCheckBox(QStringLiteral("Use Imported GRIB Wind"), options);
    chkGribWind->setObjectName(QStringLiteral("chkGribWind"));
    chkShowWind = new QCheckBox(QStringLiteral("Show Wind"), options);
    chkShowWind->setObjectName(QStringLiteral("chkShowWind"));
    auto *optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(chkGribWind);
    optionsLayout->addWidget(chkShowWind);
    auto *selectLayout = new QVBoxLayout(select);
    selectLayout->addWidget(cmdOpenGrib);
    selectLayout->addWidget(options);
    selectLayout->addStretch();
    // The header of the list; nothing typed changes it.
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblInstructions, 0, 0, 1, 2);
    grid->addWidget(select, 1, 0, 2, 1);
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(List1, 2, 1);
    grid->addWidget(cmdClose, 3, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    connect(cmdOpenGrib, &QPushButton::clicked, this, &frmGribImport::cmdOpenGrib_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    lblInstructions->setText(
        QStringLiteral("Press the 'OpenGrib File' button and from the window that appears navigate to where you have "
                       "stored your Grib Files.") +
        u'\n' +
        QStringLiteral("Note :  GRIB files are complex and take some time to read, this program imports the data into a "
                       "temporary file and") +
        u'\n' +
        QStringLiteral("uses this file to obtain the forecasts, the file is used between successive program sessions "
                       "and only needs to be refreshed whenever a new forecast is downloaded."));
    const ConfigurationRecord &config = Configuration();
    // UserEnteredWind 0 means the imported wind is in use. This is the inverse of the mapping in
    // done, so the box opens as the last close left it.
    chkGribWind->setChecked(config.UserEnteredWind == 0);
    // ShowWindGrid -1 means the grid is shown, 0 hidden, as done writes it.
    chkShowWind->setChecked(config.ShowWindGrid == -1);
    Text1->setText(QStringLiteral("Rec No\tTime\tParam Number"));
    resize(720, 420);
    CentreOnScreen(this);
}

void frmGribImport::cmdOpenGrib_Click()
{
    // A click that arrives during an import does nothing. The flag is set before the button is
    // disabled and cleared only after it is enabled again.
    if (m_importing)
        return;
    FileRequest request;
    request.title = QStringLiteral("Open Grib File");
    request.folder = GribStartFolder(Configuration(), Wind());
    request.filter = QStringLiteral("GRIB file (*.grb *.GRB)");
    const std::optional<QString> chosen = FileDialogs::GetOpenFileName(this, request);
    // A cancelled dialog or a blank file name ends the click with nothing changed, not even the
    // kept folder.
    if (!chosen || QFileInfo(*chosen).fileName().trimmed().isEmpty())
        return;
    GribFileName = *chosen;
    const QString appData = State().AppDataFolder;
    // The folder is kept even when the file turns out unreadable.
    const QString notKept =
        KeepGribFolder(appData, Configuration(), Wind(), QFileInfo(GribFileName).absolutePath() + u'/');
    // KeepGribFolder returns an empty string when the folder was kept. Any other text is shown as
    // a warning, and the import still goes ahead.
    if (!notKept.isEmpty())
        Messages::Show(notKept, Messages::DefaultTitle(), MessageIcon::Warning);

    m_importing = true;
    cmdOpenGrib->setEnabled(false);
    // Gone before the import says anything: shown late over a message box, it would hide it.
    std::optional<QProgressDialog> progress;
    // The range 0 to 1000 makes progress per mille, and setMinimumDuration keeps the dialog hidden
    // for reads shorter than 500 ms.
    progress.emplace(QStringLiteral("Reading ") + QFileInfo(GribFileName).fileName(), QString(), 0, 1000, this);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(500);
    // Progress callback example: 3 MB done of 12 MB gives 3 × 1000 / 12 = 250. A total of 0 goes
    // straight to 1000 rather than dividing by zero. The second callback empties the optional, so
    // the first must not be called after it.
    const GribReadResult read = ImportGribFile(
        GribFileName, appData,
        [&](qint64 done, qint64 total) { progress->setValue(total > 0 ? int(done * 1000 / total) : 1000); },
        [&] { progress.reset(); });
    // Only a file imported is listed: one that is not leaves the list as it was.
    if (read.imported) {
        // The old rows are cleared only here, so a failed read leaves the previous listing in
        // place.
        List1->clear();
        List1->addItems(read.rows);
    }
    // The button is re-enabled and the flag cleared on every path out of the import, imported or
    // not.
    cmdOpenGrib->setEnabled(true);
    m_importing = false;
}

void frmGribImport::done(int result)
{
    // An import in progress finishes first; the window then closes by its own buttons.
    if (m_importing)
        return;
    // m_closing makes the settings write happen once in the window's life, even if done is entered
    // again after this call.
    if (!m_closing) {
        m_closing = true;
        // 0 means the imported wind is used and -1 means it is not, matching how the constructor
        // reads UserEnteredWind.
        const int16_t userEntered = chkGribWind->isChecked() ? 0 : -1;
        const int16_t showGrid = chkShowWind->isChecked() ? -1 : 0;
        const auto change = [&](ConfigurationRecord &r) {
            r.UserEnteredWind = userEntered;
            r.ShowWindGrid = showGrid;
        };
        // The choices hold for this run whether or not the file takes them; the main window's
        // Wind menu and the route's winds follow them when the window has closed.
        change(Configuration());
        QString error;
        // The same change is passed to SaveConfigurationCopy for what it saves. A false return
        // only warns, because the live configuration already holds the new values.
        if (!SaveConfigurationCopy(State().AppDataFolder, Configuration(), change, &error))
            Messages::Show(QStringLiteral("The GRIB wind settings apply for this run but could not be kept: ") + error,
                           Messages::DefaultTitle(), MessageIcon::Warning);
    }
    // Closes in every case except during an import.
    QDialog::done(result);
}

} // namespace velmora
