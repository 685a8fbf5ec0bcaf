// The program itself, started on folders with each lock file it can find there: only a running
// program of this machine refuses it, and a refused start changes no file.

#include "BuiltProgram.h"
#include "TestSupport.h"
#include "platform/FolderLocks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora {
namespace {

class SecondStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        folders.programFolder = dir.filePath(QStringLiteral("home"));
        folders.appDataFolder = dir.filePath(QStringLiteral("config"));
        test::WriteBytes(folders.programFolder + QStringLiteral("/VelmoraFiles/Routes/Solent.gpx"), "route");
        test::WriteBytes(folders.appDataFolder + QStringLiteral("/VelmoraFiles/Velmora.ini"), "[Settings]\nLeft=1\n");
        ASSERT_TRUE(QDir().mkpath(user()));
    }
    QString user() const { return dir.filePath(QStringLiteral("user")); }
    QStringList arguments() const
    {
        return {QStringLiteral("--home"), folders.programFolder, QStringLiteral("--config"), folders.appDataFolder};
    }
    QString charts() const { return folders.programFolder + QStringLiteral("/Charts"); }
    static QString firstLine(const QString &path)
    {
        return QString::fromUtf8(test::ReadBytes(path).split('\n').value(0));
    }

    QTemporaryDir dir;
    Folders folders;
};

TEST_F(SecondStart, OnFoldersInUseChangesNoFile)
{
    FolderLocks running;
    ASSERT_EQ(running.Take(folders), FolderLocks::Outcome::Taken);
    const QStringList held = test::FolderSnapshot(dir.path());
    test::BuiltProgram second(user(), arguments());
    const QString pid = QString::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(second.waitForLog(QStringLiteral("ends without changing anything"))) << second.log().toStdString();
    EXPECT_EQ(second.startLog(),
              QStringList(QStringLiteral("velmora.start: The folder %1 is in use by another running Velmora (process "
                                         "%2, lock file %3).\nThe folder %4 is in use by another running Velmora "
                                         "(process %2, lock file %5).\nOnly one Velmora can use a folder at a time: "
                                         "this one ends without changing anything.")
                              .arg(folders.programFolder, pid, FolderLocks::LockPath(folders.programFolder),
                                   folders.appDataFolder, FolderLocks::LockPath(folders.appDataFolder))));
    EXPECT_EQ(test::FolderSnapshot(dir.path()), held);
}

TEST_F(SecondStart, TwoProgramsCannotRunOnOneHome)
{
    test::BuiltProgram first(user(), arguments());
    const QString lock = FolderLocks::LockPath(folders.appDataFolder);
    ASSERT_TRUE(first.waitFor([&] {
        return QFileInfo::exists(charts()) && firstLine(lock).toLongLong() == first.pid();
    }))
        << first.log().toStdString();

    // Another home, the same configuration folder.
    const QString home2 = dir.filePath(QStringLiteral("home2"));
    test::BuiltProgram second(user(),
                              {QStringLiteral("--home"), home2, QStringLiteral("--config"), folders.appDataFolder});
    ASSERT_TRUE(second.waitForLog(QStringLiteral("ends without changing anything"))) << second.log().toStdString();
    EXPECT_EQ(second.startLog(),
              QStringList(QStringLiteral("velmora.start: The folder %1 is in use by another running Velmora (process "
                                         "%2, lock file %3).\nOnly one Velmora can use a folder at a time: this one "
                                         "ends without changing anything.")
                              .arg(folders.appDataFolder, QString::number(first.pid()), lock)));
    EXPECT_FALSE(QFileInfo::exists(home2));
    EXPECT_EQ(firstLine(lock).toLongLong(), first.pid());
}

// Each stale lock file in the configuration folder: the start takes it over, or passes it by
// where the folder has become read-only, and goes on to seed the new home. A lock of another
// machine is asked about first, before anything is made. The program runs as an ordinary user.
TEST_F(SecondStart, OnlyARunningProgramOfThisMachineStopsTheStart)
{
    const QString host = QSysInfo::machineHostName();
    const QString lock = FolderLocks::LockPath(folders.appDataFolder);
    const QString config = folders.appDataFolder + QStringLiteral("/VelmoraFiles");
    const QByteArray endedLock = QByteArray::number(test::EndedProcessId()) + "\nvelmora\n" + host.toUtf8() + '\n'
                                 + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
    enum class Then { TakenOver, PassedBy, Asked };
    struct Case {
        const char *what;
        QByteArray lock;
        bool readOnly;
        Then then;
    };
    const Case cases[] = {
        {"empty", QByteArray(), false, Then::TakenOver},
        {"garbled", QByteArray("\x00\x9f#!x\n\xff\n", 8), false, Then::TakenOver},
        {"a program of this machine that has ended", endedLock, false, Then::TakenOver},
        {"read-only, a program that has ended", endedLock, true, Then::PassedBy},
        {"read-only, empty", QByteArray(), true, Then::PassedBy},
        {"another machine", "4242\nvelmora\nchart-table\n0123456789abcdef\nboot\n", false, Then::Asked},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folders.programFolder).removeRecursively();
        test::WriteBytes(lock, c.lock, QDateTime::currentDateTime().addSecs(-7500));
        test::HandOver(dir.path());
        std::optional<test::ReadOnlyFolder> readOnly;
        if (c.readOnly)
            readOnly.emplace(config);
        const QStringList before = test::FolderSnapshot(dir.path());

        test::BuiltProgram program(user(), arguments(), true);
        if (c.then == Then::Asked) {
            ASSERT_TRUE(program.waitForLog(QStringLiteral("Start anyway?"))) << program.log().toStdString();
            EXPECT_TRUE(program.startLog().value(0).startsWith(
                QStringLiteral("velmora.start: The folder %1 was locked 2 hours ago by a Velmora on the machine "
                               "\"chart-table\" (lock file %2).\n")
                    .arg(folders.appDataFolder, lock)))
                << program.log().toStdString();
            EXPECT_EQ(test::FolderSnapshot(dir.path()), before);
            continue;
        }
        ASSERT_TRUE(program.waitFor([&] {
            return QFileInfo::exists(charts())
                   && firstLine(FolderLocks::LockPath(folders.programFolder)).toLongLong() == program.pid();
        })) << program.log().toStdString();
        EXPECT_TRUE(program.startLog().isEmpty()) << program.log().toStdString();
        if (c.then == Then::TakenOver)
            EXPECT_EQ(firstLine(lock).toLongLong(), program.pid());
        else
            EXPECT_EQ(test::ReadBytes(lock), c.lock);
    }
}

} // namespace
} // namespace velmora
