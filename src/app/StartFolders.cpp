#include "StartFolders.h"

#include "core/HelpDocuments.h"
#include "platform/Messages.h"

#include <QLoggingCategory>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcStart, "velmora.start")

// Logged as well: the program ends right after, and one started from a terminal or by a script
// leaves the reason there.
void Tell(const QString &text)
{
    qCWarning(lcStart).noquote() << text;
    Messages::Show(text);
}

} // namespace

bool TakeFolders(const Folders &folders, const QString &programDirectory, FolderLocks &locks)
{
    FolderLocks::Outcome outcome = locks.Take(folders);
    if (outcome == FolderLocks::Outcome::AskFirst) {
        qCWarning(lcStart).noquote() << locks.Message();
        if (Messages::Ask(locks.Message(), MessageButtons::YesNo) != MessageAnswer::Yes)
            return false;
        outcome = locks.Take(folders, FolderLocks::Unsure::StartAnyway);
    }
    if (outcome != FolderLocks::Outcome::Taken) {
        Tell(locks.Message());
        return false;
    }
    QString why;
    if (!SeedProgramFolder(folders.programFolder, BundledSampleFolder(programDirectory), &why)) {
        locks.Release();
        Tell(SampleNotCopiedText(folders.programFolder, why));
        return false;
    }
    // The start goes on without them: the help viewer names a document it cannot open.
    if (!SeedHelpDocuments(folders.programFolder, BundledHelpFolder(programDirectory)))
        qCWarning(lcStart).noquote() << "Not every help document could be copied into" << folders.programFolder + "/PDF";
    return true;
}

void TellWhyTheStartEnds(const QString &text)
{
    Tell(text);
}

} // namespace velmora
