#pragma once
// The polar editor's writes into the selected set-up's table of the open polar database
// (Polars().database). Row k is the k-th row of the table in stored (rowid) order, as the
// recordset holds it; each cell is one bound UPDATE of that row by its rowid, the value bound
// as REAL. A set-up name becomes a table name only when SetUps lists the set-up and the file
// holds a table of that name, and then only quoted; column names come only from the fifteen
// boat-speed columns of 2 to 30 knots.
//
// All cells of one call are written in one transaction: all or none. After a write the set-up is
// read again, so PolarSetUpRecordset, which the wind window's lookups read, holds what the file
// holds.

#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace velmora {

struct PolarStore;

// The table of a set-up: its name as the file lists it, when SetUps names the set-up (compared
// trimmed and without regard to case, as the list shows it) and the file holds the table.
std::optional<QString> PolarSetUpTable(const PolarStore &store, const QString &setUp);

// Writes `speeds` (knots) into the column of `windKnots` (2, 4 ... 30) of rows 0, 1, 2 ... of the
// selected set-up. Nothing on success; otherwise the message to show (the database's failure as
// "<number> = <description>", or what refused the write), and nothing was written.
std::optional<QString> WritePolarColumn(PolarStore &store, int windKnots, const QList<double> &speeds);

// Writes one boat speed into row `row` (from 0) of the column of `windKnots`; as above.
std::optional<QString> WritePolarCell(PolarStore &store, int row, int windKnots, double speed);

} // namespace velmora
