// Velmora: passage planning and chart plotting for small craft and divers.

#include "CommandLine.h"
#include "ProgramStart.h"
#include "StartFolders.h"
#include "platform/MessageBoxes.h"
#include "platform/SettingsStore.h"
#include "records/ConfigurationRecord.h"

#include <QApplication>
#include <cstdio>

namespace {

// Reads the options before the application, which needs a display, is made; prints what they
// ask for. False when the program ends here, with `exitCode`.
bool ReadOptions(int argc, char *argv[], int &exitCode)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const velmora::CommandLineOutcome outcome =
        velmora::ReadCommandLine(arguments, QStringLiteral(VELMORA_VERSION));
    std::fputs(outcome.Output.toLocal8Bit().constData(), stdout);
    std::fputs(outcome.Errors.toLocal8Bit().constData(), stderr);
    exitCode = outcome.ExitCode;
    return outcome.Run;
}

} // namespace

int main(int argc, char *argv[])
{
    int exitCode = 0;
    if (!ReadOptions(argc, argv, exitCode))
        return exitCode;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));

    velmora::MessageBoxes boxes;
    velmora::Messages::SetSink(&boxes);

    const velmora::Folders folders = velmora::Folders::Resolve(QApplication::arguments());
    if (const QString refusal = velmora::HomeFolderRefusal(folders.programFolder); !refusal.isEmpty()) {
        velmora::Messages::Show(refusal);
        return 1;
    }
    // Before anything is opened: a second program would undo this one's saves.
    velmora::FolderLocks locks;
    if (!velmora::TakeFolders(folders, QApplication::applicationDirPath(), locks))
        return 1;

    velmora::SettingsStore settings(velmora::SettingsStore::DefaultPath(folders.appDataFolder));
    velmora::SettingsStore::SetCurrent(&settings);

    velmora::ProgramStart start(folders);
    QObject::connect(&start, &velmora::ProgramStart::declined, &app, &QApplication::quit, Qt::QueuedConnection);
    // At once, before the disclaimer closes: the last window closing would end it as a success.
    QObject::connect(&start, &velmora::ProgramStart::failed, &app, [] { QCoreApplication::exit(1); });
    if (!start.Start())
        return 0;
    return QApplication::exec();
}
