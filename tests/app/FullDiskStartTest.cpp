// The built program started on a configuration folder on a nearly full disk: a small tmpfs the
// test mounts, filled so that the lock file still fits and the settings do not. A user of the
// test's own accepts the disclaimer and answers each box, so the start reaches the settings.

#include "BuiltProgram.h"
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
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace velmora {
namespace {

// A tmpfs of `bytes` mounted over `folder` while it lives.
class SmallDisk {
public:
    SmallDisk(const QString &folder, qint64 bytes) : m_folder(folder)
    {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0)
            m_mounted = true;
        else
            m_why = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }

    // Fills the disk with one file until `blocks` blocks are left.
    bool FillLeaving(int blocks) const
    {
        struct statvfs disk {};
        if (::statvfs(QFile::encodeName(m_folder).constData(), &disk) != 0)
            return false;
        const qint64 fill = qint64(disk.f_bavail) * qint64(disk.f_frsize) - qint64(blocks) * qint64(disk.f_frsize);
        QFile file(m_folder + QStringLiteral("/fill"));
        return fill >= 0 && file.open(QIODevice::WriteOnly) && file.write(QByteArray(fill, 'x')) == fill
               && file.flush();
    }

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_why;
};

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
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs for the configuration folder needs root";
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString config = dir.filePath(QStringLiteral("config"));
    const QString user = dir.filePath(QStringLiteral("user"));
    for (const QString &folder : {config, user})
        ASSERT_TRUE(QDir().mkpath(folder));
    MakeHome(home);
    SmallDisk disk(config, 64 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.why().toStdString();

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
        ASSERT_TRUE(disk.FillLeaving(c.blocksLeft));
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

} // namespace
} // namespace velmora
