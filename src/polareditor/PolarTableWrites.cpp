/*
 * Writes boat speeds into the selected set-up's table within one transaction, then reads the
 * set-up again. WritePolarColumn and WritePolarCell both turn their input into (row, speed) cells
 * and pass them to WriteCells. WriteCells checks the store, the wind speed and the set-up's table,
 * then UpdateCells maps each row index to a rowid from RowIds and updates it with one prepared
 * statement. Any failure rolls the transaction back and is returned as a message. On success the
 * set-up is reloaded so the data held in memory matches the file.
 */
#include "polareditor/PolarTableWrites.h"

#include "polareditor/PolarEditorLog.h"
#include "wind/PolarDatabase.h"
#include "wind/PolarPlot.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace velmora {

Q_LOGGING_CATEGORY(lcPolarEditor, "velmora.polareditor")

namespace {

using Cell = std::pair<int, double>; // row from 0, knots

QString SqlFailure(const QSqlError &error) { return DatabaseError::fromSql(error).message(); }

// The rowids of the table in stored order, or the failure's message.
std::optional<QString> RowIds(const QSqlDatabase &db, const QString &table, QList<qint64> &ids)
{
    QSqlQuery query(db);
    // Forward-only, because the ids are read once, in order.
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(QuoteIdentifier(table))))
        return SqlFailure(query.lastError());
    while (query.next())
        ids.append(query.value(0).toLongLong());
    // A failure while stepping through the rows makes next() return false quietly; checking
    // lastError after the loop stops a partial id list from being used.
    if (query.lastError().isValid())
        return SqlFailure(query.lastError());
    return std::nullopt;
}

std::optional<QString> UpdateCells(const QSqlDatabase &db, const QString &table, int windKnots,
                                   const QList<Cell> &cells)
{
    QList<qint64> ids;
    if (const std::optional<QString> failure = RowIds(db, table, ids))
        return failure;
    QSqlQuery update(db);
    // Table and column names cannot be bound, so they go in quoted; only the speed and the rowid
    // are bound.
    if (!update.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                            .arg(QuoteIdentifier(table), QuoteIdentifier(PolarColumnName(windKnots)))))
        return SqlFailure(update.lastError());
    for (const auto &[row, speed] : cells) {
        // A row outside the table stops the whole call, and because this runs inside WriteCells'
        // transaction, cells already updated in the same call are rolled back. The message counts
        // rows from 1.
        if (row < 0 || row >= ids.size())
            return QStringLiteral("The set-up table has %1 rows, so row %2 cannot be written; nothing was saved.")
                .arg(ids.size())
                .arg(row + 1);
        update.bindValue(0, speed);
        update.bindValue(1, ids[row]);
        if (!update.exec())
            return SqlFailure(update.lastError());
    }
    return std::nullopt;
}

std::optional<QString> WriteCells(PolarStore &store, int windKnots, const QList<Cell> &cells)
{
    // The name is copied rather than referenced, because OpenPolarSetUp is later given both the
    // store and this name.
    const QString setUp = store.recordset.name;
    if (!store.database.isOpen() || !store.recordset.isOpen())
        return QStringLiteral("The polar database is not open; nothing was saved.");
    // Checked again here, so PolarColumnName is only ever asked for one of the fifteen columns.
    if (windKnots < 2 || windKnots > 30 || windKnots % 2 != 0)
        return QStringLiteral("Wind speed must be a multiple of 2");
    const std::optional<QString> table = PolarSetUpTable(store, setUp);
    if (!table)
        return QStringLiteral("\"%1\" is not a set-up of the polar database; nothing was saved.").arg(setUp);

    QSqlDatabase db = store.database.connection();
    if (!db.transaction())
        return SqlFailure(db.lastError());
    std::optional<QString> failure = UpdateCells(db, *table, windKnots, cells);
    if (!failure && !db.commit())
        failure = SqlFailure(db.lastError());
    if (failure) {
        // A failed rollback is only logged; the user sees the failure of the write itself.
        if (!db.rollback())
            qCWarning(lcPolarEditor) << "rollback after a refused write failed:" << db.lastError().text();
        return failure;
    }
    // The lookups and drawings read the rows in memory: they follow the file.
    QString error;
    // If the reload fails, the write has already been committed; the returned message then reports
    // the reload, not the write.
    if (!OpenPolarSetUp(store, setUp, &error))
        return error;
    return std::nullopt;
}

} // namespace

std::optional<QString> PolarSetUpTable(const PolarStore &store, const QString &setUp)
{
    const QString wanted = setUp.trimmed();
    bool listed = false;
    // Scans the whole list. The table name returned comes from ListedTable, not from the typed
    // text.
    for (const QString &name : store.setUps)
        listed = listed || name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
    // An empty or blank name is refused even if the list holds a blank entry.
    if (!listed || wanted.isEmpty())
        return std::nullopt;
    return ListedTable(store.database, wanted);
}

std::optional<QString> WritePolarColumn(PolarStore &store, int windKnots, const QList<double> &speeds)
{
    QList<Cell> cells;
    for (int row = 0; row < speeds.size(); ++row)
        cells.append({row, speeds[row]});
    return WriteCells(store, windKnots, cells);
}

std::optional<QString> WritePolarCell(PolarStore &store, int row, int windKnots, double speed)
{
    return WriteCells(store, windKnots, {{row, speed}});
}

} // namespace velmora
