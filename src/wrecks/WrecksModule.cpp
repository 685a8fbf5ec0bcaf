#include "wrecks/WrecksModule.h"

#include "platform/Database.h"

#include <QDir>
#include <QSqlQuery>
#include <QStringList>

namespace velmora {

namespace {

void makeFolder(const QString &base, const QString &relative)
{
    if (!base.isEmpty())
        QDir().mkdir(base + u'/' + relative);
}

struct UserColumn {
    const char *name;
    const char *type; // declared SQLite type; text sizes kept for readers of the schema
};

// The key carries the name the code that edits the table relies on.
constexpr const char *kIdColumn = "\"ID\" INTEGER CONSTRAINT \"PrimaryKey\" PRIMARY KEY AUTOINCREMENT NOT NULL";

constexpr UserColumn kSitesColumns[] = {
    {"Name", "VARCHAR(50) COLLATE NOCASE"},  {"Latitude", "DOUBLE"},
    {"Longitude", "DOUBLE"},                 {"Depth", "VARCHAR(15) COLLATE NOCASE"},
    {"Seabed", "VARCHAR(25) COLLATE NOCASE"}, {"Notes", "TEXT COLLATE NOCASE"},
    {"Additional Notes", "TEXT COLLATE NOCASE"}, {"Observations", "TEXT COLLATE NOCASE"},
    {"Location Details", "TEXT COLLATE NOCASE"}, {"Dive Profiles", "TEXT COLLATE NOCASE"},
};

constexpr UserColumn kUserWrecksColumns[] = {
    {"Name", "VARCHAR(50) COLLATE NOCASE"},        {"Latitude", "DOUBLE"},
    {"Longitude", "DOUBLE"},                       {"Seabed", "VARCHAR(25) COLLATE NOCASE"},
    {"Depth", "VARCHAR(15) COLLATE NOCASE"},       {"Height", "VARCHAR(15) COLLATE NOCASE"},
    {"VesselType", "VARCHAR(50) COLLATE NOCASE"},  {"Cargo", "VARCHAR(250) COLLATE NOCASE"},
    {"Dimensions", "VARCHAR(50) COLLATE NOCASE"},  {"Tonnage", "VARCHAR(10) COLLATE NOCASE"},
    {"YearOfLoss", "VARCHAR(15) COLLATE NOCASE"},  {"WreckState", "VARCHAR(100) COLLATE NOCASE"},
    {"HistoricalData", "TEXT COLLATE NOCASE"},     {"Notes", "TEXT COLLATE NOCASE"},
    {"Observations", "TEXT COLLATE NOCASE"},
};

template <size_t N>
QString createStatement(const QString &table, const UserColumn (&columns)[N])
{
    QStringList parts{QString::fromLatin1(kIdColumn)};
    for (const UserColumn &c : columns)
        parts << QuoteIdentifier(QString::fromLatin1(c.name)) + u' ' + QString::fromLatin1(c.type);
    return QStringLiteral("CREATE TABLE ") + QuoteIdentifier(table) + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) +
           u')';
}

} // namespace

void EnsureMyDiveSitesFolder(const QString &dataFolder)
{
    makeFolder(dataFolder, QStringLiteral("VelmoraFiles"));
    makeFolder(dataFolder, QStringLiteral("VelmoraFiles/My Dive Sites"));
}

void EnsureDiveSitesFolder(const QString &picturesFolder) { makeFolder(picturesFolder, QStringLiteral("Dive Sites")); }

bool CreateUserDatabase(const QString &path, const QString &kind)
{
    QString table;
    QString statement;
    if (kind == QStringLiteral("D")) {
        table = QStringLiteral("Sites");
        statement = createStatement(table, kSitesColumns);
    } else if (kind == QStringLiteral("W")) {
        table = QStringLiteral("UserWrecks");
        statement = createStatement(table, kUserWrecksColumns);
    } else {
        return false;
    }
    Database db = Database::create(path);
    if (!db.isOpen())
        return false;
    bool ok;
    {
        QSqlQuery query(db.connection());
        ok = query.exec(statement);
    }
    return ok;
}

} // namespace velmora
