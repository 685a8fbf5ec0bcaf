#pragma once
// One program per home and per configuration folder. Every save writes the whole file from what
// the program holds in memory, so a second program on the same folders would silently undo the
// first one's changes; the second start is refused instead.
//
// The lock is a QLockFile, "VelmoraFiles/Velmora.lock", held for the whole run. What a start does
// with a lock file it finds there:
// - held by a running program of this machine: the folder is in use, the start is refused;
// - written by a program of this machine that no longer runs, or naming no process at all (empty
//   or unreadable, as after a power cut while it was made): stale, taken over;
// - written on another machine (a copied home, a drive two machines use): that program may still
//   run there, so the user is asked before it is taken over;
// - stale but in a folder where it cannot be removed (read-only): passed by, as a folder where no
//   lock file can be made is used without one; nothing can be written there to undo.

#include "platform/Folders.h"

#include <QLockFile>
#include <QString>
#include <QStringList>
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

    enum class Outcome {
        Taken,   // every folder is locked or passed by
        Refused, // the start ends; Message() says why and nothing was made or changed
        AskFirst // locks of another machine: Message() asks whether to start anyway
    };
    enum class OtherMachines { Ask, TakeOver };

    // Locks the program folder and the configuration folder (once when they are the same). The
    // locks found in folders that exist are judged first, so a refused start makes nothing; then
    // the folders' missing "VelmoraFiles" are made and locked. A folder that cannot be made
    // refuses the start, naming it. On AskFirst nothing is held; Take again with TakeOver to
    // start anyway.
    Outcome Take(const Folders &folders, OtherMachines otherMachines = OtherMachines::Ask);
    QString Message() const { return m_message; }

    // Lets the folders go and removes those Take made, for a start that ends after all.
    void Release();

private:
    std::vector<std::unique_ptr<QLockFile>> m_locks;
    QStringList m_made;
    QString m_message;
};

} // namespace velmora
