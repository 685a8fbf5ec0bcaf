#pragma once
// Showing a text file to the user: the desktop opens it with the program it keeps for files of
// that kind. The path goes to the desktop as a file address, never through a shell command, so
// no file name can run anything. Tests install a handler that records the paths instead.

#include <QString>
#include <functional>

namespace velmora::TextEditor {

// Opens the file; false when the desktop could not start a program for it.
bool Open(const QString &path);

// Answers every Open from now on; an empty handler restores the desktop. Returns the handler it
// replaces.
using Handler = std::function<bool(const QString &path)>;
Handler SetHandler(Handler handler);

} // namespace velmora::TextEditor
