#include "wrecks/WrecksModule.h"

#include "platform/FileNames.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <limits>
#include <optional>

Q_LOGGING_CATEGORY(lcWrecks, "velmora.wrecks")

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

const QString kSites = QStringLiteral("Sites");

template <size_t N>
QString createStatement(const QString &table, const UserColumn (&columns)[N], const QStringList &extra = {})
{
    QStringList parts{QString::fromLatin1(kIdColumn)};
    for (const UserColumn &c : columns)
        parts << QuoteIdentifier(QString::fromLatin1(c.name)) + u' ' + QString::fromLatin1(c.type);
    parts << extra;
    return QStringLiteral("CREATE TABLE ") + QuoteIdentifier(table) + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) +
           u')';
}

// The name the table has in the file (names compare without regard to case); empty when none.
QString TableName(const Database &db, const QString &table)
{
    for (const QString &name : db.tables()) {
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return name;
    }
    return {};
}

struct OldColumn {
    QString name;
    QString declaredType;
};

// The columns of a table with their declared types, in order; none when they cannot all be read,
// since a rebuild from part of them would drop the others' values.
std::optional<QList<OldColumn>> ColumnsOf(const QSqlDatabase &db, const QString &table, DatabaseError &error)
{
    QList<OldColumn> columns;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QuoteIdentifier(table)))) {
        while (query.next())
            columns.append({query.value(1).toString(), query.value(2).toString()});
    }
    if (query.lastError().isValid()) {
        error = DatabaseError::fromSql(query.lastError());
        return std::nullopt;
    }
    return columns;
}

// Whether Sites has the auto-increment ID key the editor relies on.
bool HasSitesKey(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"));
    query.addBindValue(table);
    if (!query.exec() || !query.next())
        return false;
    const QString sql = query.value(0).toString();
    if (!sql.contains(QStringLiteral("AUTOINCREMENT"), Qt::CaseInsensitive))
        return false;
    QSqlQuery info(db);
    if (!info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QuoteIdentifier(table))))
        return false;
    while (info.next()) {
        if (info.value(1).toString().compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0)
            return info.value(5).toInt() == 1 && info.value(2).toString().compare(QStringLiteral("INTEGER"),
                                                                                    Qt::CaseInsensitive) == 0;
    }
    return false;
}

// Rebuilds a Sites table without its key into the shape of the new database, keeping every row
// (in rowid order), its ID where it can, every column of the shape and every other column.
bool RebuildSitesTable(const QSqlDatabase &db, const QString &table, DatabaseError &error, QStringList &added)
{
    const std::optional<QList<OldColumn>> columns = ColumnsOf(db, table, error);
    if (!columns)
        return false;
    const QList<OldColumn> &old = *columns;
    QHash<QString, QString> oldByName; // lower-case name -> name in the old table
    for (const OldColumn &c : old)
        oldByName.insert(c.name.toLower(), c.name);

    // Columns of the shape first, then the old table's own others.
    QStringList newColumns;
    QStringList sourceColumns; // the old column for each new one, or empty
    for (const UserColumn &c : kSitesColumns) {
        newColumns << QString::fromLatin1(c.name);
        sourceColumns << oldByName.value(QString::fromLatin1(c.name).toLower());
        if (sourceColumns.last().isEmpty())
            added << newColumns.last();
    }
    QSet<QString> known{QStringLiteral("id")};
    for (const UserColumn &c : kSitesColumns)
        known.insert(QString::fromLatin1(c.name).toLower());
    QStringList extraDefinitions;
    for (const OldColumn &c : old) {
        if (known.contains(c.name.toLower()))
            continue;
        known.insert(c.name.toLower());
        extraDefinitions << (QuoteIdentifier(c.name) + u' ' + c.declaredType).trimmed();
        newColumns << c.name;
        sourceColumns << c.name;
    }
    const QString oldId = oldByName.value(QStringLiteral("id"));

    const auto fail = [&](const QSqlQuery &query) {
        error = DatabaseError::fromSql(query.lastError());
        if (!error.isError())
            error = {1, QStringLiteral("The table Sites could not be rebuilt.")};
        return false;
    };

    QSqlDatabase connection = db;
    if (!connection.transaction()) {
        error = DatabaseError::fromSql(connection.lastError());
        return false;
    }
    const bool done = [&] {
        // Read every row first, in the file's order.
        QSqlQuery read(db);
        QStringList selected{oldId.isEmpty() ? QStringLiteral("NULL") : QuoteIdentifier(oldId)};
        for (const QString &source : sourceColumns)
            selected << (source.isEmpty() ? QStringLiteral("NULL") : QuoteIdentifier(source));
        if (!read.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                           .arg(selected.join(QStringLiteral(", ")), QuoteIdentifier(table))))
            return fail(read);
        QList<QVariantList> rows;
        while (read.next()) {
            QVariantList row;
            for (int i = 0; i < selected.size(); ++i)
                row << read.value(i);
            rows << row;
        }
        // Rows past a damaged page: rebuilding now would drop them for good.
        if (read.lastError().isValid())
            return fail(read);
        read.finish();

        // An ID stays when it is a whole number above 0, within the whole numbers the editor and
        // the chart hold a site's ID in, that no earlier row took; the others are numbered after
        // the highest ID kept.
        QSet<qint64> taken;
        qint64 highest = 0;
        QList<std::optional<qint64>> ids;
        for (const QVariantList &row : rows) {
            bool ok = false;
            const double value = row.first().toDouble(&ok);
            const bool inRange = ok && value >= 1 && value <= double(std::numeric_limits<int>::max());
            const qint64 id = inRange ? qint64(value) : 0;
            if (!row.first().isNull() && inRange && value == double(id) && !taken.contains(id)) {
                taken.insert(id);
                highest = std::max(highest, id);
                ids << id;
            } else {
                ids << std::nullopt;
            }
        }

        QSqlQuery change(db);
        const QString kept = QStringLiteral("Sites before rebuild");
        if (!change.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QuoteIdentifier(table), QuoteIdentifier(kept))))
            return fail(change);
        if (!change.exec(createStatement(kSites, kSitesColumns, extraDefinitions)))
            return fail(change);
        QStringList quoted{QStringLiteral("\"ID\"")};
        for (const QString &c : newColumns)
            quoted << QuoteIdentifier(c);
        const QStringList marks(quoted.size(), QStringLiteral("?"));
        if (!change.prepare(QStringLiteral("INSERT INTO \"Sites\" (%1) VALUES (%2)")
                                .arg(quoted.join(QStringLiteral(", ")), marks.join(u','))))
            return fail(change);
        for (qsizetype r = 0; r < rows.size(); ++r) {
            change.addBindValue(ids[r] ? *ids[r] : ++highest);
            for (qsizetype i = 1; i < rows[r].size(); ++i)
                change.addBindValue(rows[r][i]);
            if (!change.exec())
                return fail(change);
        }
        if (!change.exec(QStringLiteral("DROP TABLE %1").arg(QuoteIdentifier(kept))))
            return fail(change);
        return true;
    }();
    if (!done) {
        connection.rollback();
        return false;
    }
    if (!connection.commit()) {
        error = DatabaseError::fromSql(connection.lastError());
        connection.rollback();
        return false;
    }
    return true;
}

// Control characters, line and paragraph separators and path separators (either system's)
// cannot be part of a file name.
bool FileNameCharacter(QChar c)
{
    return c != u'/' && c != u'\\' && !HasControlCharacter(QStringView(&c, 1));
}

} // namespace

void EnsureMyDiveSitesFolder(const QString &dataFolder)
{
    makeFolder(dataFolder, QStringLiteral("VelmoraFiles"));
    makeFolder(dataFolder, QStringLiteral("VelmoraFiles/My Dive Sites"));
}

void EnsureDiveSitesFolder(const QString &picturesFolder) { makeFolder(picturesFolder, QStringLiteral("Dive Sites")); }

bool CreateUserTable(const QSqlDatabase &db, const QString &kind)
{
    QString statement;
    if (kind == QStringLiteral("D"))
        statement = createStatement(kSites, kSitesColumns);
    else if (kind == QStringLiteral("W"))
        statement = createStatement(QStringLiteral("UserWrecks"), kUserWrecksColumns);
    else
        return false;
    QSqlQuery query(db);
    return query.exec(statement);
}

bool CreateUserDatabase(const QString &path, const QString &kind)
{
    if (kind != QStringLiteral("D") && kind != QStringLiteral("W"))
        return false;
    Database db = Database::create(path);
    if (!db.isOpen())
        return false;
    return CreateUserTable(db.connection(), kind);
}

Database OpenSitesDatabase(const QString &path, QStringList *notes)
{
    QStringList said;
    Database db = Database::open(path, Database::OpenMode::ReadWrite);
    // A view named Sites would run a query of the file's own wherever the sites are read.
    if (!db.requireTables({kSites}))
        return db;
    const QString table = TableName(db, kSites);
    if (table.isEmpty()) {
        // Nothing else of the file is touched: only the missing table is made.
        if (CreateUserTable(db.connection(), QStringLiteral("D")))
            said << QStringLiteral("the file had no table Sites; an empty one was made");
        else
            said << QStringLiteral("the file has no table Sites, and none could be made");
    } else if (!HasSitesKey(db.connection(), table)) {
        DatabaseError error;
        QStringList added;
        if (RebuildSitesTable(db.connection(), table, error, added)) {
            for (const QString &column : added)
                said << QStringLiteral("the table Sites had no column %1, which was added empty").arg(column);
        } else {
            // The file stays as it was; it is read as it is, and saving by ID may not work.
            qCWarning(lcWrecks) << "cannot rebuild the table Sites of" << path << error.message();
            said << QStringLiteral("the table Sites could not be given its ID key: ") + error.description;
        }
    }
    if (notes)
        *notes = said;
    return db;
}

QString SiteFileComponent(const QString &siteName)
{
    QString component;
    for (const QChar c : siteName.trimmed()) {
        if (FileNameCharacter(c))
            component += c;
    }
    while (component.startsWith(u'.'))
        component.remove(0, 1);
    return component.trimmed();
}

QString SitePictureFolder(const QString &picturesFolder, const QString &siteName)
{
    const QString base = picturesFolder + QStringLiteral("/Dive Sites");
    const QString component = SiteFileComponent(siteName);
    return component.isEmpty() ? base : base + u'/' + component;
}

void CreateSiteFolder(const QString &picturesFolder, const QString &siteName)
{
    const QString name = siteName.trimmed();
    if (name.isEmpty())
        return;
    const QString component = SiteFileComponent(name);
    if (component.isEmpty()) {
        Messages::Show(QStringLiteral("The site name \"%1\" cannot name a folder.").arg(name));
        return;
    }
    const QString base = picturesFolder + QStringLiteral("/Dive Sites");
    const QString folder = base + u'/' + component;
    QDir().mkpath(folder);
    // The folder must be the named one inside Dive Sites, not a place a link leads to.
    const QFileInfo made(folder);
    if (made.isDir() && !made.isSymLink() && QFileInfo(made.absolutePath()).canonicalFilePath() ==
                                                 QFileInfo(base).canonicalFilePath())
        Messages::Show(QStringLiteral("Folder is in : \r\n") + folder, QStringLiteral("Velmora"));
    else
        Messages::Show(QStringLiteral("The folder could not be made: \r\n") + folder, QStringLiteral("Velmora"));
}

} // namespace velmora
