#include "platform/FolderLocks.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcFolderLocks, "velmora.folders")

// A lock file may be in passing for a moment: another program may be making its own (an empty
// file until it has written its lines) or removing a stale one. Up to a second in all.
constexpr int kAttempts = 40;
constexpr unsigned long kWaitMs = 25;

// What a lock file says about the program that wrote it, in QLockFile's layout: a line each for
// the process id, the program's name, the machine's host name, then the machine's and the boot's
// unique ids.
struct LockOwner {
    bool exists = false;
    qint64 pid = 0; // 0: the file names no process
    QString program;
    QString host;
    QByteArray machineId;
    QByteArray bootId;
    QDateTime written;
};

LockOwner ReadLockOwner(const QString &path)
{
    LockOwner owner;
    const QFileInfo info(path);
    if (!info.exists())
        return owner;
    owner.exists = true;
    owner.written = info.lastModified();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return owner;
    const QList<QByteArray> lines = file.read(4096).split('\n');
    bool ok = false;
    const qint64 pid = lines.value(0).toLongLong(&ok);
    if (!ok || pid <= 0)
        return owner;
    owner.pid = pid;
    owner.program = QString::fromUtf8(lines.value(1));
    owner.host = QString::fromUtf8(lines.value(2));
    owner.machineId = lines.value(3);
    owner.bootId = lines.value(4);
    return owner;
}

// As QLockFile tells its own machine: by the machine's unique id when both have one, else by
// the host name.
bool SameMachine(const LockOwner &owner)
{
    const QByteArray ours = QSysInfo::machineUniqueId();
    if (!owner.machineId.isEmpty() && !ours.isEmpty())
        return owner.machineId == ours;
    return owner.host.isEmpty() || owner.host == QSysInfo::machineHostName();
}

// Whether the program that wrote a lock of this machine still runs, judged as QLockFile judges
// it: QLockFile itself takes such a lock over, unless the folder lets nobody remove it.
bool ProgramRunning(const LockOwner &owner)
{
    if (!owner.bootId.isEmpty() && owner.bootId != QSysInfo::bootUniqueId())
        return false; // the machine has started again since
    if (::kill(pid_t(owner.pid), 0) != 0 && errno == ESRCH)
        return false;
    // The process number may have gone to another program since.
    char target[4096];
    const QByteArray exe = "/proc/" + QByteArray::number(owner.pid) + "/exe";
    const ssize_t length = ::readlink(exe.constData(), target, sizeof target - 1);
    if (length <= 0)
        return false;
    QByteArray running(target, length);
    if (running.endsWith(" (deleted)")) // a program file replaced while it runs
        running.chop(10);
    return QFileInfo(QFile::decodeName(running)).fileName() == QFileInfo(owner.program).fileName();
}

enum class Removal { Removed, Busy, Failed };

// Removes a stale lock file. Two programs taking over the same file must not remove each other's
// new lock, so the removal is guarded the way QLockFile guards its own, and only the file judged
// is removed.
Removal RemoveLockFile(const QString &path, QString *why)
{
    QLockFile guard(path + QStringLiteral(".rmlock"));
    if (!guard.tryLock(0) && guard.error() == QLockFile::LockFailedError)
        return Removal::Busy;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        // A program holding a lock file holds this lock on it, even before it has written it.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            return Removal::Busy;
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) != 0 || ::stat(name.constData(), &named) != 0 || opened.st_dev != named.st_dev
            || opened.st_ino != named.st_ino) {
            ::close(fd);
            return Removal::Removed; // replaced or gone meanwhile: judged again
        }
    }
    const int error = ::unlink(name.constData()) == 0 ? 0 : errno;
    if (fd >= 0)
        ::close(fd);
    if (error == 0 || error == ENOENT)
        return Removal::Removed;
    *why = QString::fromLocal8Bit(std::strerror(error));
    return Removal::Failed;
}

struct Found {
    enum Kind { Held, PassedBy, InUse, OtherMachine } kind = Held;
    QString folder; // as the user gave it
    LockOwner owner;
};

Found TakeOne(const QString &folder, FolderLocks::OtherMachines otherMachines,
              std::vector<std::unique_ptr<QLockFile>> &locks)
{
    const QString path = FolderLocks::LockPath(folder);
    auto lock = std::make_unique<QLockFile>(path);
    // Held for the whole run: QLockFile must never take a lock over for its age alone.
    lock->setStaleLockTime(0);
    LockOwner owner;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (lock->tryLock(0)) {
            locks.push_back(std::move(lock));
            return {Found::Held, {}, {}};
        }
        owner = ReadLockOwner(path);
        if (!owner.exists) {
            if (lock->error() != QLockFile::PermissionError && lock->error() != QLockFile::UnknownError)
                continue; // let go meanwhile
            qCWarning(lcFolderLocks).noquote()
                << QStringLiteral("No lock file can be made in %1 (%2): the folder is used without one.")
                       .arg(QDir::toNativeSeparators(folder),
                            lock->error() == QLockFile::PermissionError ? QStringLiteral("not writable")
                                                                        : QStringLiteral("a write failed"));
            return {Found::PassedBy, {}, {}};
        }
        const bool otherMachine = owner.pid != 0 && !SameMachine(owner);
        if (owner.pid != 0 && !otherMachine && ProgramRunning(owner))
            return {Found::InUse, {}, owner};
        if (otherMachine && otherMachines == FolderLocks::OtherMachines::Ask)
            return {Found::OtherMachine, {}, owner};
        QString why;
        switch (RemoveLockFile(path, &why)) {
        case Removal::Removed:
            break;
        case Removal::Busy:
            QThread::msleep(kWaitMs);
            break;
        case Removal::Failed:
            qCWarning(lcFolderLocks).noquote()
                << QStringLiteral("The lock file %1 is stale but cannot be removed (%2): the folder is used "
                                  "without a lock.")
                       .arg(QDir::toNativeSeparators(path), why);
            return {Found::PassedBy, {}, {}};
        }
    }
    // Still held after all this time: a program holds the file, whatever it says.
    return {Found::InUse, {}, owner};
}

QString AgeText(const QDateTime &written)
{
    const qint64 minutes = std::max<qint64>(0, written.secsTo(QDateTime::currentDateTime())) / 60;
    const auto count = [](qint64 n, const char *one, const char *many) {
        return QString::number(n) + u' ' + QLatin1String(n == 1 ? one : many);
    };
    if (minutes < 1)
        return QStringLiteral("less than a minute");
    if (minutes < 60)
        return count(minutes, "minute", "minutes");
    if (minutes < 48 * 60)
        return count(minutes / 60, "hour", "hours");
    return count(minutes / (24 * 60), "day", "days");
}

QString InUseText(const QList<Found> &inUse)
{
    QStringList lines;
    for (const Found &found : inUse) {
        const QString folder = QDir::toNativeSeparators(found.folder);
        const QString lockFile = QDir::toNativeSeparators(FolderLocks::LockPath(found.folder));
        if (found.owner.pid != 0 && !SameMachine(found.owner))
            lines << QStringLiteral("The folder %1 is in use by a Velmora running on the machine \"%2\" (lock file "
                                    "%3).")
                         .arg(folder, found.owner.host, lockFile);
        else if (found.owner.pid != 0)
            lines << QStringLiteral("The folder %1 is in use by another running Velmora (process %2, lock file %3).")
                         .arg(folder, QString::number(found.owner.pid), lockFile);
        else
            lines << QStringLiteral("The folder %1 is in use by another running Velmora (lock file %2).")
                         .arg(folder, lockFile);
    }
    lines << QStringLiteral("Only one Velmora can use a folder at a time: this one ends without changing anything.");
    return lines.join(u'\n');
}

QString OtherMachineText(const QList<Found> &locked)
{
    QStringList lines;
    for (const Found &found : locked)
        lines << QStringLiteral("The folder %1 was locked %2 ago by a Velmora on the machine \"%3\" (lock file %4).")
                     .arg(QDir::toNativeSeparators(found.folder), AgeText(found.owner.written), found.owner.host,
                          QDir::toNativeSeparators(FolderLocks::LockPath(found.folder)));
    lines << QStringLiteral("If no Velmora uses it there any more (a home copied from that machine, or on a drive both "
                            "machines use), this one can start anyway and take the lock over. Two Velmoras on one "
                            "folder undo each other's saves.")
          << QString() << QStringLiteral("Start anyway?");
    return lines.join(u'\n');
}

} // namespace

FolderLocks::FolderLocks() = default;

FolderLocks::~FolderLocks() = default;

QString FolderLocks::LockPath(const QString &folder)
{
    return folder + QStringLiteral("/VelmoraFiles/Velmora.lock");
}

FolderLocks::Outcome FolderLocks::Take(const Folders &folders, OtherMachines otherMachines)
{
    Release();
    m_message.clear();
    // Each folder once, however it is named.
    QStringList given;
    QStringList keys;
    for (const QString &folder : {folders.programFolder, folders.appDataFolder}) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        const QString key = canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
        if (!keys.contains(key)) {
            keys << key;
            given << folder;
        }
    }
    QList<Found> found;
    const auto take = [&](qsizetype i) {
        Found one = TakeOne(keys[i], otherMachines, m_locks);
        one.folder = given[i];
        found << one;
    };
    const auto stopsHere = [&] {
        return std::any_of(found.cbegin(), found.cend(),
                           [](const Found &f) { return f.kind == Found::InUse || f.kind == Found::OtherMachine; });
    };
    // The locks already there first: a start refused on them makes nothing.
    QList<qsizetype> missing;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (QFileInfo(keys[i] + QStringLiteral("/VelmoraFiles")).isDir())
            take(i);
        else
            missing << i;
    }
    for (qsizetype i : std::as_const(missing)) {
        if (stopsHere())
            break;
        const QString folder = keys[i] + QStringLiteral("/VelmoraFiles");
        if (const QString why = MakeFolder(folder, &m_made); !why.isEmpty()) {
            Release();
            m_message = FolderNotMadeText(given[i] + QStringLiteral("/VelmoraFiles"), why);
            return Outcome::Refused;
        }
        take(i);
    }

    QList<Found> inUse;
    QList<Found> otherMachine;
    for (const Found &f : std::as_const(found)) {
        if (f.kind == Found::InUse)
            inUse << f;
        else if (f.kind == Found::OtherMachine)
            otherMachine << f;
    }
    if (!inUse.isEmpty()) {
        Release();
        m_message = InUseText(inUse);
        return Outcome::Refused;
    }
    if (!otherMachine.isEmpty()) {
        Release();
        m_message = OtherMachineText(otherMachine);
        return Outcome::AskFirst;
    }
    return Outcome::Taken;
}

void FolderLocks::Release()
{
    m_locks.clear();
    // Only folders still empty: another program may have put its own lock file in one meanwhile.
    for (auto folder = m_made.crbegin(); folder != m_made.crend(); ++folder)
        QDir().rmdir(*folder);
    m_made.clear();
}

} // namespace velmora
