#pragma once
// File names as the route and waypoint windows make them.

#include <QString>
#include <QStringView>

namespace velmora {

// The extensions of the files these windows write, without their dot.
inline constexpr QStringView kGpxExtension = u"gpx";
inline constexpr QStringView kKmlExtension = u"kml";

// A file name cut before its first "." (the whole name when it holds none).
QString CutAtFirstDot(const QString &fileName);

// The part of a path after its last "/" (the whole text when it holds none).
QString GetFileNameFromPath(const QString &path);

// A path made into a file of one kind (`extension` without its dot, "gpx"): a file name whose
// own suffix is that extension, in any case, stays as it is ("Trip.GPX", "my.solent.gpx"),
// another suffix is replaced ("route.txt" gives "route.gpx"), a name without one gets it. Only
// the file name is looked at, never the folders above it ("Boat.files/plan" gives
// "Boat.files/plan.gpx"), so the file the user picked is the file used.
QString PathWithExtension(const QString &path, const QString &extension);

// A path chosen in a save or open dialog as a GPX file: PathWithExtension(path, "gpx").
QString GpxPathFromChosen(const QString &chosenPath);

// True when a name typed by the user can only name a file in the folder it is put in: not
// empty or blank, no path separator, not "." or "..", one line of printable text
// (HasControlCharacter).
bool IsBareFileName(const QString &name);

} // namespace velmora
