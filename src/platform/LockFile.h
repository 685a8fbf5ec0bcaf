#pragma once
// The mechanics under FolderLocks: one lock file made, read, held and removed without ever
// following a symbolic link or opening anything but a regular file. A path is looked at with
// lstat first and opened with O_NOFOLLOW | O_NONBLOCK, so whatever stands at a lock path (a FIFO,
// a device, a link to someone's file) can neither hang the start, feed it, nor be changed
// through it. Every descriptor is opened with O_CLOEXEC: the program starts children (the Jet
// reader, the text editor) that must not inherit a lock.
//
// A lock file has QLockFile's layout, a line each: the process id, the program's name, the
// machine's host name, then the machine's and the boot's unique ids. Its holder keeps an
// advisory flock on it from the moment it is made, and removers take that flock before they
// remove, so a lock file whose flock is held belongs to a live program whatever its lines say
// (an empty one, whose lines did not fit on a full disk, included). Where a file system has no
// such locks (flock fails with anything but EWOULDBLOCK: some network mounts), the lines are all
// there is to go by; a failed flock never counts as a held one.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

namespace velmora {

// What is at a path, looked at without following a symbolic link.
struct PathState {
    enum Kind { Missing, File, Link, Folder, Pipe, Socket, Device, Failed };
    Kind kind = Missing;
    int error = 0; // Failed: lstat's errno
    quint64 device = 0;
    quint64 inode = 0;
    uint owner = 0; // user id
    QDateTime changed;

    // What no program makes at a lock path, and what the start must not open.
    bool IsNoLockFile() const { return kind == Folder || kind == Pipe || kind == Socket || kind == Device; }
};
PathState LookAt(const QString &path);
// "a folder", "a named pipe", "a socket", "a device".
QString KindText(PathState::Kind kind);
// The system's name for a user, or the user id when it has none.
QString UserName(uint userId);

// What a lock file's lines say about the program that wrote them.
struct LockOwner {
    qint64 pid = 0; // 0: the lines name no process (empty, garbled)
    QString program;
    QString host;
    QByteArray machineId;
    QByteArray bootId;
};
LockOwner ReadLockOwner(const QByteArray &lines);
// As QLockFile tells its own machine: by the machine's unique id when both have one, else by the
// host name.
bool SameMachine(const LockOwner &owner);
// Whether the program that wrote a lock of this machine still runs under that process id,
// another user's program included.
bool ProgramRunning(const LockOwner &owner);

// An open descriptor, closed with its owner.
class FileHandle {
public:
    explicit FileHandle(int fd = -1)
        : m_fd(fd)
    {
    }
    ~FileHandle();
    FileHandle(FileHandle &&other) noexcept
        : m_fd(other.m_fd)
    {
        other.m_fd = -1;
    }
    FileHandle &operator=(FileHandle &&other) noexcept;
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// A lock file this program made and holds. Letting it go removes it, when the path still names
// the file it made.
class HeldLockFile {
public:
    HeldLockFile(const QString &path, FileHandle file, bool flocked, int writeError);
    ~HeldLockFile();
    HeldLockFile(const HeldLockFile &) = delete;
    HeldLockFile &operator=(const HeldLockFile &) = delete;

    bool flocked() const { return m_flocked; }
    // 0, or why its lines could not be written (it is then empty).
    int writeError() const { return m_writeError; }

private:
    QString m_path;
    FileHandle m_file;
    bool m_flocked;
    int m_writeError;
};

struct MadeLockFile {
    enum Result {
        Made,   // `lock` holds it
        Exists, // something is at the path
        Lost,   // a program judging it as stale took it meanwhile: look again
        Failed  // `error`: the open's errno
    };
    Result result = Failed;
    int error = 0;
    std::unique_ptr<HeldLockFile> lock;
};
// Makes a lock file where there is none: created exclusively, flocked, checked to be still the
// file at the path, then given this program's lines. Lines that cannot be written leave it empty
// and held (writeError()).
MadeLockFile MakeLockFile(const QString &path);

// A lock file found at a path, opened to be judged.
struct OpenedLockFile {
    enum Result {
        Opened,
        Gone,   // removed or replaced meanwhile: look again
        Denied, // the file's permissions keep this user out
        Failed  // `error`: the open's errno
    };
    Result result = Failed;
    int error = 0;
    FileHandle file;
    QByteArray lines; // its first 4 KiB
};
OpenedLockFile OpenLockFile(const QString &path);

enum class Removal {
    Removed, // or no longer the one judged: look again
    Busy,    // held, or being removed by another program: wait and look again
    Failed   // `error`: unlink's errno
};
// Removes a lock judged stale: `judged` as LookAt saw it, with `opened` when it could be opened.
// Two programs removing locks must not remove each other's new one, so the removal holds
// QLockFile's guard ("<path>.rmlock") and the file's flock, and removes the path only while it is
// still what was judged, its lines unchanged.
Removal RemoveStaleLock(const QString &path, const PathState &judged, const OpenedLockFile *opened,
                        int *error);

} // namespace velmora
