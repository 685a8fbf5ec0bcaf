#pragma once
// One program per home and per configuration folder. Every save writes the whole file from what
// the program holds in memory, so a second program on the same folders would silently undo the
// first one's changes; the second start is refused instead.
//
// The lock is a lock file, "VelmoraFiles/Velmora.lock" (platform/LockFile.h), held for the whole
// run. The folders are taken in one order, the program folder first, and a start stops at the
// first one in use, so of two programs started together exactly one goes on. What a start does
// with what it finds at a folder's lock path:
// - nothing: a lock file is made and held. Where its lines find no room (a full disk), the empty
//   file is held all the same, its flock keeping other programs out, and this is logged;
// - a lock file of a running program of this machine, or one whose flock a program holds: the
//   folder is in use, and the start is refused;
// - written by a program of this machine that no longer runs, or naming no process at all (empty
//   or garbled, as after a power cut while it was made), or a symbolic link, dangling or not:
//   stale, removed (a link is never followed), and a lock file made anew;
// - a folder, a named pipe, a socket or a device, there or at QLockFile's removal guard
//   "Velmora.lock.rmlock": named, and the start refused without opening it;
// - the user is asked whether to start anyway: a lock written on another machine (a copied home,
//   a drive two machines use); a lock file this user may not read (another user's, on a shared
//   home); a stale lock that cannot be removed although the folder is writable (another user's,
//   in a sticky folder); no lock file to be had at all (no room even for an empty one). Starting
//   anyway takes such a lock over where it can be removed, and goes on without one where not;
// - in a folder this user cannot write to at all, a lock file that cannot be made, or a stale one
//   that cannot be removed: the folder is used without a lock; nothing can be written there to
//   undo.

#include "platform/Folders.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace velmora {

class HeldLockFile;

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
        AskFirst // locks the program cannot judge: Message() asks whether to start anyway
    };
    enum class Unsure { Ask, StartAnyway };

    // Locks the program folder, then the configuration folder (once when they are the same),
    // making a missing "VelmoraFiles" first; a folder that cannot be made refuses the start,
    // naming it. It stops at the first folder in use, and lets go of what it held, removing the
    // folders it made, so a refused start leaves the folders as they were. Locks to ask about are
    // gathered from both folders into one question. On AskFirst nothing is held; Take again with
    // StartAnyway to start anyway.
    Outcome Take(const Folders &folders, Unsure unsure = Unsure::Ask);
    QString Message() const { return m_message; }

    // Lets the folders go and removes those Take made, for a start that ends after all.
    void Release();

private:
    std::vector<std::unique_ptr<HeldLockFile>> m_locks;
    QStringList m_made;
    QString m_message;
};

} // namespace velmora
