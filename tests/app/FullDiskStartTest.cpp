// The built program started where its settings cannot be written or kept: on a configuration
// folder on a nearly full disk (a small tmpfs the test mounts, filled so that the lock file still
// fits and the settings do not), and on an unreadable settings file that cannot be set aside. A
// user of the test's own accepts the disclaimer and answers each box, so the start reaches the
// settings.

#include "BuiltProgram.h"
#include "SmallDisk.h"
#include "TestSupport.h"
#include "core/CoreFolders.h"
#include "platform/Folders.h"
#include "records/ConfigurationRecord.h"
#include "records/WindSettingsRecord.h"
#include "wrecks/WrecksModule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace velmora {
namespace {

// The home as the disclaimer leaves it, so that what the start does after Accept shows alone.
void MakeHome(const QString &home)
{
    ASSERT_TRUE(SeedProgramFolder(home, BundledSampleFolder(QStringLiteral(VELMORA_PROGRAM_DIR))));
    MakeRoutesFolder(home);
    MakeWaypointsFolder(home);
    MakeTracksFolder(home);
    MakeGoogleEarthFolder(home);
    MakeGribFolder(home);
    EnsureMyDiveSitesFolder(home);
}

// Said once, naming the file and the reason, and the start ends having written nothing: no
// settings, no sample waypoints, no dive-site database. At a first start, after an unreadable
// configuration was set aside (it is put back), and when only the wind file does not fit.
TEST(FullDiskStart, SettingsThatCannotBeWrittenAreSaidOnceAndEndTheStart)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString config = dir.filePath(QStringLiteral("config"));
    const QString user = dir.filePath(QStringLiteral("user"));
    for (const QString &folder : {config, user})
        ASSERT_TRUE(QDir().mkpath(folder));
    MakeHome(home);
    const test::SmallDisk disk(config, "size=64k");
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();

    const QString configFile = config + ConfigFilePath();
    const QString windFile = config + WindConfigPath();
    const struct {
        const char *name;
        QByteArray earlier; // the configuration file before the start; none when empty
        int blocksLeft;     // one for the lock file, and one more for the configuration
        QString named;
    } cases[] = {
        {"a first start", QByteArray(), 1, configFile},
        {"an unreadable configuration", QByteArray("not a configuration record"), 1, configFile},
        {"the wind file does not fit", QByteArray(), 2, windFile},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(config).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(config + QStringLiteral("/VelmoraFiles")));
        if (!c.earlier.isEmpty())
            test::WriteBytes(configFile, c.earlier);
        ASSERT_NO_FATAL_FAILURE(disk.FillLeaving(c.blocksLeft));
        const QStringList before = test::FolderSnapshot(config) + test::FolderSnapshot(home + "/VelmoraFiles");

        test::BuiltProgram program(user, {QStringLiteral("--home"), home, QStringLiteral("--config"), config}, false,
                                   test::AnsweringUserEnvironment());
        ASSERT_TRUE(program.waitFor([&] { return !program.running(); })) << program.log().toStdString();
        const QString said = QStringLiteral("Unable to create a configuration file.\n%1: %2\nVelmora cannot run "
                                            "without its settings and ends without changing anything.")
                                 .arg(c.named, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        EXPECT_EQ(program.boxes(), QStringList{said}) << program.log().toStdString();
        EXPECT_EQ(program.startLog(), QStringList{QStringLiteral("velmora.start: ") + said});
        EXPECT_EQ(program.exitCode(), 1);
        EXPECT_EQ(test::FolderSnapshot(config) + test::FolderSnapshot(home + "/VelmoraFiles"), before);
    }
}

// An unreadable settings file with a folder where it would be set aside: said once, and the
// start ends with the file's bytes and every other file as they were.
TEST(FullDiskStart, AnUnreadableSettingsFileThatCannotBeSetAsideIsNeverWrittenOver)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString config = dir.filePath(QStringLiteral("config"));
    const QString user = dir.filePath(QStringLiteral("user"));
    for (const QString &folder : {config + QStringLiteral("/VelmoraFiles"), user})
        ASSERT_TRUE(QDir().mkpath(folder));
    MakeHome(home);
    const QString configFile = config + ConfigFilePath();
    const QByteArray unreadable(1000, 'x');
    test::WriteBytes(configFile, unreadable);
    ASSERT_TRUE(QDir().mkpath(configFile + QStringLiteral(".bad")));
    const QStringList before = test::FolderSnapshot(config) + test::FolderSnapshot(home + "/VelmoraFiles");

    test::BuiltProgram program(user, {QStringLiteral("--home"), home, QStringLiteral("--config"), config}, false,
                               test::AnsweringUserEnvironment());
    ASSERT_TRUE(program.waitFor([&] { return !program.running(); })) << program.log().toStdString();
    const QString said = QStringLiteral("The settings file \"%1\" could not be read and could not be set aside as "
                                        "\"%1.bad\": a folder of that name is in the way.\nVelmora cannot run "
                                        "without its settings and ends without changing anything.")
                             .arg(configFile);
    EXPECT_EQ(program.boxes(), QStringList{said}) << program.log().toStdString();
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(test::ReadBytes(configFile), unreadable);
    EXPECT_EQ(test::FolderSnapshot(config) + test::FolderSnapshot(home + "/VelmoraFiles"), before);
}

} // namespace
} // namespace velmora
