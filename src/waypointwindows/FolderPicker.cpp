/*
 * Asks the file dialogs for an existing folder; a cancelled dialog's empty result becomes empty
 * text.
 */
#include "waypointwindows/FolderPicker.h"

#include "platform/FileDialogs.h"

namespace velmora {

QString BrowseForFolder(QWidget *owner, const QString &title)
{
    const FileRequest request{title, QString(), QString(), QString()};
    return FileDialogs::GetExistingDirectory(owner, request).value_or(QString()).trimmed();
}

} // namespace velmora
