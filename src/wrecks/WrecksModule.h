#pragma once
// The user's own dive-site store: its folders, its database "My Sites.mdb" and the folder and
// file names made from a site's name.
//
// The database is SQLite with the table Sites (ID, Name, Latitude, Longitude, Depth, Seabed,
// Notes, Additional Notes, Observations, Location Details, Dive Profiles); ID is the
// auto-increment key the editor saves and deletes by. Every user of the file opens it with
// OpenSitesDatabase, which gives any file found there that shape without losing a row: a Jet
// file is converted by the database layer, and a Sites table without its key (a converted Jet
// table, a file of another program) is rebuilt; a file without Sites gets an empty one.

#include "platform/Database.h"

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

// Failures the wreck and dive-site code passes over are logged here.
Q_DECLARE_LOGGING_CATEGORY(lcWrecks)

namespace velmora {

// <DataFolder>/VelmoraFiles/My Dive Sites, errors ignored.
void EnsureMyDiveSitesFolder(const QString &dataFolder);
// <PicturesFolder>/Dive Sites, errors ignored.
void EnsureDiveSitesFolder(const QString &picturesFolder);

// Creates the user database at `path` with its one table: "Sites" for kind "D", "UserWrecks"
// for kind "W". The file is SQLite; its text columns compare without regard to case, as the
// code that reads it expects. Nothing is reported: a failure leaves the database missing or
// without its table, and an existing file is never replaced. True when the table exists after.
bool CreateUserDatabase(const QString &path, const QString &kind);

// Creates the table of the kind in an open database, touching nothing else.
bool CreateUserTable(const QSqlDatabase &db, const QString &kind);

// Opens "My Sites.mdb" for reading and writing with a Sites table of the shape above; the
// failure number and description are in the result when it cannot be opened or repaired, or is
// refused for a view named Sites.
// A Sites table is rebuilt in one transaction keeping every row in its order, its ID (a missing,
// duplicate or unusable ID gets a new one after the highest), every column, and columns the
// shape does not name; new rows are numbered after the highest ID. `notes`, when given, receives
// what was changed or could not be ("the table Sites had no column Latitude, ...").
Database OpenSitesDatabase(const QString &path, QStringList *notes = nullptr);

// The one path component a site's name gives for its picture folder and Google Earth file:
// the trimmed name without path separators and control characters, and without leading dots.
// Empty when nothing is left.
QString SiteFileComponent(const QString &siteName);

// The picture folder of a site, <PicturesFolder>/Dive Sites/<component>; the Dive Sites folder
// itself for a name that leaves no component.
QString SitePictureFolder(const QString &picturesFolder, const QString &siteName);

// Makes the site's picture folder and tells the user where it is ("Folder is in : "); a blank
// name does nothing. A name that leaves no component, or a folder that cannot be made, is
// reported instead.
void CreateSiteFolder(const QString &picturesFolder, const QString &siteName);

} // namespace velmora
