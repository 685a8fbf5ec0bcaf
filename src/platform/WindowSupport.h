#pragma once
// Small pieces the windows share.

#include <QString>
#include <functional>

class QListWidget;
class QWidget;

namespace velmora {

// Places a window in the middle of the free part of the screen it is on (the task bar and docks
// left out), no larger than that part. A window not yet shown is placed when it is shown, at the
// size its layout has given it by then; one on show is placed at once.
void CentreOnScreen(QWidget *window);

// Fills a file list with the names of the files in `folder` that match `pattern` ("*.gpx"),
// regardless of case, sorted by name.
void FillFileList(QListWidget *list, const QString &folder, const QString &pattern);

// Puts a text on the clipboard in place of what it held.
void SetClipboardText(const QString &text);

// Runs `follow` with the row whenever the current row of the list becomes selected, however it
// got there (a click, the arrows, Home, End, the page keys, Space, the program), and when the
// current row is clicked again; and `cleared`, when given, whenever the list is left with no
// row selected (a refill, a deselection). The focus cursor that a list puts on a row when it
// takes the focus selects nothing and is not followed; the first key pressed after it selects
// as every later key does, even when it moves nowhere (Home on the first row).
void FollowSelectedRow(QListWidget *list, const std::function<void(int row)> &follow,
                       const std::function<void()> &cleared = {});

} // namespace velmora
