#pragma once
// The user's dive sites that the chart draws, loaded from "My Sites.mdb".
//
// Every site with a position is kept, whatever chart is current: the dive-site painter culls
// against the chart it draws on, so a chart switched to later shows its sites too. A site without
// a position (saved with blank position boxes) is passed over quietly; the others a load cannot
// use are passed over and reported once, and the sites after them still load.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace velmora {

struct UserSiteRecord {
    static constexpr int kNameLength = 50;

    int32_t identifier = 0; // the row's ID
    QString name;           // the row's Name, cut or padded with blanks to 50 characters
    float latitude = 0;     // degrees, north positive
    float longitude = 0;    // degrees, east positive
    friend bool operator==(const UserSiteRecord &, const UserSiteRecord &) = default;
};

// <dataFolder>/VelmoraFiles/My Dive Sites/My Sites.mdb
QString UserSitesDatabasePath(const QString &dataFolder);

// Entry 0 is blank and never drawn; the sites stand at 1 to the last index in the table's order.
QList<UserSiteRecord> &UserSites();

// Reads the sites of the database at `path` into `sites` (entry 0 blank, then the sites) and
// returns what could not be loaded, one text per kind of problem; empty when all went well.
// A file without Sites gets an empty one (see OpenSitesDatabase).
QStringList ReadUserSites(const QString &path, QList<UserSiteRecord> &sites);

// Rebuilds UserSites from <DataFolder>/VelmoraFiles/My Dive Sites/My Sites.mdb. What could not
// be loaded is shown as "Load User Sites Error : - " and its description.
void LoadUserSites();

} // namespace velmora
