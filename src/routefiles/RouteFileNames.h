#pragma once
// File names as the route and waypoint windows make them.

#include <QString>

namespace velmora {

// A file name cut before its first "." (the whole name when it holds none).
QString CutAtFirstDot(const QString &fileName);

// The part of a path after its last "/" (the whole text when it holds none).
QString GetFileNameFromPath(const QString &path);

// A path chosen in a save or open dialog with its file name cut before its first "." and
// ".gpx" appended; the folder part stays whole ("Boat.files/Passage.old.gpx" gives
// "Boat.files/Passage.gpx").
QString GpxPathFromChosen(const QString &chosenPath);

// True when a name typed by the user can only name a file in the folder it is put in: no
// path separator, not "." or "..", no control character.
bool IsBareFileName(const QString &name);

} // namespace velmora
