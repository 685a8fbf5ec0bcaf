#pragma once
// The user's own dive-site store: its folders and its database.

#include <QString>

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

} // namespace velmora
