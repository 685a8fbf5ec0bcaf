#include "ProgramStart.h"
#include "InstallCommands.h"
#include "StartFolders.h"

#include "app/Frmdisclaimer.h"
#include "mainwindow/frmChart.h"
#include "platform/DialogState.h"
#include "streams/StreamsCommands.h"

#include <QCoreApplication>

namespace velmora {

ProgramStart::ProgramStart(const Folders &folders, QObject *parent)
    : QObject(parent)
    , m_folders(folders)
    , m_disclaimer(std::make_unique<Frmdisclaimer>())
{
    // Before any dialog of the run opens.
    KeepDialogStateIn(m_folders.appDataFolder);
    connect(m_disclaimer.get(), &Frmdisclaimer::accepted, this, &ProgramStart::openMainWindow);
    connect(m_disclaimer.get(), &Frmdisclaimer::declined, this, &ProgramStart::declined);
    m_disclaimer->setDiamondEditor(&OpenDiamondEditor);
}

ProgramStart::~ProgramStart() = default;

bool ProgramStart::Start(const QString &detectedDateFormat)
{
    return m_disclaimer->Form_Load(m_folders, detectedDateFormat);
}

void ProgramStart::openMainWindow()
{
    m_chart = std::make_unique<frmChart>();
    // A help document is a window of its own beside the chart; it must not keep the program
    // running once the chart has gone. The program ends at once: quit() would first ask every
    // other window to close, and any one of them could refuse.
    connect(m_chart.get(), &frmChart::Closed, qApp, [] { QCoreApplication::exit(0); });
    InstallSubsystemCommands(*m_chart);
    QString failure;
    if (!m_chart->Form_Load(m_folders, &failure)) {
        // As a folder that cannot be made: said once, and the program ends with nothing more
        // written. The window was never shown.
        TellWhyTheStartEnds(failure);
        Q_EMIT failed();
        return;
    }
    m_chart->show();
}

} // namespace velmora
