#pragma once
// File dialogs. The windows ask through here; tests install an answer in place of the dialog,
// so no dialog ever blocks a test.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace velmora {

struct OpenFileRequest {
    QString title;
    QString folder;   // the folder the dialog starts in (empty: the dialog's own choice)
    QString fileName; // the name proposed in the dialog
    QString filter;   // in Qt's form, e.g. "PDF (*.pdf)"
};

namespace FileDialogs {

// The chosen file's full path, or nothing when the user cancelled.
using OpenHandler = std::function<std::optional<QString>(QWidget *parent, const OpenFileRequest &request)>;

std::optional<QString> GetOpenFileName(QWidget *parent, const OpenFileRequest &request);

// Answers the open dialogs from now on; an empty handler restores the real dialog. Returns the
// handler it replaces.
OpenHandler SetOpenHandler(OpenHandler handler);

} // namespace FileDialogs

} // namespace velmora
