#pragma once
// The save dialog of the route and waypoint windows. They ask through here; tests install an
// answer in place of the dialog, so no dialog ever blocks a test. The windows ask about
// overwriting themselves, so the dialog does not.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace velmora {

struct SaveFileRequest {
    QString title;
    QString folder;   // the folder the dialog starts in
    QString fileName; // the name proposed in the dialog
    QString filter;   // in Qt's form, e.g. "GPX file (*.gpx)"
};

namespace SaveFileDialog {

// The chosen path, or nothing when the user cancelled.
using Handler = std::function<std::optional<QString>(QWidget *parent, const SaveFileRequest &request)>;

std::optional<QString> GetSaveFileName(QWidget *parent, const SaveFileRequest &request);

// Answers the save dialogs from now on; an empty handler restores the real dialog. Returns the
// handler it replaces.
Handler SetHandler(Handler handler);

} // namespace SaveFileDialog

} // namespace velmora
