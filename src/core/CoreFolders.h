#pragma once
// The user-file folders made at every start. Each creation ignores every error (the folder
// exists, rights are missing, the parent is missing) and reports nothing, so running the
// start-up twice creates nothing new and says nothing.

#include <QString>

namespace velmora {

void MakeDataFolder(const QString &appDataFolder);     // <AppDataFolder>/VelmoraFiles
void MakeRoutesFolder(const QString &dataFolder);      // <DataFolder>/VelmoraFiles/Routes
void MakeWaypointsFolder(const QString &dataFolder);   // <DataFolder>/VelmoraFiles/Waypoints
void MakeTracksFolder(const QString &dataFolder);      // <DataFolder>/VelmoraFiles/Tracks
void MakeGoogleEarthFolder(const QString &dataFolder); // <DataFolder>/VelmoraFiles/Google Earth
void MakeGribFolder(const QString &dataFolder);        // <DataFolder>/Grib Data

} // namespace velmora
