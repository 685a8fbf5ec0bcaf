#pragma once
// Controls the waypoint and route windows build alike: boxes named by their control names (the
// named buttons, labels and lists are the stream windows' own), the key filters of their text
// boxes, and the selected row of a list.

#include "platform/FileDialogs.h"
#include "platform/KeyFilter.h"
#include "streams/StreamWidgets.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace velmora {

// A text box that takes at most `maxLength` characters (0: no limit of its own).
QLineEdit *NamedLineEdit(QWidget *parent, const QString &name, int maxLength = 0);
// An option button named by its control name.
QRadioButton *NamedOption(QWidget *parent, const QString &name, const QString &caption);
// The button with a tooltip, as the picture buttons show their use.
QPushButton *Tipped(QPushButton *button, const QString &toolTip);

// The file chosen in a dialog, or nothing when it was cancelled or left without a name.
std::optional<QString> ChosenFile(const std::optional<QString> &answer);
// True when no file is at the path yet, or the user agrees to replace it.
bool OverwriteAllowed(const QString &path);
// The failure of a write: "An error occurred nothing was saved " and why.
void ShowNothingSaved(const QString &reason);
// Asks for a file, then writes the document there as GPX after asking before replacing one; a
// failed write is reported and the file left as it was.
void SaveGpxAs(QWidget *parent, const SaveFileRequest &request, const QByteArray &document);
// Shows a file in the desktop's program for it; a missing file, or no program, is reported as
// "Nothing opened, there was an error: " and why.
void ShowFileInEditor(const QString &path);

// Deletes the file at `path`, only ever a file and never a folder a dialog may hand back. A
// failure is shown as "The <what> <path> could not be deleted: " and why; false then.
bool DeleteFileOrSay(const QString &path, const QString &what);

// The row selected in a list; -1 when none is.
int SelectedRow(const QListWidget *list);
// Selects a row (none for -1 or a row beyond the list) and makes it the current one.
void SelectRow(QListWidget *list, int row);

// A position box: digits, "." and the two hemisphere letters ("NS" or "EW"), small letters
// turned to capitals; every other character dropped, with a beep where `beep`.
void FilterPositionKeys(QLineEdit *box, const QString &letters, bool beep);
// Drops the characters given, silently.
void DropKeys(QWidget *box, const QString &characters);
// Drops every typed character, silently.
void DropAllKeys(QWidget *box);

} // namespace velmora
