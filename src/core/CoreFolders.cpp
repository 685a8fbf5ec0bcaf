#include "core/CoreFolders.h"

#include <QDir>

namespace velmora {

namespace {
// One level at a time, never with its parents: the base folder is the start's to make, so when it
// is missing (a stick taken out) the creation fails quietly instead of building a new tree there.
// An empty base is refused so nothing is ever made at the file-system root.
void makeFolder(const QString &base, const QString &relative)
{
    if (base.isEmpty())
        return;
    QDir().mkdir(base + u'/' + relative);
}

void makeUserFilesSubfolder(const QString &dataFolder, const QString &name)
{
    makeFolder(dataFolder, QStringLiteral("VelmoraFiles"));
    makeFolder(dataFolder, QStringLiteral("VelmoraFiles/") + name);
}
} // namespace

void MakeDataFolder(const QString &appDataFolder) { makeFolder(appDataFolder, QStringLiteral("VelmoraFiles")); }
void MakeRoutesFolder(const QString &dataFolder) { makeUserFilesSubfolder(dataFolder, QStringLiteral("Routes")); }
void MakeWaypointsFolder(const QString &dataFolder) { makeUserFilesSubfolder(dataFolder, QStringLiteral("Waypoints")); }
void MakeTracksFolder(const QString &dataFolder) { makeUserFilesSubfolder(dataFolder, QStringLiteral("Tracks")); }
void MakeGoogleEarthFolder(const QString &dataFolder) { makeUserFilesSubfolder(dataFolder, QStringLiteral("Google Earth")); }
void MakeGribFolder(const QString &dataFolder) { makeFolder(dataFolder, QStringLiteral("Grib Data")); }

} // namespace velmora
