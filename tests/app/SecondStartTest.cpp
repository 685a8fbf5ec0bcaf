// The program itself, started on folders another running program holds, changes no file.

#include "TestSupport.h"
#include "platform/FolderLocks.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// Every file and folder below a folder, with the bytes and time of change of each file.
QStringList Snapshot(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        out << path + u' '
                   + (info.isFile() ? QString::fromLatin1(test::ReadBytes(path).toHex()) + u' '
                                          + QString::number(info.lastModified().toMSecsSinceEpoch())
                                    : QStringLiteral("folder"));
    }
    out.sort();
    return out;
}

class SecondStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders.programFolder = dir.filePath(QStringLiteral("home"));
        folders.appDataFolder = dir.filePath(QStringLiteral("config"));
        test::WriteBytes(folders.programFolder + QStringLiteral("/VelmoraFiles/Routes/Solent.gpx"), "route");
        test::WriteBytes(folders.appDataFolder + QStringLiteral("/VelmoraFiles/Velmora.ini"), "[Settings]\nLeft=1\n");
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("user"))));
    }
    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
    }
    void start()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The user's own folders (pictures, configuration) stay out of reach.
        environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("user")));
        environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        environment.remove(QStringLiteral("XDG_PICTURES_DIR"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VELMORA_PROGRAM_DIR "/velmora"),
                      {QStringLiteral("--home"), folders.programFolder, QStringLiteral("--config"), folders.appDataFolder});
        ASSERT_TRUE(program.waitForStarted(20000));
    }
    void stop()
    {
        program.kill();
        program.waitForFinished(10000);
    }

    QTemporaryDir dir;
    Folders folders;
    QProcess program;
};

TEST_F(SecondStart, OnFoldersInUseChangesNoFile)
{
    // A free start seeds the sample area into the home at once: the same start on held folders
    // would have done so in the time it is given below.
    QElapsedTimer clock;
    clock.start();
    start();
    while (!QFileInfo::exists(folders.programFolder + QStringLiteral("/Charts")) && clock.elapsed() < 60000)
        QThread::msleep(20);
    const qint64 seeded = clock.elapsed();
    ASSERT_LT(seeded, 60000) << "a free start did not seed the home";
    stop();
    // The sample area away again; what else the free start made stays and is compared.
    QDir(folders.programFolder + QStringLiteral("/Charts")).removeRecursively();

    FolderLocks running;
    ASSERT_TRUE(running.Take(folders));
    const QStringList held = Snapshot(dir.path());
    start();
    program.waitForFinished(int(std::max<qint64>(3000, 3 * seeded)));
    EXPECT_EQ(Snapshot(dir.path()), held);
    EXPECT_FALSE(QFileInfo::exists(folders.programFolder + QStringLiteral("/Charts")));
}

} // namespace
} // namespace velmora
