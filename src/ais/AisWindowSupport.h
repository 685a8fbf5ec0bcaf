#pragma once
// What the two AIS windows share: their controls placed in twips, and the printing and copying
// of a list as both do it.

#include <QRect>
#include <QString>

class QListWidget;
class QPushButton;
class QWidget;

namespace velmora {

// A control's place given in twips (left, top, width, height), in pixels of this screen.
QRect TwipRect(int left, int top, int width, int height);

// A button of the window with its control name and caption.
QPushButton *AisButton(QWidget *window, const char *name, const QString &caption, QRect geometry);

// Prints the lines of a list: six empty lines, then each line at a margin of a fifteenth of the
// page width, the line selected as it goes. False after "Printer Error" and why when the
// printer failed.
bool PrintAisList(QListWidget *list);
// Copies the lines of a list to the clipboard, each with CR LF, selecting each in turn.
void CopyAisList(QListWidget *list);

} // namespace velmora
