#pragma once
// The polar database "Polars.mdb" in the program folder: the table SetUps lists the sail
// set-ups by name (column SetUp), and each set-up has a table of its own under that name, one
// row per true wind angle (column windangle) with one boat-speed column per true wind speed
// (Wind0kn, wind2kn ... Wind30kn). The file is SQLite; an old Jet file is converted on first
// open. A set-up name read from the file is used as a table name only when the database lists
// that table, and then only quoted.
//
// The wind conditions window opens the database when it loads and keeps it open for the rest of
// the run; picking a set-up copies its table into PolarSetUpRecordset, which the boat-speed
// lookup, the polar curves, the polar plot window and the polar editor share.

#include "platform/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace velmora {

// The rows of the selected set-up's polar table, in the table's stored order (rowid), with
// NULL cells kept. Columns are found by name without regard to case. `position` is the row a
// reader stands on (from 0); rowCount() means after the last row.
struct PolarSetUpRecordset {
    QString name; // the set-up; empty while none is selected
    QStringList columns;
    QList<QList<QVariant>> rows;
    int position = 0;
    // Boat-speed cells taken out (made NULL) when the table was read, as "<angle> degrees,
    // <column>: <value>", angle by angle: numbers no boat speed can be.
    QStringList refusedCells;

    bool isOpen() const { return !name.isEmpty(); }
    int rowCount() const { return int(rows.size()); }
    // Index of the column, or -1.
    int column(const QString &columnName) const;
    // The cell, or nothing when the row or the column does not exist. A NULL cell is a null
    // QVariant.
    std::optional<QVariant> cell(int row, const QString &columnName) const;
    void close() { *this = PolarSetUpRecordset(); }
};

// The open database and the selected set-up, for the whole run.
struct PolarStore {
    Database database;
    QStringList setUps; // SetUp of each row of SetUps, in table order
    PolarSetUpRecordset recordset;
};
PolarStore &Polars();

// <program folder>/Polars.mdb
QString PolarDatabasePath(const QString &programFolder);

// Opens the database (closing the one open before) and reads the set-up names. False with
// `error` set when the file cannot be opened or has no readable SetUps table; the set-up list is
// then empty.
bool OpenPolarDatabase(PolarStore &store, const QString &path, QString *error = nullptr);

// The fastest a boat speed of a polar table may be, in knots: no sailing boat comes near it,
// and the lookup's sums stay far from overflowing.
inline constexpr double kMostPolarBoatSpeed = 100;
// Whether a boat-speed cell's number can be used: finite, from 0 to kMostPolarBoatSpeed.
bool IsUsablePolarSpeed(double knots);

// The set-up's table into store.recordset. False, with the recordset closed and `error` set,
// when the database has no table of that name or it cannot be read. A boat-speed cell whose
// number cannot be used is read as an empty cell and listed in refusedCells.
bool OpenPolarSetUp(PolarStore &store, const QString &setUpName, QString *error = nullptr);
// The message that names the database, the set-up and the cells taken out of its table.
QString RefusedPolarCellsText(const QString &path, const PolarSetUpRecordset &polar);

// The name under which the database lists a table, matched as Jet and SQLite match table names
// (without regard to case); nothing when it lists none.
std::optional<QString> ListedTable(const Database &database, const QString &name);

// Reads a whole table (rows in stored order) of an open database; the name must be one the
// database lists. False with `error` set on failure.
bool ReadPolarTable(const Database &database, const QString &table, PolarSetUpRecordset &out, QString *error = nullptr);

} // namespace velmora
