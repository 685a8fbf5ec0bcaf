/*
 * Checks that the folder makers build the user's folder tree under two base paths, that a second
 * run over the finished tree succeeds and leaves it in place, and that a missing parent or an
 * empty base path creates nothing at all.
 */
#include "core/CoreFolders.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velmora;

namespace {
// Runs every maker once; only the data folder goes under the first base, and all the others go
// under the second.
void makeAll(const QString &appData, const QString &data)
{
    MakeDataFolder(appData);
    MakeRoutesFolder(data);
    MakeWaypointsFolder(data);
    MakeTracksFolder(data);
    MakeGoogleEarthFolder(data);
    MakeGribFolder(data);
}
} // namespace

TEST(CoreFolders, MakesTheUserFolderTreeAndRunsTwiceQuietly)
{
    QTemporaryDir appData, data;
    makeAll(appData.path(), data.path());
    // The second run meets folders that already exist and must pass over them without harm.
    makeAll(appData.path(), data.path());
    EXPECT_TRUE(QDir(appData.path()).exists(QStringLiteral("VelmoraFiles")));
    for (const char *sub : {"VelmoraFiles/Routes", "VelmoraFiles/Waypoints", "VelmoraFiles/Tracks",
                            "VelmoraFiles/Google Earth", "Grib Data"})
        EXPECT_TRUE(QDir(data.path()).exists(QString::fromLatin1(sub))) << sub;
}

TEST(CoreFolders, AMissingParentOrEmptyBaseMakesNothing)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("not/there"));
    makeAll(missing, missing);
    EXPECT_FALSE(QDir(missing).exists());
    // An empty base path must not resolve to the file-system root, so the test looks for the
    // folder there.
    makeAll(QString(), QString()); // never at the file-system root
    EXPECT_FALSE(QDir(QStringLiteral("/VelmoraFiles")).exists());
}
