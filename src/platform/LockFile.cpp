#include "platform/LockFile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velmora {

namespace {

constexpr qsizetype kLinesRead = 4096;

// Whether `path` still names the file open as `fd`.
bool StillAt(const QString &path, int fd)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0
           && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

QByteArray ReadLines(int fd)
{
    QByteArray lines(kLinesRead, Qt::Uninitialized);
    ssize_t length = -1;
    do
        length = ::pread(fd, lines.data(), size_t(lines.size()), 0);
    while (length < 0 && errno == EINTR);
    lines.resize(std::max<ssize_t>(length, 0));
    return lines;
}

// 0, or the errno of the failure.
int WriteAll(int fd, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    // A network file system may say only here that the lines found no room.
    if (::fdatasync(fd) != 0 && (errno == ENOSPC || errno == EDQUOT))
        return errno;
    return 0;
}

// The file name of a process's program, as QLockFile writes it; empty when the process is gone
// or keeps it from this user (`*error` says which).
QString ProgramName(const QByteArray &pid, int *error = nullptr)
{
    char target[4096];
    const ssize_t length = ::readlink(("/proc/" + pid + "/exe").constData(), target, sizeof target - 1);
    if (length <= 0) {
        if (error)
            *error = errno;
        return {};
    }
    QByteArray path(target, length);
    if (path.endsWith(" (deleted)")) // a program file replaced while it runs
        path.chop(10);
    return QFileInfo(QFile::decodeName(path)).fileName();
}

QByteArray OwnLines()
{
    return QByteArray::number(::getpid()) + '\n' + ProgramName("self").toUtf8() + '\n'
           + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
           + QSysInfo::bootUniqueId() + '\n';
}

// QLockFile's removal guard, held for the moment a removal takes. One left by a program that
// ended while it removed a lock is stale and removed here; anything else found there is left to
// the caller, who looks at the path again and names it. Null with `*removal` Busy or Failed.
std::unique_ptr<HeldLockFile> TakeGuard(const QString &path, Removal *removal, int *error)
{
    *removal = Removal::Busy;
    const PathState state = LookAt(path);
    if (state.kind == PathState::Missing) {
        MadeLockFile made = MakeLockFile(path);
        if (made.result == MadeLockFile::Failed && made.error != ENOENT) {
            *removal = Removal::Failed;
            *error = made.error;
        }
        return std::move(made.lock);
    }
    if (state.kind == PathState::File) {
        const OpenedLockFile opened = OpenLockFile(path);
        if (opened.result == OpenedLockFile::Opened) {
            const int fd = opened.file.fd();
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
                return nullptr;
            const LockOwner owner = ReadLockOwner(opened.lines);
            if ((owner.pid != 0 && SameMachine(owner) && ProgramRunning(owner)) || !StillAt(path, fd))
                return nullptr;
        } else if (opened.result != OpenedLockFile::Denied) {
            return nullptr;
        }
    } else if (state.kind != PathState::Link) {
        return nullptr;
    }
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT) {
        *removal = Removal::Failed;
        *error = errno;
    }
    return nullptr;
}

} // namespace

PathState LookAt(const QString &path)
{
    PathState state;
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        state.error = errno;
        state.kind = state.error == ENOENT ? PathState::Missing : PathState::Failed;
        return state;
    }
    if (S_ISREG(st.st_mode))
        state.kind = PathState::File;
    else if (S_ISLNK(st.st_mode))
        state.kind = PathState::Link;
    else if (S_ISDIR(st.st_mode))
        state.kind = PathState::Folder;
    else if (S_ISFIFO(st.st_mode))
        state.kind = PathState::Pipe;
    else if (S_ISSOCK(st.st_mode))
        state.kind = PathState::Socket;
    else
        state.kind = PathState::Device;
    state.device = st.st_dev;
    state.inode = st.st_ino;
    state.owner = st.st_uid;
    state.changed = QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
    return state;
}

QString KindText(PathState::Kind kind)
{
    switch (kind) {
    case PathState::Folder:
        return QStringLiteral("a folder");
    case PathState::Pipe:
        return QStringLiteral("a named pipe");
    case PathState::Socket:
        return QStringLiteral("a socket");
    case PathState::Device:
        return QStringLiteral("a device");
    case PathState::File:
        return QStringLiteral("a file");
    case PathState::Link:
        return QStringLiteral("a symbolic link");
    case PathState::Missing:
    case PathState::Failed:
        break;
    }
    return QStringLiteral("nothing");
}

QString UserName(uint userId)
{
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd *found = nullptr;
    if (::getpwuid_r(uid_t(userId), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(userId);
}

LockOwner ReadLockOwner(const QByteArray &bytes)
{
    LockOwner owner;
    const QList<QByteArray> lines = bytes.split('\n');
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

bool SameMachine(const LockOwner &owner)
{
    const QByteArray ours = QSysInfo::machineUniqueId();
    if (!owner.machineId.isEmpty() && !ours.isEmpty())
        return owner.machineId == ours;
    return owner.host.isEmpty() || owner.host == QSysInfo::machineHostName();
}

bool ProgramRunning(const LockOwner &owner)
{
    if (!owner.bootId.isEmpty() && owner.bootId != QSysInfo::bootUniqueId())
        return false; // the machine has started again since
    if (owner.pid <= 0 || owner.pid > std::numeric_limits<pid_t>::max())
        return false;
    if (::kill(pid_t(owner.pid), 0) != 0 && errno == ESRCH)
        return false;
    // The process number may have gone to another program since.
    const QByteArray pid = QByteArray::number(owner.pid);
    const QString wanted = QFileInfo(owner.program).fileName();
    int error = 0;
    if (const QString running = ProgramName(pid, &error); !running.isEmpty())
        return running == wanted;
    if (error != EACCES && error != EPERM)
        return false; // ended, its parent yet to learn of it
    // Another user's program: where its executable is stays private, its name is public (the
    // kernel keeps the first 15 bytes).
    QFile comm(QStringLiteral("/proc/%1/comm").arg(owner.pid));
    if (!comm.open(QIODevice::ReadOnly))
        return false;
    QByteArray name = comm.readAll();
    if (name.endsWith('\n'))
        name.chop(1);
    return !name.isEmpty() && name == QFile::encodeName(wanted).left(15);
}

FileHandle::~FileHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

FileHandle &FileHandle::operator=(FileHandle &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

HeldLockFile::HeldLockFile(const QString &path, FileHandle file, bool flocked, int writeError)
    : m_path(path)
    , m_file(std::move(file))
    , m_flocked(flocked)
    , m_writeError(writeError)
{
}

HeldLockFile::~HeldLockFile()
{
    // Removed while still held, so no program takes it over in between.
    if (StillAt(m_path, m_file.fd()))
        ::unlink(QFile::encodeName(m_path).constData());
}

MadeLockFile MakeLockFile(const QString &path)
{
    MadeLockFile made;
    FileHandle file(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           0666));
    if (file.fd() < 0) {
        made.error = errno;
        made.result = made.error == EEXIST ? MadeLockFile::Exists : MadeLockFile::Failed;
        return made;
    }
    const bool flocked = ::flock(file.fd(), LOCK_EX | LOCK_NB) == 0;
    // Until it is flocked, the new file is an empty one that names no process: a program judging
    // it as stale may hold it, and remove it, meanwhile.
    if ((!flocked && errno == EWOULDBLOCK) || (flocked && !StillAt(path, file.fd()))) {
        made.result = MadeLockFile::Lost;
        return made;
    }
    const int writeError = WriteAll(file.fd(), OwnLines());
    // Lines cut short would name no process either, should emptying fail.
    [[maybe_unused]] const int emptied = writeError != 0 ? ::ftruncate(file.fd(), 0) : 0;
    made.result = MadeLockFile::Made;
    made.lock = std::make_unique<HeldLockFile>(path, std::move(file), flocked, writeError);
    return made;
}

OpenedLockFile OpenLockFile(const QString &path)
{
    OpenedLockFile opened;
    opened.file = FileHandle(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (opened.file.fd() < 0) {
        opened.error = errno;
        if (opened.error == ENOENT || opened.error == ELOOP)
            opened.result = OpenedLockFile::Gone;
        else if (opened.error == EACCES || opened.error == EPERM)
            opened.result = OpenedLockFile::Denied;
        else
            opened.result = OpenedLockFile::Failed;
        return opened;
    }
    struct stat st {};
    if (::fstat(opened.file.fd(), &st) != 0 || !S_ISREG(st.st_mode)) {
        opened.result = OpenedLockFile::Gone;
        return opened;
    }
    opened.lines = ReadLines(opened.file.fd());
    opened.result = OpenedLockFile::Opened;
    return opened;
}

Removal RemoveStaleLock(const QString &path, const PathState &judged, const OpenedLockFile *opened, int *error)
{
    Removal removal = Removal::Busy;
    const std::unique_ptr<HeldLockFile> guard = TakeGuard(path + QStringLiteral(".rmlock"), &removal, error);
    if (!guard)
        return removal;
    if (opened && opened->result == OpenedLockFile::Opened) {
        const int fd = opened->file.fd();
        // A program holding a lock file holds this lock on it, even before it has written it.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            return Removal::Busy;
        if (!StillAt(path, fd) || ReadLines(fd) != opened->lines)
            return Removal::Removed;
    } else {
        // A link, or a file this user may not open: no flock to take, the guard alone keeps
        // removers apart.
        const PathState now = LookAt(path);
        if (now.kind != judged.kind || now.device != judged.device || now.inode != judged.inode)
            return Removal::Removed;
    }
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT) {
        *error = errno;
        return Removal::Failed;
    }
    return Removal::Removed;
}

} // namespace velmora
