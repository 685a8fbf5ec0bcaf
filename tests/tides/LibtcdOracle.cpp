/*
 * Reads the speed, equilibrium argument and node factor of named constituents for one year from
 * the first libtcd tide database in /usr/share/xtide. It opens the database, walks its
 * constituents once, and keeps each one whose name is in the wanted list. It then closes the
 * database and fails if any wanted name was not found.
 */
#include "LibtcdOracle.h"

#include <QDir>
#include <tcd.h>

namespace velmora::test {

std::optional<std::map<std::string, TcdConstituent>> TcdConstituents(int year, const std::vector<std::string> &names,
                                                                     QString *error)
{
    const QDir folder(QStringLiteral("/usr/share/xtide"));
    // Sorting by name means the same database is picked on every run when several are installed;
    // only the first one is opened.
    const QStringList databases = folder.entryList({QStringLiteral("*.tcd")}, QDir::Files, QDir::Name);
    if (databases.isEmpty()) {
        *error = QStringLiteral("no tide database in /usr/share/xtide (Debian: xtide-data)");
        return std::nullopt;
    }
    QByteArray path = folder.filePath(databases.front()).toLocal8Bit();
    if (!open_tide_db(path.data())) {
        *error = QStringLiteral("libtcd cannot open ") + QString::fromLocal8Bit(path);
        return std::nullopt;
    }
    const DB_HEADER_PUBLIC header = get_tide_db_header();
    std::map<std::string, TcdConstituent> found;
    // The year index given to get_equilibrium and get_node_factor counts from start_year. For a
    // year outside the database's span, found stays empty, so the check below reports the first
    // wanted name as missing.
    if (year >= header.start_year && year < header.start_year + int(header.number_of_years)) {
        for (NV_U_INT32 i = 0; i < header.constituents; ++i) {
            const std::string name = get_constituent(NV_INT32(i));
            for (const std::string &wanted : names) {
                if (wanted == name)
                    found[name] = {get_speed(NV_INT32(i)), get_equilibrium(NV_INT32(i), year - header.start_year),
                                   get_node_factor(NV_INT32(i), year - header.start_year)};
            }
        }
    }
    // The database is closed before the name check, so the success path and the missing-name
    // failure both release it.
    close_tide_db();
    // An empty names list passes this check and returns an empty map.
    for (const std::string &wanted : names) {
        if (!found.count(wanted)) {
            *error = QStringLiteral("libtcd has no %1 for %2").arg(QString::fromStdString(wanted)).arg(year);
            return std::nullopt;
        }
    }
    return found;
}

} // namespace velmora::test
