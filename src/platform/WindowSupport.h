#pragma once
// Small pieces the windows share.

#include <QString>

class QListWidget;
class QWidget;

namespace velmora {

// Places a window in the middle of the screen it is on.
void CentreOnScreen(QWidget *window);

// Fills a file list with the names of the files in `folder` that match `pattern` ("*.gpx"),
// regardless of case, sorted by name.
void FillFileList(QListWidget *list, const QString &folder, const QString &pattern);

// Puts a text on the clipboard in place of what it held.
void SetClipboardText(const QString &text);

} // namespace velmora
