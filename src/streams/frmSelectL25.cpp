/*
 * Shows two buttons: one opens a file dialog for a tidal stream file and stores the chosen path in
 * the program state, and the other closes the window by accepting it. The dialog starts in the
 * configured chart folder, or in the TS folder under the data folder when none is set.
 */
#include "streams/frmSelectL25.h"

#include "platform/FileDialogs.h"
#include "platform/WindowSupport.h"
#include "records/ConfigurationRecord.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace velmora {

frmSelectL25::frmSelectL25(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectL25"));
    setWindowTitle(QStringLiteral("Form1"));
    cmdLoadStream = new QPushButton(QStringLiteral("Load TidalStream (l25)"), this);
    cmdLoadStream->setObjectName(QStringLiteral("cmdLoadStream"));
    cmdLoadStream->setAutoDefault(false);
    Command1 = new QPushButton(QStringLiteral("Exit"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(cmdLoadStream);
    layout->addWidget(Command1);
    connect(cmdLoadStream, &QPushButton::clicked, this, &frmSelectL25::cmdLoadStream_Click);
    // Exit only accepts the dialog; the chosen path has already been stored by then, whichever
    // button closes the window.
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    CentreOnScreen(this);
}

void frmSelectL25::cmdLoadStream_Click()
{
    ConfigurationRecord &config = Configuration();
    // The stored folder is trimmed in place before the test below, so a folder of only spaces
    // counts as unset and is left empty in the configuration.
    config.ChartFolder.setText(config.ChartFolder.text().trimmed());
    const QString folder = config.ChartFolder.text().isEmpty() ? Startup().DataFolder + QStringLiteral("/TS")
                                                               : config.ChartFolder.text();
    const FileRequest request{QStringLiteral("Open"), folder, QStringLiteral("*.l25"),
                              QStringLiteral("Tidal Stream File (*.l25)")};
    // The chosen path is kept whole, so a file outside "TS" is the one loaded; a cancelled
    // dialog keeps the last choice.
    if (const auto chosen = FileDialogs::GetOpenFileName(this, request))
        State().StreamFileName = *chosen;
}

} // namespace velmora
