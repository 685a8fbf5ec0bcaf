// Velmora: passage planning and chart plotting for small craft and divers.

#include "core/RegApi.h"
#include "platform/Folders.h"
#include "platform/MessageBoxes.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));

    velmora::MessageBoxes boxes;
    velmora::Messages::SetSink(&boxes);

    const velmora::Folders folders = velmora::Folders::Resolve(QApplication::arguments());
    QDir().mkpath(folders.programFolder);
    velmora::SeedProgramFolder(folders.programFolder, QStringLiteral(VELMORA_BUNDLE_DIR));

    velmora::SettingsStore settings(velmora::SettingsStore::DefaultPath(folders.appDataFolder));
    velmora::SettingsStore::SetCurrent(&settings);

    QMainWindow window;
    window.setObjectName(QStringLiteral("frmChart"));
    window.setWindowTitle(QStringLiteral("Velmora"));
    window.resize(1024, 720);
    window.show();
    return QApplication::exec();
}
