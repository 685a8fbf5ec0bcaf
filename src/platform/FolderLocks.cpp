#include "platform/FolderLocks.h"
#include "platform/LockFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcFolderLocks, "velmora.folders")

// A lock file may be in passing for a moment: another program may be making its own (an empty
// file until it has written its lines) or removing a stale one. Up to a second in all.
constexpr int kAttempts = 40;
constexpr unsigned long kWaitMs = 25;

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

struct Found {
    enum Kind {
        Held,
        PassedBy,
        InUse,
        NoLockFile,   // `path` is `state.kind`, no lock file: the start ends without opening it
        NotMade,      // the folder's VelmoraFiles cannot be made (`why`)
        OtherMachine, // the rest are asked about
        Unreadable,   // `state.owner`'s lock file, which this user may not read
        StaleStays,   // a stale lock that cannot be removed (`why`)
        NoLock        // no lock file can be had (`why`)
    };
    Kind kind = Held;
    QString folder; // as the user gave it
    QString path;
    PathState state;
    LockOwner owner;
    QString why;

    bool Asks() const { return kind >= OtherMachine; }
};

Found PassBy(const QString &text)
{
    qCWarning(lcFolderLocks).noquote() << text;
    Found found;
    found.kind = Found::PassedBy;
    return found;
}

// What cannot be judged is asked about; once the user chose to start anyway, the folder is used
// without a lock.
Found Doubt(Found found, FolderLocks::Unsure unsure, const QString &lockFile)
{
    if (unsure == FolderLocks::Unsure::Ask)
        return found;
    return PassBy(QStringLiteral("The folder of the lock file %1 is used without a lock, as the user chose (%2).")
                      .arg(lockFile, found.why));
}

Found TakeOne(const QString &folder, FolderLocks::Unsure unsure, std::vector<std::unique_ptr<HeldLockFile>> &locks,
              QStringList *made)
{
    const QString path = FolderLocks::LockPath(folder);
    const QString native = QDir::toNativeSeparators(path);
    Found found;
    // A failure to make, read or remove the lock file: the folder is used without a lock only
    // where this user cannot write to it at all (its permissions, a read-only file system), not
    // where a sticky folder keeps another user's file (EPERM from unlink) or the disk fails.
    const auto cannotLock = [&](Found::Kind kind, int error, bool notWritable = false) {
        if (notWritable || error == EACCES || error == EROFS)
            return PassBy(QStringLiteral("The lock file %1 can be neither made nor removed (%2): the folder is used "
                                         "without a lock.")
                              .arg(native, ErrorText(error)));
        found.kind = kind;
        found.why = ErrorText(error);
        return Doubt(found, unsure, native);
    };
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Looked at before anything opens them.
        for (const QString &at : {path, path + QStringLiteral(".rmlock")}) {
            if (const PathState state = LookAt(at); state.IsNoLockFile()) {
                found.kind = Found::NoLockFile;
                found.path = at;
                found.state = state;
                return found;
            }
        }
        MadeLockFile fresh = MakeLockFile(path);
        if (fresh.result == MadeLockFile::Made) {
            const int error = fresh.lock->writeError();
            if (error != 0 && !fresh.lock->flocked()) {
                fresh.lock.reset(); // an empty file nobody holds is no lock
                return cannotLock(Found::NoLock, error);
            }
            if (error != 0)
                qCWarning(lcFolderLocks).noquote()
                    << QStringLiteral("The lock file %1 cannot be written (%2): the folder is locked by the empty "
                                      "file, held open.")
                           .arg(native, ErrorText(error));
            locks.push_back(std::move(fresh.lock));
            return found;
        }
        if (fresh.result == MadeLockFile::Lost) {
            QThread::msleep(kWaitMs);
            continue;
        }
        if (fresh.result == MadeLockFile::Failed && fresh.error == ENOENT) {
            // Its VelmoraFiles removed meanwhile, by a program letting go of one it had made.
            if (const QString why = MakeFolder(folder + QStringLiteral("/VelmoraFiles"), made); !why.isEmpty()) {
                found.kind = Found::NotMade;
                found.why = why;
                return found;
            }
            continue;
        }
        if (fresh.result == MadeLockFile::Failed)
            return cannotLock(Found::NoLock, fresh.error, fresh.error == EPERM);

        // Something is there: judged without following it.
        const PathState state = LookAt(path);
        OpenedLockFile opened;
        if (state.kind == PathState::Failed)
            return cannotLock(Found::NoLock, state.error);
        if (state.kind == PathState::File) {
            opened = OpenLockFile(path);
            if (opened.result == OpenedLockFile::Gone)
                continue;
            if (opened.result == OpenedLockFile::Failed)
                return cannotLock(Found::NoLock, opened.error);
            found.state = state;
            if (opened.result == OpenedLockFile::Denied && unsure == FolderLocks::Unsure::Ask) {
                found.kind = Found::Unreadable;
                return found;
            }
            found.owner = ReadLockOwner(opened.lines);
            const bool otherMachine = found.owner.pid != 0 && !SameMachine(found.owner);
            if (found.owner.pid != 0 && !otherMachine && ProgramRunning(found.owner)) {
                found.kind = Found::InUse;
                return found;
            }
            if (otherMachine && unsure == FolderLocks::Unsure::Ask) {
                found.kind = Found::OtherMachine;
                return found;
            }
        } else if (state.kind != PathState::Link) {
            continue; // gone, or changed meanwhile: looked at again
        }
        int error = 0;
        const Removal removal = RemoveStaleLock(path, state, &opened, &error);
        if (removal == Removal::Failed)
            return cannotLock(Found::StaleStays, error);
        if (removal == Removal::Busy)
            QThread::msleep(kWaitMs);
    }
    // Still held after all this time: a program holds the file, whatever it says.
    found.kind = Found::InUse;
    return found;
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

QString InUseText(const Found &found)
{
    const QString folder = QDir::toNativeSeparators(found.folder);
    const QString lockFile = QDir::toNativeSeparators(FolderLocks::LockPath(found.folder));
    QString line;
    if (found.owner.pid != 0 && !SameMachine(found.owner))
        line = QStringLiteral("The folder %1 is in use by a Velmora running on the machine \"%2\" (lock file %3).")
                   .arg(folder, found.owner.host, lockFile);
    else if (found.owner.pid != 0)
        line = QStringLiteral("The folder %1 is in use by another running Velmora (process %2, lock file %3).")
                   .arg(folder, QString::number(found.owner.pid), lockFile);
    else
        line = QStringLiteral("The folder %1 is in use by another running Velmora (lock file %2).")
                   .arg(folder, lockFile);
    return line + u'\n'
           + QStringLiteral("Only one Velmora can use a folder at a time: this one ends without changing anything.");
}

QString NoLockFileText(const Found &found)
{
    return QStringLiteral("%1 is %2, not a lock file: remove it to start Velmora on this folder")
        .arg(QDir::toNativeSeparators(found.path), KindText(found.state.kind));
}

// One question for every lock the start cannot judge: a line for each, then what starting anyway
// means for those kinds.
QString AskText(const QList<Found> &asked)
{
    QStringList lines;
    QStringList meanings;
    for (const Found &found : asked) {
        const QString folder = QDir::toNativeSeparators(found.folder);
        const QString lockFile = QDir::toNativeSeparators(FolderLocks::LockPath(found.folder));
        QString meaning;
        switch (found.kind) {
        case Found::OtherMachine:
            lines << QStringLiteral("The folder %1 was locked %2 ago by a Velmora on the machine \"%3\" (lock file "
                                    "%4).")
                         .arg(folder, AgeText(found.state.changed), found.owner.host, lockFile);
            meaning = QStringLiteral("If no Velmora uses it there any more (a home copied from that machine, or on a "
                                     "drive both machines use), this one can start anyway and take the lock over.");
            break;
        case Found::Unreadable:
            lines << QStringLiteral("The folder %1 was locked %2 ago by the user \"%3\" (lock file %4, which this "
                                    "user may not read).")
                         .arg(folder, AgeText(found.state.changed), UserName(found.state.owner), lockFile);
            meaning = QStringLiteral("If no Velmora of that user runs on it, this one can start anyway and take the "
                                     "lock over.");
            break;
        case Found::StaleStays:
            lines << QStringLiteral("The folder %1 has the lock file %2 of a Velmora that no longer runs, and it "
                                    "cannot be removed (%3).")
                         .arg(folder, lockFile, found.why);
            meaning = QStringLiteral("This one can start anyway without a lock, but another Velmora started on the "
                                     "folder would not know of it.");
            break;
        default:
            lines << QStringLiteral("No lock file can be written in the folder %1 (%2).").arg(folder, found.why);
            meaning = QStringLiteral("This one can start anyway without a lock, but another Velmora started on the "
                                     "folder would not know of it.");
            break;
        }
        if (!meanings.contains(meaning))
            meanings << meaning;
    }
    lines << meanings.join(u' ') + QStringLiteral(" Two Velmoras on one folder undo each other's saves.") << QString()
          << QStringLiteral("Start anyway?");
    return lines.join(u'\n');
}

} // namespace

FolderLocks::FolderLocks() = default;

FolderLocks::~FolderLocks() = default;

QString FolderLocks::LockPath(const QString &folder)
{
    return folder + QStringLiteral("/VelmoraFiles/Velmora.lock");
}

FolderLocks::Outcome FolderLocks::Take(const Folders &folders, Unsure unsure)
{
    Release();
    m_message.clear();
    // Each folder once, however it is named, and always in this order: two programs started
    // together meet at the first folder, where one of them stops holding nothing.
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
    QList<Found> asked;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        Found found;
        if (const QString why = MakeFolder(keys[i] + QStringLiteral("/VelmoraFiles"), &m_made); !why.isEmpty()) {
            found.kind = Found::NotMade;
            found.why = why;
        } else {
            found = TakeOne(keys[i], unsure, m_locks, &m_made);
        }
        found.folder = given[i];
        if (found.kind == Found::NoLockFile)
            found.path = given[i] + found.path.mid(keys[i].size()); // named as the user gave it
        if (found.Asks()) {
            asked << found;
            continue;
        }
        if (found.kind == Found::Held || found.kind == Found::PassedBy)
            continue;
        Release();
        if (found.kind == Found::NotMade)
            m_message = FolderNotMadeText(given[i] + QStringLiteral("/VelmoraFiles"), found.why);
        else if (found.kind == Found::NoLockFile)
            m_message = NoLockFileText(found);
        else
            m_message = InUseText(found);
        return Outcome::Refused;
    }
    if (!asked.isEmpty()) {
        Release();
        m_message = AskText(asked);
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
