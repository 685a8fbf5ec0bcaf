#include "wind/PolarDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace velmora {

namespace {

bool Fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

std::optional<QString> ListedTable(const Database &database, const QString &name)
{
    const QStringList tables = database.tables();
    if (tables.contains(name))
        return name;
    for (const QString &table : tables) {
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    return std::nullopt;
}

int PolarSetUpRecordset::column(const QString &columnName) const
{
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].compare(columnName, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

std::optional<QVariant> PolarSetUpRecordset::cell(int row, const QString &columnName) const
{
    const int c = column(columnName);
    if (row < 0 || row >= rows.size() || c < 0 || c >= rows[row].size())
        return std::nullopt;
    return rows[row][c];
}

PolarStore &Polars()
{
    static PolarStore store;
    return store;
}

QString PolarDatabasePath(const QString &programFolder) { return programFolder + QStringLiteral("/Polars.mdb"); }

bool ReadPolarTable(const Database &database, const QString &table, PolarSetUpRecordset &out, QString *error)
{
    const std::optional<QString> listed = ListedTable(database, table);
    if (!listed)
        return Fail(error, QStringLiteral("The database has no table \"%1\".").arg(table));
    PolarSetUpRecordset read;
    {
        QSqlQuery query(database.connection());
        query.setForwardOnly(true);
        // Jet copies and our own files keep their rows in rowid order, the order they were stored.
        if (!query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QuoteIdentifier(*listed))) &&
            !query.exec(QStringLiteral("SELECT * FROM %1").arg(QuoteIdentifier(*listed))))
            return Fail(error, DatabaseError::fromSql(query.lastError()).message());
        const QSqlRecord record = query.record();
        for (int c = 0; c < record.count(); ++c)
            read.columns.append(record.fieldName(c));
        while (query.next()) {
            QList<QVariant> row;
            row.reserve(record.count());
            for (int c = 0; c < record.count(); ++c)
                row.append(query.value(c));
            read.rows.append(row);
        }
        if (query.lastError().isValid())
            return Fail(error, DatabaseError::fromSql(query.lastError()).message());
    }
    read.name = *listed;
    out = std::move(read);
    return true;
}

bool OpenPolarDatabase(PolarStore &store, const QString &path, QString *error)
{
    store.recordset.close();
    store.setUps.clear();
    store.database.close();
    store.database = Database::open(path, Database::OpenMode::ReadWrite);
    if (!store.database.isOpen())
        return Fail(error, store.database.error().message());
    PolarSetUpRecordset setUps;
    if (!ReadPolarTable(store.database, QStringLiteral("SetUps"), setUps, error))
        return false;
    for (int r = 0; r < setUps.rowCount(); ++r) {
        const QVariant name = setUps.cell(r, QStringLiteral("SetUp")).value_or(QVariant());
        store.setUps.append(name.isNull() ? QString() : name.toString());
    }
    return true;
}

bool OpenPolarSetUp(PolarStore &store, const QString &setUpName, QString *error)
{
    store.recordset.close();
    if (!store.database.isOpen())
        return Fail(error, QStringLiteral("The polar database is not open."));
    PolarSetUpRecordset table;
    if (!ReadPolarTable(store.database, setUpName, table, error))
        return false;
    // The set-up keeps the name it has in SetUps.
    table.name = setUpName;
    store.recordset = std::move(table);
    return true;
}

} // namespace velmora
