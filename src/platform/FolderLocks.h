#pragma once
// One program per home and per configuration folder. Every save writes the whole file from what
// the program holds in memory, so a second program on the same folders would silently undo the
// first one's changes; the second start is refused instead.

#include "platform/Folders.h"

#include <QLockFile>
#include <QString>
#include <memory>
#include <vector>

namespace velmora {

class FolderLocks {
public:
    FolderLocks();
    ~FolderLocks();
    FolderLocks(const FolderLocks &) = delete;
    FolderLocks &operator=(const FolderLocks &) = delete;

    // The lock file kept while a program uses a folder: in its "VelmoraFiles", beside the files
    // the program writes there.
    static QString LockPath(const QString &folder);

    // Locks the program folder and the configuration folder (once when they are the same),
    // creating their "VelmoraFiles" when it does not exist yet. False when another running program holds
    // either; then nothing is held and no file is changed, and InUseText() says which.
    // A folder where no lock file can be made (read-only) is used without one.
    bool Take(const Folders &folders);
    QString InUseText() const { return m_inUse; }

private:
    std::vector<std::unique_ptr<QLockFile>> m_locks;
    QString m_inUse;
};

} // namespace velmora
