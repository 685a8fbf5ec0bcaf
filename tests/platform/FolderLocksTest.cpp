#include "TestSupport.h"
#include "platform/FolderLocks.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace velmora;

namespace {

// Every file below a folder with its bytes and time of change.
QStringList Snapshot(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        out << path + u' ' + QString::fromLatin1(test::ReadBytes(path).toHex()) + u' '
                   + QString::number(info.lastModified().toMSecsSinceEpoch());
    }
    out.sort();
    return out;
}

struct TwoFolders {
    QTemporaryDir dir;
    Folders folders;
    TwoFolders()
    {
        folders.programFolder = dir.filePath(QStringLiteral("home"));
        folders.appDataFolder = dir.filePath(QStringLiteral("config"));
        test::WriteBytes(folders.programFolder + QStringLiteral("/VelmoraFiles/Routes/Solent.gpx"), "route");
        test::WriteBytes(folders.appDataFolder + QStringLiteral("/VelmoraFiles/TarnicConfigv1000.cfg"), "config");
    }
};

} // namespace

TEST(FolderLocks, ASecondProgramOnTheSameFoldersIsRefusedAndChangesNothing)
{
    TwoFolders t;
    FolderLocks first;
    ASSERT_TRUE(first.Take(t.folders));
    EXPECT_TRUE(QFileInfo::exists(FolderLocks::LockPath(t.folders.programFolder)));
    EXPECT_TRUE(QFileInfo::exists(FolderLocks::LockPath(t.folders.appDataFolder)));
    const QStringList before = Snapshot(t.dir.path());

    const auto second = test::RunInChildProcess([&] {
        FolderLocks locks;
        return locks.Take(t.folders) ? QByteArray("taken") : locks.InUseText().toUtf8();
    });
    ASSERT_TRUE(second);
    EXPECT_EQ(QString::fromUtf8(*second),
              QStringLiteral("The folders %1 and %2 are in use by another running Velmora. Only one Velmora can "
                             "use them at a time: this one ends without changing them.")
                  .arg(t.folders.programFolder, t.folders.appDataFolder));
    EXPECT_EQ(Snapshot(t.dir.path()), before);

    // Another home on the same configuration folder is refused as well, naming that folder.
    Folders otherHome = t.folders;
    otherHome.programFolder = t.dir.filePath(QStringLiteral("home2"));
    const auto third = test::RunInChildProcess([&] {
        FolderLocks locks;
        return locks.Take(otherHome) ? QByteArray("taken") : locks.InUseText().toUtf8();
    });
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->startsWith(QStringLiteral("The folder %1 is in use").arg(t.folders.appDataFolder).toUtf8()))
        << third->toStdString();
    EXPECT_FALSE(QFileInfo::exists(FolderLocks::LockPath(otherHome.programFolder)));
}

TEST(FolderLocks, FoldersAreFreeAgainWhenTheProgramEndsHoweverItEnds)
{
    TwoFolders t;
    {
        FolderLocks first;
        ASSERT_TRUE(first.Take(t.folders));
    }
    EXPECT_FALSE(QFileInfo::exists(FolderLocks::LockPath(t.folders.programFolder)));

    // A program that ended without letting go (a crash) leaves its lock files behind.
    const auto crashed = test::RunInChildProcess([&] {
        auto *locks = new FolderLocks;
        if (!locks->Take(t.folders))
            _exit(5);
        _exit(0);
        return QByteArray();
    });
    ASSERT_TRUE(crashed);
    ASSERT_TRUE(QFileInfo::exists(FolderLocks::LockPath(t.folders.programFolder)));
    FolderLocks next;
    EXPECT_TRUE(next.Take(t.folders)) << next.InUseText().toStdString();
}

TEST(FolderLocks, OneFolderForBothIsLockedOnceAndMissingFoldersAreMade)
{
    QTemporaryDir dir;
    Folders folders;
    folders.programFolder = dir.filePath(QStringLiteral("velmora"));
    folders.appDataFolder = folders.programFolder + QStringLiteral("/");
    FolderLocks locks;
    EXPECT_TRUE(locks.Take(folders)) << locks.InUseText().toStdString();
    EXPECT_TRUE(QFileInfo::exists(FolderLocks::LockPath(folders.programFolder)));
}
