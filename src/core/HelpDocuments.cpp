/*
 * Lists the help documents the program ships and copies the PDFs of a help folder into the program
 * folder's PDF folder, skipping any already present there; a copy that fails makes the result
 * false, but the loop goes on with the remaining files.
 */
#include "core/HelpDocuments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora {

QStringList HelpDocuments::All()
{
    return {kFullManual, kOverview, kMouseAndKeyboard, kToolbar, kWaypoints, kOperationWithGps};
}

bool SeedHelpDocuments(const QString &programFolder, const QString &helpFolder)
{
    const QDir source(helpFolder);
    if (helpFolder.isEmpty() || !source.exists())
        return true;
    // Only plain files matching *.pdf are taken, in name order; when there are none the target
    // folder is not even created.
    const QStringList documents = source.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    if (documents.isEmpty())
        return true;
    const QString target = programFolder + QStringLiteral("/PDF");
    if (!QDir().mkpath(target))
        return false;
    bool ok = true;
    for (const QString &name : documents) {
        const QString destination = target + u'/' + name;
        if (QFileInfo::exists(destination))
            continue;
        // Copy under a temporary name first, so an interrupted copy never looks like a document.
        const QString partial = destination + QStringLiteral(".part");
        // A .part file left by an interrupted earlier run is removed first, since QFile::copy
        // fails when its target already exists.
        QFile::remove(partial);
        if (!QFile::copy(source.filePath(name), partial) || !QFile::rename(partial, destination)) {
            QFile::remove(partial);
            ok = false;
        }
    }
    return ok;
}

} // namespace velmora
