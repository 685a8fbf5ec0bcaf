#include "TestSupport.h"
#include "platform/FolderLocks.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace velmora;

namespace {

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

// What a start in a child process found: the outcome, the message, and the child's process id.
struct Start {
    FolderLocks::Outcome outcome = FolderLocks::Outcome::Refused;
    QString message;
    qint64 pid = 0;
};

std::optional<Start> StartInChild(const Folders &folders, FolderLocks::Unsure unsure,
                                  bool unprivileged = false)
{
    const auto out = test::RunInChildProcess([&] {
        if (unprivileged && !test::GiveUpRoot())
            _exit(6);
        // Kept, as a program keeps its locks for the run: the lock files it took are read after.
        auto *locks = new FolderLocks;
        const FolderLocks::Outcome outcome = locks->Take(folders, unsure);
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << int(outcome) << locks->Message() << qint64(::getpid());
        return bytes;
    });
    if (!out)
        return std::nullopt;
    Start start;
    int outcome = 0;
    QDataStream stream(*out);
    stream >> outcome >> start.message >> start.pid;
    start.outcome = FolderLocks::Outcome(outcome);
    return start;
}

QByteArray LockLines(qint64 pid, const QString &program, const QString &host, const QByteArray &machineId,
                     const QByteArray &bootId)
{
    return QByteArray::number(pid) + '\n' + program.toUtf8() + '\n' + host.toUtf8() + '\n' + machineId + '\n' + bootId
           + '\n';
}

QString FirstLine(const QString &path) { return QString::fromUtf8(test::ReadBytes(path).split('\n').value(0)); }

// A running program, no Velmora, of an ordinary user: for lock files that name it.
class Sleeper {
public:
    explicit Sleeper(unsigned userId)
    {
        m_process.setChildProcessModifier([userId] {
            if (!test::GiveUpRoot(userId))
                _exit(6);
        });
        m_process.start(QStringLiteral("sleep"), {QStringLiteral("300")});
        EXPECT_TRUE(m_process.waitForStarted());
    }
    ~Sleeper()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
};

// A new home beside a configuration folder in use before, whose lock file holds `lock`.
struct LockedConfiguration {
    QTemporaryDir dir;
    Folders folders;
    QString config; // its VelmoraFiles
    QString lockPath;
    LockedConfiguration(const QByteArray &lock, const QDateTime &written)
    {
        folders.programFolder = dir.filePath(QStringLiteral("home"));
        folders.appDataFolder = dir.filePath(QStringLiteral("config"));
        config = folders.appDataFolder + QStringLiteral("/VelmoraFiles");
        lockPath = FolderLocks::LockPath(folders.appDataFolder);
        test::WriteBytes(config + QStringLiteral("/Velmora.ini"), "[Settings]\n");
        test::WriteBytes(lockPath, lock, written);
    }
};

} // namespace

TEST(FolderLocks, ASecondProgramOnTheSameFoldersIsRefusedAndChangesNothing)
{
    TwoFolders t;
    FolderLocks first;
    ASSERT_EQ(first.Take(t.folders), FolderLocks::Outcome::Taken);
    EXPECT_TRUE(QFileInfo::exists(FolderLocks::LockPath(t.folders.programFolder)));
    EXPECT_TRUE(QFileInfo::exists(FolderLocks::LockPath(t.folders.appDataFolder)));
    const QStringList before = test::FolderSnapshot(t.dir.path());

    const auto second = StartInChild(t.folders, FolderLocks::Unsure::StartAnyway);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->outcome, FolderLocks::Outcome::Refused);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // It stops at the first folder in use.
    EXPECT_EQ(second->message,
              QStringLiteral("The folder %1 is in use by another running Velmora (process %2, lock file %3).\n"
                             "Only one Velmora can use a folder at a time: this one ends without changing anything.")
                  .arg(t.folders.programFolder, pid, FolderLocks::LockPath(t.folders.programFolder)));
    EXPECT_EQ(test::FolderSnapshot(t.dir.path()), before);

    // Another home on the same configuration folder is refused as well, naming that folder, and
    // the new home is not made.
    Folders otherHome = t.folders;
    otherHome.programFolder = t.dir.filePath(QStringLiteral("home2"));
    const auto third = StartInChild(otherHome, FolderLocks::Unsure::StartAnyway);
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->message.startsWith(QStringLiteral("The folder %1 is in use").arg(t.folders.appDataFolder)))
        << third->message.toStdString();
    EXPECT_EQ(test::FolderSnapshot(t.dir.path()), before);
}

TEST(FolderLocks, FoldersAreFreeAgainWhenTheProgramEndsHoweverItEnds)
{
    TwoFolders t;
    {
        FolderLocks first;
        ASSERT_EQ(first.Take(t.folders), FolderLocks::Outcome::Taken);
    }
    EXPECT_FALSE(QFileInfo::exists(FolderLocks::LockPath(t.folders.programFolder)));

    // A program that ended without letting go (a crash) leaves its lock files behind.
    const auto crashed = test::RunInChildProcess([&] {
        auto *locks = new FolderLocks;
        if (locks->Take(t.folders) != FolderLocks::Outcome::Taken)
            _exit(5);
        _exit(0);
        return QByteArray();
    });
    ASSERT_TRUE(crashed);
    ASSERT_TRUE(QFileInfo::exists(FolderLocks::LockPath(t.folders.programFolder)));
    FolderLocks next;
    EXPECT_EQ(next.Take(t.folders), FolderLocks::Outcome::Taken) << next.Message().toStdString();
}

TEST(FolderLocks, OneFolderForBothIsLockedOnceAndMissingFoldersAreMade)
{
    QTemporaryDir dir;
    Folders folders;
    folders.programFolder = dir.filePath(QStringLiteral("velmora"));
    folders.appDataFolder = folders.programFolder + QStringLiteral("/");
    FolderLocks locks;
    EXPECT_EQ(locks.Take(folders), FolderLocks::Outcome::Taken) << locks.Message().toStdString();
    EXPECT_TRUE(QFileInfo::exists(FolderLocks::LockPath(folders.programFolder)));
}

// Each lock file a start can find in the configuration folder, in a folder the user can write and
// in one that became read-only; the home is new. The start runs as an ordinary user, for whom a
// read-only folder is read-only.
TEST(FolderLocks, OnlyARunningProgramOfThisMachineRefusesAStart)
{
    enum class After { Ours, Unchanged };
    struct Case {
        const char *what;
        std::function<QByteArray(qint64 running)> lock; // given a running process that is no Velmora
        bool readOnly;
        FolderLocks::Unsure unsure;
        FolderLocks::Outcome outcome;
        QString message; // "" for none; %1 the configuration folder, %2 its lock file, %3 the running process
        After lockAfter;
    };
    const QString host = QSysInfo::machineHostName();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QByteArray boot = QSysInfo::bootUniqueId();
    const auto ended = [&](qint64) {
        return LockLines(test::EndedProcessId(), QStringLiteral("velmora"), host, machine, boot);
    };
    const auto running = [&](qint64 pid) { return LockLines(pid, QStringLiteral("sleep"), host, machine, boot); };
    const auto otherMachine = [](qint64) {
        return LockLines(4242, QStringLiteral("velmora"), QStringLiteral("chart-table"), "0123456789abcdef", "boot");
    };
    const QString inUse = QStringLiteral(
        "The folder %1 is in use by another running Velmora (process %3, lock file %2).\n"
        "Only one Velmora can use a folder at a time: this one ends without changing anything.");
    const QString otherMachineQuestion = QStringLiteral(
        "The folder %1 was locked 3 days ago by a Velmora on the machine \"chart-table\" (lock file %2).\n"
        "If no Velmora uses it there any more (a home copied from that machine, or on a drive both machines use), "
        "this one can start anyway and take the lock over. Two Velmoras on one folder undo each other's saves.\n\n"
        "Start anyway?");
    using O = FolderLocks::Unsure;
    using R = FolderLocks::Outcome;
    const Case cases[] = {
        {"empty: a power cut while it was made", [](qint64) { return QByteArray(); }, false, O::Ask, R::Taken, {},
         After::Ours},
        {"garbled", [](qint64) { return QByteArray("\x00\x9f#!x\n\xff\n", 8); }, false, O::Ask, R::Taken, {},
         After::Ours},
        {"a program of this machine that has ended", ended, false, O::Ask, R::Taken, {}, After::Ours},
        {"its process number now another program's",
         [&](qint64 pid) { return LockLines(pid, QStringLiteral("velmora"), host, machine, boot); }, false, O::Ask,
         R::Taken, {}, After::Ours},
        {"written before this machine last started",
         [&](qint64 pid) { return LockLines(pid, QStringLiteral("sleep"), host, machine, "an-earlier-boot"); },
         false, O::Ask, R::Taken, {}, After::Ours},
        {"a running program of this machine", running, false, O::StartAnyway, R::Refused, inUse, After::Unchanged},
        {"another machine", otherMachine, false, O::Ask, R::AskFirst, otherMachineQuestion, After::Unchanged},
        {"another machine, started anyway", otherMachine, false, O::StartAnyway, R::Taken, {}, After::Ours},
        // Read-only: what cannot be removed is passed by; nothing can be written there to undo.
        {"read-only, empty", [](qint64) { return QByteArray(); }, true, O::Ask, R::Taken, {}, After::Unchanged},
        {"read-only, a program that has ended (its exit could not remove it)", ended, true, O::Ask, R::Taken, {},
         After::Unchanged},
        {"read-only, another machine, started anyway", otherMachine, true, O::StartAnyway, R::Taken, {},
         After::Unchanged},
        {"read-only, a running program of this machine", running, true, O::StartAnyway, R::Refused, inUse,
         After::Unchanged},
    };
    // A running program the unprivileged start may look at.
    const Sleeper sleeper(test::UnprivilegedUserId());
    const qint64 sleeping = sleeper.pid();

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LockedConfiguration t(c.lock(sleeping), QDateTime::currentDateTime().addDays(-3).addSecs(-600));
        test::HandOver(t.dir.path());
        std::optional<test::ReadOnlyFolder> readOnly;
        if (c.readOnly)
            readOnly.emplace(t.config);
        const QStringList before = test::FolderSnapshot(t.dir.path());
        const QByteArray lockBefore = test::ReadBytes(t.lockPath);

        const auto start = StartInChild(t.folders, c.unsure, true);
        ASSERT_TRUE(start);
        EXPECT_EQ(start->outcome, c.outcome) << start->message.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(start->message, QString(c.message)
                                          .replace(QStringLiteral("%1"), t.folders.appDataFolder)
                                          .replace(QStringLiteral("%2"), t.lockPath)
                                          .replace(QStringLiteral("%3"), QString::number(sleeping)));
        }
        if (c.outcome == R::Taken) {
            // The new home is made and locked by the start, which has ended since.
            EXPECT_EQ(FirstLine(FolderLocks::LockPath(t.folders.programFolder)), QString::number(start->pid));
            if (c.lockAfter == After::Ours)
                EXPECT_EQ(FirstLine(t.lockPath), QString::number(start->pid));
            else
                EXPECT_EQ(test::ReadBytes(t.lockPath), lockBefore);
        } else {
            // Refused or asked first: nothing made, nothing changed.
            EXPECT_EQ(test::FolderSnapshot(t.dir.path()), before);
        }
    }
}

TEST(FolderLocks, AnEmptyLockFileAProgramIsStillMakingIsNotTakenOver)
{
    TwoFolders t;
    const QString lockPath = FolderLocks::LockPath(t.folders.appDataFolder);
    test::WriteBytes(lockPath, QByteArray());
    // A program making its lock file holds this lock on it before it writes its lines.
    const int fd = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const QStringList before = test::FolderSnapshot(t.dir.path());

    const auto start = StartInChild(t.folders, FolderLocks::Unsure::Ask);
    ::close(fd);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->outcome, FolderLocks::Outcome::Refused);
    EXPECT_EQ(start->message,
              QStringLiteral("The folder %1 is in use by another running Velmora (lock file %2).\n"
                             "Only one Velmora can use a folder at a time: this one ends without changing anything.")
                  .arg(t.folders.appDataFolder, lockPath));
    EXPECT_EQ(test::FolderSnapshot(t.dir.path()), before);
}

TEST(FolderLocks, AFolderThatCannotBeMadeRefusesTheStartAndLeavesTheOtherAsItWas)
{
    TwoFolders t;
    Folders folders = t.folders;
    folders.programFolder = t.dir.filePath(QStringLiteral("stick"));
    ASSERT_TRUE(QFile::link(t.dir.filePath(QStringLiteral("unmounted")), folders.programFolder));
    const QStringList before = test::FolderSnapshot(t.dir.path());

    FolderLocks locks;
    EXPECT_EQ(locks.Take(folders), FolderLocks::Outcome::Refused);
    EXPECT_EQ(locks.Message(),
              QStringLiteral("Velmora cannot make the folder %1/VelmoraFiles (%1: File exists; it is a symbolic link "
                             "to %2, which does not exist).\nIt ends without changing anything.")
                  .arg(folders.programFolder, t.dir.filePath(QStringLiteral("unmounted"))));
    EXPECT_EQ(test::FolderSnapshot(t.dir.path()), before);
}

// Starts released at one moment, as programs started together: each takes the folders and holds
// them until the test ends it. Whatever lock the program folder has (none, a stale one, an empty
// one), exactly one start may hold the folders.
TEST(FolderLocks, OfStartsReleasedTogetherExactlyOneTakesTheFolders)
{
    constexpr int kStarts = 6;
    constexpr int kRounds = 24;
    TwoFolders t;
    const QString lockPath = FolderLocks::LockPath(t.folders.programFolder);
    const QString host = QSysInfo::machineHostName();
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        if (round % 3 == 0)
            QFile::remove(lockPath);
        else if (round % 3 == 1)
            test::WriteBytes(lockPath, LockLines(test::EndedProcessId(), QStringLiteral("velmora"), host,
                                                 QSysInfo::machineUniqueId(), QSysInfo::bootUniqueId()));
        else
            test::WriteBytes(lockPath, QByteArray());
        int go[2];
        int results[2];
        int end[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(results), 0);
        ASSERT_EQ(::pipe(end), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kStarts; ++i) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(go[1]);
                ::close(results[0]);
                ::close(end[1]);
                char c = 0;
                if (::read(go[0], &c, 1) != 0)
                    _exit(5);
                // Kept, as a program keeps its locks for the run; a start refused holds nothing.
                auto *locks = new FolderLocks;
                const char outcome = char('0' + int(locks->Take(t.folders)));
                if (::write(results[1], &outcome, 1) != 1 || ::read(end[0], &c, 1) != 0)
                    _exit(5);
                _exit(0);
            }
            children.push_back(child);
        }
        ::close(go[0]);
        ::close(results[1]);
        ::close(end[0]);
        ::close(go[1]); // the word to start
        QByteArray outcomes;
        char c = 0;
        while (outcomes.size() < kStarts && ::read(results[0], &c, 1) == 1)
            outcomes += c;
        ::close(results[0]);
        ::close(end[1]);
        for (const pid_t child : children) {
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }
        EXPECT_EQ(outcomes.count(char('0' + int(FolderLocks::Outcome::Taken))), 1) << outcomes.constData();
        EXPECT_EQ(outcomes.count(char('0' + int(FolderLocks::Outcome::Refused))), kStarts - 1) << outcomes.constData();
    }
}

// Locks of another user on a shared configuration folder: the start runs as one ordinary user, the
// lock file is the other's. What it cannot judge is asked about; started anyway, it takes the lock
// over where it can remove it and goes on without one where it cannot (a sticky folder).
TEST(FolderLocks, AnotherUsersLockIsAskedAboutAndTakenOverOnlyWhereItCanBe)
{
    if (!test::TwoUsers())
        GTEST_SKIP() << "needs root, to make files as two users";
    enum class After { Ours, Unchanged };
    struct Case {
        const char *what;
        mode_t folderMode;
        mode_t lockMode;
        bool running; // the lock names a running program of the other user, else one that has ended
        FolderLocks::Outcome asked;
        QString question; // %1 the configuration folder, %2 its lock file, %3 the other user, %4 the running process
        FolderLocks::Outcome startedAnyway;
        After lockAfter;
    };
    using R = FolderLocks::Outcome;
    const QString unreadable = QStringLiteral(
        "The folder %1 was locked 2 hours ago by the user \"%3\" (lock file %2, which this user may not read).\n"
        "If no Velmora of that user runs on it, this one can start anyway and take the lock over. Two Velmoras on "
        "one folder undo each other's saves.\n\nStart anyway?");
    const QString staleStays = QStringLiteral(
        "The folder %1 has the lock file %2 of a Velmora that no longer runs, and it cannot be removed (Operation "
        "not permitted).\nThis one can start anyway without a lock, but another Velmora started on the folder would "
        "not know of it. Two Velmoras on one folder undo each other's saves.\n\nStart anyway?");
    const QString inUse = QStringLiteral(
        "The folder %1 is in use by another running Velmora (process %4, lock file %2).\n"
        "Only one Velmora can use a folder at a time: this one ends without changing anything.");
    const Case cases[] = {
        {"a lock file this user may not read", 0777, 0600, true, R::AskFirst, unreadable, R::Taken, After::Ours},
        {"a lock file this user may not read, in a sticky folder", 01777, 0600, true, R::AskFirst, unreadable,
         R::Taken, After::Unchanged},
        {"a stale lock in a sticky folder", 01777, 0644, false, R::AskFirst, staleStays, R::Taken, After::Unchanged},
        {"the lock of a running program", 0777, 0644, true, R::Refused, inUse, R::Refused, After::Unchanged},
    };
    const unsigned other = test::SecondUnprivilegedUserId();
    const struct passwd *entry = ::getpwuid(other);
    const QString otherName = entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(other);
    // A running program of the other user, which this one may not look into.
    const Sleeper sleeper(other);
    const QString host = QSysInfo::machineHostName();

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LockedConfiguration t(LockLines(c.running ? sleeper.pid() : test::EndedProcessId(),
                                        QString::fromLatin1(c.running ? "sleep" : "velmora"), host,
                                        QSysInfo::machineUniqueId(), QSysInfo::bootUniqueId()),
                              QDateTime::currentDateTime().addSecs(-7500));
        test::HandOver(t.dir.path());
        test::HandOver(t.folders.appDataFolder, other);
        ASSERT_EQ(::chmod(QFile::encodeName(t.config).constData(), c.folderMode), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(t.lockPath).constData(), c.lockMode), 0);
        const QStringList before = test::FolderSnapshot(t.dir.path());
        const QByteArray lockBefore = test::ReadBytes(t.lockPath);

        const auto asked = StartInChild(t.folders, FolderLocks::Unsure::Ask, true);
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->outcome, c.asked) << asked->message.toStdString();
        EXPECT_EQ(asked->message, QString(c.question)
                                      .replace(QStringLiteral("%1"), t.folders.appDataFolder)
                                      .replace(QStringLiteral("%2"), t.lockPath)
                                      .replace(QStringLiteral("%3"), otherName)
                                      .replace(QStringLiteral("%4"), QString::number(sleeper.pid())));
        EXPECT_EQ(test::FolderSnapshot(t.dir.path()), before);

        const auto anyway = StartInChild(t.folders, FolderLocks::Unsure::StartAnyway, true);
        ASSERT_TRUE(anyway);
        EXPECT_EQ(anyway->outcome, c.startedAnyway) << anyway->message.toStdString();
        if (c.lockAfter == After::Ours)
            EXPECT_EQ(FirstLine(t.lockPath), QString::number(anyway->pid));
        else
            EXPECT_EQ(test::ReadBytes(t.lockPath), lockBefore);
    }
}
