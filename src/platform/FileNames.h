#pragma once
// File names that come from the configuration record or the settings store. Such a name says
// which file of a known folder to use ("UK.hc" in "TS", a sea area in "Charts"); it must never
// reach another folder, however it was written into the record.

#include <QString>
#include <QStringView>

namespace velmora {

// The failure a reader shows for a name that is not a plain file name, in the form every
// reader's failure takes: "52 = Bad file name or number".
inline constexpr int kBadFileNameNumber = 52;
QString BadFileNameDescription(); // "Bad file name or number"
QString BadFileNameText();        // "52 = Bad file name or number"

// True when a name can become a file name in its folder: not empty, no folder separators ("/"
// or "\", as files written on Windows may hold), no NUL, not "." or "..".
bool IsPlainFileName(const QString &name);

// True when the text holds a character that has no place in a name the user types: a control
// character (C0, DEL or C1, the tab and NEL among them) or a line or paragraph separator. A
// name is one line of printable text.
bool HasControlCharacter(QStringView text);

// The file name without a trailing "." and `extension` (given without its dot), matched without
// regard to case: NameWithoutExtension("my.solent.GPX", u"gpx") gives "my.solent". Any other
// name is returned whole, so the dots inside a name stay where the user put them.
QString NameWithoutExtension(const QString &fileName, QStringView extension);

// The file of that name in the folder, the name matched without regard to case as the
// program's files have always been found; <folder>/<fileName> when there is none.
QString FileInFolder(const QString &folder, const QString &fileName);

} // namespace velmora
