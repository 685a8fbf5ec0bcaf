/*
 * Opens the polar database and copies its tables into memory. OpenPolarDatabase reopens the shared
 * store and fills its set-up names from SetUps. OpenPolarSetUp copies one set-up's table into the
 * store's recordset, empties each boat-speed cell whose number IsUsablePolarSpeed refuses, and
 * lists that cell in refusedCells. Both read through ReadPolarTable, which queries only a name
 * that ListedTable finds among the database's tables, and then only quoted. OpenPolarSetUp needs
 * OpenPolarDatabase to have succeeded first.
 */
#include "wind/PolarDatabase.h"

#include "wind/PolarPlot.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace velmora {

namespace {

// Sets the optional error text and returns false, so each failing path can report and return in
// one statement; a null `error` only returns false.
bool Fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

// An exact match wins. Otherwise the first listed table that matches without regard to case is
// returned, in the spelling the database lists, so two tables that differ only in case resolve to
// the first listed.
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

// Linear search; when two columns differ only in case, the first wins.
int PolarSetUpRecordset::column(const QString &columnName) const
{
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].compare(columnName, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

// Returns nothing, not a null QVariant, for a missing row or column, so callers can tell a missing
// cell from a NULL one. A row shorter than the column list yields nothing for its trailing
// columns.
std::optional<QVariant> PolarSetUpRecordset::cell(int row, const QString &columnName) const
{
    const int c = column(columnName);
    if (row < 0 || row >= rows.size() || c < 0 || c >= rows[row].size())
        return std::nullopt;
    return rows[row][c];
}

// One store per run, built on the first call.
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
    // Rows go into a local recordset that is moved into `out` only on success, so a failed read
    // leaves `out` as it was.
    PolarSetUpRecordset read;
    {
        QSqlQuery query(database.connection());
        query.setForwardOnly(true);
        // Jet copies and our own files keep their rows in rowid order, the order they were stored;
        // a table without rowids is read in its own. A refused read is not tried again.
        if (!query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QuoteIdentifier(*listed))) &&
            (database.failure(query.lastError()).number == kDatabaseRefused ||
             !query.exec(QStringLiteral("SELECT * FROM %1").arg(QuoteIdentifier(*listed)))))
            return Fail(error, database.failure(query.lastError()).message());
        // Column names come from the query, in the database's spelling; column() then matches them
        // without regard to case.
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
        // An error during iteration ends next() just as the last row does; this check tells a
        // cut-off read from a whole one.
        if (query.lastError().isValid())
            return Fail(error, database.failure(query.lastError()).message());
    }
    // The listed spelling is stored here; OpenPolarSetUp overwrites it with the name from SetUps.
    read.name = *listed;
    out = std::move(read);
    return true;
}

bool OpenPolarDatabase(PolarStore &store, const QString &path, QString *error)
{
    // The old set-up and name list are cleared before the open, so after any failure the set-up
    // list is empty.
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
        // A row without a SetUp cell, or with a NULL one, adds an empty name, so list indexes stay
        // aligned with the rows of SetUps.
        const QVariant name = setUps.cell(r, QStringLiteral("SetUp")).value_or(QVariant());
        store.setUps.append(name.isNull() ? QString() : name.toString());
    }
    return true;
}

// NaN and infinities fail; both bounds are inclusive, so 0 and 100 pass and 100.5 fails.
bool IsUsablePolarSpeed(double knots) { return std::isfinite(knots) && knots >= 0 && knots <= kMostPolarBoatSpeed; }

namespace {

// Empties the boat-speed cells whose numbers cannot be used, so every reader of the table takes
// them as the empty cells it already handles. Texts that are no number are left to the readers.
void RefuseUnusableSpeeds(PolarSetUpRecordset &polar)
{
    const int angleColumn = polar.column(QStringLiteral("windangle"));
    QList<int> speedColumns;
    // Checks the columns for 0, 2 … 30 knots; a table that lacks some of them simply has fewer
    // columns checked.
    for (int knots = 0; knots <= 30; knots += 2) {
        if (const int c = polar.column(PolarColumnName(knots)); c >= 0)
            speedColumns.append(c);
    }
    // Angle by angle, as the table reads.
    for (int r = 0; r < polar.rows.size(); ++r) {
        QList<QVariant> &row = polar.rows[r];
        for (const int c : speedColumns) {
            if (c >= row.size() || row[c].isNull())
                continue;
            bool ok = false;
            const double value = row[c].toString().trimmed().toDouble(&ok);
            // Only a text that parses as a number outside the range is emptied: "250" or "-3" is
            // taken out, while "abc" stays for the readers to handle.
            if (!ok || IsUsablePolarSpeed(value))
                continue;
            // The place falls back to the 1-based row number when the row has no angle cell or a
            // NULL one.
            const QString where = angleColumn >= 0 && angleColumn < row.size() && !row[angleColumn].isNull()
                                      ? row[angleColumn].toString() + QStringLiteral(" degrees")
                                      : QStringLiteral("row %1").arg(r + 1);
            polar.refusedCells.append(QStringLiteral("%1, %2: %3").arg(where, polar.columns[c], row[c].toString()));
            row[c] = QVariant();
        }
    }
}

} // namespace

QString RefusedPolarCellsText(const QString &path, const PolarSetUpRecordset &polar)
{
    // At most ten cells are named: with 13 refused cells the message lists ten of them, then "and
    // 3 more".
    constexpr qsizetype kNamed = 10;
    QStringList lines{QStringLiteral("The polar table of the set-up \"%1\" in \"%2\" has boat speeds that are not "
                                     "numbers from 0 to %3 knots; they are read as empty cells:")
                          .arg(polar.name, path)
                          .arg(kMostPolarBoatSpeed)};
    for (qsizetype k = 0; k < polar.refusedCells.size() && k < kNamed; ++k)
        lines.append(polar.refusedCells[k]);
    if (polar.refusedCells.size() > kNamed)
        lines.append(QStringLiteral("and %1 more").arg(polar.refusedCells.size() - kNamed));
    return lines.join(u'\n');
}

bool OpenPolarSetUp(PolarStore &store, const QString &setUpName, QString *error)
{
    // The previous set-up is closed first, so a failed open leaves no set-up selected.
    store.recordset.close();
    if (!store.database.isOpen())
        return Fail(error, QStringLiteral("The polar database is not open."));
    PolarSetUpRecordset table;
    if (!ReadPolarTable(store.database, setUpName, table, error))
        return false;
    // The set-up keeps the name it has in SetUps.
    table.name = setUpName;
    RefuseUnusableSpeeds(table);
    store.recordset = std::move(table);
    return true;
}

} // namespace velmora
