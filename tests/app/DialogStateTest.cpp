// Qt's dialogs keep what they remember (the file dialog's history and last folder, the colour
// dialog's custom colours) in the configuration folder the program runs on, and nothing in the
// user's home or standard configuration folder: a start with both pointed at empty scratch
// folders opens and accepts each kind of dialog (dialog_state_probe) and leaves them empty.

#include "TestSupport.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QUrl>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// Every file and folder below a folder, one a line.
std::string Entries(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out.join(u'\n').toStdString();
}

TEST(DialogState, StaysInTheConfigurationFolderInUse)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString xdgConfig = dir.filePath(QStringLiteral("xdg-config"));
    const QString program = dir.filePath(QStringLiteral("program"));
    const QString config = dir.filePath(QStringLiteral("config"));
    for (const QString &folder : {home, xdgConfig})
        ASSERT_TRUE(QDir().mkpath(folder));
    const QString chosen = program + QStringLiteral("/Routes to open/passage.gpx");
    const QString hazards = program + QStringLiteral("/VelmoraFiles/Waypoints/area.haz");
    test::WriteBytes(chosen, "<gpx/>");
    test::WriteBytes(hazards, "<gpx/>");

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), xdgConfig);
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(VELMORA_DIALOG_STATE_PROBE), {program, config, chosen, hazards});
    ASSERT_TRUE(probe.waitForFinished(120000));
    const QString said = QString::fromUtf8(probe.readAllStandardOutput());
    ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(said.toStdString(), (QStringLiteral("file dialog: ") + chosen +
                                   QStringLiteral("\nhazard file dialog: accepted\n"
                                                  "colour dialog: #123456, added to the custom colours\n"))
                                      .toStdString());

    EXPECT_EQ(Entries(home), "");
    EXPECT_EQ(Entries(xdgConfig), "");
    // What the dialogs remember is in the configuration folder in use.
    // Each file dialog's folder is in the history, the hazard editor's last.
    QSettings state(config + QStringLiteral("/VelmoraFiles/QtProject.conf"), QSettings::IniFormat);
    const QString waypoints = QUrl::fromLocalFile(QFileInfo(hazards).path()).toString();
    EXPECT_EQ(state.value(QStringLiteral("FileDialog/history")).toStringList().join(u' ').toStdString(),
              (QUrl::fromLocalFile(QFileInfo(chosen).path()).toString() + u' ' + waypoints).toStdString());
    EXPECT_EQ(state.value(QStringLiteral("FileDialog/lastVisited")).toString().toStdString(), waypoints.toStdString());
    EXPECT_EQ(state.value(QStringLiteral("Qt/customColors/0")).toUInt(), 0xFF123456u);
}

} // namespace
} // namespace velmora
