/*
 * Open goes to the handler installed with SetHandler when one is set, otherwise to
 * QDesktopServices with the path as a local file URL.
 */
#include "platform/TextEditor.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

namespace velmora::TextEditor {

namespace {
Handler g_handler;
} // namespace

bool Open(const QString &path)
{
    if (g_handler)
        return g_handler(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

Handler SetHandler(Handler handler) { return std::exchange(g_handler, std::move(handler)); }

} // namespace velmora::TextEditor
