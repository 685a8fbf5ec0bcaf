#pragma once
// Helpers of the chart window's model and window tests.

#include "core/CoreFolders.h"
#include "mainwindow/ChartWindowModel.h"
#include "platform/Folders.h"
#include "records/ProgramState.h"
#include "records/RouteModel.h"
#include "records/StartupValues.h"
#include "tides/HarmonicConstants.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QTemporaryDir>

namespace velmora::test {

// The records every chart window case starts from: all shared state as at program start, no
// hooks filled.
inline void ResetChartWindowRecords()
{
    State() = ProgramState{};
    ChartWindow() = ChartWindowState{};
    ClearRoute(RouteLegs());
    ClearCogTrack(CogTrack());
    SingleLeg() = RouteLeg{};
    ChartWindowServices() = ChartWindowHooks{};
}

// Harmonic-constants records of ports due north of a position, `miles` away each, in that order
// (a minute of latitude is a mile on a meridian).
inline QByteArray PortsNorthOf(float lat, float lon, const QList<float> &miles)
{
    QByteArray bytes;
    for (const float m : miles) {
        HarmonicConstantsRecord port;
        port.Latitude = float(lat + m / 60.0);
        port.Longitude = lon;
        bytes += port.ToBytes();
    }
    return bytes;
}

#ifdef VELMORA_BUNDLE_DIR
// A home with the bundled sample area and the folders the disclaimer window makes, the program's
// records reset to it; false when the area could not be copied.
inline bool SeedSampleHome(const QTemporaryDir &home, Folders &folders)
{
    folders = {home.filePath(QStringLiteral("program")), home.filePath(QStringLiteral("config")),
               home.filePath(QStringLiteral("pictures"))};
    if (!SeedProgramFolder(folders.programFolder, QStringLiteral(VELMORA_BUNDLE_DIR)))
        return false;
    QDir().mkpath(folders.appDataFolder);
    MakeDataFolder(folders.appDataFolder);
    MakeRoutesFolder(folders.programFolder);
    MakeWaypointsFolder(folders.programFolder);
    QDir().mkpath(folders.programFolder + QStringLiteral("/VelmoraFiles/My Dive Sites"));
    QDir().mkpath(folders.picturesFolder);
    ResetChartWindowRecords();
    State().AppDataFolder = folders.appDataFolder;
    Startup().DataFolder = folders.programFolder;
    return true;
}
#endif

} // namespace velmora::test
