#pragma once
// File dialogs. The windows ask through here; tests install an answer in place of the dialog,
// so no dialog ever blocks a test. The first dialog of a run opens wide enough to show the
// files' size, type and date; later ones open at the size the user last left one at.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace velmora {

struct FileRequest {
    QString title;
    QString folder;   // the folder the dialog starts in (empty: the dialog's own choice)
    QString fileName; // the name proposed in the dialog
    QString filter;   // in Qt's form, e.g. "PDF (*.pdf)"
    // An open request that also takes a name that does not exist yet (a new file to start);
    // every other open request takes only an existing file.
    bool mayBeNew = false;
};
using OpenFileRequest = FileRequest;
using SaveFileRequest = FileRequest;

namespace FileDialogs {

// The chosen file's full path, or nothing when the user cancelled.
using Handler = std::function<std::optional<QString>(QWidget *parent, const FileRequest &request)>;
using OpenHandler = Handler;
using SaveHandler = Handler;

std::optional<QString> GetOpenFileName(QWidget *parent, const FileRequest &request);
// The windows ask about overwriting themselves, so the save dialog does not. A chosen name
// without an extension gets the extension of the filter it was saved under (a handler's answer:
// the request's first filter); "All Files (*)" adds none.
std::optional<QString> GetSaveFileName(QWidget *parent, const FileRequest &request);

// A folder: the chosen folder's path (without a closing "/"), or nothing when the user
// cancelled. `request.fileName` and `request.filter` are not used.
std::optional<QString> GetExistingDirectory(QWidget *parent, const FileRequest &request);

// Answers the open, save or folder dialogs from now on; an empty handler restores the real
// dialog. Returns the handler it replaces.
Handler SetOpenHandler(Handler handler);
Handler SetSaveHandler(Handler handler);
Handler SetFolderHandler(Handler handler);

} // namespace FileDialogs

} // namespace velmora
