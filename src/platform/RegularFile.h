#pragma once
// Opening a file the user names, for reading on the window's thread. QFile::open of a named pipe
// waits until something opens it for writing, and a device may never answer: either would freeze
// the window. So the file is opened without waiting and kept only when it is a regular file; a
// look at the path before opening would leave a moment in which a pipe could be put in its place.

#include <QString>

class QFile;

namespace velmora {

// The reason given for a path that names a pipe, a device, a socket or a folder.
QString NotAFileText(); // "it is not a file"

// Opens `file` (its name set) read-only. False, with `error` (if given) the system's reason or
// NotAFileText(), when it cannot be opened or is not a regular file; nothing is left open then.
bool OpenRegularFile(QFile &file, QString *error = nullptr);

} // namespace velmora
