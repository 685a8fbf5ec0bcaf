#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <utility>

namespace velmora::FileDialogs {

namespace {

Handler g_openHandler;
Handler g_saveHandler;
Handler g_folderHandler;

// Wide enough for the detail view's Size, Type and Date Modified columns beside a file name,
// which the dialog's own first size cuts off.
constexpr QSize kFirstSize(960, 560);

// The size the user last left a file dialog at; the next one opens at it, for this run.
QSize &LastSize()
{
    static QSize size;
    return size;
}

QString startPath(const FileRequest &request)
{
    if (request.fileName.isEmpty())
        return request.folder;
    return request.folder.isEmpty() ? request.fileName : request.folder + u'/' + request.fileName;
}

QSize OpeningSize(const QWidget *parent)
{
    if (LastSize().isValid())
        return LastSize();
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? kFirstSize.boundedTo(screen->availableSize()) : kFirstSize;
}

// The extension of a filter entry's first pattern: "gpx" for "GPX file (*.gpx)", none for
// "All Files (*)".
QString FilterExtension(const QString &filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

// A chosen name without an extension gets the one of the filter it was saved under, so that a
// typed "passage" is saved as the "passage.gpx" the windows list. A blank name is left for the
// windows to refuse.
QString WithFilterExtension(const QString &path, const QString &filter)
{
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const QString extension = FilterExtension(filter);
    if (name.trimmed().isEmpty() || name.contains(u'.') || extension.isEmpty())
        return path;
    return path + u'.' + extension;
}

enum class Kind { Open, Save, Folder };

std::optional<QString> Run(QWidget *parent, const FileRequest &request, Kind kind)
{
    QFileDialog dialog(parent, request.title, kind == Kind::Folder ? request.folder : startPath(request),
                       kind == Kind::Folder ? QString() : request.filter);
    dialog.setAcceptMode(kind == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (kind == Kind::Save) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite); // the windows ask themselves
    } else if (kind == Kind::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else if (request.mayBeNew) {
        dialog.setFileMode(QFileDialog::AnyFile);
        // The desktops' own open dialogs take only existing files, whatever the mode asks.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    dialog.resize(OpeningSize(parent));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    LastSize() = dialog.size();
    const QStringList chosen = dialog.selectedFiles();
    if (!accepted || chosen.isEmpty() || chosen.first().isEmpty())
        return std::nullopt;
    return kind == Kind::Save ? WithFilterExtension(chosen.first(), dialog.selectedNameFilter()) : chosen.first();
}

} // namespace

std::optional<QString> GetOpenFileName(QWidget *parent, const FileRequest &request)
{
    if (g_openHandler)
        return g_openHandler(parent, request);
    return Run(parent, request, Kind::Open);
}

std::optional<QString> GetSaveFileName(QWidget *parent, const FileRequest &request)
{
    if (g_saveHandler) {
        // An answer given in place of the dialog is taken as saved under the first filter.
        const std::optional<QString> chosen = g_saveHandler(parent, request);
        if (!chosen)
            return chosen;
        return WithFilterExtension(*chosen, request.filter.section(QStringLiteral(";;"), 0, 0));
    }
    return Run(parent, request, Kind::Save);
}

std::optional<QString> GetExistingDirectory(QWidget *parent, const FileRequest &request)
{
    if (g_folderHandler)
        return g_folderHandler(parent, request);
    return Run(parent, request, Kind::Folder);
}

Handler SetOpenHandler(Handler handler) { return std::exchange(g_openHandler, std::move(handler)); }
Handler SetSaveHandler(Handler handler) { return std::exchange(g_saveHandler, std::move(handler)); }
Handler SetFolderHandler(Handler handler) { return std::exchange(g_folderHandler, std::move(handler)); }

} // namespace velmora::FileDialogs
