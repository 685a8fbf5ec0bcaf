#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <utility>

namespace velmora::FileDialogs {

namespace {

OpenHandler g_openHandler;

std::optional<QString> showOpenDialog(QWidget *parent, const OpenFileRequest &request)
{
    QString start = request.folder;
    if (!request.fileName.isEmpty())
        start = start.isEmpty() ? request.fileName : start + u'/' + request.fileName;
    const QString chosen = QFileDialog::getOpenFileName(parent, request.title, start, request.filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace

std::optional<QString> GetOpenFileName(QWidget *parent, const OpenFileRequest &request)
{
    return g_openHandler ? g_openHandler(parent, request) : showOpenDialog(parent, request);
}

OpenHandler SetOpenHandler(OpenHandler handler) { return std::exchange(g_openHandler, std::move(handler)); }

} // namespace velmora::FileDialogs
