// Velmora: passage planning and chart plotting for small craft and divers.

#include "core/Frmdisclaimer.h"
#include "core/HelpDocuments.h"
#include "mainwindow/frmChart.h"
#include "platform/Folders.h"
#include "platform/MessageBoxes.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));

    velmora::MessageBoxes boxes;
    velmora::Messages::SetSink(&boxes);

    const velmora::Folders folders = velmora::Folders::Resolve(QApplication::arguments());
    QDir().mkpath(folders.programFolder);
    velmora::SeedProgramFolder(folders.programFolder, QStringLiteral(VELMORA_BUNDLE_DIR));
    velmora::SeedHelpDocuments(folders.programFolder, QStringLiteral(VELMORA_HELP_DIR));

    QDir().mkpath(folders.appDataFolder + QStringLiteral("/VelmoraFiles"));
    velmora::SettingsStore settings(velmora::SettingsStore::DefaultPath(folders.appDataFolder));
    velmora::SettingsStore::SetCurrent(&settings);

    std::unique_ptr<velmora::frmChart> chart;
    velmora::Frmdisclaimer disclaimer;
    QObject::connect(&disclaimer, &velmora::Frmdisclaimer::accepted, [&] {
        chart = std::make_unique<velmora::frmChart>();
        chart->Form_Load(folders);
        chart->show();
    });
    QObject::connect(&disclaimer, &velmora::Frmdisclaimer::declined, &app, &QApplication::quit, Qt::QueuedConnection);
    if (!disclaimer.Form_Load(folders))
        return 0;
    return QApplication::exec();
}
