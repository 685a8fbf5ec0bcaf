/*
 * Sends each save-file request either to an installed handler or to Qt's save dialog; the handler
 * sits in one file-wide variable that SetHandler swaps.
 */
#include "routefiles/SaveFileDialog.h"

#include <QFileDialog>
#include <utility>

namespace velmora::SaveFileDialog {

namespace {

Handler g_handler;

std::optional<QString> ShowSaveDialog(QWidget *parent, const SaveFileRequest &request)
{
    QString start = request.folder;
    if (!request.fileName.isEmpty())
        start = start.isEmpty() ? request.fileName : start + u'/' + request.fileName;
    const QString chosen = QFileDialog::getSaveFileName(parent, request.title, start, request.filter, nullptr,
                                                        QFileDialog::DontConfirmOverwrite);
    // Qt returns empty text on cancel, which becomes no value.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace

std::optional<QString> GetSaveFileName(QWidget *parent, const SaveFileRequest &request)
{
    return g_handler ? g_handler(parent, request) : ShowSaveDialog(parent, request);
}

Handler SetHandler(Handler handler) { return std::exchange(g_handler, std::move(handler)); }

} // namespace velmora::SaveFileDialog
