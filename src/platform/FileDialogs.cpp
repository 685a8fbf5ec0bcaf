#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <utility>

namespace velmora::FileDialogs {

namespace {

Handler g_openHandler;
Handler g_saveHandler;
Handler g_folderHandler;

QString startPath(const FileRequest &request)
{
    if (request.fileName.isEmpty())
        return request.folder;
    return request.folder.isEmpty() ? request.fileName : request.folder + u'/' + request.fileName;
}

std::optional<QString> chosenOrNothing(const QString &chosen)
{
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace

std::optional<QString> GetOpenFileName(QWidget *parent, const FileRequest &request)
{
    if (g_openHandler)
        return g_openHandler(parent, request);
    return chosenOrNothing(QFileDialog::getOpenFileName(parent, request.title, startPath(request), request.filter));
}

std::optional<QString> GetSaveFileName(QWidget *parent, const FileRequest &request)
{
    if (g_saveHandler)
        return g_saveHandler(parent, request);
    return chosenOrNothing(QFileDialog::getSaveFileName(parent, request.title, startPath(request), request.filter,
                                                        nullptr, QFileDialog::DontConfirmOverwrite));
}

std::optional<QString> GetExistingDirectory(QWidget *parent, const FileRequest &request)
{
    if (g_folderHandler)
        return g_folderHandler(parent, request);
    return chosenOrNothing(QFileDialog::getExistingDirectory(parent, request.title, request.folder));
}

Handler SetOpenHandler(Handler handler) { return std::exchange(g_openHandler, std::move(handler)); }
Handler SetSaveHandler(Handler handler) { return std::exchange(g_saveHandler, std::move(handler)); }
Handler SetFolderHandler(Handler handler) { return std::exchange(g_folderHandler, std::move(handler)); }

} // namespace velmora::FileDialogs
