#pragma once
// The folders a start needs, taken before anything is opened or seeded: locked against a second
// program, made when missing, and a new home given the sample sea area and the help documents.

#include "platform/FolderLocks.h"

namespace velmora {

// False when the program must end: the user was told why in one message (and the log), and the
// folders are left as they were. The locks stay in `locks` for the run.
bool TakeFolders(const Folders &folders, const QString &programDirectory, FolderLocks &locks);

// Says why the start ends, in a message and in the log.
void TellWhyTheStartEnds(const QString &text);

} // namespace velmora
