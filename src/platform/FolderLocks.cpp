#include "platform/FolderLocks.h"

#include <QDir>
#include <QFileInfo>

namespace velmora {

FolderLocks::FolderLocks() = default;

FolderLocks::~FolderLocks() = default;

QString FolderLocks::LockPath(const QString &folder)
{
    return folder + QStringLiteral("/VelmoraFiles/Velmora.lock");
}

bool FolderLocks::Take(const Folders &folders)
{
    m_locks.clear();
    m_inUse.clear();
    QStringList wanted;
    for (const QString &folder : {folders.programFolder, folders.appDataFolder}) {
        QDir().mkpath(folder + QStringLiteral("/VelmoraFiles"));
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        const QString key = canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
        if (!wanted.contains(key))
            wanted << key;
    }
    QStringList busy;
    for (const QString &folder : std::as_const(wanted)) {
        auto lock = std::make_unique<QLockFile>(LockPath(folder));
        // Held for the whole run: only a lock whose program has ended may be taken over.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0))
            m_locks.push_back(std::move(lock));
        else if (lock->error() == QLockFile::LockFailedError)
            busy << QDir::toNativeSeparators(folder);
    }
    if (busy.isEmpty())
        return true;
    m_locks.clear();
    m_inUse = busy.size() == 1
                  ? QStringLiteral("The folder %1 is in use by another running Velmora. Only one Velmora can use it "
                                   "at a time: this one ends without changing it.")
                        .arg(busy.first())
                  : QStringLiteral("The folders %1 and %2 are in use by another running Velmora. Only one Velmora "
                                   "can use them at a time: this one ends without changing them.")
                        .arg(busy.first(), busy.last());
    return false;
}

} // namespace velmora
