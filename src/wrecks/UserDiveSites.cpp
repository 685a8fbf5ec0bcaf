/*
 * Reads the user's dive sites from the Sites table, in rowid order, into a list whose entry 0 is
 * blank. It returns the problems met, one text per kind. Each row's latitude and longitude go
 * through PositionValue. A row missing either is skipped. A value that is there but is not a
 * number within range is also counted, and reported once for all such rows. LoadUserSites fills
 * the shared list that UserSites returns and shows any problems joined by "; ".
 */
#include "wrecks/UserDiveSites.h"

#include "platform/Messages.h"
#include "records/StartupValues.h"
#include "wrecks/WrecksModule.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <optional>

namespace velmora {

namespace {

// A position value: nothing for a missing or blank value; `unreadable` is set for a value that
// is there but is no usable number of degrees.
std::optional<double> PositionValue(const QVariant &v, double limit, bool &unreadable)
{
    // A blank text counts as missing, so a site saved with blank position boxes is skipped without
    // being counted as unreadable.
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return std::nullopt;
    const std::optional<double> degrees = NumericValue(v);
    // The limit is 90 for latitude and 180 for longitude. For example, 95.0 in latitude, NaN,
    // infinity or text that is not a number all set `unreadable`.
    if (!degrees || !std::isfinite(*degrees) || std::abs(*degrees) > limit) {
        unreadable = true;
        return std::nullopt;
    }
    return degrees;
}

} // namespace

QString UserSitesDatabasePath(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/VelmoraFiles/My Dive Sites/My Sites.mdb");
}

QList<UserSiteRecord> &UserSites()
{
    // The list is created on the first call, holding only the blank entry 0.
    static QList<UserSiteRecord> sites{UserSiteRecord{}};
    return sites;
}

QStringList ReadUserSites(const QString &path, QList<UserSiteRecord> &sites)
{
    // The list is reset first, so every early return leaves only the blank entry.
    sites = {UserSiteRecord{}};
    QStringList problems;
    const Database db = OpenSitesDatabase(path, &problems);
    if (!db.isOpen())
        return {db.errorDescription()};

    QSqlQuery query(db.connection());
    query.setForwardOnly(true);
    // Ordering by rowid gives the table order that UserSites promises for indexes 1 onward.
    if (!query.exec(QStringLiteral("SELECT * FROM Sites ORDER BY rowid")))
        return problems << db.failure(query.lastError()).description;
    const QSqlRecord record = query.record();
    // QSqlRecord::indexOf matches names without regard to case, so "iD" finds a column named ID.
    const int id = record.indexOf(QStringLiteral("iD"));
    const int name = record.indexOf(QStringLiteral("name"));
    const int latitude = record.indexOf(QStringLiteral("latitude"));
    const int longitude = record.indexOf(QStringLiteral("longitude"));
    // Every missing column is reported. Only a missing position column stops the load; a missing
    // ID gives 0 and a missing name gives a blank name.
    for (const auto &[index, column] : {std::pair{latitude, "Latitude"}, std::pair{longitude, "Longitude"},
                                        std::pair{name, "Name"}, std::pair{id, "ID"}}) {
        if (index < 0)
            problems << QStringLiteral("the table Sites has no column %1").arg(QLatin1String(column));
    }
    if (latitude < 0 || longitude < 0)
        return problems;

    int unreadable = 0;
    while (query.next()) {
        bool bad = false;
        // `bad` is shared by both values, so a row with two unreadable values is counted once.
        const std::optional<double> lat = PositionValue(query.value(latitude), 90, bad);
        const std::optional<double> lon = PositionValue(query.value(longitude), 180, bad);
        if (bad)
            ++unreadable;
        if (!lat || !lon)
            continue;
        UserSiteRecord site;
        site.latitude = float(*lat);
        site.longitude = float(*lon);
        site.identifier = id < 0 ? 0 : query.value(id).toInt();
        const QString text = name < 0 ? QString() : query.value(name).toString();
        // "Wreck" is padded with blanks to 50 characters, and a 60-character name is cut to its
        // first 50.
        site.name = text.left(UserSiteRecord::kNameLength).leftJustified(UserSiteRecord::kNameLength, u' ');
        sites.append(site);
    }
    // next() returns false both at the end and on an error, so lastError tells which one stopped
    // the loop.
    if (query.lastError().isValid()) {
        // A file refused midway gives no site: what was read of it is not trusted.
        const DatabaseError error = db.failure(query.lastError());
        // After a refusal, the sites read so far are dropped and the list goes back to the blank
        // entry only.
        if (error.number == kDatabaseRefused) {
            sites = {UserSiteRecord{}};
            return problems << error.description;
        }
        problems << error.description;
    }
    // For example, three such rows give the single message "3 site(s) not drawn: …".
    if (unreadable > 0)
        problems << QStringLiteral("%1 site(s) not drawn: their position is not a position in degrees").arg(unreadable);
    return problems;
}

void LoadUserSites()
{
    // The shared list is replaced in place, so holders of the reference from UserSites see the new
    // sites.
    const QStringList problems = ReadUserSites(UserSitesDatabasePath(Startup().DataFolder), UserSites());
    if (!problems.isEmpty())
        Messages::Show(QStringLiteral("Load User Sites Error : - ") + problems.join(QStringLiteral("; ")));
}

} // namespace velmora
