// The program itself, started on folders with each lock file it can find there: only a running
// program of this machine refuses it, and a refused start changes no file. What is no lock file is
// named, another user's lock is never taken over unasked, a full disk keeps the lock, and of two
// programs started together one runs.

#include "BuiltProgram.h"
#include "SmallDisk.h"
#include "TestSupport.h"
#include "platform/FolderLocks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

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
                                         "%2, lock file %3).\nOnly one Velmora can use a folder at a time: this one "
                                         "ends without changing anything.")
                              .arg(folders.programFolder, pid, FolderLocks::LockPath(folders.programFolder))));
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

// What stands at a lock path and is no lock file, at the configuration folder's lock or at its
// removal guard beside a stale lock: a link is removed as a stale lock, never followed, and the
// start goes on; anything else is named without being opened, and the start ends.
TEST_F(SecondStart, ALockPathThatIsNoLockFileIsNeitherOpenedNorTakenForARunningProgram)
{
    const QString lock = FolderLocks::LockPath(folders.appDataFolder);
    const QString guard = lock + QStringLiteral(".rmlock");
    const QString logbook = dir.filePath(QStringLiteral("logbook.txt"));
    const QString nowhere = dir.filePath(QStringLiteral("nowhere"));
    test::WriteBytes(logbook, "Departed Cowes 06:00\n");
    const QByteArray staleLock = QByteArray::number(test::EndedProcessId()) + "\nvelmora\n"
                                 + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
                                 + QSysInfo::bootUniqueId() + '\n';
    const auto fifo = [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0; };
    struct Case {
        const char *what;
        QString path; // made by `make`; beside the guard, the lock is a stale one
        std::function<bool(const QString &)> make;
        QString kind; // what the start names, or "" where it goes on
    };
    const Case cases[] = {
        {"a symbolic link to nothing", lock, [&](const QString &p) { return QFile::link(nowhere, p); }, {}},
        {"a symbolic link to a file", lock, [&](const QString &p) { return QFile::link(logbook, p); }, {}},
        {"a folder", lock, [](const QString &p) { return QDir().mkdir(p); }, QStringLiteral("a folder")},
        {"a named pipe", lock, fifo, QStringLiteral("a named pipe")},
        {"a socket", lock,
         [](const QString &p) {
             sockaddr_un address {};
             address.sun_family = AF_UNIX;
             const QByteArray name = QFile::encodeName(p);
             std::memcpy(address.sun_path, name.constData(),
                         std::min(name.size() + 1, qsizetype(sizeof address.sun_path)));
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
             ::close(fd);
             return bound;
         },
         QStringLiteral("a socket")},
        {"a device", lock,
         [](const QString &p) { return ::mknod(QFile::encodeName(p).constData(), S_IFCHR | 0644, makedev(1, 3)) == 0; },
         QStringLiteral("a device")},
        {"a named pipe as the removal guard", guard, fifo, QStringLiteral("a named pipe")},
        {"a symbolic link to a file as the removal guard", guard,
         [&](const QString &p) { return QFile::link(logbook, p); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The previous start was ended by force: its lock files stay.
        QFile::remove(FolderLocks::LockPath(folders.programFolder));
        for (const QString &path : {lock, guard}) {
            QFile::remove(path);
            QDir().rmdir(path);
        }
        if (c.path == guard)
            test::WriteBytes(lock, staleLock);
        if (!c.make(c.path)) {
            // Devices need root, or a container that lets it make them.
            ASSERT_EQ(c.kind, QStringLiteral("a device")) << "cannot make " << c.path.toStdString();
            std::cout << "[  SKIPPED ] " << c.what << ": this user may not make one here\n";
            continue;
        }
        const QStringList before = test::FolderSnapshot(dir.path());

        test::BuiltProgram program(user(), arguments());
        if (!c.kind.isEmpty()) {
            if (!program.waitForLog(QStringLiteral("remove it to start Velmora on this folder"))) {
                ADD_FAILURE() << "not named: " << program.log().toStdString();
                continue;
            }
            EXPECT_EQ(program.startLog(),
                      QStringList(QStringLiteral("velmora.start: %1 is %2, not a lock file: remove it to start Velmora "
                                                 "on this folder")
                                      .arg(c.path, c.kind)));
            EXPECT_EQ(test::FolderSnapshot(dir.path()).join(u'\n').toStdString(), before.join(u'\n').toStdString());
            continue;
        }
        EXPECT_TRUE(program.waitFor([&] {
            return QFileInfo::exists(charts()) && firstLine(lock).toLongLong() == program.pid();
        })) << "not started: " << program.log().toStdString();
        EXPECT_TRUE(program.startLog().isEmpty()) << program.log().toStdString();
        EXPECT_FALSE(QFileInfo(c.path).isSymLink());
        EXPECT_EQ(test::ReadBytes(logbook), "Departed Cowes 06:00\n");
        EXPECT_FALSE(QFileInfo::exists(nowhere));
    }
}

// Two users on one home and configuration folder, shared (writable by both), each running the
// program as themselves. The second start never takes the first user's lock over unasked: a lock
// file it may not read is asked about, as is a stale one a sticky folder keeps it from removing;
// the lock of a running program it can read refuses it.
TEST_F(SecondStart, OnFoldersTwoUsersShareTheSecondNeverTakesTheFirstsLockUnasked)
{
    if (!test::TwoUsers())
        GTEST_SKIP() << "needs root, to run the program as two users";
    struct Case {
        const char *what;
        mode_t umask; // the first user's
        mode_t folderMode;
        bool firstEnds; // killed, leaving its lock files
        // %1 %2 the home and its lock file, %3 %4 the configuration's, %5 the first user, %6 its program
        QString message;
    };
    const QString unreadable = QStringLiteral(
        "velmora.start: The folder %1 was locked less than a minute ago by the user \"%5\" (lock file %2, which this "
        "user may not read).\nThe folder %3 was locked less than a minute ago by the user \"%5\" (lock file %4, which "
        "this user may not read).\nIf no Velmora of that user runs on it, this one can start anyway and take the "
        "lock over. Two Velmoras on one folder undo each other's saves.\n\nStart anyway?");
    const Case cases[] = {
        {"a lock file the second user may not read", 077, 0777, false, unreadable},
        {"a lock file the second user may not read, in sticky folders", 077, 01777, false, unreadable},
        {"a lock file the second user can read, in sticky folders", 022, 01777, false,
         QStringLiteral("velmora.start: The folder %1 is in use by another running Velmora (process %6, lock file "
                        "%2).\nOnly one Velmora can use a folder at a time: this one ends without changing anything.")},
        {"the lock files of a first program that ended, in sticky folders", 022, 01777, true,
         QStringLiteral("velmora.start: The folder %1 has the lock file %2 of a Velmora that no longer runs, and it "
                        "cannot be removed (Operation not permitted).\nThe folder %3 has the lock file %4 of a "
                        "Velmora that no longer runs, and it cannot be removed (Operation not permitted).\nThis one "
                        "can start anyway without a lock, but another Velmora started on the folder would not know "
                        "of it. Two Velmoras on one folder undo each other's saves.\n\nStart anyway?")},
    };
    const struct passwd *entry = ::getpwuid(test::UnprivilegedUserId());
    const QString firstUser =
        entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(test::UnprivilegedUserId());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir shared;
        ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 0755), 0);
        const QString home = shared.filePath(QStringLiteral("home"));
        const QString config = shared.filePath(QStringLiteral("config"));
        const QString users = shared.filePath(QStringLiteral("users"));
        for (const QString &folder : {home, home + QStringLiteral("/VelmoraFiles"), home + QStringLiteral("/Charts"),
                                      config, config + QStringLiteral("/VelmoraFiles"), users}) {
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), folder == users ? 0777 : c.folderMode), 0);
        }
        const QStringList arguments = {QStringLiteral("--home"), home, QStringLiteral("--config"), config};
        const QStringList locks = {FolderLocks::LockPath(home), FolderLocks::LockPath(config)};

        test::BuiltProgram first(users, arguments, test::RunAs{test::UnprivilegedUserId(), c.umask});
        ASSERT_TRUE(first.waitFor([&] {
            return firstLine(locks[0]).toLongLong() == first.pid() && firstLine(locks[1]).toLongLong() == first.pid();
        })) << first.log().toStdString();
        const qint64 firstPid = first.pid();
        if (c.firstEnds)
            first.stop();
        const QByteArray homeLock = test::ReadBytes(locks[0]);
        const QByteArray configLock = test::ReadBytes(locks[1]);

        test::BuiltProgram second(users, arguments, test::RunAs{test::SecondUnprivilegedUserId(), 022});
        const QString expected = QString(c.message)
                                     .replace(QStringLiteral("%1"), home)
                                     .replace(QStringLiteral("%2"), locks[0])
                                     .replace(QStringLiteral("%3"), config)
                                     .replace(QStringLiteral("%4"), locks[1])
                                     .replace(QStringLiteral("%5"), firstUser)
                                     .replace(QStringLiteral("%6"), QString::number(firstPid));
        ASSERT_TRUE(second.waitFor([&] { return second.startLog().size() == 1; })) << second.log().toStdString();
        EXPECT_EQ(second.startLog(), QStringList(expected));
        second.stop();
        EXPECT_EQ(test::ReadBytes(locks[0]), homeLock);
        EXPECT_EQ(test::ReadBytes(locks[1]), configLock);
        EXPECT_EQ(first.running(), !c.firstEnds);
    }
}

// Folders on a small disk as a previous run left them; nothing is seeded at the start.
Folders FoldersOn(const QString &disk)
{
    Folders on;
    on.programFolder = disk + QStringLiteral("/home");
    on.appDataFolder = disk + QStringLiteral("/config");
    for (const QString &folder : {on.programFolder + QStringLiteral("/VelmoraFiles"),
                                  on.programFolder + QStringLiteral("/Charts"),
                                  on.appDataFolder + QStringLiteral("/VelmoraFiles")})
        EXPECT_TRUE(QDir().mkpath(folder));
    return on;
}

// On a full disk a lock file finds no room for its lines: the empty file, held open, still keeps
// a second program out.
TEST_F(SecondStart, OnAFullDiskTheFirstProgramRunsAndTheSecondIsKeptOut)
{
    const test::SmallDisk disk(dir.filePath(QStringLiteral("disk")), "size=1m,mode=0755");
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    const Folders on = FoldersOn(dir.filePath(QStringLiteral("disk")));
    disk.FillBlocks();
    const QStringList arguments = {QStringLiteral("--home"), on.programFolder, QStringLiteral("--config"),
                                   on.appDataFolder};
    const QString homeLock = FolderLocks::LockPath(on.programFolder);

    test::BuiltProgram first(user(), arguments);
    // The help documents find no room either; the start goes on without them, as it logs.
    ASSERT_TRUE(first.waitFor([&] {
        return first.log().count(QStringLiteral("cannot be written (No space left on device): the folder is locked "
                                                "by the empty file, held open.")) == 2
               && !first.startLog().isEmpty();
    })) << first.log().toStdString();
    EXPECT_TRUE(first.log().contains(QStringLiteral("The lock file %1 cannot be written").arg(homeLock)));
    EXPECT_EQ(first.startLog().join(u'\n'), QStringLiteral("velmora.start: Not every help document could be copied "
                                                            "into %1/PDF")
                                                .arg(on.programFolder));

    test::BuiltProgram second(user(), arguments);
    ASSERT_TRUE(second.waitForLog(QStringLiteral("ends without changing anything"))) << second.log().toStdString();
    EXPECT_EQ(second.startLog().join(u'\n'),
              QStringLiteral("velmora.start: The folder %1 is in use by another running Velmora (lock file %2).\n"
                             "Only one Velmora can use a folder at a time: this one ends without changing anything.")
                  .arg(on.programFolder, homeLock));
    EXPECT_TRUE(first.running());
}

// Where not even an empty lock file can be made, the start says so, naming the folders, and asks.
TEST_F(SecondStart, WhereNoLockFileCanBeMadeTheStartAsks)
{
    const test::SmallDisk disk(dir.filePath(QStringLiteral("disk")), "size=1m,nr_inodes=32,mode=0755");
    if (!disk.mounted())
        GTEST_SKIP() << disk.why();
    const Folders on = FoldersOn(dir.filePath(QStringLiteral("disk")));
    disk.FillFiles();

    test::BuiltProgram program(user(), {QStringLiteral("--home"), on.programFolder, QStringLiteral("--config"),
                                        on.appDataFolder});
    ASSERT_TRUE(program.waitForLog(QStringLiteral("Start anyway?"))) << program.log().toStdString();
    EXPECT_EQ(program.startLog(),
              QStringList(QStringLiteral("velmora.start: No lock file can be written in the folder %1 (No space "
                                         "left on device).\nNo lock file can be written in the folder %2 (No space "
                                         "left on device).\nThis one can start anyway without a lock, but another "
                                         "Velmora started on the folder would not know of it. Two Velmoras on one "
                                         "folder undo each other's saves.\n\nStart anyway?")
                              .arg(on.programFolder, on.appDataFolder)));
}

// Two programs started back to back, twenty times on a used home and twenty times on a new home
// beside a used configuration folder: exactly one runs, holding both folders, and the other ends
// saying the home is in use. Each runner is ended by force, so most pairs meet its stale locks.
TEST_F(SecondStart, OfTwoProgramsStartedTogetherOneRuns)
{
    ASSERT_TRUE(QDir().mkpath(charts())); // nothing to seed: the smallest real start
    const QStringList locks = {FolderLocks::LockPath(folders.programFolder),
                               FolderLocks::LockPath(folders.appDataFolder)};
    for (const bool newHome : {false, true}) {
        for (int pair = 0; pair < 20; ++pair) {
            SCOPED_TRACE(QStringLiteral("%1 home, pair %2").arg(newHome ? "new" : "used").arg(pair).toStdString());
            if (newHome) {
                ASSERT_TRUE(QDir(folders.programFolder).removeRecursively());
            }
            std::array<std::unique_ptr<test::BuiltProgram>, 2> programs;
            programs[0] = std::make_unique<test::BuiltProgram>(user(), arguments());
            programs[1] = std::make_unique<test::BuiltProgram>(user(), arguments());
            // The refused one says so, in a box nobody answers here, and in its log.
            QElapsedTimer clock;
            clock.start();
            int said = -1;
            while (said < 0 && clock.elapsed() < 30000) {
                for (int i = 0; i < 2 && said < 0; ++i) {
                    programs[i]->readLog(10);
                    if (!programs[i]->startLog().isEmpty())
                        said = i;
                }
            }
            ASSERT_GE(said, 0) << "neither was refused: both run";
            test::BuiltProgram &refused = *programs[said];
            test::BuiltProgram &runs = *programs[1 - said];
            EXPECT_TRUE(refused.startLog().value(0).startsWith(
                QStringLiteral("velmora.start: The folder %1 is in use by another running Velmora (")
                    .arg(folders.programFolder)))
                << refused.log().toStdString();
            EXPECT_TRUE(runs.waitFor([&] {
                return firstLine(locks[0]).toLongLong() == runs.pid() && firstLine(locks[1]).toLongLong() == runs.pid();
            })) << runs.log().toStdString();
            EXPECT_TRUE(runs.running()) << runs.log().toStdString();
            EXPECT_EQ(runs.startLog(), QStringList()) << runs.log().toStdString();
        }
    }
}

} // namespace
} // namespace velmora
